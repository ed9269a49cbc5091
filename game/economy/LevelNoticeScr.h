#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// A word to the player shown when a level starts (the new kind of zombie the level brings, and
// how to meet it): it hides itself after ShowTime seconds of play; time under the pause window
// does not count.
class LevelNoticeScr : public engine::Behaviour {
public:
    float ShowTime = 10;
    float Shown = 0;

    void Start() override;
    void Update() override;

private:
    engine::Ref<GeneralScr> general_;
};

} // namespace holdout
