#include "engine/platform/FrameLoop.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace engine {

bool FrameLoop::RunFrame(World& world, Backend& backend, float deltaTime,
                         const std::function<void()>& beforePresent) {
    if (!backend.PollEvents()) return false;
    Graphics::SetDevice(&backend.device());
    Graphics::SetScreenSize(backend.framebufferSize());
    world.Frame(deltaTime);
    if (beforePresent) beforePresent();
    backend.Present();
    return true;
}

} // namespace engine
