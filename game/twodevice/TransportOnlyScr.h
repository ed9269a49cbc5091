#pragma once

#include "engine/core/Component.h"

namespace holdout {

// Marks interface that only makes sense with a transport that can reach another device (the
// menu's "Host" and "Join"): without one, in the web build or a program without network, its
// object is switched off as it first becomes active.
class TransportOnlyScr : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace holdout
