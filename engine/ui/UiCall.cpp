/*
 * Runs an operation chosen by name in data: the target's component is looked up by type name, and
 * its reflected type then calls the operation. A missing component or operation ends in a logged
 * warning, not a failure.
 */
#include "engine/ui/UiCall.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

HOLDOUT_REFLECT_RECORD(UiCall) {
    record.Field("target", &UiCall::target);
    record.Field("component", &UiCall::component);
    record.Field("operation", &UiCall::operation);
    record.Field("argument", &UiCall::argument);
}

void UiCall::Invoke(const GameObject& owner) const {
    GameObject* object = target.get();
    if (!object) return;
    auto report = [&](const std::string& problem) {
        // The key joins the names of owner, target, component and operation, so each distinct
        // broken call is reported separately while repeats of it stay quiet.
        std::string key =
            "ui call " + owner.name() + "/" + object->name() + "/" + component + "." + operation;
        Log::WarningOnce(key, "Interface: \"" + owner.name() + "\" calls " + component + "." + operation +
                                  " on \"" + object->name() + "\", but " + problem);
    };
    Component* c = object->GetComponentByTypeName(component);
    if (!c) return report("that object has no component " + component);
    // A component without type information is reported like one that lacks the operation.
    if (!c->type() || !c->type()->CallOperation(*c, operation, &argument))
        report(component + " has no operation " + operation);
}

void UiCall::InvokeAll(const std::vector<UiCall>& calls, const GameObject& owner) {
    // A call may destroy the owner's window; the list is copied so the loop does not depend on it.
    std::vector<UiCall> copy = calls;
    for (auto& call : copy) call.Invoke(owner);
}

} // namespace engine
