// The in-level shop panels of players 1 and 2: their offers, what they refuse, and the placement
// of what they sell.
#include "engine/input/KeyCodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/economy/BuyBarricadeScr.h"
#include "game/economy/PurchaseUi.h"
#include "game/heroes/TurelScr.h"
#include "tests/game/economy/ShopWorld.h"

#include <functional>

namespace holdout {
namespace {

using engine::GameObject;
using S = ShopScr;

// Adds three small helpers to the shop level. Pictures are compared by the address of the sprite
// data, so a check passes when the button shows the very sprite object the offer or panel holds.
class ShopPanel : public test::ShopWorld {
protected:
    engine::Color PriceColor(int player, int label) {
        return Part(player, label).GetComponent<engine::Text>()->color;
    }
    const engine::Sprite* Picture(GameObject& o) {
        return o.GetComponent<engine::Image>()->sprite.data.get();
    }
    // Turns the hero without moving him. The skeleton's flip and the IsRight flag are set
    // together, so that the picture and the hero's own idea of his direction agree before anything
    // is built from it.
    void FaceLeft(HeroScr& hero) {
        hero.gameObject().GetComponent<engine::SkeletonAnimation>()->flipX = true;
        hero.IsRight = false;
    }
};

TEST_F(ShopPanel, StartsClosedAndItsButtonOpensAndClosesIt) {
    // The loop relies on the part constants from kWeaponOffer to kFactoryCoin being consecutive
    // child numbers of the panel.
    for (int i = S::kWeaponOffer; i <= S::kFactoryCoin; ++i) EXPECT_FALSE(Part(1, i).activeSelf()) << i;
    Click("ShopBt");
    for (int i : {S::kWeaponOffer, S::kBarricadeOffer, S::kWeaponPrice, S::kTurretOffer, S::kFactoryPrice})
        EXPECT_TRUE(Part(1, i).activeSelf()) << i;
    // Opening shows the offers but not the confirm, because no placement is under way yet.
    EXPECT_FALSE(Part(1, S::kConfirm).activeSelf());
    Click("ShopBt");
    EXPECT_FALSE(Shop(1).IsOpen());
    EXPECT_TRUE(Shop(2).gameObject().activeSelf()) << "player 2 plays: the panel stays";
}

TEST_F(ShopPanel, PlayerTwosPanelGoesWhenAPartnerPlaysHeroTwo) {
    // SetUp has already loaded the level for two players. This loads it again for one, so all the
    // checks below see the second load.
    OpenLevel(1);
    EXPECT_TRUE(Hero(2).isBot);
    EXPECT_EQ(world->Find("ShopPanel2"), nullptr);
    EXPECT_NE(world->Find("ShopPanel1"), nullptr);
}

// One row of the table: the money held, then the expected index into the costs, the expected price
// text and whether the button accepts a press. The name becomes the ending of the test's name.
struct BarricadeOffer {
    const char* name;
    float money;
    int kind;
    const char* price;
    bool buyable;
};

class BarricadeOffers : public ShopPanel, public ::testing::WithParamInterface<BarricadeOffer> {};

// The offer is the most expensive kind the money reaches, or the cheapest, greyed out and red.
TEST_P(BarricadeOffers, ShowTheDearestKindTheMoneyReaches) {
    const BarricadeOffer& c = GetParam();
    auto* offer = Part(1, S::kBarricadeOffer).GetComponent<BuyBarricadeScr>();
    // Fixed costs keep the table independent of the packaged prices. With 130 the costs 50 and 120
    // are within reach and 300 is not, so kind 1 is offered at "120". With 49 none is, and kind 0
    // stays on show.
    offer->BarricadeCosts = {50, 120, 300};
    OpenShop(1);
    controller().Money = c.money;
    Frames(1);
    EXPECT_EQ(offer->BarricadeIndex, c.kind);
    EXPECT_EQ(Part(1, S::kBarricadePrice).GetComponent<engine::Text>()->text, c.price);
    EXPECT_EQ(Interactable(Part(1, S::kBarricadeOffer)), c.buyable);
    EXPECT_EQ(Picture(Part(1, S::kBarricadeOffer).transform().GetChild(0)->gameObject()),
              offer->BarricadeImages[static_cast<size_t>(c.kind)].data.get());
    // Compares two truth values: the price has the refused colour exactly when the offer cannot be
    // bought. A single check thus covers both the red and the normal rows.
    EXPECT_EQ(PriceColor(1, S::kBarricadePrice) == PurchaseUi::kRefused, !c.buyable);
}

INSTANTIATE_TEST_SUITE_P(Table, BarricadeOffers,
                         ::testing::Values(BarricadeOffer{"Money130", 130, 1, "120", true},
                                           BarricadeOffer{"Money49", 49, 0, "50", false},
                                           BarricadeOffer{"ExactlyTheCheapest", 50, 0, "50", true},
                                           BarricadeOffer{"ExactlyTheDearest", 300, 2, "300", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each offer is the next weapon; money exactly equal to its price buys it, and the hero takes it in
// hand at once. After the last the offer shows the check mark without a price and is disabled.
TEST_F(ShopPanel, TheWeaponOfferWalksThroughTheWeaponsToTheCheckMark) {
    OpenShop(1);
    const int prices[] = {70, 160, 350, 680, 950};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // The balance is set afresh each round to the exact price, so it must be 0 after the
        // purchase, and a frame passes for the offer to catch up with it.
        controller().Money = static_cast<float>(prices[k]);
        Frames(1);
        EXPECT_EQ(Part(1, S::kWeaponPrice).GetComponent<engine::Text>()->text, std::to_string(prices[k]));
        ASSERT_TRUE(Interactable(Part(1, S::kWeaponOffer)));
        Press(Part(1, S::kWeaponOffer));
        EXPECT_EQ(controller().Money, 0);
        EXPECT_EQ(controller().BuyArray[static_cast<size_t>(k)], 1);
        // Purchase records count from 0 while the first weapon sold is number 2: round 0 fills
        // BuyArray[0] and gives weapon 2, round 4 fills BuyArray[4] and gives weapon 6.
        EXPECT_EQ(Hero(1).Weapon, k + 2);
    }
    Frames(1);
    EXPECT_EQ(Picture(Part(1, S::kWeaponOffer).transform().GetChild(0)->gameObject()),
              Shop(1).Galka.data.get());
    EXPECT_FALSE(Part(1, S::kWeaponPrice).activeSelf());
    EXPECT_FALSE(Part(1, S::kWeaponCoin).activeSelf());
    EXPECT_FALSE(Interactable(Part(1, S::kWeaponOffer)));
    // The balance is far above the dearest weapon's 950, so a lack of money cannot be why nothing
    // is sold.
    controller().Money = 5000;
    Press(Part(1, S::kWeaponOffer));
    EXPECT_EQ(controller().Money, 5000) << "nothing is left to sell";
}

TEST_F(ShopPanel, ATurretBoughtAndBuiltFacingLeftFacesLeft) {
    OpenShop(1);
    FaceLeft(Hero(1));
    // Exactly the turret's price, which is why the balance is 0 once it is built.
    controller().Money = 200;
    Frames(1);
    Press(Part(1, S::kTurretOffer));
    ASSERT_TRUE(Hero(1).CarriesPreview());
    // The purchase effect rises from the barricade offer's place, under the interface.
    GameObject* coin = world->Find("CoinPop(Clone)");
    ASSERT_NE(coin, nullptr);
    EXPECT_NEAR(coin->transform().position().x, Part(1, S::kBarricadeOffer).transform().position().x, 0.5f);
    EXPECT_NEAR(coin->transform().position().y, Part(1, S::kBarricadeOffer).transform().position().y, 3);
    Frames(2);
    Press(Part(1, S::kConfirm));
    ASSERT_TRUE(Shop(1).CreatedBar);
    // The turret is type 3 here, the number that follows barricade kinds 0 to 2.
    EXPECT_EQ(Shop(1).TypeBar, 3);
    EXPECT_TRUE(Shop(1).CreatedBar->GetComponent<TurelScr>()->IsFlip);
    EXPECT_EQ(controller().Money, 0);
}

// The price comes back, the preview goes, and the panel closes whole.
TEST_F(ShopPanel, ClosingThePanelDuringAPlacementGivesThePriceBack) {
    OpenShop(1);
    controller().Money = 100;
    Frames(1);
    Press(Part(1, S::kBarricadeOffer));
    // The packaged costs apply here: 100 reaches the kind at 70 but not the one at 140, which
    // leaves 30. The 70 is also kept in ReturnMoney1 for as long as the placement can still be
    // called off.
    EXPECT_EQ(controller().Money, 30) << "the dearest kind the money reached, at 70";
    EXPECT_EQ(controller().ReturnMoney1, 70);
    EXPECT_TRUE(Part(1, S::kConfirm).activeSelf());
    // The shop button has to do the work of a cancel as well: 30 + 70 makes 100 again.
    // ReturnMoney1 must drop to 0 along with the refund, or the same 70 would still be on record
    // as owed.
    Press(Part(1, S::kShopButton));
    Frames(1);
    EXPECT_EQ(controller().Money, 100);
    EXPECT_EQ(controller().ReturnMoney1, 0);
    EXPECT_FALSE(Hero(1).CarriesPreview());
    for (int i = S::kWeaponOffer; i <= S::kFactoryCoin; ++i) EXPECT_FALSE(Part(1, i).activeSelf()) << i;
    // Opening again must start from the plain offers, with nothing left over from the abandoned
    // placement.
    Press(Part(1, S::kShopButton));
    EXPECT_TRUE(Part(1, S::kBarricadeOffer).activeSelf());
    EXPECT_FALSE(Part(1, S::kConfirm).activeSelf());
}

TEST_F(ShopPanel, PlayerTwosPanelLeavesPlayerOnesMoneyAndRecordsAlone) {
    // Both players hold the same amount, enough for both purchases, so a charge to the wrong
    // account would succeed and show up in the checks below.
    controller().Money = 1000;
    controller().Money2 = 1000;
    OpenShop(2);
    Press(Part(2, S::kWeaponOffer));
    Press(Part(2, S::kBarricadeOffer));
    // After the weapon 930 is left, which reaches the kind at 140.
    EXPECT_EQ(controller().ReturnMoney2, 140);
    EXPECT_EQ(controller().TypeOfBarricade2, 2);
    ASSERT_TRUE(Hero(2).CarriesPreview());
    Frames(2);
    Press(Part(2, S::kConfirm));
    EXPECT_EQ(Built("Barricade2"), 1u);
    EXPECT_EQ(controller().Money2, 1000 - 70 - 140);
    EXPECT_EQ(controller().BuyArray3[0], 1);
    EXPECT_EQ(Hero(2).Weapon, 2);
    EXPECT_EQ(controller().Money, 1000);
    // Compares the whole array with twenty zeros, so a purchase recorded in any of player 1's
    // places fails, not just one in the first.
    EXPECT_EQ(controller().BuyArray, std::vector<int>(20));
    EXPECT_EQ(controller().ReturnMoney1, 0);
    EXPECT_EQ(controller().TypeOfBarricade1, 0);
    EXPECT_FALSE(Hero(1).CarriesPreview());
}

} // namespace
} // namespace holdout
