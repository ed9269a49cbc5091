#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace holdout {

// A health bar on the interface: a background with a fill (child 0) whose width shows Hp of
// MaxHp, shrinking towards the bar's left edge. It may follow `parent` across the screen.
class HpRectangleScr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> parent;
    float MaxHp = 0;
    float Hp = 0;
    float MaxWidth = 0;
    bool isMoving = false;
    engine::Vec2 OffsetMoving;
    engine::Ref<engine::RectTransform> Rectangle;
    bool IsDestroyable = false;

    void Start() override;
    void Update() override;

private:
    void ShowFill();
    void Follow();
};

} // namespace holdout
