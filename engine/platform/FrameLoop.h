#pragma once

#include "engine/platform/Backend.h"

#include <functional>

namespace engine {

class World;

// One frame of the game on a backend: events, the world's frame drawn to the backend's device,
// then the picture shown. It never waits, so a browser page can call it from its animation callback.
class FrameLoop {
public:
    // `beforePresent` sees the finished frame while it can still be read back (screenshots).
    // Returns false once the window was closed or the game asked to quit (engine::Application).
    static bool RunFrame(World& world, Backend& backend, float deltaTime,
                         const std::function<void()>& beforePresent = {});
    // The world of the frame that ran last; null before the first. A page's scripts ask the
    // game's state through it.
    static World* lastWorld();
};

} // namespace engine
