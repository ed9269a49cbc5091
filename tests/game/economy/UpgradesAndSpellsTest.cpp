// The diamond shop between levels: the upgrades and spells screens of the packaged level
// selection, used by pointer, keyboard and gamepad as a player does.
#include "engine/audio/AudioSystem.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/Image.h"
#include "game/economy/LevelsBtScr.h"
#include "game/economy/OkSpellBtScr.h"
#include "game/economy/SpellScr.h"
#include "game/economy/WeaponUpgrBuyScr.h"
#include "game/economy/WeaponUpgrScr.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/economy/MenusWorld.h"

#include <string>
#include <vector>

namespace holdout {
namespace {

namespace key = engine::key;
namespace pad = engine::pad;
// The colours of a price label: red when the balance does not cover the price, white when it does.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
// The packaged price of the first upgrade in row 1. Tests build balances from it that are exactly
// one diamond short.
constexpr int kRevolverFirstPrice = 25;

// Opens the level selection with a chosen balance and drives its two windows through the buttons.
// Weapons are numbered from 1 in object names but stored from index 0, while spells use the same
// number for both.
class UpgradesAndSpells : public test::MenusWorld {
protected:
    void OpenLevelSelection(int almazes) {
        // The balance must be in the settings before StartRun, which takes it from there. For the
        // same reason a test that needs stored upgrades or spells writes them before it calls one
        // of the Open helpers.
        engine::SettingsStore::Get().SetInt("Almazes", almazes);
        StartRun();
        Load("Levels_level");
    }
    void OpenUpgrades(int almazes) {
        OpenLevelSelection(almazes);
        Click("WeaponsBt");
        ASSERT_NE(world->Find("WeaponsWindowObj(Clone)"), nullptr);
    }
    void OpenSpells(int almazes) {
        OpenLevelSelection(almazes);
        Click("SpellsBt");
        ASSERT_NE(world->Find("SpellsWindowObj(Clone)"), nullptr);
    }

    WeaponUpgrScr& Row(int weapon) {
        return *Object("UpgradeRow" + std::to_string(weapon)).GetComponent<WeaponUpgrScr>();
    }
    // Null once the weapon is fully upgraded, because the button is then put away. The helpers and
    // tests that dereference it need a weapon that still has an upgrade to sell, or a button shown
    // again by hand.
    engine::GameObject* BuyButton(int weapon) { return world->Find("UpgradeBuyBt" + std::to_string(weapon)); }
    // The price is the first child of the buy button, so it can be read only while BuyButton finds
    // that button.
    engine::Text& RowPrice(int weapon) {
        return *UniScrs::Child(BuyButton(weapon), {0})->GetComponent<engine::Text>();
    }
    // Children 1 to 5 of the row are its stars. Each comparison adds 1 when that star shows the
    // row's own StarOn sprite, so a weapon at level 4 gives 4.
    int StarsOn(int weapon) {
        int on = 0;
        for (int star = 1; star <= 5; ++star)
            on += UniScrs::Child(&Row(weapon).gameObject(), {star})->GetComponent<engine::Image>()->sprite ==
                  Row(weapon).StarOn;
        return on;
    }

