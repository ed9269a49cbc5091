#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiCall.h"

#include <functional>
#include <vector>

namespace engine {

// Runs operations when a pointer goes down on its element and when that pointer is let go
// (wherever it is then). Entries come from data (`pointerDown`, `pointerUp`) and from code.
class EventTrigger final : public Component, public PointerHandler {
public:
    std::vector<UiCall> pointerDown;
    std::vector<UiCall> pointerUp;

    void AddPointerDown(std::function<void()> handler) { downHandlers_.push_back(std::move(handler)); }
    void AddPointerUp(std::function<void()> handler) { upHandlers_.push_back(std::move(handler)); }

    unsigned pointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

private:
    std::vector<std::function<void()>> downHandlers_;
    std::vector<std::function<void()>> upHandlers_;
};

} // namespace engine
