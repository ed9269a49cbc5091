#pragma once

#include "engine/core/Component.h"

#include <string>

namespace holdout {

// A zombie's remains: the figure left where it died, flashing red as it plays its death, gone
// after five seconds, or as soon as the death has played through when `IsNoWaitDie`.
class ZombieDieScr : public engine::Behaviour {
public:
    static constexpr float kLifetime = 5;
    static constexpr float kFlashTime = 0.3f;

    std::string DieAnim = "Die";
    bool IsNoWaitDie = false;

    void Start() override;
    void Update() override;

    void ReturnColor();
    void Destroy();
};

} // namespace holdout
