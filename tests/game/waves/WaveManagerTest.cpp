/*
 * Steps a wave level through a fixture world at 60 frames a second and checks the wave manager's
 * countdowns, pauses, payments, result windows, labels, music, drop boxes and two-device client. A
 * test loads a level, sets the manager's and controller's fields by hand to reach a case quickly,
 * then steps frames or calls the manager directly. Results are read back from label texts, window
 * counters and the settings store. That store outlives a world, so tests that start from a chosen
 * balance write it before the level loads.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/CounterScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/GetChilds.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/waves/WavesWorld.h"
#include "tests/support/TwoDeviceModes.h"

#include <cmath>
#include <sstream>

namespace holdout {
namespace {

using engine::GameObject;

class WaveManager : public test::WavesWorld {
protected:
    // The name must belong to an object of the current world that has a Text; neither lookup is
    // checked here.
    std::string Label(const std::string& name) {
        return world->Find(name)->GetComponent<engine::Text>()->text;
    }
    float CounterTarget(GameObject* o) { return o->GetComponent<CounterScr>()->TargetNumber; }
    // Position in the list is what identifies a counter: on the victory and failure windows 0
    // holds the kills and 1 the payment, and on the pause window 0 holds the kills.
    GameObject* Listed(GameObject* window, size_t i) {
        return window->GetComponent<GetChilds>()->Childs[i].get();
    }
    // A table of `waves` waves, each with one zombie of entry 0 from the first spawn point.
    void WriteTable(const std::string& name, int waves) {
        std::ostringstream text;
        // Each name becomes a section carrying the wave count, with one key per wave: for 8 waves,
        // "[MaxObjects_8]" followed by y1 to y8.
        for (const char* row : {"MaxObjects", "MaxDifficul", "CountSpawnPoints", "Zomb1ToSpawn",
                                "Zomb2ToSpawn", "Zomb3ToSpawn", "Zomb4ToSpawn", "Zomb5ToSpawn"}) {
            text << "[" << row << "_" << waves << "]\n";
            std::string value = std::string(row).starts_with("Max")  ? "50"
                                : std::string(row) == "Zomb2ToSpawn" ? "0"
                                                                     : "1";
            // Overrides the "1" chosen above for zombie entries 3 to 5, leaving CountSpawnPoints
            // and Zomb1ToSpawn as the rows with 1.
            if (std::string(row).starts_with("Zomb") && std::string(row) != "Zomb1ToSpawn") value = "0";
            for (int w = 1; w <= waves; ++w) text << "y" << w << " = " << value << "\n";
        }
        // The scratch directory is searched after the fixtures, so a fixture table of the same
        // name would be read instead of this one.
        Write("Resources/" + name + ".ini", text.str());
    }
};

// Killing every zombie as it appears, the three-wave table runs its whole timeline.
TEST_F(WaveManager, ThreeWavesRunCountdownWavesPausesAndVictory) {
    Start();
    struct Step {
        int wave;
        bool running;
        double at;
    };
    std::vector<Step> steps;
    auto state = [&] { return Step{manager().CurrentWave, manager().TimeToWave == 0, world->time().time}; };
    // The state before the loop is the first step; the loop compares against steps.back(), which
    // needs an entry.
    steps.push_back(state());
    EXPECT_EQ(Label("WaveTx"), "1");
    int spawned = 0;
    // At most 3600 frames, one minute of game time, so a level that never ends fails the assertion
    // below instead of hanging.
    for (int f = 0; f < 60 * 60 && !manager().isWin; ++f) {
        Frames(1);
        // Counted before the kill: a zombie left alive into the next frame would be added twice.
        spawned += static_cast<int>(world->CountWithTag("Zombies"));
        KillAll("Zombies");
        Step now = state();
        if (now.wave != steps.back().wave || now.running != steps.back().running) {
            steps.push_back(now);
            if (now.running) {
                EXPECT_NE(Label("ZombiesTx"), "0/0") << "a wave starts counting its zombies";
            }
        }
    }
    ASSERT_TRUE(manager().isWin);
    std::string seen;
    for (auto& s : steps)
        seen += std::to_string(s.wave) + (s.running ? "r" : "c") + "@" + std::to_string(s.at) + " ";
    // Must stop the test on a mismatch, because the code below indexes up to steps[5] and reads
    // six expected entries.
    ASSERT_EQ(steps.size(), 6u) << "countdown, wave 1, pause, wave 2, pause, wave 3: " << seen;
    const int expectedWave[] = {1, 1, 2, 2, 3, 3};
    const bool expectedRunning[] = {false, true, false, true, false, true};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].wave, expectedWave[i]) << "step " << i;
        EXPECT_EQ(steps[i].running, expectedRunning[i]) << "step " << i;
    }
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(steps[1].at, 1.0, 0.05) << "the first countdown is TimeToWave, 1 s";
    EXPECT_NEAR(steps[3].at - steps[2].at, 5.0, 0.05);
    EXPECT_NEAR(steps[5].at - steps[4].at, 10.0, 0.05);
    EXPECT_EQ(spawned, 6);
    EXPECT_EQ(manager().KilledZombies, 6) << "each destroyed zombie counts once";
    EXPECT_EQ(Label("WaveTx"), holdout::ini_get::LanguageText(controller().language.get(), "en", "200"))
        << "the panel names the result";
    EXPECT_EQ(Label("ZombiesTx"), "");
    EXPECT_EQ(world->CountWithName("WavesWinObj(Clone)"), 1u);
    // Six kills are too few for a kill bonus: 6 / 30 = 0 in whole numbers, plus 100 for the
    // victory.
    EXPECT_EQ(controller().Almazes, 100);
    // The default of -1 tells a balance that was never saved from a saved zero.
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", -1), 100);
}

TEST_F(WaveManager, PauseAfterAWaveGrowsByFiveSecondsUpToThirty) {
    WriteTable("WavesEight", 8);
    WriteLevel("Eight_Game_level", R"("WavesFileName": "WavesEight")");
    Start("Eight_Game_level");
    // The cases go up to finished wave 7, which needs an eighth wave to move on to; at the last
    // wave CheckWave declares victory instead of setting a pause.
    ASSERT_EQ(manager().MaxWaves, 8);
    struct Case {
        int finished;
        // The pause is five seconds per finished wave, capped at 30: wave 5 gives 25, wave 6 gives
        // 30, and wave 7 would give 35 but stays at 30.
        int pause;
    } cases[] = {{1, 5}, {2, 10}, {5, 25}, {6, 30}, {7, 30}};
    for (const Case& c : cases) {
        manager().CurrentWave = c.finished;
        manager().CheckWave();
        EXPECT_EQ(manager().CurrentWave, c.finished + 1);
        EXPECT_EQ(manager().TimeToWave, c.pause) << "after wave " << c.finished;
        // All cases share one world, so calls scheduled for one are dropped before the next.
        manager().CancelInvoke();
    }
}

TEST_F(WaveManager, VictoryPaysKillsOverThirtyPlusAHundredOnceWhateverTheLevel) {
    struct Case {
        int kills;
        int level;
        // Whole thirties of kills plus 100: 29 / 30 = 0 pays 100, 59 / 30 = 1 pays 101 and 60 / 30
        // = 2 pays 102, the same for level index 2 as for 0.
        int paid;
    } cases[] = {{29, 0, 100}, {59, 2, 101}, {60, 2, 102}, {60, 0, 102}};
    for (const Case& c : cases) {
        // Written before Start because the controller takes its balance from the store while the
        // level loads. A nonzero start shows that the payment is added to the balance and does not
        // replace it.
        engine::SettingsStore::Get().SetInt("Almazes", 7);
        Start();
        controller().LevelIndex = c.level;
        ASSERT_EQ(controller().Almazes, 7);
        manager().KilledZombies = c.kills;
        // Standing on the last wave is what sends CheckWave to the victory.
        manager().CurrentWave = manager().MaxWaves;
        manager().CheckWave();
        manager().CheckWave();
        EXPECT_EQ(controller().Almazes, 7 + c.paid) << c.kills << " kills, a second check pays nothing";
        EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", -1), 7 + c.paid);
        GameObject* window = world->Find("WavesWinObj(Clone)");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CounterTarget(Listed(window, 0)), static_cast<float>(c.kills));
        EXPECT_EQ(CounterTarget(Listed(window, 1)), static_cast<float>(c.paid));
        // The window shows the index plus one, "= 3" for index 2, although the payment leaves the
        // level out.
        EXPECT_EQ(Label("LevelTx"), "= " + std::to_string(c.level + 1));
        // Ends this world before the next case writes its starting balance; Start would replace it
        // only after that write.
        world.reset();
    }
}

// The client's victory pays the kills by the level's factor and names no factor on its window.
TEST_F(WaveManager, AClientsVictoryPaysKillsTimesTheLevelPlusAHundredOnce) {
    engine::SettingsStore::Get().SetInt("Almazes", 7);
    Start();
    controller().LevelIndex = 2;
    manager().KilledZombies = 65;
    manager().ClientWin();
    manager().ClientWin();
    // 65 / 30 = 2 whole thirties, times 3 for level index 2, plus 100 makes 106.
    EXPECT_EQ(controller().Almazes, 7 + 2 * 3 + 100);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", -1), 7 + 106);
    GameObject* window = world->Find("WavesWinObj(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CounterTarget(Listed(window, 0)), 65.0f);
    EXPECT_EQ(CounterTarget(Listed(window, 1)), 106.0f);
    EXPECT_EQ(Label("LevelTx"), "") << "no factor shown";
}

TEST_F(WaveManager, FailureWithNoHeroPaysKillsTimesLevelPlusTheWaveWithSpellTen) {
    struct Case {
        bool spell;
        int wave;
        // 60 / 30 = 2, times 3 for level index 2, gives 6; the spell adds the wave number, 3, for
        // 9.
        int paid;
    } cases[] = {{false, 3, 6}, {true, 3, 9}};
    for (const Case& c : cases) {
        engine::SettingsStore::Get().SetInt("Almazes", 0);
        Start();
        controller().LevelIndex = 2;
        controller().SpellsArray[10] = c.spell ? 1 : 0;
        manager().KilledZombies = 60;
        manager().CurrentWave = c.wave;
        KillAll("Heroes");
        // With the frame Start runs, this reaches frame 55; the 0.2 s further down reach frame 67,
        // just past the check at 1 s.
        Seconds(0.9f);
        EXPECT_FALSE(manager().isDef) << "the first survival check is 1 s after start";
        Seconds(0.2f);
        ASSERT_TRUE(manager().isDef);
        // The defeat clears the count, while the window still shows the 60 kills it paid for.
        EXPECT_EQ(manager().KilledZombies, 0);
        EXPECT_EQ(controller().Almazes, c.paid);
        EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", -1), c.paid);
        GameObject* window = world->Find("WavesFailedObj(Clone)");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CounterTarget(Listed(window, 0)), 60.0f);
        EXPECT_EQ(CounterTarget(Listed(window, 1)), static_cast<float>(c.paid));
        EXPECT_EQ(Label("FactorTx"), "= 3");
        GameObject* icon = UniScrs::FindObject(window, "BonusIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->activeSelf(), c.spell);
        EXPECT_EQ(Label("WaveBonusTx"), c.spell ? "= 3" : "");
        Seconds(3);
        EXPECT_EQ(world->CountWithName("WavesFailedObj(Clone)"), 1u) << "the check is not scheduled again";
        world.reset();
    }
}

// Once decided a level stays decided: under the failure window the last wave's end wins nothing,
// nothing new falls and the panel names the defeat; a revival by rewarded advert lets the level go
// on to its victory, and after it a hero falling to a zombie left over loses nothing and pays
// nothing again.
TEST_F(WaveManager, ADecidedLevelStaysDecidedAndARevivalLetsItGoOn) {
    engine::SettingsStore::Get().SetInt("Almazes", 0);
    Start();
    world->LoadScene("Waves_Game_level"); // loaded after another scene, the controller prepares it
    Frames(1);
    // Looked up after the reload and kept for the whole test, unlike manager() and controller(),
    // which search again on each call.
    auto& hero = *world->Find("Hero1Obj")->GetComponent<HeroScr>();
    // Clears the zombies after each frame, so that the wave can end and the hero's health changes
    // only where the test sets it.
    auto fight = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            KillAll("Zombies");
        }
    };
    // Set during the first countdown, so the wave that starts when it runs out is the last one;
    // 1.5 s is enough to pass its 1 s.
    manager().CurrentWave = manager().MaxWaves;
    fight(1.5f);
    ASSERT_EQ(manager().TimeToWave, 0) << "the last wave runs";
    // Thirty kills are the smallest number that pays: 30 / 30 = 1, the balance expected after the
    // defeat.
    manager().KilledZombies = 30;
    hero.Hp = 0;
    fight(1.5f);
    ASSERT_TRUE(manager().isDef);
    EXPECT_EQ(controller().Almazes, 1);
    // Longer than the 9 s in which the drop box test sees a box fall, so a count of zero means the
    // drops are held back.
    fight(16);
    EXPECT_FALSE(manager().isWin) << "no victory under the failure window";
    EXPECT_EQ(world->CountWithName("WavesWinObj(Clone)"), 0u);
    EXPECT_EQ(controller().Almazes, 1);
    EXPECT_EQ(world->CountWithTag("DropBoxes"), 0u) << "nothing falls on a lost level";
    EXPECT_EQ(Label("WaveTx"), holdout::ini_get::LanguageText(controller().language.get(), "en", "204"));
    EXPECT_EQ(Label("ZombiesTx"), "");

    // Sets by hand the flag of a rewarded advert; the revival and then the victory follow in the
    // frames after it.
    adverts().IsReward = true;
    fight(2.5f);
    EXPECT_FALSE(manager().isDef);
    ASSERT_TRUE(manager().isWin) << "revived, the level goes on to its end";
    // The defeat cleared the kills, so with fewer than 30 since then the victory adds just its
    // 100.
    EXPECT_EQ(controller().Almazes, 1 + 100);

    hero.Hp = 0;
    fight(3);
    EXPECT_TRUE(hero.isDie);
    EXPECT_FALSE(manager().isDef) << "no failure after the victory";
    EXPECT_EQ(controller().Almazes, 1 + 100);
}

TEST_F(WaveManager, ControllerFindsTheManagerAndReadsItsCountdownAndKills) {
    Start();
    world->LoadScene("Waves_Game_level");
    Frames(1);
    GeneralScr& c = controller();
    ASSERT_TRUE(c._GameManagerScr);
    EXPECT_EQ(c._GameManagerScr.get(), &manager());
    EXPECT_EQ(manager().TimeToWave, 1);
    manager().KilledZombies = 12;
    c.Pause();
    GameObject* pause = world->Find("WindowPauseObj(Clone)");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Listed(pause, 0)->GetComponent<CounterScr>()->TargetNumber, 12.0f);
}

TEST_F(WaveManager, DropBoxesFallOnlyInTheirWavesAndNotWhilePaused) {
    Start();
    Seconds(16);
    EXPECT_EQ(world->CountWithTag("DropBoxes"), 0u) << "the fixture's box belongs to waves 2 and 3";
    manager().CurrentWave = 2;
    controller().PauseObj = nullptr;
    // A bare object with the pause window's name is enough to hold the boxes back; it needs no
    // components.
    world->CreateObject("WindowPauseObj(Clone)");
    Seconds(9);
    EXPECT_EQ(world->CountWithTag("DropBoxes"), 0u) << "the pause window holds them back";
    world->Destroy(world->Find("WindowPauseObj(Clone)"));
    // The same 9 s as under the pause window, so the window's absence is what makes the
    // difference.
    Seconds(9);
    std::vector<GameObject*> boxes = world->FindGameObjectsWithTag("DropBoxes");
    ASSERT_FALSE(boxes.empty());
    engine::Vec3 at = boxes[0]->transform().position();
    EXPECT_EQ(at.y, 1400);
    EXPECT_GE(at.x, -1000);
    EXPECT_LE(at.x, 2700);
}

TEST_F(WaveManager, MusicIsCalmInTheCountdownBattleInTheWaveAndTheWinTuneAfterTheLast) {
    // The order of Sounds matters, since the checks below go by index: 0 is the battle music, 1
    // the calm music and 26 the win tune.
    Write(
        "scenes/Loud_Game_level.json",
        R"({ "extends": "Waves_Game_level", "objects": [ { "name": "GeneralObj", "components": [ { "type": "GeneralScr", "isSound": true, "Sounds": ["@sounds/ShellBattle", "@sounds/ShellCalm", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellBlip", "@sounds/ShellWin", "@sounds/ShellLose", "@sounds/ShellBlip", "@sounds/ShellBlip"] } ] } ] })");
    Start("Loud_Game_level");
    auto& audio = world->RequireSystem<engine::AudioSystem>();
    auto playing = [&](int index) {
        return audio.IsPlayingAsMusic(controller().Sounds[static_cast<size_t>(index)]);
    };
    Frames(1);
    EXPECT_TRUE(playing(1)) << "calm while counting down";
    // With the two frames already run this makes 62, just past the 1 s countdown.
    Seconds(1);
    EXPECT_TRUE(playing(0)) << "battle during the wave";
    for (int f = 0; f < 60 * 60 && !manager().isWin; ++f) {
        Frames(1);
        KillAll("Zombies");
    }
    ASSERT_TRUE(manager().isWin);
    Frames(2);
    EXPECT_TRUE(playing(26));
    EXPECT_FALSE(playing(0));
}

// A two-device client shows the other device's level: it reads no wave table and runs no wave,
// and every second shows the wave and zombie labels from the fields the server's news fills in.
TEST_F(WaveManager, ATwoDeviceClientRunsNoWavesAndShowsTheLabelsFromItsFields) {
    for (const test::TwoDeviceMode& m : test::kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        // Built by hand because Start runs a frame before returning, and the mode's flags have to
        // be set before the first frame.
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        ASSERT_FALSE(world->LoadSceneNow("Waves_Game_level"));
        m.Apply(controller());
        Seconds(2.5f);
        // The single device and the server both run the waves themselves, so they share these
        // checks and skip the client's.
        if (!m.client()) {
            EXPECT_EQ(manager().MaxWaves, 3);
            EXPECT_EQ(manager().TimeToWave, 0) << "wave 1 runs";
            EXPECT_EQ(Label("WaveTx"), "<color=yellow>Wave</color> 1");
            continue;
        }
        EXPECT_EQ(manager().MaxWaves, 0);
        EXPECT_EQ(world->CountWithTag("Zombies"), 0u);
        EXPECT_FALSE(manager().IsInvoking("StartWave"));
        EXPECT_FALSE(manager().IsInvoking("DropBoxEvent")) << "the server's drop boxes are shown instead";
        // These four fields stand in for the server's news. A zero TimeToWave means a running
        // wave, so the labels show its number and the zombies as "5/9".
        manager().TimeToWave = 0;
        manager().CurrentWave = 2;
        manager().SumZombies = 5;
        manager().MaxSumZombies = 9;
        Seconds(1);
        EXPECT_EQ(Label("WaveTx"), "<color=yellow>Wave</color> 2");
        EXPECT_EQ(Label("ZombiesTx"), "5/9");
        manager().TimeToWave = 7;
        // One second lets the labels refresh. The label still reads 7 afterwards, so the client
        // does not count down by itself.
        Seconds(1);
        EXPECT_EQ(Label("WaveTx"), "7");
        EXPECT_EQ(Label("ZombiesTx"), "");
    }
}

} // namespace
} // namespace holdout
