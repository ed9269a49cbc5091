/*
 * Feeds broken wave tables to a level and checks that it stops with a message instead of playing
 * on. Each case writes a table and a scene that names it, starts that scene and follows one text
 * through the application's fatal error, the label on screen and the log. It then makes sure that
 * no wave, defeat or reward came of it and that the back button still works. The last test runs
 * the simulator as a separate process and checks its exit code and output.
 */
#include "engine/ui/Text.h"
#include "game/toolkit/ExecuteScriptScr.h"
#include "tests/game/waves/WavesWorld.h"
#include "tests/support/HoldoutRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace holdout {
namespace {

// Sound rows for three waves, up to the fourth zombie kind. The section for the fifth is left out
// on purpose: each case appends its own, so an empty addition is already a table with a row too
// few.
const char* const kGoodRows = R"([MaxObjects_3]
y1 = 50
y2 = 50
y3 = 50
[MaxDifficul_3]
y1 = 50
y2 = 50
y3 = 50
[CountSpawnPoints_3]
y1 = 1
y2 = 1
y3 = 1
[Zomb1ToSpawn_3]
y1 = 1
y2 = 1
y3 = 1
[Zomb2ToSpawn_3]
y1 = 0
y2 = 0
y3 = 0
[Zomb3ToSpawn_3]
y1 = 0
y2 = 0
y3 = 0
[Zomb4ToSpawn_3]
y1 = 0
y2 = 0
y3 = 0
)";

class BadWaveData : public test::WavesWorld {};

