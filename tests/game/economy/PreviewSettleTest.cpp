// A preview is started by the shop (price paid), the construction window (stock not yet taken) or
// a drop box (free). Whichever control confirms or drops it, and when it expires, the route that
// started it is settled once: a built shop item keeps its price, a dropped one gives it back; a
// built window item takes one unit of stock; and each route's buttons go back to rest.
#include "engine/input/KeyCodes.h"
#include "game/heroes/BarricadeAcceptScr.h"
#include "tests/game/economy/ShopWorld.h"

#include <functional>

namespace holdout {
namespace {

using S = ShopScr;

// CaseName uses these values as indexes into its table of names, so the order here and there must
// match.
enum class Route { Shop, Window, DropBox };
// The first four build the preview and the last four drop it. The order must match the names in
// CaseName, and a new control that builds must also be added to Confirms.
enum class Control {
    BuildKey,
    ConfirmButtonBesideTheStick,
    ShopConfirm,
    WindowConfirm,
    CancelKey,
    ShopCancel,
    WindowCancel,
    Expiry
};

bool Confirms(Control c) {
    return c == Control::BuildKey || c == Control::ConfirmButtonBesideTheStick || c == Control::ShopConfirm ||
           c == Control::WindowConfirm;
}

// More than the turret's price, so a purchase always goes through: a kept price leaves 300 and a
// returned one leaves 500.
constexpr float kMoney = 500;
constexpr int kTurretPrice = 200;
// With two in stock, one unit taken leaves 1, which differs both from an untouched stock and from
// an emptied one.
constexpr int kStock = 2;

class PreviewSettle : public test::ShopWorld,
                      public ::testing::WithParamInterface<std::tuple<Route, Control>> {
protected:
    // Every route begins with the same money, the same stock and an open shop, so the test can
    // compare the end state of all of them against the same constants. Stock is given to kind 1,
    // the kind whose count the test follows.
    void Start(Route route) {
        controller().Money = kMoney;
        controller().BuyArray2[1] = kStock;
        OpenShop(1);
        switch (route) {
        case Route::Shop:
            Press(Part(1, S::kTurretOffer));
            break;
        case Route::Window:
            Click("ConstructBt");
            Press(UniFind("ConstructEntry(Clone)"));
            break;
        case Route::DropBox:
            // The free route is begun directly on the hero, so neither money nor stock is
            // involved.
            Hero(1).SetConstruct(0);
            break;
        }
        Frames(2);
    }
    // Works on whatever preview is carried, whichever route started it. The shop's and the
    // window's controls are called as methods and not clicked, so a pair such as a shop preview
    // and the window's cancel can be tried without depending on which buttons are showing.
    void Use(Control control) {
        switch (control) {
        case Control::BuildKey:
            Tap(engine::key::Letter('E'));
            break;
        case Control::ConfirmButtonBesideTheStick:
            Hero(1).BarricadeAcceptObj->GetComponent<BarricadeAcceptScr>()->OnClick();
            break;
        case Control::ShopConfirm:
            Shop(1).ConstructOk();
            break;
        case Control::WindowConfirm:
            Opener("ConstructOkBt").ConstructOk();
            break;
        case Control::CancelKey:
            Tap(engine::key::Letter('X'));
            break;
        case Control::ShopCancel:
            Shop(1).ConstructCancel();
            break;
        case Control::WindowCancel:
            Opener("ConstructCancelBt").ConstructCancel();
            break;
        case Control::Expiry:
            // The margin of 0.2 seconds carries the clock clearly past the limit, so the case does
            // not hang on the exact frame of expiry.
            Seconds(PlacedBlock::kExpireAfter + 0.2f);
            break;
        }
        Frames(2);
    }
    size_t ItemsBuilt() { return world->CountWithTag("Items"); }
    // Holds after a build as well as after a drop: the confirm and cancel buttons are hidden, all
    // three offers are back, and no amount is left in ReturnMoney1 that could carry over to the
    // next preview.
    void ExpectShopAtRest() {
        EXPECT_FALSE(Part(1, S::kConfirm).activeSelf());
        EXPECT_FALSE(Part(1, S::kCancel).activeSelf());
        for (int i : {S::kBarricadeOffer, S::kTurretOffer, S::kFactoryOffer})
            EXPECT_TRUE(Part(1, i).activeSelf()) << i;
        EXPECT_EQ(controller().ReturnMoney1, 0);
    }
    // The opening button and the confirm and cancel pair take turns, so at rest only the opening
    // button shows.
    void ExpectWindowAtRest() {
        EXPECT_TRUE(Shown("ConstructBt"));
        EXPECT_FALSE(Shown("ConstructOkBt"));
        EXPECT_FALSE(Shown("ConstructCancelBt"));
    }
};

TEST_P(PreviewSettle, SettlesTheRouteThatStartedThePreview) {
    const auto [route, control] = GetParam();
    Start(route);
    ASSERT_TRUE(Hero(1).CarriesPreview());
    // The cases that confirm expect a build on this very spot, so a blocked preview would make
    // their results meaningless.
    ASSERT_EQ(Preview(1)->_count, 0) << "the preview stands in the clear";
    // Counted while the preview is carried. A drop must leave this number unchanged and a build
    // must add one, so the carried preview itself is not among the counted items.
    const size_t before = ItemsBuilt();
    Use(control);
    const bool built = Confirms(control);
    EXPECT_FALSE(Hero(1).CarriesPreview());
    EXPECT_FALSE(Hero(1).ConstructOwner);
    EXPECT_FALSE(Hero(1).BarricadeAcceptObj->activeSelf());
    EXPECT_EQ(ItemsBuilt(), before + (built ? 1 : 0));
    // Only a shop preview that gets built costs money: 500 - 200 = 300. A dropped one has its
    // price returned, and the other routes never paid, so they all end at 500.
    EXPECT_EQ(controller().Money, route == Route::Shop && built ? kMoney - kTurretPrice : kMoney);
    // Only a window preview that gets built takes stock, from 2 to 1. Cancelling or expiry leaves
    // 2, as the unit is not taken when the entry is picked.
    EXPECT_EQ(controller().BuyArray2[1], route == Route::Window && built ? kStock - 1 : kStock);
    // Both sets of buttons are checked for every pair, because a control of one route may settle a
    // preview that the other route started.
    ExpectShopAtRest();
    ExpectWindowAtRest();
}

// Gives names such as "Shop_BuildKey". GoogleTest needs them to be unique within the suite and
// accepts only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Route, Control>>& info) {
    static const char* const routes[] = {"Shop", "Window", "DropBox"};
    static const char* const controls[] = {"BuildKey",     "ConfirmButtonBesideTheStick",
                                           "ShopConfirm",  "WindowConfirm",
                                           "CancelKey",    "ShopCancel",
                                           "WindowCancel", "Expiry"};
    return std::string(routes[static_cast<int>(std::get<0>(info.param))]) + "_" +
           controls[static_cast<int>(std::get<1>(info.param))];
}

// Pairs each of the 3 routes with each of the 8 controls, which makes 24 cases, including controls
// that do not belong to the route.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewSettle,
    ::testing::Combine(::testing::Values(Route::Shop, Route::Window, Route::DropBox),
                       ::testing::Values(Control::BuildKey, Control::ConfirmButtonBesideTheStick,
                                         Control::ShopConfirm, Control::WindowConfirm, Control::CancelKey,
                                         Control::ShopCancel, Control::WindowCancel, Control::Expiry)),
    CaseName);

