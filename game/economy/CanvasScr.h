#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// On the level's canvas: when the game is played with keys (the desktop program, or a web page on
// a desktop), the touch sticks of the four joysticks give way to the keyboard hints
// ("PcButtons"); on a touch screen the sticks stay.
class CanvasScr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BarricadeOkBt1;
    engine::Ref<engine::GameObject> BarricadeOkBt2;
    engine::Ref<engine::GameObject> BarricadeOkBt3;
    engine::Ref<engine::GameObject> BarricadeOkBt4;
    engine::Ref<engine::GameObject> Joystick1;
    engine::Ref<engine::GameObject> Joystick2;
    engine::Ref<engine::GameObject> Joystick3;
    engine::Ref<engine::GameObject> Joystick4;
    engine::Ref<engine::GameObject> PcButtons1;
    engine::Ref<engine::GameObject> PcButtons2;
    engine::Ref<engine::GameObject> PcButtons3;
    engine::Ref<engine::GameObject> PcButtons4;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
};

} // namespace holdout
