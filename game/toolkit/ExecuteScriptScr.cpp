/*
 * Runs a list of actions, each naming an object, a behaviour on it and an operation to call by
 * name through reflection. ExecuteScript, called directly or by a button click that Start hooks
 * up, passes each entry to Run, which resolves the object with Target and reports problems through
 * Warn. When the list is done, the object or one of its ancestors may be destroyed.
 */
#include "game/toolkit/ExecuteScriptScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT_RECORD(ExecuteStruct) {
    record.Field("_Object", &ExecuteStruct::_Object);
    record.Field("__Script", &ExecuteStruct::__Script);
    record.Field("___Method", &ExecuteStruct::___Method);
    record.Field("____Parametr", &ExecuteStruct::____Parametr);
}

HOLDOUT_REFLECT(ExecuteScriptScr) {
    type.Field("AutoAddButtonEvent", &ExecuteScriptScr::AutoAddButtonEvent);
    type.Field("isDeleteSelf", &ExecuteScriptScr::isDeleteSelf);
    type.Field("LevelParent", &ExecuteScriptScr::LevelParent);
    type.Field("_parent", &ExecuteScriptScr::_parent);
    type.Field("Finded", &ExecuteScriptScr::Finded);
    type.Field("exestruct", &ExecuteScriptScr::exestruct);
    type.Op("ExecuteScript", &ExecuteScriptScr::ExecuteScript);
}

void ExecuteScriptScr::Start() {
    if (!AutoAddButtonEvent) return;
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ExecuteScriptScr on '" + gameObject().name() +
                             "': there is no Button on this object to run the actions on click");
        return;
    }
    // The button may still hold this listener when the component is gone, so it captures a Ref and
    // tests it rather than a bare this.
    button->AddListener([self = engine::Ref<ExecuteScriptScr>(this)] {
        if (self) self->ExecuteScript();
    });
}

void ExecuteScriptScr::ExecuteScript() {
    // An action may change the list (a window replacing its own buttons): run the list as it was.
    std::vector<ExecuteStruct> actions = exestruct;
    // The index goes along for the warnings, which therefore count actions from 0.
    for (size_t i = 0; i < actions.size(); ++i) Run(actions[i], i);

    _parent = &gameObject();
    if (!isDeleteSelf) return;
    // LevelParent 0 destroys this object and 2 its grandparent. If the climb runs out of parents,
    // the topmost object reached is destroyed instead.
    for (int level = 0; level < LevelParent; ++level) {
        engine::Transform* up = _parent->transform().parent();
        if (!up) {
            engine::Log::Warning("ExecuteScriptScr on '" + gameObject().name() + "': '" + _parent->name() +
                                 "' has no parent to climb to (LevelParent " + std::to_string(LevelParent) +
                                 "), so it is destroyed itself");
            break;
        }
        _parent = &up->gameObject();
    }
    world().Destroy(_parent.get());
}

GameObject* ExecuteScriptScr::Target(const std::string& name) const {
    // "Parent" and "Self" are taken relative to this object before the world is searched, so an
    // object that really has such a name cannot be found by it.
    if (name == "Parent") {
        engine::Transform* up = transform().parent();
        return up ? &up->gameObject() : nullptr;
    }
    if (name == "Self") return &gameObject();
    return world().Find(name);
}

void ExecuteScriptScr::Run(const ExecuteStruct& action, size_t number) {
    GameObject* target = Target(action._Object);
    // Finded is set before the checks: it becomes null when the lookup fails, and an entry with an
    // empty method does nothing except record its target, without a warning.
    Finded = target;
    if (action.___Method.empty()) return;
    if (!target) return Warn(number, "there is no object \"" + action._Object + "\"");
    engine::Component* behaviour = target->GetComponentByTypeName(action.__Script);
    if (!behaviour) return Warn(number, "'" + target->name() + "' has no behaviour " + action.__Script);
    // Operations take text, so "the object carrying the list" is passed as its name.
    const std::string argument = action.____Parametr.empty() ? gameObject().name() : action.____Parametr;
    // A standard exception from an operation ends as a warning, so the remaining actions and the
    // destruction that may follow still take place.
    try {
        if (!behaviour->type() || !behaviour->type()->CallOperation(*behaviour, action.___Method, &argument))
            Warn(number, action.__Script + " has no operation " + action.___Method);
    } catch (const std::exception& e) {
        Warn(number, action.__Script + "." + action.___Method + " failed: " + e.what());
    }
}

void ExecuteScriptScr::Warn(size_t number, const std::string& problem) const {
    engine::Log::Warning("ExecuteScriptScr on '" + gameObject().name() + "', action " +
                         std::to_string(number) + ": " + problem + "; skipped");
}

} // namespace holdout
