#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace holdout {

// The health of a placed item (barricade, turret, factory): zombies wear it down, its image shows
// the damage, and at zero it breaks apart.
class ItemScr : public engine::Behaviour {
public:
    static constexpr float kFlashTime = 0.3f;
    static constexpr engine::Color kFlashColor{1, 0.2f, 0.2f, 1};

    float MaxHp = 100;
    float Hp = 100;
    // From undamaged to nearly destroyed; may be empty.
    std::vector<engine::Asset<engine::Sprite>> DamageSprites;
    engine::Ref<engine::SpriteRenderer> SprRend;
    engine::Ref<engine::GameObject> General;
    // Tinted through its skeleton rather than its image.
    bool isSkeleton = false;
    engine::Asset<engine::Sprite> GetSprite;
    bool isMig = false;

    void Start() override;
    void Update() override;

    void ZombieHit();
    void ReturnColor();

private:
    void Tint(engine::Color c);
    void BreakApart();
};

} // namespace holdout
