/*
 * Steps the advancing renderers in Animate, gathers and flushes world triangles in Draw, then
 * draws the screen list over them in EndFrame. Each renderer stores its own slots in renderers_
 * and advancing_, so one that leaves is found without a search. Animate and Draw prune before they
 * walk the lists. The stats build up in current_ from Draw on and are published by EndFrame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPass.h"

#include <algorithm>

namespace engine {

void RenderSystem::Add(Renderer& renderer) {
    renderer.registered_ = true;
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
    if (!renderer.advances_) return;
    renderer.advancingSlot_ = advancing_.size();
    advancing_.push_back(&renderer);
}

void RenderSystem::Add(Camera& camera) {
    camera.registered_ = true;
    cameras_.push_back(&camera);
}

void RenderSystem::Leaving(Renderer& renderer) {
    // The slots are copied because the renderer may be gone by the time of the prune.
    leaving_.push_back({renderer.slot_, renderer.advances_ ? renderer.advancingSlot_ : kNoSlot});
}

// Renderers and cameras that were disabled or destroyed leave the lists; an enable adds them again.
void RenderSystem::Prune() {
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [](auto& c) {
                                      if (!c) return true;
                                      if (c->isActiveAndEnabled()) return false;
                                      c->registered_ = false;
                                      return true;
                                  }),
                   cameras_.end());
    PruneRenderers();
}

// Only a renderer that was disabled can have stopped being active and enabled (destruction and an
// inactive parent disable it too), so only those are looked at, not every renderer each frame.
void RenderSystem::PruneRenderers() {
    if (leaving_.empty()) return;
    for (const Leaver& leaver : leaving_) {
        Ref<Renderer>& ref = renderers_[leaver.slot];
        if (Renderer* r = ref.get()) {
            if (r->isActiveAndEnabled()) continue; // enabled again before the prune
            r->registered_ = false;
        }
        // A renderer disabled twice between prunes has two entries; the second finds null here and
        // counts the slot again, which only brings compaction sooner.
        ref = nullptr;
        ++vacant_;
        if (leaver.advancingSlot == kNoSlot) continue;
        advancing_[leaver.advancingSlot] = nullptr;
        ++advancingVacant_;
    }
    leaving_.clear();
    // Compaction renumbers slots, so it waits until the leavers, which hold old numbers, are done.
    // With 100 vacancies a list of 300 is compacted and one of 500 is not.
    if (vacant_ > 64 && vacant_ * 4 > renderers_.size()) CompactRenderers();
    if (advancingVacant_ > 64 && advancingVacant_ * 4 > advancing_.size()) CompactAdvancing();
}

void RenderSystem::CompactRenderers() {
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = i;
    vacant_ = 0;
}

void RenderSystem::CompactAdvancing() {
    std::erase(advancing_, nullptr);
    for (size_t i = 0; i < advancing_.size(); ++i) advancing_[i]->advancingSlot_ = i;
    advancingVacant_ = 0;
}

// The first enabled camera with the tag wins, then the first enabled one; null if there is none.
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
    // An index outlives the reallocation an Add may cause, and a renderer added meanwhile is
    // reached in this same pass.
    for (size_t i = 0; i < advancing_.size(); ++i) // advancing may add renderers
        if (Renderer* r = advancing_[i].get(); r && !world.HeldStill(r->gameObject()))
            world.Guarded(*r, "Advance", [&] { r->Advance(dt); });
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
    // With no camera nothing flushes the queue, so it is cleared to keep these triangles out of
    // the next frame.
    if (camera)
        current_.worldDrawCalls = worldQueue_.Flush(device, textures_, camera->viewProjection());
    else
        worldQueue_.Clear();
}

void RenderSystem::EndFrame(World&) {
    if (!drawing_) {
        // Game code can fill both lists with drawing off, so they are emptied here or they would
        // grow every frame.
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
    // One unit is one pixel, with the origin at the lower left.
    Mat4 pixels = Mat4::Ortho(0, static_cast<float>(size.width), 0, static_cast<float>(size.height), -1, 1);
    current_.screenDrawCalls = screenQueue_.Flush(device, textures_, pixels);
    textures_.EndFrame();
    stats_ = current_;
}

} // namespace engine
