#pragma once

#include "engine/core/World.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;

// The interface module. At the start of every frame it reads the input, lays every canvas out
// to the window and delivers the pointer events (so buttons run their handlers before the
// frame's Update, and the game knows then whether a press belongs to the interface). The
// renderer asks it for the frame's draw list after LateUpdate.
class UiSystem final : public EngineSystem {
public:
    UiSystem();

    void BeginFrame(World& world) override;
    // Hands the frame's interface to the renderer's screen list, drawn over the world.
    void Draw(World& world) override;

    // The renderer puts in a measurer backed by the real font; until then the fallback serves.
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    const TextMeasurer& textMeasurer() const { return *measurer_; }

    // Fits each canvas to the window and writes every element's position from its layout.
    void Layout(World& world);
    // Lays out and lists what to draw, canvases by sorting order, elements in sibling order.
    const UiDrawList& BuildDrawList(World& world);

    // Root canvases in drawing order; the list is remade by the next call.
    const std::vector<Canvas*>& Canvases(World& world) const;
    // A canvas joins when it wakes, which it does on its object's first activation: only a
    // canvas that has been active can be an active root, so the ones that never woke need no look.
    void Join(Canvas& canvas);
    // The top-most element that catches the pointer at a screen point (pixels, origin
    // bottom-left), or null.
    GameObject* Raycast(World& world, Vec2 screen) const;

    // For pointer picking and the game: the primary pointer (the mouse, else the first finger)
    // is over the interface this frame / its press (held, or let go this frame) began on it.
    bool pointerOverUi() const;
    bool pressTakenByUi() const;
    bool PressTakenByUi(int pointerId) const { return dispatcher_.TakenByUi(pointerId); }

private:
    int primaryPointer_ = PointerState::kMouse;
    PointerDispatcher dispatcher_;
    std::shared_ptr<const TextMeasurer> measurer_;
    UiDrawList drawList_;
    // Every canvas that woke in this world, whatever its state now; the destroyed ones are
    // dropped as they are met.
    mutable std::vector<Ref<Canvas>> canvases_;
    // Canvases' answer, kept so that the several asks of every frame allocate nothing.
    mutable std::vector<Canvas*> roots_;
};

} // namespace engine
