#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiCall.h"

#include <functional>
#include <vector>

namespace engine {

// A clickable element. A click runs `onClick` (set in data) and then the handlers added in code,
// unless the button is not interactable. Its target graphic (the Image on the same object when
// none is set) is tinted by the button's state.
class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    std::vector<UiCall> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    int AddListener(std::function<void()> handler);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    // What a click does; also callable from code (keyboard shortcuts, tests).
    void Click();

    enum class State { Normal, Highlighted, Pressed, Disabled };
    State state() const;
    // Tints the target graphic by the state; the interface system does this every frame.
    void ApplyTint();

    unsigned pointerEvents() const override { return kDown | kUp | kClick | kHover; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }
    void OnDisable() override;

private:
    Graphic* target() const;

    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
    int pressedBy_ = 0; // pointers holding it down
    bool hovered_ = false;
};

} // namespace engine
