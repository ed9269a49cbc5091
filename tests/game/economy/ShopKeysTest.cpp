// The shop and construction mode without a mouse: each shop player's keys and gamepad reach every
// offer, and the hints beside the buttons name the keys.
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCodes.h"
#include "game/economy/KeyHintScr.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/TurelScr.h"
#include "tests/game/economy/ShopWorld.h"

namespace holdout {
namespace {

namespace key = engine::key;
namespace pad = engine::pad;
using engine::GameObject;
using S = ShopScr;

class ShopKeys : public test::ShopWorld {
protected:
    std::string Hint(GameObject& button) {
        auto* hint = button.GetComponentInChildren<KeyHintScr>(true);
        return hint ? hint->gameObject().GetComponent<engine::Text>()->text : "<no hint>";
    }
    void PadTap(int button) {
        backend->gamepad(0)->buttons[button] = 1;
        Frames(1);
        backend->gamepad(0)->buttons[button] = 0;
        Frames(2);
    }
    void PadPull(int axis) {
        backend->gamepad(0)->axes[axis] = 1;
        Frames(1);
        backend->gamepad(0)->axes[axis] = -1;
        Frames(2);
    }
};

// Player 1 buys a weapon, a pack of ammunition and a turret with the keys alone, builds the turret
// with the build key, and the turret fires at a zombie that comes.
TEST_F(ShopKeys, PlayerOneBuysAWeaponAmmunitionAndATurretThatFires) {
    controller().Money = 70 + 7 + 200;
    Tap(key::Letter('Q'));
    ASSERT_TRUE(Shop(1).IsOpen());
    Tap(key::Digit(1));
    EXPECT_EQ(Hero(1).Weapon, 2);
    Hero(1).WeaponAmmo[1] = 20;
    Frames(1);
    ASSERT_TRUE(Shown("AmmoBuyBt1"));
    Tap(key::Letter('R'));
    EXPECT_EQ(Hero(1).WeaponAmmo[1], 50);
    Tap(key::Digit(3));
    ASSERT_TRUE(Hero(1).CarriesPreview());
    EXPECT_EQ(Hero(1).ConstructIndex, 3);
    Tap(key::Letter('E'));
    EXPECT_EQ(controller().Money, 0);
    ASSERT_EQ(Built("Turret"), 1u);
    GameObject* turret = world->Find("Turret(Clone)");
    const engine::Vec3 at = turret->transform().position();

    engine::Ref<ZombieScr> zombie =
        world->Instantiate(engine::TemplateStore::Get().Load("ZombieWalker"), at + engine::Vec3{400, 0, 0}, 0)
            ->GetComponent<ZombieScr>();
    const float hp = zombie->Hp;
    bool fired = false;
    for (int frame = 0; frame < 180 && !fired; ++frame) {
        Frames(1);
        fired = world->CountWithName("TurretBullet(Clone)") > 0;
    }
    EXPECT_TRUE(fired);
    Frames(60);
    EXPECT_TRUE(!zombie || zombie->Hp < hp) << "the turret's bullets hit";
}

TEST_F(ShopKeys, PlayerTwosKeysBuyFromPlayerTwosPanel) {
    controller().Money2 = 300;
    Tap(key::Insert);
    ASSERT_TRUE(Shop(2).IsOpen());
    Tap(key::Home);
    EXPECT_EQ(controller().BuyArray3[0], 1);
    Tap(key::PageUp);
    ASSERT_TRUE(Hero(2).CarriesPreview());
    Tap(key::Delete);
    EXPECT_FALSE(Hero(2).CarriesPreview());
    EXPECT_EQ(controller().Money2, 300 - 70);
    Tap(key::Insert);
    EXPECT_FALSE(Shop(2).IsOpen());
    EXPECT_FALSE(Shop(1).IsOpen()) << "player 1's panel is not player 2's";
}

// Offers answer only while their panel is open, and not while a window covers the level.
TEST_F(ShopKeys, OfferKeysWaitForTheOpenPanelAndForThePauseToEnd) {
    controller().Money = 500;
    Tap(key::Digit(1));
    EXPECT_EQ(controller().BuyArray[0], 0);
    Tap(key::Letter('Q'));
    controller().Pause();
    Frames(1);
    Tap(key::Digit(1));
    EXPECT_EQ(controller().BuyArray[0], 0) << "paused";
    world->Destroy(world->Find("WindowPauseObj(Clone)"));
    Frames(1);
    Tap(key::Digit(1));
    EXPECT_EQ(controller().BuyArray[0], 1);
}

// C opens the window; while it is open 1 to 3 pick its entries and 4 to 6 buy stock, and the
// shop's own keys wait; E builds the picked kind and X drops it.
TEST_F(ShopKeys, ConstructionModeByKeyboard) {
    controller().Money = 500;
    controller().BuyArray2[1] = 1;
    Tap(key::Letter('Q'));
    Tap(key::Letter('C'));
    ASSERT_TRUE(Shown("ConstructWindow"));
    Tap(key::Digit(4));
    EXPECT_EQ(controller().BuyArray2[0], 1) << "a unit of kind 0 bought";
    EXPECT_EQ(controller().Money, 470);
    EXPECT_EQ(controller().TypeOfBarricade1, 0);
    EXPECT_FALSE(Hero(1).CarriesPreview()) << "the shop's 4 waited";
    Tap(key::Letter('C'));
    Tap(key::Letter('C'));
    ASSERT_TRUE(Shown("ConstructWindow"));
    Tap(key::Digit(2));
    EXPECT_FALSE(Shown("ConstructWindow"));
    ASSERT_TRUE(Hero(1).CarriesPreview());
    EXPECT_EQ(Hero(1).ConstructIndex, 1) << "the second entry: kinds 0 and 1 are in stock";
    EXPECT_EQ(controller().BuyArray[0], 0) << "the shop's 2 waited";
    Tap(key::Letter('E'));
    EXPECT_EQ(Built("Barricade1"), 1u);
    EXPECT_EQ(controller().BuyArray2[1], 0);
    Tap(key::Letter('C'));
    Tap(key::Digit(1));
    ASSERT_TRUE(Hero(1).CarriesPreview());
    Tap(key::Letter('X'));
    EXPECT_FALSE(Hero(1).CarriesPreview());
    EXPECT_EQ(controller().BuyArray2[0], 1);
    EXPECT_TRUE(Shown("ConstructBt"));
}

// The gamepad that steers player 1: Y opens the shop, X buys the weapon, the right bumper a turret,
// A builds it; the left trigger opens the construction window and X then picks its first entry, B
// drops it.
TEST_F(ShopKeys, ConstructionAndTheShopByGamepad) {
    backend->ConnectGamepad(0);
    backend->gamepad(0)->axes[pad::LeftTrigger] = -1;
    backend->gamepad(0)->axes[pad::RightTrigger] = -1;
    Frames(1);
    controller().Money = 70 + 200;
    controller().BuyArray2[0] = 1;
    PadTap(pad::Y);
    ASSERT_TRUE(Shop(1).IsOpen());
    PadTap(pad::X);
    EXPECT_EQ(controller().BuyArray[0], 1);
    PadTap(pad::RightBumper);
    ASSERT_TRUE(Hero(1).CarriesPreview());
    PadTap(pad::A);
    EXPECT_EQ(Built("Turret"), 1u);
    PadPull(pad::LeftTrigger);
    ASSERT_TRUE(Shown("ConstructWindow"));
    PadTap(pad::X);
    ASSERT_TRUE(Hero(1).CarriesPreview());
    EXPECT_EQ(Hero(1).ConstructIndex, 0);
    PadTap(pad::B);
    EXPECT_FALSE(Hero(1).CarriesPreview());
    EXPECT_EQ(controller().BuyArray2[0], 1);
}

// The hints name the first key bound to each button, shortened, and follow a remapping.
TEST_F(ShopKeys, TheHintsNameTheKeysAndFollowARemapping) {
    controller().Money = 500;
    controller().Money2 = 500;
    OpenShop(1);
    OpenShop(2);
    Press(Part(1, S::kBarricadeOffer));
    Frames(1);
    EXPECT_EQ(Hint(Part(1, S::kShopButton)), "Q");
    EXPECT_EQ(Hint(Part(1, S::kWeaponOffer)), "1");
    EXPECT_EQ(Hint(Part(1, S::kFactoryOffer)), "4");
    EXPECT_EQ(Hint(Part(1, S::kConfirm)), "E");
    EXPECT_EQ(Hint(Part(1, S::kCancel)), "X");
    EXPECT_EQ(Hint(Part(2, S::kShopButton)), "Ins");
    EXPECT_EQ(Hint(Part(2, S::kBarricadeOffer)), "PgUp");
    EXPECT_EQ(Hint(Part(2, S::kFactoryOffer)), "PgDn");
    EXPECT_EQ(Hint(UniFind("ConstructBt")), "C");
    Press(Part(1, S::kCancel));
    Click("ConstructBt");
    EXPECT_EQ(Hint(UniFind("Stock2")), "6");
    EXPECT_EQ(Hint(Part(1, S::kFactoryOffer)), "4");
    Click("ConstructBt");

    auto& input = world->RequireSystem<engine::InputSystem>();
    engine::ControlMap map = engine::ControlMap::Defaults();
    map.players[0][engine::PlayerButton::Shop] = {key::F1 + 1};
    input.SetControls(map);
    map.players[0][engine::PlayerButton::FirstEntry] = {key::Keypad(7)};
    input.SetControls(map);
    Frames(1);
    EXPECT_EQ(Hint(Part(1, S::kShopButton)), "F2");
    controller().BuyArray2[0] = 1;
    Tap(key::Letter('C'));
    Frames(1);
    EXPECT_EQ(Hint(UniFind("ConstructEntry(Clone)")), "7") << "the first entry's key";
    Tap(key::Keypad(7));
    EXPECT_TRUE(Hero(1).CarriesPreview());
}

} // namespace
} // namespace holdout
