#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace holdout {

class OpenShopScr;

// One entry of the construction window: a barricade kind in stock, with its count. Picking it
// hands hero 1 a preview of that kind; the stock is taken only when the preview is built.
class ConstrBtScr : public engine::Behaviour {
public:
    engine::Asset<engine::Sprite> ItemImage;
    // The construction kind of this entry.
    int BuyIndex = 0;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> General;
    engine::Ref<engine::GameObject> Hero;
    int MaxCount = 10;
    // The construction button's controller that made this entry, which the preview is settled
    // with.
    engine::Ref<OpenShopScr> Window;

    void Start() override;

    void ClickBuy();
    void CheckMoney();

private:
    static constexpr float kCountEvery = 1;
    // Entry -> list container -> its parent -> the window.
    static constexpr int kWindowAbove = 3;

    int Stock() const;
    OpenShopScr* Owner();
};

// Marks the construction window.
class ConstrWindScr : public engine::Behaviour {};

} // namespace holdout
