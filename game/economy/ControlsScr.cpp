/*
 * Lets the player rebind keys and gamepad buttons, with each binding addressed by a name such as
 * "1.left". Rebind starts a wait that Update carries through Release, Key and Settle, back to
 * None; Bind changes a copy of the map in between, and Apply puts that copy to use, saves it and
 * redraws the labels. The menu's own keys are off for the whole wait, so each way out of it has to
 * turn them on again.
 */
#include "game/economy/ControlsScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/KeyLabels.h"
#include "game/economy/KeyboardMenuScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

HOLDOUT_REFLECT(ControlsScr) {
    type.Field("_GeneralScr", &ControlsScr::_GeneralScr);
    type.Op("Rebind", &ControlsScr::Rebind);
    type.Op("ResetControls", &ControlsScr::ResetControls);
}

namespace {
// Numbers of the language texts shown in place of the keys while a binding waits.
constexpr int kPressKey = 146;
constexpr int kPressButton = 155;
const char* const kActions[] = {"left", "right", "up", "down", "build"};
const std::string kPad = "pad.";

} // namespace

// The pointer leads into the given map, so writing through it changes that map, and it must not
// outlive it.
std::vector<int>* BindingCodes(engine::ControlMap& map, const std::string& binding) {
    if (binding == "pause") return &map.pauseKeys;
    if (binding == "pad.pause") return &map.padPause;
    if (binding.rfind(kPad, 0) == 0) {
        const auto button = engine::PlayerButtonOfEntry(binding.substr(kPad.size()));
        return button ? &map.PadButtons(*button) : nullptr;
    }
    // "2.left" splits into player 2 and action "left". A first character that is no valid player
    // number is turned down by PlayerKeysOf.
    if (binding.size() < 3 || binding[1] != '.') return nullptr;
    return PlayerKeysOf(map, binding[0] - '0', binding.substr(2));
}

// Bind and ShowValues use the codes of every name listed here without testing for null, so a name
// added must be one that BindingCodes knows.
const std::vector<std::string>& ControlsScr::Bindings() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (int player = 1; player <= engine::ControlMap::kPlayers; ++player)
            for (const char* action : kActions) names.push_back(std::to_string(player) + "." + action);
        names.insert(names.end(), {"pause", "pad.build", "pad.pause"});
        return names;
    }();
    return all;
}

void ControlsScr::Start() {
    _GeneralScr = GlobalController(world());
    ShowValues();
}

bool ControlsScr::Gamepad() const {
    return binding_.rfind(kPad, 0) == 0;
}

void ControlsScr::Rebind(const std::string& binding) {
    // BindingCodes wants a map it may change, so the name is tried on a copy. An unknown name
    // returns before any wait begins or is disturbed.
    engine::ControlMap probe = world().RequireSystem<engine::InputSystem>().controls();
    if (!BindingCodes(probe, binding)) {
        engine::Log::Warning("ControlsScr.Rebind: there is no binding \"" + binding + "\"");
        return;
    }
    if (_GeneralScr) _GeneralScr->Click();
    // Puts the keys back on a button that was still waiting when another one was clicked.
    ShowValues();
    binding_ = binding;
    // The key or button that clicked is still down: it must be let go before a new one counts.
    wait_ = Wait::Release;
    MenuKeys(false);
    engine::GameObject* button = UniScrs::FindObject(&gameObject(), "Bind_" + binding);
    engine::GameObject* value = UniScrs::FindObject(button, "Value");
    if (auto* label = value ? value->GetComponent<engine::Text>() : nullptr)
        label->text = Word(Gamepad() ? kPressButton : kPressKey);
}

