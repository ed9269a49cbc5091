// What the page's scripts may read of the running game (the browser tests do, through
// Module.holdoutState() in game-state.js): its world as JSON, as `holdout sim --dump` writes it.
// And a failure on request (Module.holdoutFailNextFrame), to see the page report it.
#include "engine/data/StateDump.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* holdout_state() {
    static std::string text;
    const engine::World* world = engine::FrameLoop::lastWorld();
    text = world ? engine::StateDump::Capture(*world).dump() : "null";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void holdout_fail_next_frame(const char* what) {
    engine::WebBackend::FailNextFrame(what);
}
