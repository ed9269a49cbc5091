// `node holdout.js sim ...`: the program's files lie beside this script, wherever node is started
// from. (Placed before the program, so that its data loader already finds them.)
if (typeof window === 'undefined' && typeof process === 'object' && process.versions && process.versions.node) {
  var Module = {
    locateFile: function (file) { return require('path').join(__dirname, file); },
    // Read here: the web toolchain's loader (Emscripten 3.1.6) would hand the path to node's
    // fetch(), which takes only web addresses.
    wasmBinary: require('fs').readFileSync(require('path').join(__dirname, 'holdout.wasm'))
  };
}