using PreviewRoutes = test::ShopWorld;

// A new preview replaces the one carried; the replaced one is settled as dropped first.
TEST_F(PreviewRoutes, AWindowPickReplacingAShopPreviewGivesTheShopsPriceBack) {
    controller().Money = kMoney;
    controller().BuyArray2[0] = 1;
    OpenShop(1);
    Press(Part(1, S::kTurretOffer));
    // The shop takes its price when the offer is picked, not when the turret is built, so the
    // money is already down from 500 to 300.
    EXPECT_EQ(controller().Money, kMoney - kTurretPrice);
    Click("ConstructBt");
    Press(UniFind("ConstructEntry(Clone)"));
    // Picking the window's entry settles the shop's preview as dropped, which brings 300 back to
    // 500.
    EXPECT_EQ(controller().Money, kMoney);
    EXPECT_FALSE(Part(1, S::kConfirm).activeSelf());
    EXPECT_TRUE(Shown("ConstructOkBt"));
    Frames(2);
    Tap(engine::key::Letter('E'));
    // The build is charged to the window's route alone: its single unit of stock goes from 1 to 0
    // and the money stays at 500.
    EXPECT_EQ(controller().BuyArray2[0], 0);
    EXPECT_EQ(controller().Money, kMoney);
}

// Buttons left showing with nothing carried only go back to rest when pressed.
TEST_F(PreviewRoutes, ConfirmAndCancelWithNothingCarriedOnlyPutTheButtonsBack) {
    controller().Money = kMoney;
    OpenShop(1);
    for (bool confirm : {true, false}) {
        // Sets by hand the buttons as they look during a preview, for the shop and the window
        // together, although the hero carries nothing. This is repeated for the second pass
        // because the first one puts them back to rest.
        for (int i : {S::kConfirm, S::kCancel}) Part(1, i).SetActive(true);
        for (int i : {S::kBarricadeOffer, S::kTurretOffer}) Part(1, i).SetActive(false);
        UniFind("ConstructOkBt").SetActive(true);
        UniFind("ConstructCancelBt").SetActive(true);
        UniFind("ConstructBt").SetActive(false);
        if (confirm) {
            Press(Part(1, S::kConfirm));
            Press(UniFind("ConstructOkBt"));
        } else {
            Press(Part(1, S::kCancel));
            Press(UniFind("ConstructCancelBt"));
        }
        Frames(1);
        EXPECT_FALSE(Part(1, S::kConfirm).activeSelf());
        EXPECT_TRUE(Part(1, S::kTurretOffer).activeSelf());
        EXPECT_TRUE(Shown("ConstructBt"));
        EXPECT_FALSE(Shown("ConstructOkBt"));
        // With no preview to settle, confirming must not charge or build, and cancelling must not
        // pay back a price that was never taken.
        EXPECT_EQ(controller().Money, kMoney);
        EXPECT_EQ(world->CountWithTag("Items"), 0u);
    }
}

} // namespace
} // namespace holdout
