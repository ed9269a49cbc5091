#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>

namespace holdout {

class HpRectangleScr;

// Links a world object (a hero) with its health bar on the interface: finds the bar, or makes
// one from a template, and tells the bar whom it belongs to. The owner then writes its health
// into the bar.
class HpInObjectScr : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Parent;
    engine::Ref<engine::GameObject> HpObject;
    bool isCreate = false;
    bool isMoving = false;
    engine::Vec2 OffsetMoving;
    engine::Ref<HpRectangleScr> HpRect;
    std::string HpObjectStr;
    std::string HpRectStr;
    bool isOnEnable = false;
    bool IsHide = false;

    void OnEnable() override;
    void Update() override;

    void OwnEnable();
    void InitHp(float maxhp, float hp);
    void SetHp(float hp);

private:
    // A created bar with no parent to go under lands on "Canvas" only when `canvasFallback`.
    void LinkUp(bool canvasFallback);
};

} // namespace holdout
