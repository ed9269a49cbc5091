#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace holdout {

// Lets a menu be used without a pointer: player 1's or player 2's steering (W/S/A/D, the arrow
// keys, a gamepad's stick or d-pad) moves a highlight through Buttons, their build key (E, Enter,
// the gamepad's A) clicks the highlighted button, and the pause key (Escape, the gamepad's Start or
// Back) clicks CancelButton. The highlight Focus is laid over the chosen button once a key has been
// used, so pointer players never see it. While a window tagged "Windows" is open over this menu,
// the window's own keys are the ones that count.
class KeyboardMenuScr : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::GameObject> Focus;
    int index = 0;
    // Buttons laid out in rows of this many (the last row may be shorter): up and down go to the
    // nearest button of the row above or below. 0: a single list, where down and right both go
    // to the next button.
    int Columns = 0;

    void Start() override;
    void Update() override;

private:
    bool Usable(int button) const;
    struct Step {
        int delta = 0; // -1, 0 or 1
        bool vertical = false;
    };
    // The step asked for this frame, taken once each time a direction is pushed.
    Step StepAsked();
    void MoveFocus(int step);
    // To the nearest usable button of the next row in `direction` that has one.
    void MoveFocusAcrossRows(int direction);
    void ShowFocus();
    static void Press(engine::GameObject* button);

    bool shown_ = false;
    bool held_ = false;
};

} // namespace holdout
