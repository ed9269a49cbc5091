#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace holdout {

class GeneralScr;

// A label that names a player's keys as they are bound now, so the hints beside the joysticks and
// the shop's buttons stay true after the player changes the controls. With Action ("left",
// "right", "up", "down" or a button's entry of the controls file: "build", "shop", "buyWeapon",
// ...) it shows that binding's first key, as a key cap; otherwise it shows the language text "val" +
// number_val with "%left", "%right", "%up", "%down" and "%build" replaced by the first key of each. It looks
// again when the controls or the language change, or when the Action is changed (the construction
// window's entries take the key of their place in the row). On a phone, played by touch, there are
// no keys to name: the hint hides, and with it the key cap ("Hint") it is written on.
class KeyHintScr : public engine::Behaviour {
public:
    int Player = 1;
    std::string Action;
    std::string number_val;

    void Start() override;
    void Update() override;

private:
    void Show();
    std::string Text() const;

    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<engine::Text> label_;
    int shownVersion_ = -1;
    std::string shownLanguage_;
    std::string shownAction_;
};

} // namespace holdout
