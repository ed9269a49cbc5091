#pragma once

#include "game/shell/GeneralScr.h"

namespace test {

// The three modes of play as the controller's flags encode them, for tests that take each
// branch by setting the flags.
struct TwoDeviceMode {
    const char* name;
    bool isMultiplayer, isServer;

    bool client() const { return isMultiplayer && !isServer; }
    void Apply(holdout::GeneralScr& controller) const {
        controller.isMultiplayer = isMultiplayer;
        controller.isServer = isServer;
    }
};

inline constexpr TwoDeviceMode kTwoDeviceModes[] = {
    {"single device", false, false}, {"server", true, true}, {"client", true, false}};

} // namespace test
