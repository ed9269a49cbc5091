// Every purchase checks its price and its limit at the click itself. The buttons' faces are
// refreshed every frame or every second, so a face may still offer what can no longer be paid for
// or no longer fits: the click must then do nothing, and money never goes below zero.
#include "game/economy/BuyAmmoBtScr.h"
#include "game/economy/BuyBt2Scr.h"
#include "game/economy/BuyBtScr.h"
#include "tests/game/economy/ShopWorld.h"

#include <functional>

namespace holdout {
namespace {

using engine::GameObject;
using S = ShopScr;

struct LateCheck {
    const char* name;
    // Makes the button look buyable and refreshes its face.
    std::function<void(test::ShopWorld&)> offer;
    // What changes behind the face's back before the click.
    std::function<void(GeneralScr&, HeroScr&)> meanwhile;
    std::function<GameObject&(test::ShopWorld&)> button;
};

class PurchaseChecks : public test::ShopWorld, public ::testing::WithParamInterface<LateCheck> {};

TEST_P(PurchaseChecks, AClickAfterTheMoneyOrTheRoomRanOutBuysNothing) {
    const LateCheck& c = GetParam();
    c.offer(*this);
    GameObject& button = c.button(*this);
    ASSERT_TRUE(button.GetComponent<engine::Button>()->interactable) << "the face offers it";
    c.meanwhile(controller(), Hero(1));
    const float money = controller().Money;
    const std::vector<int> owned = controller().BuyArray, stock = controller().BuyArray2;
    const std::vector<int> ammo = Hero(1).WeaponAmmo;
    Press(button);
    EXPECT_EQ(controller().Money, money);
    EXPECT_GE(controller().Money, 0);
    EXPECT_EQ(controller().BuyArray, owned);
    EXPECT_EQ(controller().BuyArray2, stock);
    EXPECT_EQ(Hero(1).WeaponAmmo, ammo);
    EXPECT_FALSE(Hero(1).CarriesPreview());
}

// The stand-alone buttons refresh every second.
void OpenWithMoney(test::ShopWorld& w, float money) {
    w.controller().Money = money;
    w.OpenShop(1);
    w.Frames(62);
}
void OpenWindowWithMoney(test::ShopWorld& w, float money, int stockOfKind0) {
    w.controller().Money = money;
    w.controller().BuyArray2[0] = stockOfKind0;
    w.Click("ConstructBt");
    w.Frames(62);
}
void TakeMoney(GeneralScr& g, HeroScr&) {
    g.Money -= 1;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseChecks,
    ::testing::Values(LateCheck{"WeaponOffer", [](auto& w) { OpenWithMoney(w, 70); }, TakeMoney,
                                [](auto& w) -> GameObject& { return w.Part(1, S::kWeaponOffer); }},
                      LateCheck{"BarricadeOffer", [](auto& w) { OpenWithMoney(w, 30); }, TakeMoney,
                                [](auto& w) -> GameObject& { return w.Part(1, S::kBarricadeOffer); }},
                      LateCheck{"TurretOffer", [](auto& w) { OpenWithMoney(w, 200); }, TakeMoney,
                                [](auto& w) -> GameObject& { return w.Part(1, S::kTurretOffer); }},
                      LateCheck{"FactoryOffer", [](auto& w) { OpenWithMoney(w, 200); }, TakeMoney,
                                [](auto& w) -> GameObject& { return w.Part(1, S::kFactoryOffer); }},
                      LateCheck{"StockButtonMoney", [](auto& w) { OpenWindowWithMoney(w, 30, 0); }, TakeMoney,
                                [](auto& w) -> GameObject& { return w.UniFind("Stock0"); }},
                      LateCheck{"StockButtonFull", [](auto& w) { OpenWindowWithMoney(w, 100, 9); },
                                [](GeneralScr& g, HeroScr&) { g.BuyArray2[0] = 10; },
                                [](auto& w) -> GameObject& { return w.UniFind("Stock0"); }},
                      LateCheck{"WeaponButtonMoney", [](auto& w) { OpenWithMoney(w, 100); }, TakeMoney,
                                [](auto& w) -> GameObject& { return w.UniFind("WeaponBt"); }},
                      LateCheck{"WeaponButtonOwnedMeanwhile", [](auto& w) { OpenWithMoney(w, 500); },
                                [](GeneralScr& g, HeroScr&) { g.BuyArray[1] = 1; },
                                [](auto& w) -> GameObject& { return w.UniFind("WeaponBt"); }},
                      LateCheck{"AmmoMoney",
                                [](auto& w) {
                                    w.controller().BuyArray[0] = 1;
                                    w.Hero(1).SelectWeapon(2);
                                    w.Hero(1).WeaponAmmo[1] = 10;
                                    OpenWithMoney(w, 7);
                                },
                                TakeMoney, [](auto& w) -> GameObject& { return w.UniFind("AmmoBuyBt1"); }},
                      LateCheck{"AmmoFull",
                                [](auto& w) {
                                    w.controller().BuyArray[0] = 1;
                                    w.Hero(1).SelectWeapon(2);
                                    w.Hero(1).WeaponAmmo[1] = 10;
                                    OpenWithMoney(w, 100);
                                },
                                [](GeneralScr&, HeroScr& h) { h.WeaponAmmo[1] = h.WeaponMaxAmmo[1]; },
                                [](auto& w) -> GameObject& { return w.UniFind("AmmoBuyBt1"); }}),
    [](const auto& info) { return std::string(info.param.name); });

using PurchaseButtons = test::ShopWorld;

// One click fills the stock to the limit: the full mark shows and the button greys out at once.
TEST_F(PurchaseButtons, TheStockButtonAtNineOfTenFillsUpAndGreysOutAtOnce) {
    controller().Money = 100;
    controller().BuyArray2[0] = 9;
    Click("ConstructBt");
    Frames(62);
    GameObject& stock = UniFind("Stock0");
    ASSERT_TRUE(Interactable(stock));
    EXPECT_FALSE(stock.transform().GetChild(2)->gameObject().activeSelf());
    Press(stock);
    EXPECT_EQ(controller().BuyArray2[0], 10);
    EXPECT_EQ(controller().Money, 70);
    EXPECT_TRUE(stock.transform().GetChild(2)->gameObject().activeSelf());
    EXPECT_FALSE(Interactable(stock));
    Frames(1);
    EXPECT_EQ(stock.transform().GetChild(3)->gameObject().GetComponent<engine::Text>()->text, "10");
}

// The reserve is not cut to its cap; the button greys out at its next refresh and the hero hides
// it, as the reserve has reached the cap.
TEST_F(PurchaseButtons, AmmunitionBoughtAtEightyOfAHundredMakesAHundredAndTen) {
    controller().BuyArray[0] = 1;
    Hero(1).SelectWeapon(2);
    Hero(1).WeaponAmmo[1] = 20;
    controller().Money = 7;
    Frames(1);
    GameObject& ammo = UniFind("AmmoBuyBt1");
    ASSERT_TRUE(ammo.activeSelf()) << "a fifth of the reserve or less shows the button";
    Hero(1).WeaponAmmo[1] = 80;
    Frames(1);
    auto* button = ammo.GetComponent<BuyAmmoBtScr>();
    EXPECT_EQ(button->AmmoToBuy, 30);
    EXPECT_EQ(button->Cost, 7);
    EXPECT_EQ(button->BuyIndex, 1);
    ASSERT_TRUE(Interactable(ammo));
    Press(ammo);
    EXPECT_EQ(Hero(1).WeaponAmmo[1], 110);
    EXPECT_EQ(controller().Money, 0);
    Frames(1);
    EXPECT_FALSE(ammo.activeSelf());
    EXPECT_FALSE(Interactable(ammo));
}

// A button made when the weapon is owned already shows it bought, whatever the money does; the
// button that was there sells the weapon once.
TEST_F(PurchaseButtons, AWeaponButtonForAWeaponAlreadyOwnedStaysBoughtAndDisabled) {
    controller().Money = 100;
    Seconds(1.1f);
    GameObject& original = UniFind("WeaponBt");
    Press(original);
    EXPECT_EQ(controller().BuyArray[1], 1);
    EXPECT_EQ(controller().Money, 0);
    GameObject* later = world->Instantiate(original, original.transform().parent());
    Frames(1);
    for (GameObject* button : {&original, later}) {
        controller().Money = 1000;
        Seconds(1.2f);
        EXPECT_TRUE(button->transform().GetChild(2)->gameObject().activeSelf());
        EXPECT_FALSE(button->transform().GetChild(1)->gameObject().activeSelf());
        EXPECT_FALSE(Interactable(*button));
        Press(*button);
        EXPECT_EQ(controller().Money, 1000);
    }
}

} // namespace
} // namespace holdout
