/*
 * Turns key states into edits of Address and, on Enter, into a connection through the GBtScr on
 * "GBtObj". Update polls the keys, and Pressed compares each with the state it last saw, so a held
 * key gives one edit. Type and Erase redraw through Show, and shown_ makes the first Update draw
 * the field even if no key was touched.
 */
#include "game/twodevice/AddressFieldScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/Text.h"
#include "game/twodevice/GBtScr.h"
#include "game/twodevice/RefreshBtScr.h"

namespace holdout {

HOLDOUT_REFLECT(AddressFieldScr) {
    type.Field("Address", &AddressFieldScr::Address).Field("Hint", &AddressFieldScr::Hint);
    type.Op("Connect", &AddressFieldScr::Connect);
}

namespace {
// The colors of a typed address and of the hint.
constexpr engine::Color kTyped{1, 1, 1, 1};
constexpr engine::Color kHinted{1, 1, 1, 0.45f};
} // namespace

bool AddressFieldScr::Pressed(int key) {
    if (key < 0 || static_cast<size_t>(key) >= held_.size()) return false;
    const bool down = world().RequireSystem<engine::InputSystem>().backend().KeyDown(key);
    const bool pressed = down && !held_[static_cast<size_t>(key)];
    // Stored when the key is up as well; otherwise a second press of the same key would never be
    // noticed.
    held_[static_cast<size_t>(key)] = down;
    return pressed;
}

void AddressFieldScr::Update() {
    for (int d = 0; d <= 9; ++d) {
        if (Pressed(engine::key::Digit(d))) Type(static_cast<char>('0' + d));
        if (Pressed(engine::key::Keypad(d))) Type(static_cast<char>('0' + d));
    }
    if (Pressed(engine::key::Period) || Pressed(engine::key::KeypadDecimal)) Type('.');
    if (Pressed(engine::key::Semicolon)) Type(':');
    if (Pressed(engine::key::Backspace)) Erase();
    if (Pressed(engine::key::Enter) || Pressed(engine::key::KeypadEnter)) Connect();
    if (!shown_) Show();
}

void AddressFieldScr::Type(char c) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == ':';
    if (!allowed || Address.size() >= kLongestAddress) return;
    Address.push_back(c);
    Show();
}

void AddressFieldScr::Erase() {
    if (!Address.empty()) Address.pop_back();
    Show();
}

void AddressFieldScr::Show() {
    // Set before the Text is looked up, so an object without one is not searched again by each
    // Update.
    shown_ = true;
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    text->text = Address.empty() ? Hint : Address;
    text->color = Address.empty() ? kHinted : kTyped;
}

// Checks the address and the transport before touching the button, so the connecting window is not
// asked for when no connection can be tried. The button itself is optional.
void AddressFieldScr::Connect() {
    if (Address.empty()) return;
    engine::GameObject* link = world().Find("GBtObj");
    auto* transport = link ? link->GetComponent<GBtScr>() : nullptr;
    if (!transport) return;
    if (engine::GameObject* search = world().Find("RefreshBt"))
        if (auto* button = search->GetComponent<RefreshBtScr>()) button->DeviceClicked();
    transport->ConnectToDevice(Address, Address);
}

} // namespace holdout
