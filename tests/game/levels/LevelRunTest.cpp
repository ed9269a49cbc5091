// The first level played headless from its countdown to its end, reached from the menu as a player
// reaches it, with a short wave table so that each run takes well under a simulated minute.
#include "engine/data/SettingsStore.h"
#include "game/enemies/MovingAvoidObject.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/BotControlScr.h"
#include "game/heroes/BulletScr.h"
#include "game/heroes/CameraMove.h"
#include "game/heroes/DropBoxScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/PoletScr.h"
#include "game/presentation/PaintTest.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/presentation/UpdateManager.h"
#include "game/shell/CounterScr.h"
#include "game/toolkit/GetChilds.h"
#include "tests/game/levels/PlayedLevelWorld.h"

#include <map>
#include <string>

namespace holdout {
namespace {

// Any balance other than 0 will do: the expected totals add the reward to this amount, so a
// payment that replaced the stored diamonds would show.
constexpr int kStoredAlmazes = 7;
// Kills counted before the run, so that the reward's division by 30 has something to divide.
constexpr int kEarlierKills = 58;

// Both tests share one shape: PlayFirstLevel enters the level, the test bends its state during the
// countdown, RunUntilShown plays to an end window with Look called after each frame, and the
// window's counters are then compared with the diamond balance.
class LevelRun : public test::PlayedLevelWorld {
protected:
    // The balance goes into the store before a test calls PlayFirstLevel, so the run starts with
    // it in place.
    void SetUp() override {
        PlayedLevelWorld::SetUp();
        engine::SettingsStore::Get().SetInt("Almazes", kStoredAlmazes);
    }

    // Marks each part of the level seen working on the current frame.
    void Look() {
        auto& w = *world;
        // Counts frames rather than setting a flag. A part that was not seen gets no entry, and
        // reading it later with [] yields 0, which fails the check.
        auto mark = [&](const char* what, bool seen) {
            if (seen) ++seenFrames[what];
        };
        auto* hero = Object("Hero1Obj").GetComponent<HeroScr>();
        mark("hero", hero && hero->isActiveAndEnabled() && !hero->isBot && hero->PlayerNumber == 1);
        // Heroes 2 to 4 must be bot-driven in the same frame; two of them now and the third later
        // would not count.
        int partners = 0;
        for (int k = 2; k <= 4; ++k) {
            engine::GameObject* partner = w.Find("Hero" + std::to_string(k) + "Obj");
            auto* bot = partner ? partner->GetComponent<BotControlScr>() : nullptr;
            auto* scr = partner ? partner->GetComponent<HeroScr>() : nullptr;
            if (bot && bot->isActiveAndEnabled() && scr && scr->isBot) ++partners;
        }
        mark("three partners", partners == 3);
        // One zombie that also carries MovingAvoidObject is enough, and the break keeps the count
        // to at most one per frame.
        for (auto* zombie : w.FindObjectsOfType<ZombieScr>())
            if (zombie->gameObject().GetComponent<MovingAvoidObject>()) {
                mark("zombie", true);
                break;
            }
        mark("bullet", !w.FindObjectsOfType<BulletScr>().empty());
        auto* camera = Object("Main Camera").GetComponent<CameraMove>();
        mark("camera", camera && camera->isActiveAndEnabled());
        mark("drop box", !w.FindObjectsOfType<DropBoxScr>().empty());
        mark("blood drop", !w.FindObjectsOfType<PoletScr>().empty());
        auto* floor = Object("BloodFloor").GetComponent<PaintTest>();
        mark("floor painter", floor && !floor->DrawsList.empty());
        auto* scheduler = Object("UpdateManager").GetComponent<UpdateManager>();
        mark("scheduler", scheduler && scheduler->regularUpdateArrayCount > 0);
        auto* optimiser = Object("SkeletonOptimizerObj").GetComponent<SkeletonOptimize>();
        mark("animation optimiser", optimiser && !optimiser->components.empty());
    }
    // Looks at the totals of the whole run, so short-lived things such as bullets need to exist in
    // just one frame that Look saw.
    void ExpectEverythingSeen() {
        for (const char* part : {"hero", "three partners", "zombie", "bullet", "camera", "drop box",
                                 "blood drop", "floor painter", "scheduler", "animation optimiser"})
            EXPECT_GT(seenFrames[part], 0) << part << " never seen at work";
    }

    // The number that entry `entry` of an end window is set to count to. A missing list, an index
    // past its end, an empty slot or an entry without a counter gives -1, which no expected kill
    // count or reward equals.
    static float CounterTarget(engine::GameObject& window, size_t entry) {
        auto* childs = window.GetComponent<GetChilds>();
        auto* counter = childs && entry < childs->Childs.size() && childs->Childs[entry]
                            ? childs->Childs[entry]->GetComponent<CounterScr>()
                            : nullptr;
        return counter ? counter->TargetNumber : -1;
    }

