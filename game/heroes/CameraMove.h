#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <vector>

namespace holdout {

class GeneralScr;

// The level camera on "Main Camera": follows the living human heroes, keeps to the field, shakes
// on request and publishes the visible strip that sight and the pull into view use.
class CameraMove : public engine::Behaviour {
public:
    // The leftmost and rightmost x the view may show: the heroes' field unless the scene says
    // otherwise.
    float MinX = -1040;
    float MaxX = 3000;
    // Frames of shake left, and the length of a shake in frames.
    float ShakeTime = 0;
    float MaxShakeTime = 10;
    float _PowerShake = 0;
    engine::Vec3 RandomVector;
    // The size of the view at the play layer, recomputed every frame.
    float frustumHeight = 0;
    float frustumWidth = 0;
    float LayerZ = 0;
    float distance = 0;
    float LeftBoard = 0;
    float RightBoard = 0;
    engine::Ref<engine::Camera> _Camera;
    engine::Ref<GeneralScr> _GeneralScr;
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    int HeroesCount = 0;
    engine::Vec3 HeroesPosition;

    void Start() override;
    void Update() override;

    void Shake(float PowerShake);

private:
    void Follow();
    // Whether `hero` pulls the camera.
    static bool FollowsHero(const engine::GameObject& hero);
    void MeasureView();
    void KeepInsideField();
    void NextShakeOffset();
};

} // namespace holdout
