// The running game's state for the page's scripts: Module.holdoutState() gives the world of the
// last frame as an object (frame, time, scene, every object with its components and fields, the
// settings store), or null before the first frame.
Module.holdoutState = function () {
  return JSON.parse(UTF8ToString(Module['_holdout_state']()));
};

// The next frame fails with this text as a C++ exception thrown inside the game's frame: the page
// then stops the game and says why (for checking that path).
Module.holdoutFailNextFrame = function (text) {
  ccall('holdout_fail_next_frame', null, ['string'], [text]);
};
