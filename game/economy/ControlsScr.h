#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ControlMap.h"

#include <optional>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;
class KeyboardMenuScr;

// The controls window: every binding of the four players' keys, the pause key and the gamepad's
// build and pause buttons, each on a button named "Bind_" + its name ("Bind_1.left" ..
// "Bind_4.build", "Bind_pause", "Bind_pad.build", "Bind_pad.pause") whose child "Value" shows
// the keys. A click waits for the next key (or gamepad button) pressed and binds it; a key that
// drove something else changes places with the old one. Escape cancels the wait. The controls
// take effect at once and are written to the controls file.
class ControlsScr : public engine::Behaviour {
public:
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

    void Rebind(const std::string& binding);
    void ResetControls();

    // The names of every binding the window shows, in its order.
    static const std::vector<std::string>& Bindings();

private:
    enum class Wait { None, Release, Key, Settle };

    void Bind(int code);
    void Apply(const engine::ControlMap& map);
    void ShowValues();
    void MenuKeys(bool on);
    bool Gamepad() const;
    std::string Word(int number) const;

    Wait wait_ = Wait::None;
    std::string binding_;
};

// The codes a binding of the map stands for ("1.left", "pause", "pad.build", ...), or null.
std::vector<int>* BindingCodes(engine::ControlMap& map, const std::string& binding);

} // namespace holdout
