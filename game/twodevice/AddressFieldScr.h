#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string>

namespace holdout {

// The field of the device list where a player types the address of a game to join
// ("192.168.1.7" or "192.168.1.7:27960"): digits, dots and a colon (the semicolon key) from the
// keyboard, Backspace takes the last character back, Enter joins. Its Text shows what was typed.
class AddressFieldScr : public engine::Behaviour {
public:
    std::string Address;
    // What the field shows while it is empty.
    std::string Hint = "192.168.1.7:27960";
    static constexpr size_t kLongestAddress = 40;

    void Update() override;
    // Joins the game at Address, showing the connecting window of the search button "RefreshBt".
    void Connect();
    // Takes one typed character (digits, '.', ':' only; the rest is refused).
    void Type(char c);
    void Erase();

private:
    void Show();
    // Keys that went down this frame, as the field reads them.
    bool Pressed(int key);

    std::array<bool, 512> held_{};
    bool shown_ = false;
};

} // namespace holdout
