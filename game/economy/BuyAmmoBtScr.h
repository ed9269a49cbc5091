#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/heroes/AmmoOffer.h"

namespace holdout {

class GeneralScr;
class HeroScr;

// Buys a pack of ammunition for the weapon in hand of hero 1 (from Money) or hero 2 (from
// Money2). The hero shows it while the reserve runs low and writes what it sells (Cost, BuyIndex,
// AmmoToBuy); child 0 is the price.
class BuyAmmoBtScr : public AmmoOffer {
public:
    engine::Color StartColor = engine::Color::White();
    engine::Ref<engine::GameObject> Particles;
    engine::Ref<engine::GameObject> General;
    engine::Ref<engine::GameObject> Hero;
    int HeroNumber = 1;
    engine::Asset<engine::Sprite> ImageOn;
    engine::Asset<engine::Sprite> ImageOff;

    void Start() override;
    void Update() override;

    void ClickBuy();
    void CheckMoney();

private:
    static constexpr int kPrice = 0;
    float* Purse() const;
    HeroScr* BuyingHero() const;
    bool Buyable() const;
};

} // namespace holdout
