#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/toolkit/ExecuteStruct.h"

#include <vector>

namespace holdout {

// A button's list of actions, written in the scene data: a click runs them in order, each calling
// an operation by name on a behaviour of some object, and may then destroy the button's window.
class ExecuteScriptScr : public engine::Behaviour {
public:
    bool AutoAddButtonEvent = true;
    bool isDeleteSelf = false;
    int LevelParent = 0;
    engine::Ref<engine::GameObject> _parent;
    engine::Ref<engine::GameObject> Finded;
    std::vector<ExecuteStruct> exestruct{ExecuteStruct("GeneralObj", "GeneralScr", "", "")};

    void Start() override;
    void ExecuteScript();

private:
    engine::GameObject* Target(const std::string& name) const;
    void Run(const ExecuteStruct& action, size_t number);
    void Warn(size_t number, const std::string& problem) const;
};

} // namespace holdout
