#include "game/economy/KeyHintScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Text.h"

namespace holdout {

HOLDOUT_REFLECT(KeyHintScr) {
    type.Field("Button", &KeyHintScr::Button);
}

void KeyHintScr::Start() {
    Refresh();
}

// The button may be changed by whoever lays the hint out (the construction window's entries), and
// the controls by a remapping.
void KeyHintScr::Update() {
    if (Button != shown_ || world().RequireSystem<engine::InputSystem>().controlsVersion() != controlsShown_)
        Refresh();
}

void KeyHintScr::Refresh() {
    const auto& input = world().RequireSystem<engine::InputSystem>();
    shown_ = Button;
    controlsShown_ = input.controlsVersion();
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) return;
    const std::vector<int> keys = input.KeysOf(Button);
    label->text = keys.empty() ? std::string() : engine::KeyCaption(keys.front());
}

} // namespace holdout
