#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/SkeletonDrawing.h"
#include "engine/render/TextureCache.h"

#include <vector>

namespace engine {

class Camera;
class Renderer;

// Draws the world once a frame: in the draw phase every visible renderer submits its triangles,
// which are sorted and batched and drawn through the main camera; at the end of the frame the
// interface's screen list is drawn on top in screen pixels. Everything goes to Graphics::device().
class RenderSystem final : public EngineSystem {
public:
    struct Stats {
        int worldDrawCalls = 0;
        int screenDrawCalls = 0;
        int renderers = 0; // that submitted something this frame
    };

    void Animate(World& world) override;
    void Draw(World& world) override;
    void EndFrame(World& world) override;

    // Triangles added here before the draw phase (animation, LateUpdate) join this frame's world pass.
    DrawQueue& worldQueue() { return worldQueue_; }
    ScreenDrawList& screen() { return screen_; }
    Camera* mainCamera();
    const Stats& lastFrame() const { return stats_; }

    void Add(Renderer& renderer);
    void Add(Camera& camera);
    // A registered renderer was disabled (or is being destroyed): the next prune looks at it.
    void Leaving(Renderer& renderer);

    // Off in the headless simulator and the benchmarks, which measure the game and show nothing:
    // renderers then submit nothing and no pass is built.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

private:
    void Prune();
    void PruneRenderers();
    void CompactRenderers();
    void CompactAdvancing();

    struct Leaver {
        size_t slot, advancingSlot; // kNoSlot for a renderer that does not advance
    };
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    // In registration order; a renderer that left leaves a null entry until the list is compacted,
    // so that the others keep their slots.
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Renderer>> advancing_; // the renderers that advance, in the same order and way
    std::vector<Leaver> leaving_;          // renderers disabled since the last prune
    size_t vacant_ = 0;                    // null entries in renderers_, some counted twice
    size_t advancingVacant_ = 0;           // the same in advancing_
    std::vector<Ref<Camera>> cameras_;
    SkeletonDrawing skeletons_;
    DrawQueue worldQueue_;
    DrawQueue screenQueue_;
    ScreenDrawList screen_;
    TextureCache textures_;
    Stats stats_, current_;
    bool drawing_ = true;
};

} // namespace engine
