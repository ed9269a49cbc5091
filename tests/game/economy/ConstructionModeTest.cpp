// Player 1's construction mode: the window lists the barricade kinds in stock; an entry picked
// there hands the hero a preview, and only a built preview takes its unit of stock.
#include "engine/ui/RectTransform.h"
#include "game/economy/ConstrBtScr.h"
#include "game/shell/Spells.h"
#include "tests/game/economy/ShopWorld.h"

namespace holdout {
namespace {

using engine::GameObject;

class ConstructionMode : public test::ShopWorld {
protected:
    std::vector<ConstrBtScr*> Entries() {
        std::vector<ConstrBtScr*> entries;
        engine::GameObject* list = Opener("ConstructBt").ListContainer();
        for (int i = 1; i < list->transform().childCount(); ++i) {
            GameObject& entry = list->transform().GetChild(i)->gameObject();
            if (!entry.destroyQueued()) entries.push_back(entry.GetComponent<ConstrBtScr>());
        }
        return entries;
    }
    void OpenWindow() {
        Press(UniFind("ConstructBt"));
        Frames(1);
    }
};

struct Listing {
    const char* name;
    std::vector<int> stock;
    std::vector<int> kinds;
};

class Listings : public ConstructionMode, public ::testing::WithParamInterface<Listing> {};

// One row, in ascending kind, without gaps for the kinds out of stock: x = -327, -127, 73.
TEST_P(Listings, TheWindowListsTheKindsInStockInOneRow) {
    const Listing& c = GetParam();
    for (size_t i = 0; i < c.stock.size(); ++i) controller().BuyArray2[i] = c.stock[i];
    OpenWindow();
    ASSERT_TRUE(Shown("ConstructWindow"));
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), c.kinds.size());
    for (size_t n = 0; n < entries.size(); ++n) {
        EXPECT_EQ(entries[n]->BuyIndex, c.kinds[n]);
        auto* rect = entries[n]->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{static_cast<float>(n) * 200 - 327, -107}));
        const auto& count = entries[n]->transform().GetChild(1)->gameObject();
        EXPECT_EQ(count.GetComponent<engine::Text>()->text,
                  std::to_string(c.stock[static_cast<size_t>(c.kinds[n])]));
    }
    EXPECT_EQ(Opener("ConstructBt").NumItems, static_cast<int>(c.kinds.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, Listings,
                         ::testing::Values(Listing{"NothingInStock", {0, 0, 0}, {}},
                                           Listing{"KindsOneAndTwo", {0, 3, 1}, {1, 2}},
                                           Listing{"EveryKind", {2, 2, 2}, {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second press closes the window and makes no entries; opening again lists the stock afresh.
TEST_F(ConstructionMode, OpeningTwiceInARowClosesTheWindow) {
    controller().BuyArray2[0] = 1;
    OpenWindow();
    ASSERT_EQ(Entries().size(), 1u);
    OpenWindow();
    EXPECT_FALSE(Shown("ConstructWindow"));
    EXPECT_TRUE(Opener("ConstructBt").isEnable);
    EXPECT_EQ(Entries().size(), 1u) << "the closing press makes no entries";
    controller().BuyArray2[2] = 4;
    OpenWindow();
    EXPECT_EQ(Entries().size(), 2u);
}

// Picking takes nothing; cancelling leaves the stock as it was and the buttons at rest.
TEST_F(ConstructionMode, PickingAndCancellingLeaveTheStock) {
    controller().BuyArray2[1] = 2;
    OpenWindow();
    Press(Entries()[0]->gameObject());
    Frames(1);
    EXPECT_FALSE(Shown("ConstructWindow"));
    EXPECT_FALSE(Shown("ConstructBt"));
    EXPECT_TRUE(Shown("ConstructOkBt"));
    EXPECT_TRUE(Shown("ConstructCancelBt"));
    EXPECT_EQ(Hero(1).ConstructIndex, 1);
    EXPECT_EQ(controller().BuyArray2[1], 2);
    Press(UniFind("ConstructCancelBt"));
    Frames(1);
    EXPECT_EQ(controller().BuyArray2[1], 2);
    EXPECT_FALSE(Hero(1).CarriesPreview());
    EXPECT_TRUE(Shown("ConstructBt"));
}

// With spell 14 about 15 % of the confirms build the steel barricade; every confirm still takes
// one unit of the kind picked.
TEST_F(ConstructionMode, TheSteelLuckSpellSometimesBuildsSteelButTakesThePickedKind) {
    controller().SpellsArray[spell::LuckyBuild] = 1;
    constexpr int kConfirms = 200;
    controller().BuyArray2[0] = kConfirms;
    int steel = 0;
    for (int n = 0; n < kConfirms; ++n) {
        OpenWindow();
        Press(Entries().at(0)->gameObject());
        Frames(2);
        Press(UniFind("ConstructOkBt"));
        ASSERT_EQ(controller().BuyArray2[0], kConfirms - n - 1);
        ASSERT_TRUE(Hero(1).CreatedBar);
        const std::string built = Hero(1).CreatedBar->name();
        EXPECT_TRUE(built == "Barricade0(Clone)" || built == "Barricade2(Clone)") << built;
        if (built == "Barricade2(Clone)") ++steel;
        world->Destroy(Hero(1).CreatedBar.get());
        Frames(1);
    }
    EXPECT_EQ(controller().BuyArray2[1], 0);
    EXPECT_EQ(controller().BuyArray2[2], 0);
    EXPECT_GT(steel, kConfirms * 5 / 100);
    EXPECT_LT(steel, kConfirms * 30 / 100);
}

} // namespace
} // namespace holdout
