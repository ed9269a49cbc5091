// The first level as the game runs it: reached through the menu, counting down, sending waves,
// and showing the result windows whose layout the wave manager and the controller fill in.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/ControlMap.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Text.h"
#include "game/economy/KeyLabels.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/DropBoxScr.h"
#include "game/shell/CounterScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/GetChilds.h"
#include "game/waves/GameManagerScr.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/game/levels/LevelWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Plays the first level in a simulated world and reads its state straight from the live
// components. Most tests call EnterLevel, let some simulated time pass, then look at the wave
// manager, its spawn points and drop boxes, or a result window. A result is forced either by
// destroying the heroes or by writing an empty wave table before the level loads. Tests that need
// a player count or a platform in place first build the world themselves, going through Main_level
// so that the controller it creates carries its settings into Game_level1.
class Level1 : public test::LevelWorld {
protected:
    // Looked up afresh on each call, so it still finds the right manager after a test replaces the
    // world. Call it once a level is loaded, since the component is dereferenced directly.
    holdout::GameManagerScr& manager() {
        return *Object("GameManager").GetComponent<holdout::GameManagerScr>();
    }
    // An object without a label yields a text with its name, so a failed comparison says which
    // child was wrong instead of stopping on a null pointer.
    static std::string TextOf(engine::GameObject& o) {
        auto* text = o.GetComponent<engine::Text>();
        return text ? text->text : "<no label on " + o.name() + ">";
    }
    // A missing counter gives -1, which matches none of the totals expected here (0 and 100). An
    // entry past the end of the list throws through at().
    static float CounterTarget(holdout::GetChilds& childs, size_t entry) {
        auto* counter = childs.Childs.at(entry)->GetComponent<holdout::CounterScr>();
        return counter ? counter->TargetNumber : -1;
    }
    // Removes the heroes outright without any fight, so no kills are counted. The failure window
    // does not appear at once: run some time before looking for it.
    void KillTheHeroes() {
        for (engine::GameObject* hero : world->FindGameObjectsWithTag("Heroes")) world->Destroy(hero);
    }
};

