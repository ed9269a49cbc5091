#pragma once

#include "engine/core/Component.h"

namespace holdout {

// Marks interface only the server (or a single device) uses: on a two-device client its object
// is switched off as it starts.
class CheckBtIsClient : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace holdout
