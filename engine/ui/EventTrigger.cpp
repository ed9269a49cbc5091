/*
 * Answers pointer-down and pointer-up through one shared helper, which runs the calls set in data
 * before the handlers added in code.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

HOLDOUT_REFLECT(EventTrigger) {
    type.Field("pointerDown", &EventTrigger::pointerDown);
    type.Field("pointerUp", &EventTrigger::pointerUp);
}

namespace {
void Run(const std::vector<UiCall>& calls, const std::vector<std::function<void()>>& handlers,
         const GameObject& owner) {
    UiCall::InvokeAll(calls, owner);
    // Looping over a copy keeps the iteration valid if a handler adds another; the new one runs
    // from the next event.
    auto copy = handlers;
    for (auto& fn : copy) fn();
}
} // namespace

void EventTrigger::OnPointerDown(const PointerEvent&) {
    Run(pointerDown, downHandlers_, gameObject());
}

void EventTrigger::OnPointerUp(const PointerEvent&) {
    Run(pointerUp, upHandlers_, gameObject());
}

} // namespace engine
