#pragma once

#include "engine/core/Component.h"

#include <string>

namespace holdout {

// One entry of the device list: a game found on the network, joined by a click.
class DeviceBt : public engine::Behaviour {
public:
    std::string Name;
    std::string Address;

    void ConnectToDevice();
};

} // namespace holdout
