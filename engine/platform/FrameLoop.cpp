#include "engine/platform/FrameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
World* gLastWorld = nullptr;
}

World* FrameLoop::lastWorld() {
    return gLastWorld;
}

bool FrameLoop::RunFrame(World& world, Backend& backend, float deltaTime,
                         const std::function<void()>& beforePresent) {
    if (!backend.PollEvents()) return false;
    gLastWorld = &world;
    Graphics::SetDevice(&backend.device());
    Graphics::SetScreenSize(backend.pictureSize());
    world.Frame(deltaTime);
    if (beforePresent) beforePresent();
    backend.Present();
    // The game's own exit button closes the program like the window's close box.
    return !Application::Get().quitRequested();
}

} // namespace engine
