#pragma once

#include "engine/core/Component.h"

#include <string>

namespace holdout {

// A label beside a button naming the key that presses it: the first key the player's controls
// bind to the input button `Button` ("Shop1", "BuyWeapon2"), shortened ("PgUp", "Num0"). It
// follows a remapping in the controls file, and shows nothing for a button without a key.
class KeyHintScr : public engine::Behaviour {
public:
    std::string Button;

    void Start() override;
    void Update() override;

private:
    void Refresh();
    std::string shown_;
    int controlsShown_ = -1;
};

} // namespace holdout
