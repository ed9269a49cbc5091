// The running game's state for the page's scripts: Module.holdoutState() gives the world of the
// last frame as an object (frame, time, scene, every object with its components and fields, the
// settings store), or null before the first frame.
Module.holdoutState = function () {
  return JSON.parse(UTF8ToString(Module['_holdout_state']()));
};