TEST_F(BadWaveData, StopsTheLevelWithAMessageNamingTheTableAndTheProblem) {
    struct Case {
        const char* what;
        const char* table; // null: no such resource
        const char* problem;
        const char* sceneOverride = nullptr;
        bool alone = false; // the table is only `table`, without the good rows in front
    } cases[] = {
        {"a missing resource", nullptr, "Unable to locate"},
        {"a missing key", "[Zomb5ToSpawn_3]\ny1 = 0\ny3 = 0\n", "has no key \"y2\""},
        {"a missing row", "", "[Zomb5ToSpawn_3] has no key \"y1\""},
        {"a value that is not a number", "[Zomb5ToSpawn_3]\ny1 = 0\ny2 = five\ny3 = 0\n",
         "\"five\", which is not a whole number"},
        {"sections naming different wave counts", "[Zomb5ToSpawn_4]\ny1 = 0\ny2 = 0\ny3 = 0\ny4 = 0\n",
         "[ZOMB5TOSPAWN_4] does not name 3 waves"},
        // Counts beyond what a level holds: a claimed wave count that would size the rows in
        // gigabytes, a negative count that would win the level with no kills, and one that would
        // overflow the spawn point's sums.
        {"more waves than a level holds", "[MaxObjects_2147483647]\ny1 = 10\n",
         "names 2147483647 waves, a level holds at most 1000", nullptr, true},
        {"a negative count", "[Zomb5ToSpawn_3]\ny1 = 0\ny2 = -5\ny3 = 0\n",
         "holds -5, which is not from 0 to 10000"},
        {"a count near the integer limit", "[Zomb5ToSpawn_3]\ny1 = 2147483647\ny2 = 0\ny3 = 0\n",
         "key \"y1\" of section [Zomb5ToSpawn_3] holds 2147483647, which is not from 0 to 10000"},
        {"a spawn point with four entries", "[Zomb5ToSpawn_3]\ny1 = 0\ny2 = 0\ny3 = 0\n",
         "spawn point 'SpawnLeft'",
         R"(, { "name": "SpawnLeft", "components": [ { "type": "SpawnPointScr", "SpawnObjects": [
            { "ObjToSpawn": "@templates/WavesZombie", "CountToSpawn": 0, "Difficul": 1, "Chance": 1 },
            { "ObjToSpawn": "@templates/WavesZombie", "CountToSpawn": 0, "Difficul": 1, "Chance": 1 },
            { "ObjToSpawn": "@templates/WavesZombie", "CountToSpawn": 0, "Difficul": 1, "Chance": 1 },
            { "ObjToSpawn": "@templates/WavesZombie", "CountToSpawn": 0, "Difficul": 1, "Chance": 1 } ] } ] })"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case, so the message must name this table and cannot match one from
        // an earlier round.
        std::string table = "BrokenWaves" + std::to_string(++n);
        if (c.table) Write("Resources/" + table + ".ini", std::string(c.alone ? "" : kGoodRows) + c.table);
        // The override text is spliced in behind the GameManager entry, which is why it begins
        // with a comma.
        Write(
            "scenes/Broken_Game_level.json",
            R"({ "extends": "Waves_Game_level", "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScr", "WavesFileName": ")" +
                table + R"(" } ] })" + (c.sceneOverride ? c.sceneOverride : "") + " ] }");
        // These stores are shared by the whole process and outlive a world. An error or log line
        // left from the case before would satisfy the checks below.
        engine::TemplateStore::Get().Clear();
        engine::Application::Get().ClearFatalLevelError();
        engine::Log::ClearRecent();
        Start("Broken_Game_level");
        // With no hero alive a running level would declare defeat, so isDef staying false shows
        // that the check itself has stopped.
        KillAll("Heroes");
        Seconds(6);

        const auto& fatal = engine::Application::Get().fatalLevelError();
        ASSERT_TRUE(fatal.has_value());
        EXPECT_NE(fatal->find("\"" + table + "\""), std::string::npos) << *fatal;
        EXPECT_NE(fatal->find(c.problem), std::string::npos) << *fatal;
        engine::GameObject* label = world->Find("LevelErrorTx");
        ASSERT_NE(label, nullptr);
        // The label must carry the whole message, not just the part searched for above.
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, *fatal);
        bool logged = false;
        for (auto& entry : engine::Log::Recent())
            logged = logged || entry.text.find(*fatal) != std::string::npos;
        EXPECT_TRUE(logged);

        // Six seconds have passed, so a running countdown would have moved this value.
        EXPECT_EQ(manager().TimeToWave, 1) << "no countdown runs";
        EXPECT_FALSE(manager().isDef) << "no survival check runs, though no hero is left";
        EXPECT_EQ(world->CountWithTag("Zombies"), 0u);
        // The default of -1 comes back only if the key was not stored, or holds -1 itself.
        EXPECT_EQ(engine::SettingsStore::Get().GetInt("Almazes", -1), -1) << "nothing is stored";

        world->Find("LevelErrorBackBt")->GetComponent<ExecuteScriptScr>()->ExecuteScript();
        Frames(1);
        EXPECT_EQ(world->activeScene().name, "Levels_level");
        // The old world goes before the next round rewrites the scene file and clears the stores.
        world.reset();
    }
}

TEST_F(BadWaveData, SimExitsWithTheMessageOnABrokenTableAndRunsAGoodOne) {
    // Goes to the scratch folder, which the command below passes as its last data folder. No table
    // of that name is written.
    WriteLevel("Broken_Game_level", R"("WavesFileName": "NoSuchWaves")");
    auto run = [&](const std::string& scene) {
        // The store file also lies in the scratch folder, so the run keeps its saved settings
        // apart from others.
        test::RunResult result =
            test::RunHoldout("sim --scene " + scene +
                             " --seconds 3 --data " HOLDOUT_SOURCE_DIR
                             "/tests/fixtures --data " HOLDOUT_SOURCE_DIR "/tests/fixtures/shell --data " +
                             scratch.string() + " --store " + (scratch / "store.json").string());
        return std::pair{result.exitCode, result.output};
    };
    auto [code, output] = run("Broken_Game_level");
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("holdout sim: This level cannot start: wave table \"NoSuchWaves\""),
              std::string::npos)
        << output;
    // Same folders and options as before, with a good scene. Its exit code 0 shows that the 1
    // above came from the table and not from the way the program was started.
    auto [goodCode, goodOutput] = run("Waves_Game_level");
    EXPECT_EQ(goodCode, 0) << goodOutput;
}

} // namespace
} // namespace holdout