    SpellScr& Icon(int spell) {
        return *Object("Spell" + std::to_string(spell) + "Bt").GetComponent<SpellScr>();
    }
    // The children of an icon used here: 2 is the highlight and 3 the bought mark, while 0 and 1
    // are shown until the spell is bought.
    bool IconChild(int spell, int child) {
        return UniScrs::Child(&Icon(spell).gameObject(), {child})->activeSelf();
    }
    bool ConfirmArmed() { return ButtonOf("OkSpellBt").interactable; }
    std::string Description() { return TextOf("DescrTx"); }
    bool Shown(const std::string& window) { return world->Find(window) != nullptr; }
    // The focus frame is a child of the button it marks, so its parent is the focused button.
    // Gives null when no such frame is found.
    engine::GameObject* FocusedButton(const std::string& focus) {
        engine::GameObject* frame = world->Find(focus);
        return frame ? &frame->transform().parent()->gameObject() : nullptr;
    }
    // The default of -1 tells a balance that was never stored from a stored 0.
    int StoredAlmazes() { return engine::SettingsStore::Get().GetInt("Almazes", -1); }
};

// The steps are equal, not compounded, and the fraction is dropped after the whole sum. For 25 and
// 0.3 one step is 7.5, so the prices run 25, 32.5 cut to 32, 40, 47.5 cut to 47, and 55.
TEST_F(UpgradesAndSpells, ThePriceGrowsByTheFactorOfTheFirstPriceCutToWholeDiamonds) {
    struct Case {
        int startCost;
        float costKoef;
        std::vector<int> prices;
    };
    const Case cases[] = {
        {20, 0.2f, {20, 24, 28, 32, 36}}, {25, 0.3f, {25, 32, 40, 47, 55}}, {25, 0.4f, {25, 35, 45, 55, 65}}};
    for (const Case& c : cases)
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(WeaponUpgrScr::Price(c.startCost, c.costKoef, level),
                      c.prices[static_cast<size_t>(level)])
                << c.startCost << " x " << c.costKoef << " at level " << level;
}

// The packaged Revolver row (25, then 35) and a row left at the defaults (20, then 24).
TEST_F(UpgradesAndSpells, TheExactPriceBuysTheFirstUpgradeAndTheNextOneShowsRed) {
    struct Case {
        bool defaults;
        int first, second;
    };
    for (const Case c : {Case{false, 25, 35}, Case{true, 20, 24}}) {
        SCOPED_TRACE(c.defaults ? "defaults" : "packaged");
        // The first round stores level 1 for this weapon. Without the reset the second round would
        // open with the first upgrade already bought.
        engine::SettingsStore::Get().SetString("WeaponsLevelsArray", "0");
        OpenUpgrades(c.first);
        if (c.defaults) {
            // A row created on its own supplies the defaults. The window drew row 1 with its
            // packaged values when it opened, so after the copy the level and then the cost are
            // worked out again by hand.
            const WeaponUpgrScr unset;
            Row(1).StartCost = unset.StartCost;
            Row(1).CostKoef = unset.CostKoef;
            Row(1).CheckLevel();
            Row(1).CheckCost();
        }
        EXPECT_EQ(RowPrice(1).text, std::to_string(c.first));
        EXPECT_EQ(RowPrice(1).color, kWhite);
        EXPECT_TRUE(BuyButton(1)->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(StarsOn(1), 0);
        EXPECT_EQ(TextOf("UpgradesAlmazTx"), std::to_string(c.first));

        Click("UpgradeBuyBt1");
        // The balance equalled the price, so nothing is left. The next price is therefore out of
        // reach, and the row must turn red and disable its button without the window being opened
        // again.
        EXPECT_EQ(controller().Almazes, 0);
        EXPECT_EQ(controller().WeaponsLevelsArray[0], 1);
        EXPECT_EQ(StarsOn(1), 1);
        EXPECT_EQ(RowPrice(1).text, std::to_string(c.second));
        EXPECT_EQ(RowPrice(1).color, kRed);
        EXPECT_FALSE(BuyButton(1)->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(TextOf("UpgradesAlmazTx"), "0") << "the window's balance follows the purchase";
        // The purchase has to reach the settings as well as the running controller, so the balance
        // and the level are checked in both.
        EXPECT_EQ(StoredAlmazes(), 0);
        EXPECT_EQ(UniScrs::StoredIntArrayGet("WeaponsLevelsArray")[0], 1);
        EXPECT_TRUE(world->RequireSystem<engine::AudioSystem>().IsPlayingAsSound(controller().Sounds[18]));
        EXPECT_NE(world->Find("DiamondSparkle(Clone)"), nullptr);
    }
}

TEST_F(UpgradesAndSpells, TheFifthUpgradeFillsTheStarsAndPutsTheBuyButtonAway) {
    // Stored arrays are numbers separated by bars. The second entry belongs to weapon 2, which
    // starts one upgrade short of full.
    engine::SettingsStore::Get().SetString("WeaponsLevelsArray", "0|4");
    OpenUpgrades(1000);
    EXPECT_EQ(StarsOn(2), 4);
    // The fifth price of a row that starts at 30, the sum the keyboard test pays for its first
    // upgrade: four steps of 12 on top of 30 make 78.
    EXPECT_EQ(RowPrice(2).text, "78");
    Click("UpgradeBuyBt2");
    EXPECT_EQ(controller().WeaponsLevelsArray[1], 5);
    EXPECT_EQ(controller().Almazes, 1000 - 78);
    EXPECT_EQ(StarsOn(2), 5);
    EXPECT_EQ(BuyButton(2), nullptr);
    EXPECT_EQ(TextOf("WeaponDamageTx"), "Damage +0%") << "the first row still shows its own";
    // Read through the second row's own child, because looking up the text by name gives the first
    // row's.
    EXPECT_EQ(UniScrs::Child(&Row(2).gameObject(), {8})->GetComponent<engine::Text>()->text, "Damage +200%");
}

TEST_F(UpgradesAndSpells, APurchaseInOneRowRechecksEveryRowAgainstWhatIsLeft) {
    OpenUpgrades(60);
    for (int weapon = 1; weapon <= 6; ++weapon) EXPECT_EQ(RowPrice(weapon).color, kWhite) << weapon;
    Click("UpgradeBuyBt1"); // 25 of 60: 35 left, the Revolver's next price
    // Row 1 stays white because 35 is exactly enough. Rows 4 to 6 were white at 60 and must be red
    // at 35, so their prices lie between those two sums, and they turn although nothing was bought
    // in them.
    const bool affordable[] = {true, true, true, false, false, false};
    for (int weapon = 1; weapon <= 6; ++weapon) {
        EXPECT_EQ(RowPrice(weapon).color, affordable[weapon - 1] ? kWhite : kRed) << weapon;
        EXPECT_EQ(BuyButton(weapon)->GetComponent<engine::Button>()->interactable, affordable[weapon - 1])
            << weapon;
    }
}

// The button's state is not trusted: a click that reaches Buy past a stale or forced state buys
// nothing, so the stored balance never goes below zero.
TEST_F(UpgradesAndSpells, AnUpgradeIsBoughtOnlyWhenTheBalanceCoversItAndTheWeaponIsNotFull) {
    engine::SettingsStore::Get().SetString("WeaponsLevelsArray", "0|0|5");
    // One diamond short of the first row's price, and weapon 3 is already full, so each of the two
    // refusals can be tried separately.
    OpenUpgrades(kRevolverFirstPrice - 1);
    // Calls Buy directly and so passes by the button, whatever its state.
    auto buy = [&](int weapon) { BuyButton(weapon)->GetComponent<WeaponUpgrBuyScr>()->Buy(); };
    // Forced on, so that the click on the next line gets through to Buy instead of stopping at a
    // disabled button.
    BuyButton(1)->GetComponent<engine::Button>()->interactable = true;
    Click("UpgradeBuyBt1");
    buy(1);
    EXPECT_EQ(controller().Almazes, kRevolverFirstPrice - 1);
    EXPECT_EQ(controller().WeaponsLevelsArray[0], 0);
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey("Almazes.damaged"));
    EXPECT_EQ(StoredAlmazes(), kRevolverFirstPrice - 1) << "nothing was written";

    // Money is plentiful now, which leaves the weapon's stored level as the one reason to refuse.
    controller().Almazes = 10000;
    Row(3).level = 4; // a stale row that still offers a sixth level
    // The full row has put its buy button away. This child has to be active again for BuyButton(3)
    // to find the button, or the call below would dereference null.
    Row(3).transform().GetChild(6)->gameObject().SetActive(true);
    buy(3);
    EXPECT_EQ(controller().WeaponsLevelsArray[2], 5);
    EXPECT_EQ(controller().Almazes, 10000);
}

TEST_F(UpgradesAndSpells, ASpellSelectedWithExactlyItsPriceIsBoughtAndTheConfirmDisables) {
    OpenSpells(100);
    EXPECT_FALSE(ConfirmArmed()) << "nothing is selected yet";
    EXPECT_EQ(TextOf("SpellsAlmazTx"), "100");
    // Found by name, this is the price on the first icon, spell 0, and not that of a selected
    // spell.
    EXPECT_EQ(TextOf("SpellPriceTx"), "90");
    Click("Spell4Bt");
    EXPECT_TRUE(IconChild(4, 2)) << "the highlight";
    EXPECT_FALSE(IconChild(0, 2));
    EXPECT_EQ(Description(), "<color=yellow>Swift feet. </color>Heroes walk 1.7 times as fast.");
    EXPECT_TRUE(ConfirmArmed());

    Click("OkSpellBt");
    // Spell 4 costs exactly the 100 held, so the balance ends at 0 rather than being refused at
    // the limit.
    EXPECT_EQ(controller().Almazes, 0);
    EXPECT_TRUE(controller().HasSpell(4));
    EXPECT_TRUE(Icon(4).IsBuyed);
    EXPECT_FALSE(IconChild(4, 0));
    EXPECT_FALSE(IconChild(4, 1));
    EXPECT_TRUE(IconChild(4, 3)) << "the bought mark";
    // The spell stays selected after the purchase, but it is owned now, so the confirm must not
    // remain ready to sell it again.
    EXPECT_FALSE(ConfirmArmed());
    EXPECT_EQ(TextOf("SpellsAlmazTx"), "0");
    EXPECT_EQ(StoredAlmazes(), 0);
    EXPECT_EQ(UniScrs::StoredIntArrayGet("SpellsArray")[4], 1);
    EXPECT_NE(world->Find("DiamondSparkle(Clone)"), nullptr);
}

TEST_F(UpgradesAndSpells, SelectingABoughtOrUnaffordableSpellShowsItsTextsButDisablesTheConfirm) {
    // Spell 1 is owned from the start. Spells past the end of the stored text count as not bought.
    engine::SettingsStore::Get().SetString("SpellsArray", "0|1");
    OpenSpells(60);
    EXPECT_TRUE(IconChild(1, 3));
    EXPECT_FALSE(IconChild(1, 0));
    Click("Spell0Bt"); // 90 of 60
    EXPECT_FALSE(ConfirmArmed());
    // A search backwards from position 0 can match only at the very start, so this checks how the
    // text begins and leaves the rest of the description open.
    EXPECT_EQ(Description().rfind("<color=yellow>Regeneration. </color>", 0), 0u);
    Click("Spell2Bt"); // 50 of 60
    EXPECT_TRUE(ConfirmArmed());
    Click("Spell1Bt"); // bought already
    EXPECT_FALSE(ConfirmArmed());
    EXPECT_EQ(Description().rfind("<color=yellow>Uzi from the start. </color>", 0), 0u);
    // The disabled confirm keeps the spell it was armed with; clicking it buys nothing.
    Click("OkSpellBt");
    // The remembered spell costs 50 and the balance of 60 would cover it, so the disabled state
    // alone keeps it from being sold.
    EXPECT_EQ(controller().Almazes, 60);
    EXPECT_FALSE(controller().HasSpell(2));
}

TEST_F(UpgradesAndSpells, TheConfirmBuysOnlyASpellNotYetOwnedThatTheBalanceCovers) {
    engine::SettingsStore::Get().SetString("SpellsArray", "0|1");
    OpenSpells(70);
    // The component is fetched so that Buy can be called directly, past the button, as in the
    // upgrade test above.
    auto& confirm = *Object("OkSpellBt").GetComponent<OkSpellBtScr>();
    Click("Spell2Bt");
    // One less than the spell's price of 50. Buy has to compare with the balance of the moment,
    // not with the one that armed it, and it also disarms the confirm when it refuses.
    controller().Almazes = 49; // the balance fell after the selection armed it
    confirm.Buy();
    EXPECT_EQ(controller().Almazes, 49);
    EXPECT_FALSE(controller().HasSpell(2));
    EXPECT_FALSE(ConfirmArmed());

    // The 500 covers the cost of 70, so this time ownership must be what stops the purchase.
    controller().Almazes = 500;
    confirm.Index = 1; // armed, by whatever road, with a spell owned already
    confirm.Cost = 70;
    confirm.SpellObj = &Icon(1).gameObject();
    confirm.Buy();
    EXPECT_EQ(controller().Almazes, 500);
    // The settings still hold the 70 that OpenSpells put there. The 49 and the 500 were set in the
    // controller alone, so any save made by a refused purchase would show here.
    EXPECT_EQ(StoredAlmazes(), 70) << "nothing was written";
}

TEST_F(UpgradesAndSpells, EverySpellOnSaleHasANameAndADescriptionInBothLanguages) {
    // A balance of 0 is enough, since neither the icons nor their texts depend on what the player
    // can afford.
    OpenSpells(0);
    EXPECT_EQ(
        SpellScr::Description(controller(), 0),
        "<color=yellow>Regeneration. </color>Every 2 seconds each living hero regains 1% of his maximum "
        "health.");
    EXPECT_EQ(SpellScr::Description(controller(), 20),
              "<color=yellow>Blast shield. </color>Exploding zombies hurt the heroes half as much.");
    const auto icons = world->FindGameObjectsWithTag("Spells");
    EXPECT_EQ(icons.size(), 20u) << "spells 0 to 20 but 9, which does nothing";
    for (const char* language : {"en", "ru"}) {
        controller().lang_os = language;
        for (int spell = 0; spell <= 20; ++spell) {
            const IniParser2& table = *controller().language;
            // Each spell has two consecutive texts: spell 0 uses val1 and val2, spell 4 val9 and
            // val10, spell 20 val41 and val42. Spell 9 is included, so its texts must exist
            // although it is not on sale. A missing key and an empty text fail alike.
            for (int key : {2 * spell + 1, 2 * spell + 2})
                EXPECT_FALSE(table.GetSetting(language, "val" + std::to_string(key)).value_or("").empty())
                    << language << " val" << key;
        }
    }
    // The description is looked up again at each call, so a change of language applies at once,
    // without loading the window anew.
    controller().lang_os = "ru";
    EXPECT_EQ(SpellScr::Description(controller(), 4),
              "<color=yellow>Быстрые ноги. </color>Герои ходят в 1,7 раза быстрее.");
    for (engine::GameObject* icon : icons) EXPECT_NE(icon->GetComponent<SpellScr>()->Index, 9);
}

TEST_F(UpgradesAndSpells, PurchasesSurviveARestartOfTheProgram) {
    OpenUpgrades(200);
    Click("UpgradeBuyBt1");
    Click("UpgradesCloseBt");
    Click("SpellsBt");
    Click("Spell11Bt");
    Click("OkSpellBt");
    EXPECT_EQ(controller().Almazes, 200 - 25 - 60);

    // Starts again from what the settings hold. The level selection is then loaded directly,
    // because OpenLevelSelection would overwrite the stored 115 with a new balance.
    StartRun();
    EXPECT_EQ(controller().Almazes, 115);
    EXPECT_EQ(controller().WeaponsLevelsArray[0], 1);
    EXPECT_TRUE(controller().HasSpell(11));
    Load("Levels_level");
    Click("WeaponsBt");
    EXPECT_EQ(StarsOn(1), 1);
    EXPECT_EQ(RowPrice(1).text, "35");
    Click("UpgradesCloseBt");
    Click("SpellsBt");
    EXPECT_TRUE(Icon(11).IsBuyed);
    EXPECT_TRUE(IconChild(11, 3));
}

TEST_F(UpgradesAndSpells, TheKeyboardOpensBothScreensBuysAndEscapeClosesThem) {
    OpenLevelSelection(200);
    // Letter keys are reached by their distance from A: 'E' - 'A' is 4, so key::A + 4 is the E
    // key, which presses the focused button here.
    Tap(key::A + ('A' - 'A')); // from Play to Upgrades
    EXPECT_EQ(FocusedButton("MenuFocus"), &Object("WeaponsBt"));
    Tap(key::A + ('E' - 'A'));
    ASSERT_TRUE(Shown("WeaponsWindowObj(Clone)"));
    Tap(key::A + ('S' - 'A')); // the second row
    Tap(key::A + ('E' - 'A'));
    EXPECT_EQ(controller().WeaponsLevelsArray[1], 1);
    // The second row's first upgrade costs 30, and 200 - 30 leaves 170.
    EXPECT_EQ(controller().Almazes, 170);
    EXPECT_EQ(world->activeScene().name, "Levels_level") << "the screen behind did not take the key";
    Tap(key::Escape);
    EXPECT_FALSE(Shown("WeaponsWindowObj(Clone)"));
    EXPECT_EQ(world->activeScene().name, "Levels_level") << "Escape closed the window only";

    // After the window closes the focus is back on the Upgrades button, so two steps to the right
    // are needed to reach Spells.
    Tap(key::Right); // player 2's keys: to Play, then Spells
    Tap(key::Right);
    Tap(key::Enter);
    ASSERT_TRUE(Shown("SpellsWindowObj(Clone)"));
    // Five icons a row: down goes to the same place in the next row.
    Tap(key::A + ('D' - 'A'));
    // The focus begins on spell 0. D moves it to spell 1, and one row down adds 5, which gives
    // spell 6.
    Tap(key::A + ('S' - 'A'));
    EXPECT_EQ(FocusedButton("SpellsFocus"), &Object("Spell6Bt"));
    Tap(key::A + ('E' - 'A'));
    EXPECT_TRUE(ConfirmArmed());
    // Twenty icons in rows of five make four rows. Spell 6 is in the second, so two steps reach
    // the last row and the third leaves the icons for the confirm.
    for (int row = 0; row < 3; ++row) Tap(key::A + ('S' - 'A'));
    EXPECT_EQ(FocusedButton("SpellsFocus"), &Object("OkSpellBt"));
    Tap(key::A + ('E' - 'A'));
    EXPECT_TRUE(controller().HasSpell(6));
    // Spell 6 costs 40, which takes 170 down to 130.
    EXPECT_EQ(controller().Almazes, 130);
    Tap(key::Escape);
    EXPECT_FALSE(Shown("SpellsWindowObj(Clone)"));
    // With no window open any more, the same key now leaves the level selection itself.
    Tap(key::Escape);
    EXPECT_EQ(world->activeScene().name, "Main_level");
}

TEST_F(UpgradesAndSpells, AGamepadOpensBothScreensBuysAndBackClosesThem) {
    OpenLevelSelection(200);
    backend->ConnectGamepad(0);
    // Holds the button for one frame and then releases it. The release matters when the same
    // button comes twice in a row, as the second press must be seen as a new one.
    auto press = [&](int button) {
        backend->gamepad(0)->buttons[button] = 1;
        Frames(1);
        backend->gamepad(0)->buttons[button] = 0;
        Frames(2);
    };
    press(pad::DpadRight); // from Play to Spells
    press(pad::A);
    ASSERT_TRUE(Shown("SpellsWindowObj(Clone)"));
    press(pad::A); // the first icon
    EXPECT_TRUE(ConfirmArmed());
    for (int row = 0; row < 4; ++row) press(pad::DpadDown); // to the close button under the first column
    press(pad::DpadRight);
    press(pad::A);
    EXPECT_TRUE(controller().HasSpell(0));
    press(pad::Back);
    EXPECT_FALSE(Shown("SpellsWindowObj(Clone)"));

    // The focus returned to the Spells button when its window closed, so two steps to the left
    // pass Play and reach Upgrades.
    press(pad::DpadLeft);
    press(pad::DpadLeft);
    press(pad::A);
    ASSERT_TRUE(Shown("WeaponsWindowObj(Clone)"));
    // The window opens with the focus on the first row's buy button, so no movement is needed
    // before the purchase.
    press(pad::A);
    EXPECT_EQ(controller().WeaponsLevelsArray[0], 1);
    EXPECT_EQ(controller().Almazes, 200 - 90 - 25);
    // Start closes a window too, just as Back did for the spells.
    press(pad::Start);
    EXPECT_FALSE(Shown("WeaponsWindowObj(Clone)"));
}

// The second level is affordable before an upgrade and not after, as soon as the screen closes.
TEST_F(UpgradesAndSpells, ClosingAScreenRedrawsTheLevelButtonForWhatIsLeft) {
    // The opening balance does not matter: the level's price has to be read from the loaded button
    // first, and the real balance is then set in the controller.
    OpenLevelSelection(0);
    const int price = Object("LevelsBt").GetComponent<LevelsBtScr>()->LevelList.at(1).Cost;
    // With 24 above the level's price the level can be afforded. The upgrade takes 25, so the
    // balance ends at the price less 1, the smallest shortfall that must disable the button.
    controller().Almazes = price + kRevolverFirstPrice - 1;
    Click("RightArrowBt");
    // The checks that follow concern the second level, so there is no use going on unless the
    // arrow selected it.
    ASSERT_EQ(controller().LevelIndex, 1);
    EXPECT_TRUE(ButtonOf("LevelsBt").interactable);
    Click("WeaponsBt");
    Click("UpgradeBuyBt1");
    Click("UpgradesCloseBt");
    EXPECT_EQ(controller().Almazes, price - 1);
    EXPECT_FALSE(ButtonOf("LevelsBt").interactable);
    EXPECT_EQ(Object("PriceTx").GetComponent<engine::Text>()->color, kRed);
}

} // namespace
} // namespace holdout
