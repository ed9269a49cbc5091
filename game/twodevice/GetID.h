#pragma once

#include "engine/core/Component.h"

namespace holdout {

// A label that shows the identity (IDScr) of its parent object.
class GetID : public engine::Behaviour {
public:
    void Update() override;
};

} // namespace holdout
