/*
 * Enabling adds the renderer to the world's render system unless already registered; disabling
 * only notifies a system that exists.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() {
    if (!registered_) world().RequireSystem<RenderSystem>().Add(*this);
}

void Renderer::OnDisable() {
    if (!registered_) return;
    if (auto* system = world().GetSystem<RenderSystem>()) system->Leaving(*this);
}

} // namespace engine
