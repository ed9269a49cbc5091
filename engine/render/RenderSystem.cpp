#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPass.h"

#include <algorithm>

namespace engine {

void RenderSystem::Add(Renderer& renderer) {
    renderer.registered_ = true;
    renderers_.push_back(&renderer);
}

void RenderSystem::Add(Camera& camera) {
    camera.registered_ = true;
    cameras_.push_back(&camera);
}

// Renderers and cameras that were disabled or destroyed leave the lists; an enable adds them again.
void RenderSystem::Prune() {
    auto keep = [](auto& ref) {
        if (!ref) return false;
        if (ref->isActiveAndEnabled()) return true;
        ref->registered_ = false;
        return false;
    };
    renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), [&](auto& r) { return !keep(r); }),
                     renderers_.end());
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [&](auto& c) { return !keep(c); }),
                   cameras_.end());
}

Camera* RenderSystem::mainCamera() {
    Camera* first = nullptr;
    for (auto& c : cameras_) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c.get();
        if (!first) first = c.get();
    }
    return first;
}

void RenderSystem::Animate(World& world) {
    Prune();
    float dt = world.time().deltaTime;
    for (size_t i = 0; i < renderers_.size(); ++i) // advancing may add renderers; they wait a frame
        if (Renderer* r = renderers_[i].get()) world.Guarded(*r, "Advance", [&] { r->Advance(dt); });
}

void RenderSystem::Draw(World& world) {
    Prune();
    if (!drawing_) return;
    GpuDevice& device = Graphics::device();
    ScreenSize size = Graphics::screenSize();
    Camera* camera = mainCamera();
    device.BeginFrame(size.width, size.height, camera ? camera->backgroundColor : Color::Black());
    current_ = {};
    for (auto& ref : renderers_) {
        Renderer* r = ref.get();
        if (!r) continue;
        size_t before = worldQueue_.size();
        world.Guarded(*r, "Submit", [&] { r->Submit(worldQueue_); });
        if (worldQueue_.size() != before) ++current_.renderers;
    }
    skeletons_.Submit(world, worldQueue_);
    if (camera)
        current_.worldDrawCalls = worldQueue_.Flush(device, textures_, camera->viewProjection());
    else
        worldQueue_.Clear();
}

void RenderSystem::EndFrame(World&) {
    if (!drawing_) {
        worldQueue_.Clear();
        screen_.Clear();
        textures_.EndFrame();
        stats_ = {};
        return;
    }
    GpuDevice& device = Graphics::device();
    ScreenSize size = Graphics::screenSize();
    ScreenPass::Build(screen_, size.width, size.height, screenQueue_);
    screen_.Clear();
    Mat4 pixels = Mat4::Ortho(0, static_cast<float>(size.width), 0, static_cast<float>(size.height), -1, 1);
    current_.screenDrawCalls = screenQueue_.Flush(device, textures_, pixels);
    textures_.EndFrame();
    stats_ = current_;
}

} // namespace engine
