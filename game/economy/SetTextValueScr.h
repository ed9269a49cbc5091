#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace holdout {

// A label showing the current value of a field of some behaviour, named in the scene data: the
// object __Object, the behaviour type ___Script on it and its field _____Value, read again every
// TimeIntervalSet frames.
class SetTextValueScr : public engine::Behaviour {
public:
    std::string __Object;
    std::string ___Script;
    std::string ____Method;
    std::string _____Value;
    int TimeIntervalSet = 1;
    int timer = 0;
    engine::Ref<engine::GameObject> Finded;

    void Start() override;
    void Update() override;

private:
    void ShowValue();

    engine::Ref<engine::Component> script_;
    engine::Ref<engine::Text> label_;
};

} // namespace holdout
