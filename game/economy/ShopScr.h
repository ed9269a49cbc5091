#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/heroes/PreviewOwner.h"

#include <vector>

namespace holdout {

class GeneralScr;
class HeroScr;

// The in-level shop panel of player 1 or 2, paid from that player's money: the next weapon of a
// fixed sequence, the most expensive barricade the player can pay for, a turret and a diamond
// factory. A barricade, turret or factory comes as a preview the hero carries; building it keeps
// the price, dropping it (the panel's cancel, any other cancel, closing the panel, expiry) gives
// the price back. The panel's direct children, by index, are its parts (the k* constants).
class ShopScr : public PreviewOwner {
public:
    // The panel's children.
    static constexpr int kShopButton = 0;
    static constexpr int kWeaponOffer = 1;
    static constexpr int kBarricadeOffer = 2;
    static constexpr int kWeaponPrice = 3;
    static constexpr int kWeaponCoin = 4;
    static constexpr int kBarricadePrice = 5;
    static constexpr int kBarricadeCoin = 6;
    static constexpr int kConfirm = 7;
    static constexpr int kCancel = 8;
    static constexpr int kTurretOffer = 9;
    static constexpr int kTurretPrice = 10;
    static constexpr int kTurretCoin = 11;
    static constexpr int kFactoryOffer = 12;
    static constexpr int kFactoryPrice = 13;
    static constexpr int kFactoryCoin = 14;

    int PlayerNumber = 1;
    std::vector<engine::Asset<engine::Sprite>> WeaponsSprites;
    std::vector<int> WeaponCost{70, 160, 350, 680, 950};
    // The next weapon offer.
    int WeaponLevel = 0;
    engine::Asset<engine::Sprite> ImageOn;
    engine::Asset<engine::Sprite> ImageOff;
    engine::Ref<engine::GameObject> Hero;
    engine::Ref<engine::GameObject> General;
    engine::Color StartColor = engine::Color::White();
    engine::Asset<engine::Sprite> Galka;
    // The player's money as read at the latest refresh.
    float Money = 0;
    engine::Ref<engine::GameObject> Particles;
    int TypeBar = 0;
    engine::Ref<engine::GameObject> CreatedBar;

    void Start() override;
    void Update() override;

    void ShowShop();
    void ConstructOk();
    void ConstructCancel();
    void BuyWeapon();
    void BuyBarricade(int BarricadeIndex, int BarricadeCost);
    void CheckWeaponLevel1();
    void CheckWeaponLevel2();

    void PreviewSettled(HeroScr& hero, int picked, engine::GameObject* built) override;

    // --- for the offers and the keys
    GeneralScr* Controller() const;
    HeroScr* PanelHero() const;
    // The money of this panel's player now, 0 without a controller.
    float PlayerMoney() const;
    engine::GameObject* Part(int index) const;
    bool IsOpen() const;
    // A preview bought here hangs on the hero.
    bool IsPlacing() const;
    // An offer button and its price label as buyable (the offer image, the label's first colour)
    // or not (the refused image, a red price).
    void ShowOffer(int offer, int priceLabel, bool buyable);

private:
    static constexpr float kWeaponCheckAfter = 0.5f;
    float* Purse() const;
    int* Refund() const;
    int* PendingKind() const;
    std::vector<int>* WeaponsOwned() const;
    void ShowOffers(bool on);
    // Back from a placement: confirm and cancel hidden, the offers shown.
    void EndPlacing();
    void RefreshWeaponOffer();
};

} // namespace holdout
