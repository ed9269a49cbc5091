/*
 * Runs the interface for each frame. BeginFrame polls input, lays out the canvases and dispatches
 * pointers against that layout; Draw lays out again, builds the draw list and hands it to the
 * renderer's screen list. Layout, raycasts and drawing all take their canvases from Canvases,
 * which keeps hit order and drawing order consistent.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem() : measurer_(std::make_shared<FallbackTextMeasurer>()) {}

void UiSystem::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    // A null measurer brings back the fallback, so drawing can dereference measurer_ without a
    // check.
    measurer_ = measurer ? std::move(measurer) : std::make_shared<FallbackTextMeasurer>();
}

void UiSystem::Join(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

const std::vector<Canvas*>& UiSystem::Canvases(World&) const {
    // A canvas is a root object: it places itself on the screen. An object's first canvas speaks
    // for it.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c == nullptr; });
    // The returned list is a reused member, refilled by the next call, so callers must not keep it
    // across calls.
    std::vector<Canvas*>& roots = roots_;
    roots.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        const GameObject& o = c->gameObject();
        if (c->enabled() && o.activeSelf() && !o.transform().parent() && UiFind<Canvas>(o) == c)
            roots.push_back(c);
    }
    // Serials are unique, so the order is total and a plain sort (which needs no buffer) serves.
    std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        // Lower sortingOrder draws first; equal values fall back to the object's serial.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().serial() < b->gameObject().serial();
    });
    return roots;
}

void UiSystem::Layout(World& world) {
    // The window as it is now, so a draw list made after a resize in mid-frame fits it.
    Vec2 window = world.RequireSystem<InputSystem>().backend().WindowSize();
    for (Canvas* canvas : Canvases(world)) {
        // Fit comes before the visit because elements take their size and position from the canvas
        // rectangle.
        canvas->Fit(window);
        VisitElements(canvas->gameObject(), {}, [](GameObject& o, const UiRect& parent) {
            for (auto& c : o.components()) {
                if (auto* rt = UiAs<RectTransform>(*c))
                    rt->Apply(parent);
                else if (auto* b = UiAs<Button>(*c))
                    b->ApplyTint();
            }
            // Becomes the parent rectangle for this object's children.
            return ElementRect(o, parent);
        });
    }
}

void UiSystem::BeginFrame(World& world) {
    InputSystem& input = world.RequireSystem<InputSystem>();
    // The order matters: polling refreshes the pointers, and layout places the elements before
    // Dispatch casts rays at them.
    input.Poll(world);
    Layout(world);
    const PointerState* primary = input.primaryPointer();
    // With no primary pointer, the queries below ask about the mouse.
    primaryPointer_ = primary ? primary->id : PointerState::kMouse;
    dispatcher_.Dispatch(world, input.pointers(), [&](Vec2 screen) { return Raycast(world, screen); });
}

GameObject* UiSystem::Raycast(World& world, Vec2 screen) const {
    return UiRaycaster::TopMost(Canvases(world), screen);
}

const UiDrawList& UiSystem::BuildDrawList(World& world) {
    // Picks up changes made since BeginFrame, so they show in this frame's drawing.
    Layout(world);
    drawList_.screenSize = world.RequireSystem<InputSystem>().backend().WindowSize();
    // The list is reused between builds, so the returned reference shows the new contents after
    // the next call.
    drawList_.items.clear();
    for (Canvas* canvas : Canvases(world))
        VisitElements(canvas->gameObject(), {}, [&](GameObject& o, const UiRect& parent) {
            UiRect own = ElementRect(o, parent);
            for (auto& c : o.components())
                if (Graphic* g = UiAsGraphic(*c); g && g->enabled())
                    g->AppendDraw(drawList_, own, *measurer_);
            return own;
        });
    return drawList_;
}

void UiSystem::Draw(World& world) {
    RenderSystem& render = world.RequireSystem<RenderSystem>();
    // Skips the layout and list building when nothing will be drawn.
    if (!render.drawing()) return;
    const UiDrawList& list = BuildDrawList(world);
    ScreenDrawList& screen = render.screen();
    // Canvas units are window units, which the screen list stretches over the framebuffer.
    screen.SetCanvasSize(list.screenSize);
    for (const UiDrawItem& item : list.items) {
        // Turned elements are drawn upright in their screen bounds.
        UiRect b = item.ScreenBounds();
        RectF rect{b.min.x, b.min.y, b.width(), b.height()};
        if (item.kind == UiDrawItem::Kind::Quad) {
            ScreenQuad q;
            q.rect = rect;
            q.color = item.color;
            q.sprite = item.sprite;
            // Converts corner coordinates to origin and size: 0.25 to 0.75 becomes 0.25 with
            // extent 0.5. Without a sprite, uv keeps its default.
            if (item.sprite)
                q.uv = RectF{item.uvMin.x, item.uvMin.y, item.uvMax.x - item.uvMin.x,
                             item.uvMax.y - item.uvMin.y};
            screen.AddQuad(q);
        } else {
            // Passes the text as written, not the laid-out runs, so the renderer breaks the lines
            // itself inside the screen rectangle.
            ScreenText t;
            t.text = item.text;
            t.rect = rect;
            // Font size is in local units and needs the element's scale: 24 at a uniform scale of
            // 2 has determinant 4, whose root gives 48 pixels.
            t.style = {item.fontSize * item.ScreenScale(), item.color, item.alignment, item.wrap,
                       item.richText};
            screen.AddText(t);
        }
    }
}

bool UiSystem::pointerOverUi() const {
    // Answers for the pointer chosen in the last BeginFrame.
    return dispatcher_.OverUi(primaryPointer_);
}

bool UiSystem::pressTakenByUi() const {
    return dispatcher_.TakenByUi(primaryPointer_);
}

} // namespace engine