void ControlsScr::Update() {
    if (wait_ == Wait::None) return;
    const auto& input = world().RequireSystem<engine::InputSystem>();
    const std::optional<int> key = input.HeldKey();
    const std::optional<int> button = input.HeldGamepadButton();
    switch (wait_) {
    case Wait::Release:
        if (!key && !button) wait_ = Wait::Key;
        return;
    case Wait::Key: {
        // Escape ends the wait for a gamepad binding too. For "pause" it counts as an ordinary
        // key, so it can be bound there.
        const bool cancel = key && *key == engine::key::Escape && binding_ != "pause";
        if (cancel) {
            ShowValues();
        } else if (Gamepad() ? button.has_value() : key.has_value()) {
            Bind(Gamepad() ? *button : *key);
        } else {
            return;
        }
        // A cancelled wait settles as well, so the Escape still held down does not reach the menu.
        // A press on the wrong device has already returned above and the wait goes on.
        wait_ = Wait::Settle;
        return;
    }
    case Wait::Settle:
        // The menu answers keys again once the one just bound is let go, so it is not also a click.
        if (key || button) return;
        wait_ = Wait::None;
        MenuKeys(true);
        return;
    case Wait::None:
        return;
    }
}

// If 1.left holds A and 2.left holds L, binding 1.left to L leaves 1.left with L and 2.left with
// A.
void ControlsScr::Bind(int code) {
    engine::ControlMap map = world().RequireSystem<engine::InputSystem>().controls();
    std::vector<int>& codes = *BindingCodes(map, binding_);
    // -1: this binding had no key to give away.
    const int previous = codes.empty() ? -1 : codes.front();
    // The key leaves whatever it drove before, which takes this binding's old key instead.
    for (const std::string& other : Bindings()) {
        // Keys are compared with keys and gamepad buttons with gamepad buttons, so an equal number
        // on the other device is left alone.
        if (other == binding_ || (other.rfind(kPad, 0) == 0) != Gamepad()) continue;
        std::vector<int>& theirs = *BindingCodes(map, other);
        for (int& c : theirs)
            if (c == code) c = previous;
        // With no old key to hand over, the place is removed, and the other binding may end up
        // empty, shown as "-".
        std::erase(theirs, -1);
    }
    // The new code replaces the whole list: a binding that had two keys keeps just the new one.
    codes = {code};
    Apply(map);
}

void ControlsScr::ResetControls() {
    if (_GeneralScr) _GeneralScr->Click();
    // A pending wait is dropped here without passing through Settle, so the menu keys have to be
    // turned on by hand.
    wait_ = Wait::None;
    MenuKeys(true);
    Apply(engine::ControlMap::Defaults());
}

void ControlsScr::Apply(const engine::ControlMap& map) {
    auto& input = world().RequireSystem<engine::InputSystem>();
    // The map is in use before it is saved, so a failed save is logged but the new controls still
    // work.
    input.SetControls(map);
    if (auto error = engine::ControlsFile::Save(input.controlsFile(), map)) engine::Log::Warning(*error);
    ShowValues();
}

void ControlsScr::ShowValues() {
    engine::ControlMap map = world().RequireSystem<engine::InputSystem>().controls();
    for (const std::string& binding : Bindings()) {
        engine::GameObject* button = UniScrs::FindObject(&gameObject(), "Bind_" + binding);
        engine::GameObject* value = UniScrs::FindObject(button, "Value");
        auto* label = value ? value->GetComponent<engine::Text>() : nullptr;
        if (!label) continue;
        const std::vector<int>& codes = *BindingCodes(map, binding);
        label->text = binding.rfind(kPad, 0) == 0 ? PadButtonsLabel(codes) : KeysLabel(codes);
    }
}

void ControlsScr::MenuKeys(bool on) {
    if (auto* menu = gameObject().GetComponent<KeyboardMenuScr>()) menu->SetEnabled(on);
}

std::string ControlsScr::Word(int number) const {
    return ini_get::LanguageText(_GeneralScr ? _GeneralScr->language.get() : nullptr,
                                 _GeneralScr ? _GeneralScr->lang_os : "en", std::to_string(number));
}

} // namespace holdout
