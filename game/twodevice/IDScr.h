#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace holdout {

// The identity of an object both devices know: handed out by the server's controller as the
// object starts (1, 2, 3, ... within a level), written from received packets elsewhere.
class IDScr : public engine::Behaviour {
public:
    uint16_t ID = 0;

    void Start() override;
};

} // namespace holdout
