/*
 * Copies a field of another object's behaviour into this object's label, using reflection to reach
 * the field by name. Start resolves the object, the behaviour and the label once and shows the
 * first value; Update then counts frames and has ShowValue read the field again.
 */
#include "game/economy/SetTextValueScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(SetTextValueScr) {
    type.Field("__Object", &SetTextValueScr::__Object);
    type.Field("___Script", &SetTextValueScr::___Script);
    type.Field("____Method", &SetTextValueScr::____Method);
    type.Field("_____Value", &SetTextValueScr::_____Value);
    type.Field("TimeIntervalSet", &SetTextValueScr::TimeIntervalSet);
    type.Field("timer", &SetTextValueScr::timer);
    type.Field("Finded", &SetTextValueScr::Finded);
}

void SetTextValueScr::Start() {
    // The object must exist in the world by now, since the search is not repeated later.
    Finded = world().Find(__Object);
    script_ = Finded ? Finded->GetComponentByTypeName(___Script) : nullptr;
    label_ = gameObject().GetComponent<engine::Text>();
    if (!script_ || !label_)
        engine::Log::WarningOnce(
            "SetTextValueScr." + gameObject().name(),
            "SetTextValueScr on '" + gameObject().name() + "': " +
                (!label_ ? std::string("no Text label to write in")
                         : "no behaviour " + ___Script + " on an object \"" + __Object + "\""));
    ShowValue();
}

void SetTextValueScr::Update() {
    // With an interval of 3 the fourth update is the first to refresh, then every third one: the
    // timer is set to 0 and raised to 1 in the same frame.
    if (timer >= TimeIntervalSet) {
        ShowValue();
        timer = 0;
    }
    ++timer;
}

void SetTextValueScr::ShowValue() {
    if (!script_ || !label_) return;
    auto value = script_->type()->ReadFieldText(*script_, _____Value);
    // The field name is checked at each read, as it is plain text. An unknown name keeps the
    // label's previous text and warns once.
    if (!value) {
        engine::Log::WarningOnce("SetTextValueScr.field." + gameObject().name(),
                                 "SetTextValueScr on '" + gameObject().name() + "': " + ___Script +
                                     " has no field \"" + _____Value + "\"");
        return;
    }
    label_->text = *value;
}

} // namespace holdout
