#pragma once

#include "engine/core/Component.h"

namespace holdout {

// The diamonds panel of a level ("Almazes"): hidden until a diamond comes in, then its children
// 0 and 1 (the diamond and the count) show for 300 frames; a new diamond starts the count again.
class AlmazesScr : public engine::Behaviour {
public:
    static constexpr int kShownFrames = 300;

    int Time = 0;

    void ShowAlmazes();
    void Update() override;

private:
    void ShowPanel(bool shown);
};

} // namespace holdout