TEST_F(Level1, CountsDownThenSendsZombiesWithoutAnyError) {
    EnterLevel("Game_level1");
    // One second in, the countdown must still be running and the street empty; nine more seconds
    // must bring the first wave's zombies.
    Seconds(1);
    EXPECT_EQ(manager().MaxWaves, 8);
    EXPECT_GT(manager().TimeToWave, 0);
    EXPECT_EQ(world->CountWithTag("Zombies"), 0u);
    Seconds(9);
    EXPECT_EQ(manager().CurrentWave, 1);
    EXPECT_GT(world->CountWithTag("Zombies"), 0u);
    EXPECT_EQ(world->Find("LevelErrorObj"), nullptr);
    for (auto& entry : engine::Log::Recent()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(Level1, EverySpawnPointOffersTheFiveEntriesTheWaveRowsFill) {
    EnterLevel("Game_level1");
    ASSERT_EQ(manager().SpawnPoints.size(), 2u);
    for (auto& point : manager().SpawnPoints) {
        ASSERT_TRUE(point);
        auto* spawn = point->GetComponent<holdout::SpawnPointScr>();
        ASSERT_NE(spawn, nullptr) << point->name();
        // Entry n belongs to the wave table's row ZombnToSpawn, so five rows need five entries at
        // both points.
        ASSERT_EQ(spawn->SpawnObjects.size(), 5u) << point->name();
        for (auto& entry : spawn->SpawnObjects) EXPECT_TRUE(entry.ObjToSpawn) << point->name();
        // One side each, off the edges of the first view.
        EXPECT_TRUE(point->transform().position().x < 0 || point->transform().position().x > 1400)
            << point->name();
    }
}

TEST_F(Level1, TheThreeZombieKindsLookAndFightDifferently) {
    EnterLevel("Game_level1");
    std::map<std::string, const holdout::ZombieScr*> kinds;
    // Keyed by skeleton name, the five entries collapse into three kinds; where two share a
    // skeleton the later one replaces the earlier. These are the templates to be spawned, so no
    // wave has to run.
    for (auto& entry : manager().SpawnPoints[0]->GetComponent<holdout::SpawnPointScr>()->SpawnObjects)
        kinds[entry.ObjToSpawn->GetComponent<engine::SkeletonAnimation>()->skeletonData.name] =
            entry.ObjToSpawn->GetComponent<holdout::ZombieScr>();
    ASSERT_EQ(kinds.size(), 3u);
    const holdout::ZombieScr& walker = *kinds.at("Zombie");
    const holdout::ZombieScr& runner = *kinds.at("ZombieRunner");
    const holdout::ZombieScr& big = *kinds.at("ZombieBig");
    // Speed, health and damage are compared with the walker's and not with fixed numbers, so they
    // can be retuned as long as their order holds.
    EXPECT_GT(runner.WalkSpeed, walker.WalkSpeed);
    EXPECT_LT(runner.MaxHp, walker.MaxHp);
    EXPECT_LT(big.WalkSpeed, walker.WalkSpeed);
    EXPECT_GT(big.MaxHp, walker.MaxHp);
    EXPECT_GT(big.Dmg, walker.Dmg);
    EXPECT_TRUE(big.isBig);
    EXPECT_FALSE(walker.isBig || runner.isBig);
    for (const holdout::ZombieScr* kind : {&walker, &runner, &big}) {
        EXPECT_TRUE(kind->ZombieDie) << "remains";
        EXPECT_TRUE(kind->Blood && kind->BloodObj) << "blood";
        EXPECT_FALSE(kind->BloodOnFloor.empty());
    }
}

TEST_F(Level1, DropBoxesLandInsideTheWalkableStrip) {
    EnterLevel("Game_level1");
    Seconds(0.1f);
    ASSERT_FALSE(manager().DropBoxesList.empty());
    const auto& controller = this->controller();
    std::set<int> contents;
    for (auto& drop : manager().DropBoxesList) {
        ASSERT_TRUE(drop.DropBxObj);
        auto* box = drop.DropBxObj->GetComponent<holdout::DropBoxScr>();
        ASSERT_NE(box, nullptr) << drop.DropBxObj->name();
        contents.insert(box->Type);
        // Checking both ends of the box's range covers every height between them.
        for (float y : {box->MinY, box->MaxY}) {
            EXPECT_GE(y, controller.MapYMin) << drop.DropBxObj->name();
            EXPECT_LE(y, controller.MapYMax) << drop.DropBxObj->name();
        }
        // Waves count from 1, so a box's span must lie within 1 to MaxWaves.
        EXPECT_GE(drop.BeginWave, 1);
        EXPECT_LE(drop.EndWave, manager().MaxWaves);
        // Child 0 shows while falling, child 1 is the content icon.
        EXPECT_GE(drop.DropBxObj->transform().childCount(), 2) << drop.DropBxObj->name();
    }
    // Weapons, health, ammunition and construction kits all come down.
    for (int code : {1, 6, 7, 9, 12, 13}) EXPECT_TRUE(contents.count(code)) << "no box with content " << code;
}

TEST_F(Level1, TheFailureWindowShowsKillsDiamondsAndTheLevelFactor) {
    EnterLevel("Game_level1");
    Seconds(0.5f);
    KillTheHeroes();
    Seconds(2);
    engine::GameObject& window = Object("WindowFailedObj(Clone)");
    auto* childs = window.GetComponent<holdout::GetChilds>();
    ASSERT_NE(childs, nullptr);
    ASSERT_EQ(childs->Childs.size(), 3u);
    // The heroes went before any zombie was killed, so both totals stay at zero.
    EXPECT_EQ(CounterTarget(*childs, 0), 0);
    EXPECT_EQ(CounterTarget(*childs, 1), 0);
    EXPECT_NE(childs->Childs[2]->GetComponent<engine::Text>(), nullptr);
    engine::GameObject& content = Child(window, 1);
    EXPECT_GE(content.transform().childCount(), 10); // child 9 offers to continue after an advert
    EXPECT_EQ(TextOf(Child(Child(content, 3), 1)), "= 1");
    EXPECT_FALSE(Child(Child(content, 0), 0).activeSelf()); // the spell-bonus picture
}

TEST_F(Level1, TheVictoryWindowPaysAHundredDiamondsAndNamesTheLevel) {
    // One wave with nothing in it: the level is won when its first check finds no zombie.
    std::string table;
    // A section name ends in the number of waves and y1 holds the value for wave 1, giving
    // "[MaxObjects_1]" with "y1 = 0". CountSpawnPoints alone is 1, so the wave has a spawn point
    // but nothing to send from it.
    for (const char* row : {"MaxObjects", "MaxDifficul", "CountSpawnPoints", "Zomb1ToSpawn", "Zomb2ToSpawn",
                            "Zomb3ToSpawn", "Zomb4ToSpawn", "Zomb5ToSpawn"})
        table += std::string("[") + row +
                 "_1]\ny1 = " + (std::string(row) == "CountSpawnPoints" ? "1" : "0") + "\n";
    // Must come before EnterLevel, because the level reads its wave table while starting.
    Write("Resources/WavesArray.ini", table);
    EnterLevel("Game_level1");
    // TimeToWave is read before any time passes, so the wait covers the whole countdown plus 4.5
    // seconds for the win check and the window.
    Seconds(manager().TimeToWave + 4.5f);
    engine::GameObject& window = Object("WindowWinObj(Clone)");
    auto* childs = window.GetComponent<holdout::GetChilds>();
    ASSERT_NE(childs, nullptr);
    ASSERT_EQ(childs->Childs.size(), 2u);
    EXPECT_EQ(CounterTarget(*childs, 0), 0);
    // With no kills, the hundred diamonds come from the victory alone.
    EXPECT_EQ(CounterTarget(*childs, 1), 100);
    EXPECT_EQ(TextOf(Child(Child(window, 5), 1)), "= 1");
}

// What a key cap shows for a key name: arrows as arrows, keypad keys by their digit.
std::string Cap(int key) {
    std::string name = engine::KeyName(key);
    if (name == "Up") return "↑";
    if (name == "Down") return "↓";
    if (name == "Left") return "←";
    if (name == "Right") return "→";
    // Searching from position 0 matches only a name that begins with "Keypad"; dropping those six
    // letters turns "Keypad5" into "5".
    if (name.rfind("Keypad", 0) == 0) return name.substr(6);
    return name;
}

TEST_F(Level1, TheKeyboardHintsOfEachPanelAreThePlayersDefaultKeys) {
    world = std::make_unique<engine::World>();
    world->SetSceneBuilder(&scenes);
    ASSERT_FALSE(world->LoadSceneNow("Main_level"));
    world->Frame(0);
    // Four people play, so every panel is a player's.
    controller().PlayersCount = 4;
    ASSERT_FALSE(world->LoadSceneNow("Game_level1"));
    const auto defaults = engine::ControlMap::Defaults();
    std::vector<engine::GameObject*> groups;
    for (int n = 1; n <= 4; ++n) {
        // Shown as when the game is played with keys.
        engine::GameObject& keyboard = Child(Object("Joystick" + std::to_string(n)), 3);
        // Headless runs leave the key group hidden, so it is switched on by hand, and the frame
        // after the loop lets the labels fill in.
        keyboard.SetActive(true);
        Child(keyboard, 4).SetActive(true);
        groups.push_back(&keyboard);
    }
    Frames(1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("Joystick" + std::to_string(n));
        // Panels count from 1 and players from 0: Joystick1 is compared with players[0]. Where
        // several keys are bound, the first is the one shown.
        const auto& keys = defaults.players[n - 1];
        engine::GameObject& keyboard = *groups[n - 1];
        EXPECT_EQ(TextOf(Child(Child(keyboard, 0), 0)), Cap(keys.up.at(0)));
        EXPECT_EQ(TextOf(Child(Child(keyboard, 1), 0)), Cap(keys.left.at(0)));
        EXPECT_EQ(TextOf(Child(Child(keyboard, 2), 0)), Cap(keys.down.at(0)));
        EXPECT_EQ(TextOf(Child(Child(keyboard, 3), 0)), Cap(keys.right.at(0)));
        // The build caption is a language text with the key filled in.
        EXPECT_EQ(TextOf(Child(Child(keyboard, 4), 0)),
                  "Build  " + holdout::KeyLabel(keys[engine::PlayerButton::Build].at(0)));
    }
}

// A phone names no keys: the sticks stay, and no key cap or key hint is shown anywhere, the shop's
// and the construction buttons' included.
TEST_F(Level1, OnAPhoneNoKeyCapIsShown) {
    auto& app = engine::Application::Get();
    // Platform and touch screen are set before the world is built, because the controller settles
    // IsMobileVal from them.
    app.SetPlatform(engine::PlatformKind::Web);
    app.SetTouchScreen(true);
    world = std::make_unique<engine::World>();
    world->SetSceneBuilder(&scenes);
    ASSERT_FALSE(world->LoadSceneNow("Main_level"));
    world->Frame(0);
    ASSERT_FALSE(world->LoadSceneNow("Game_level1"));
    Frames(2);
    // Without this the hidden hints below would prove nothing about phones.
    ASSERT_TRUE(controller().IsMobileVal);
    // Down the canvas by name, hidden objects included.
    auto at = [&](std::initializer_list<const char*> path) -> const engine::GameObject* {
        const engine::GameObject* o = &Object("Canvas");
        for (const char* name : path) {
            const engine::GameObject* next = nullptr;
            for (const engine::Transform* child : o->transform().children())
                if (child->gameObject().name() == name) next = &child->gameObject();
            if (!next) return nullptr;
            o = next;
        }
        return o;
    };
    for (auto path : {std::initializer_list<const char*>{"ConstructBt", "Hint"},
                      {"ShopPanel1", "ShopBt", "Hint"},
                      {"Joystick1", "Stick", "Hint"}}) {
        const engine::GameObject* hint = at(path);
        // The hint must exist before its flag is read, so a renamed object fails here instead of
        // passing as hidden.
        ASSERT_TRUE(hint) << *path.begin();
        EXPECT_FALSE(hint->activeSelf()) << *path.begin();
    }
    // The application object outlives this test's world, so both settings are put back for the
    // tests that follow.
    app.SetTouchScreen(false);
    app.SetPlatform(engine::PlatformKind::Headless);
}

} // namespace

namespace {

// Played with keys the four panels show their keys, up in the sky above the wall where they hide
// nothing on the street; on a touch screen the sticks stay.
TEST_F(Level1, PlayedWithKeysTheJoysticksGiveWayToKeyHintsAboveTheStreet) {
    // Headless stands for the touch case and comes last, which also leaves the shared application
    // on the platform other tests expect.
    for (auto platform : {engine::PlatformKind::Desktop, engine::PlatformKind::Headless}) {
        const bool keys = platform == engine::PlatformKind::Desktop;
        SCOPED_TRACE(keys ? "keys" : "touch");
        engine::Application::Get().SetPlatform(platform);
        // A new world for each pass keeps the controller of the previous platform from carrying
        // over.
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        ASSERT_FALSE(world->LoadSceneNow("Main_level"));
        world->Frame(0);
        controller().PlayersCount = 4;
        ASSERT_FALSE(world->LoadSceneNow("Game_level1"));
        Frames(2);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            engine::GameObject& joystick = Object("Joystick" + std::to_string(n));
            // Children 0 and 1 make up the stick and child 3 the key hints; exactly one of the two
            // groups may show.
            EXPECT_EQ(Child(joystick, 0).activeSelf(), !keys);
            EXPECT_EQ(Child(joystick, 1).activeSelf(), !keys);
            engine::GameObject& hints = Child(joystick, 3);
            EXPECT_EQ(hints.activeSelf(), keys);
            if (keys) {
                EXPECT_GT(hints.transform().position().y, 330) << "over the street";
            }
        }
    }
}

} // namespace
