#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace holdout {

class GeneralScr;

// Buys weapon BuyIndex + 2 for player 1, once a level: the hero's weapon change then stops at it.
// Children: 0 the picture, 1 the price, 2 the bought mark.
class BuyBtScr : public engine::Behaviour {
public:
    engine::Asset<engine::Sprite> ItemImage;
    float Cost = 0;
    // Weapon-owned flag of player 1 bought (weapon BuyIndex + 2).
    int BuyIndex = 0;
    engine::Color StartColor = engine::Color::White();
    engine::Ref<engine::GameObject> Particles;
    engine::Ref<engine::GameObject> General;

    void Start() override;

    void ClickBuy();
    void CheckMoney();
    void CheckIfBuyed();

private:
    static constexpr int kPicture = 0;
    static constexpr int kPrice = 1;
    static constexpr int kBoughtMark = 2;
    static constexpr float kCheckEvery = 1;
    GeneralScr* Controller() const;
    // The flag of BuyIndex, or null when the controller has no such entry.
    int* Owned() const;
};

} // namespace holdout
