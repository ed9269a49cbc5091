#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace holdout {

class GeneralScr;

// Buys one unit of player 1's construction stock of one barricade kind, up to MaxCount. Children:
// 0 the picture, 1 the price, 2 the full mark, 3 the count in stock.
class BuyBt2Scr : public engine::Behaviour {
public:
    engine::Asset<engine::Sprite> ItemImage;
    float Cost = 0;
    // The construction kind bought (0 to 2).
    int BuyIndex = 0;
    engine::Color StartColor = engine::Color::White();
    int MaxCount = 10;
    engine::Ref<engine::GameObject> Particles;
    engine::Ref<engine::GameObject> General;

    void Start() override;
    void Update() override;

    void ClickBuy();
    void CheckMoney();

private:
    static constexpr int kPicture = 0;
    static constexpr int kPrice = 1;
    static constexpr int kFullMark = 2;
    static constexpr int kCount = 3;
    static constexpr float kCheckEvery = 1;
    GeneralScr* Controller() const;
    // The stock of BuyIndex, or null when the controller has no such entry.
    int* Stock() const;
};

} // namespace holdout