    // Belongs to the fixture object, which googletest makes anew for each test, so one run's
    // sightings do not count for another.
    std::map<std::string, int> seenFrames;
};

// The bounds follow the short wave table: two waves, won within 120 simulated seconds. The window
// must be the winning one, and the recent log must hold no error.
TEST_F(LevelRun, WinsFromTheFirstCountdownWithEveryPartAtWorkAndPaysTheDiamonds) {
    PlayFirstLevel();
    EXPECT_EQ(manager().MaxWaves, 2);
    EXPECT_GT(manager().TimeToWave, 0);
    manager().KilledZombies = kEarlierKills;
    // Look runs before the window is looked for, so the frame that brings the window is still
    // counted.
    ASSERT_TRUE(RunUntilShown("WindowWinObj(Clone)", 120, [&] { Look(); }))
        << "no victory; wave " << manager().CurrentWave << ", zombies " << world->CountWithTag("Zombies");
    EXPECT_EQ(world->Find("WindowFailedObj(Clone)"), nullptr);
    ExpectEverythingSeen();
    for (auto& entry : engine::Log::Recent()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;

    int kills = manager().KilledZombies;
    // Three walkers in the first wave and one from each side in the second make 5, so the count
    // reaches at least 58 + 5 = 63.
    EXPECT_GE(kills, kEarlierKills + 5) << "every zombie of the two waves was killed";
    // Whole-number division: 63 kills give 63 / 30 = 2, and the victory bonus makes it 102, for a
    // balance of 7 + 102 = 109. The five kills of the level alone would give 0 and leave the
    // division untested.
    int reward = kills / 30 + 100;
    engine::GameObject& window = Object("WindowWinObj(Clone)");
    EXPECT_EQ(CounterTarget(window, 0), kills);
    EXPECT_EQ(CounterTarget(window, 1), reward);
    EXPECT_EQ(controller().Almazes, kStoredAlmazes + reward);
    StartRun(); // the balance was saved, not only held
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", 0), kStoredAlmazes + reward);
}

TEST_F(LevelRun, FailsWhenTheZombiesOutfightTheHeroesAndPaysOnlyForTheKills) {
    PlayFirstLevel();
    // Fast zombies nothing kills, heroes one blow kills.
    for (auto& point : manager().SpawnPoints)
        for (auto& entry : point->GetComponent<SpawnPointScr>()->SpawnObjects)
            if (auto* zombie = entry.ObjToSpawn->GetComponent<ZombieScr>()) {
                // These changes land on the objects the spawn points copy from, so they must be
                // made during the countdown, before the first zombie is released.
                zombie->MaxHp = 1e9f;
                zombie->WalkSpeed *= 4;
                zombie->Dmg = 1000;
            }
    // One point and not 0: a hero at 0 is down already, while here the zombies still have to reach
    // and strike each one.
    for (engine::GameObject* hero : world->FindGameObjectsWithTag("Heroes"))
        hero->GetComponent<HeroScr>()->Hp = 1;
    // Nothing dies in this run, so the count stays at 61 until the end. 61 / 30 is 2, with the
    // remainder dropped.
    manager().KilledZombies = 2 * 30 + 1;
    ASSERT_TRUE(RunUntilShown("WindowFailedObj(Clone)", 120, [&] { Look(); }))
        << "no failure; wave " << manager().CurrentWave << ", zombies " << world->CountWithTag("Zombies");
    EXPECT_EQ(world->Find("WindowWinObj(Clone)"), nullptr);
    EXPECT_TRUE(manager().isDef);
    // A shorter list than for the victory: drop boxes, blood, the floor painter and the animation
    // optimiser are not required of a run in which no zombie is killed.
    for (const char* part : {"hero", "three partners", "zombie", "bullet", "camera", "scheduler"})
        EXPECT_GT(seenFrames[part], 0) << part << " never seen at work";

    // No victory bonus: the kills' diamonds times the level's factor (1 for the first level).
    engine::GameObject& window = Object("WindowFailedObj(Clone)");
    EXPECT_EQ(CounterTarget(window, 0), 61);
    EXPECT_EQ(CounterTarget(window, 1), 2);
    // 7 + 2 = 9, first in the running level and then in the store, which must already hold it
    // while the window is up.
    EXPECT_EQ(controller().Almazes, kStoredAlmazes + 2);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", 0), kStoredAlmazes + 2);
}

} // namespace
} // namespace holdout
