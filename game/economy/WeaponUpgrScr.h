#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace holdout {

class GeneralScr;

// One row of the upgrades screen: weapon TypeWeapon + 1 with its picture, its stars (one per
// upgrade level bought, up to five) and the price of the next upgrade, StartCost growing by
// CostKoef x StartCost a level. Children: 0 the frame whose child 0 shows the weapon, 1 to 5 the
// stars, 6 the buy button (WeaponUpgrBuyScr; its child 0 is the price), and where the row has
// them 7 the weapon's name and 8 the damage the upgrades add.
class WeaponUpgrScr : public engine::Behaviour {
public:
    static constexpr int kMaxLevel = 5;

    int TypeWeapon = 0;
    int level = 0;
    engine::Asset<engine::Sprite> StarOn;
    engine::Asset<engine::Sprite> StarOff;
    engine::Asset<engine::Sprite> WeaponSprite;
    int StartCost = 20;
    float CostKoef = 0.2f;
    int Cost = 0;
    engine::Ref<engine::GameObject> Particle;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void CheckLevel();
    void CheckCost();

    // The price of the upgrade after `level`, with the factor's product cut to whole diamonds.
    static int Price(int startCost, float costKoef, int level);

private:
    void ShowDamageBonus();
};

} // namespace holdout
