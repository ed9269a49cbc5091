/*
 * Runs the program's `sim` command the way a user would, from command line to exit status, and
 * checks its printed text, its JSON files and the settings it stores. The tests go through the
 * fixture's `Holdout`, which points each run at one store file in the scratch directory, so a
 * later run in the same test starts from the settings an earlier one saved. Most tests follow one
 * path: run with `--dump` or `--result`, assert the exit status, then read the file back with
 * `ReadJson`. Tests of repeatability run the same seed twice and compare the output.
 */
#include "engine/core/Json.h"
#include "tests/support/HoldoutRun.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using test::RunResult;

class Sim : public ::testing::Test {
protected:
    // Adds `--store` behind whatever the test passes, so even a deliberately bad command line
    // carries it. `environment` is handed on unchanged; the language test puts a complete `env
    // ...` command there.
    RunResult Holdout(const std::string& args, const std::string& environment = "") {
        return test::RunHoldout(args + " --store " + (dir / "store.json").string(), environment);
    }
    // Expects the file to hold exactly one JSON document. Callers assert the exit status first, so
    // a failed run is reported with its own output and not as a problem with the file.
    engine::Json ReadJson(const fs::path& p) {
        std::ifstream in(p);
        return engine::Json::parse(in);
    }
    test::ScratchDir scratch{"sim"};
    // Refers into `scratch`, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir = scratch.path();
};

TEST_F(Sim, DumpsTheFinalStateWithSettingsGivenOnTheCommandLine) {
    fs::path dump = dir / "state.json";
    RunResult r =
        Holdout("sim --scene Demo_level --frames 30 --fps 30 --set Almazes=40 --set Name=Ann --dump " +
                dump.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Json state = ReadJson(dump);
    EXPECT_EQ(state["frame"], 30);
    // The expected time is that of 29 steps, not 30: 29 / 30 = 0.967 s. The tolerance of 0.0001 is
    // far below one step of 0.033 s, so a clock one frame off fails here.
    EXPECT_NEAR(state["time"].get<double>(), 29.0 / 30, 1e-4);
    EXPECT_EQ(state["scene"]["name"], "Demo_level");
    EXPECT_EQ(state["store"]["Almazes"], 40) << "an integer when the value is one";
    EXPECT_EQ(state["store"]["Name"], "Ann");
    EXPECT_FALSE(state["objects"].empty());
}

TEST_F(Sim, DumpEveryWritesOneStatePerInterval) {
    fs::path dump = dir / "states.jsonl";
    RunResult r = Holdout("sim --scene Demo_level --seconds 2 --dump-every 0.5 --dump " + dump.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The file holds one JSON document per line, so it is parsed line by line and not with
    // `ReadJson`.
    std::ifstream in(dump);
    std::string line;
    std::vector<double> times;
    while (std::getline(in, line)) times.push_back(engine::Json::parse(line)["time"].get<double>());
    // 2 s at one state per 0.5 s makes 4 intervals; more are accepted, so a further state at the
    // start or end does no harm.
    ASSERT_GE(times.size(), 4u);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
}

TEST_F(Sim, LangChoosesTheLanguageOverTheEnvironment) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so the cases that set LANG clear both
    // first; otherwise a value inherited from the machine running the tests would decide. A null
    // `lang` leaves the option out, and the other two cases set option and environment against
    // each other, once in each direction.
    struct Case {
        const char* environment;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"env -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8", nullptr, "ru"},
        {"env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8", "ru", "ru"},
        {"env LC_ALL=ru_RU.UTF-8", "en", "en"},
    };
    for (const Case& k : cases) {
        fs::path dump = dir / "state.json";
        std::string args = std::string("sim --data ") + HOLDOUT_SOURCE_DIR +
                           "/tests/fixtures/shell --scene Main_level --frames 2 --dump " + dump.string();
        if (k.lang) args += std::string(" --lang ") + k.lang;
        RunResult r = Holdout(args, k.environment);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        engine::Json state = ReadJson(dump);
        // Guards the fixed indexes of the next check, which reads the first component of the first
        // object.
        ASSERT_EQ(state["objects"][0]["path"], "GeneralObj");
        EXPECT_EQ(state["objects"][0]["components"][0]["fields"]["lang_os"], k.expected) << k.environment;
    }
    // An unsupported language is refused with a failing status; there is no silent fallback.
    EXPECT_NE(Holdout("sim --scene Demo_level --frames 1 --lang fr").exitCode, 0);
}

// A short first level (tests/fixtures/levels) played to its end; a level started directly takes
// its place in the level list, as when it is chosen there, so a defeat pays by its factor.
TEST_F(Sim, ResultTellsHowTheLevelEndedAndALevelTakesItsPlaceInTheList) {
    fs::path result = dir / "result.json";
    RunResult r = Holdout(std::string("sim --data ") + HOLDOUT_SOURCE_DIR +
                          "/tests/fixtures/levels --scene Game_level1 --autopilot --seconds 300 --result " +
                          result.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Json ended = ReadJson(result);
    EXPECT_EQ(ended["result"], "victory");
    EXPECT_EQ(ended["waves"], 2);
    EXPECT_EQ(ended["wave"], 2);
    EXPECT_GE(ended["kills"].get<int>(), 5);
    // Integer division: 5 to 29 kills add nothing to the 100, 30 kills would make 101.
    EXPECT_EQ(ended["diamonds"], ended["kills"].get<int>() / 30 + 100);
    // Below the `--seconds` limit, so the level ended by itself and did not run out of time.
    EXPECT_LT(ended["time"].get<double>(), 300);

    fs::path dump = dir / "third.json";
    ASSERT_EQ(Holdout("sim --scene Game_level3 --frames 2 --dump " + dump.string()).exitCode, 0);
    const engine::Json state = ReadJson(dump);
    ASSERT_EQ(state["objects"][0]["path"], "GeneralObj");
    for (auto& component : state["objects"][0]["components"])
        if (component["type"] == "GeneralScr") {
            // The index counts from zero, so `Game_level3` is 2.
            EXPECT_EQ(component["fields"]["LevelIndex"], 2);
        }
}

TEST_F(Sim, FailedLoadExitsNonZeroWithItsMessage) {
    RunResult missing = Holdout("sim --scene NoSuchScene --frames 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("scenes/NoSuchScene.json: no such scene"), std::string::npos)
        << missing.output;
    RunResult badSet = Holdout("sim --scene Demo_level --frames 1 --set NoEquals");
    EXPECT_NE(badSet.exitCode, 0);
    EXPECT_NE(badSet.output.find("KEY=VALUE"), std::string::npos) << badSet.output;
    RunResult help = Holdout("sim --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--dump-every"), std::string::npos);
}

} // namespace

// The scripted network shows an interstitial after each cleared wave, the same in every run; a
// script it does not know is refused.
TEST_F(Sim, ScriptedAdvertsShowBetweenWavesTheSameInEveryRun) {
    const std::string run = "sim --scene Game_level1 --autopilot --waves --seconds 60 --seed 3 --adverts ";
    // Both runs use the same store, so the second starts from what the first saved, and its output
    // must still match exactly.
    RunResult first = Holdout(run + "watch"), second = Holdout(run + "watch");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_NE(first.output.find("wave 2/8 cleared at"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("adverts: 2 interstitials shown, 0 rewarded videos shown"), std::string::npos)
        << first.output;
    RunResult wrong = Holdout(run + "sometimes");
    // A refused option value gives status 2, while a scene that cannot be loaded gives 1.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.output.find("--adverts: \"sometimes\" is not one of watch, close"), std::string::npos)
        << wrong.output;
}

// The headless demo: level 1 reached through the menu, hero 1 on the autopilot, a line per wave.
TEST_F(Sim, TheAutopilotDemoReportsEachWaveOfTheFirstLevel) {
    fs::path dump = dir / "demo.json";
    RunResult r =
        Holdout("sim --scene Game_level1 --players 2 --autopilot --waves --seconds 60 --seed 3 --dump " +
                dump.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("wave 1/8 cleared at"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("heroes Hero1Obj"), std::string::npos) << r.output;
    // Running out of time with waves left is no failure: the status is 0 and the result is
    // reported as undecided.
    EXPECT_NE(r.output.find("result: undecided after 60.0 s"), std::string::npos) << r.output;

    // Tells a computer-led hero by the presence of a `BotControlScr` component. With `--players
    // 2`, heroes 1 and 2 belong to players, but `--autopilot` gives hero 1 that component as well,
    // so only hero 2 is without it among those checked.
    auto partnerLogic = [](const engine::Json& object) {
        for (auto& component : object["components"])
            if (component["type"] == "BotControlScr") return true;
        return false;
    };
    std::map<std::string, engine::Json> heroes;
    const engine::Json state = ReadJson(dump);
    for (auto& object : state["objects"])
        if (std::string path = object["path"]; path.starts_with("Hero") && path.ends_with("Obj"))
            heroes[path] = object;
    ASSERT_EQ(heroes.size(), 4u) << "the controller the menu brought made the level's heroes";
    EXPECT_TRUE(partnerLogic(heroes["Hero1Obj"])) << "hero 1 decides as a partner";
    EXPECT_FALSE(partnerLogic(heroes["Hero2Obj"])) << "--players 2: hero 2 is human";
    EXPECT_TRUE(partnerLogic(heroes["Hero3Obj"]));
}

// The autopilot spends player 1's money through the shop's buttons as the level goes: weapons,
// and something built from the panel; the purse never goes below zero, and the same seed plays the
// same level.
TEST_F(Sim, TheAutopilotShopsWithPlayerOnesMoneyTheSameWayForASeed) {
    std::string lines[2];
    for (int run = 0; run < 2; ++run) {
        // The second run must not inherit what the first saved, or the two would start from
        // different settings and could not be compared. In the first pass there is no file yet,
        // which `fs::remove` accepts without an error.
        fs::remove(dir / "store.json");
        fs::path dump = dir / ("shop" + std::to_string(run) + ".json");
        RunResult r =
            Holdout("sim --scene Game_level1 --players 1 --autopilot --waves --seconds 900 --seed 1 --dump " +
                    dump.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        lines[run] = r.output;
        EXPECT_NE(r.output.find("result: victory"), std::string::npos) << r.output;
        const engine::Json state = ReadJson(dump);
        for (auto& object : state["objects"])
            for (auto& component : object["components"]) {
                const engine::Json& fields = component["fields"];
                if (component["type"] == "GeneralScr") {
                    EXPECT_GE(fields["Money"].get<float>(), 0);
                    EXPECT_EQ(fields["BuyArray"][0], 1) << "the Uzi was bought";
                    EXPECT_EQ(fields["BuyArray"][1], 1) << "and the Drobovik";
                }
                // Only player 1's shop has to have built something, since that is the purse the
                // autopilot spends.
                if (component["type"] == "ShopScr" && fields["PlayerNumber"] == 1) {
                    EXPECT_FALSE(fields["CreatedBar"].is_null()) << "the panel built something";
                }
            }
    }
    // Compares the complete output of both runs, so any difference in a reported wave or result
    // fails.
    EXPECT_EQ(lines[0], lines[1]);
}

namespace {

// Each start of the program counts itself on disk, whatever else the run writes or not, so the
// rate-us window opens on the third start and on no other.
TEST_F(Sim, EachStartCountsItselfOnDiskAndTheThirdOpensTheRateUsWindow) {
    // The store is kept between the passes on purpose: the count it carries is what is tested. The
    // fourth start shows that the window does not open again.
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        fs::path dump = dir / "state.json";
        RunResult r = Holdout("sim --scene Main_level --frames 2 --dump " + dump.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        bool shown = false;
        const engine::Json state = ReadJson(dump);
        for (const auto& o : state["objects"])
            if (o["path"].get<std::string>().ends_with("RateUsWindow")) shown = o["active"].get<bool>();
        EXPECT_EQ(shown, start == 3);
        // The stored count is one ahead of the starts: 2 after the first, 4 after the third, when
        // the window opens.
        EXPECT_EQ(ReadJson(dir / "store.json")["CountRuns"], start + 1);
    }
}

} // namespace

namespace {

// A bad command line gets one line naming what is wrong, and a status that is not 0.
TEST_F(Sim, EachBadCommandLineGetsOneClearLineAndAFailingStatus) {
    // Each pair is a command line and the text its output must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "unknown option --bogus; the commands are sim, play"},
        {"frobnicate", "unknown command 'frobnicate'; the commands are sim, play"},
        {"sim --scene NoSuchScene --frames 1", "scenes/NoSuchScene.json: no such scene"},
        {"sim --scene '' --frames 1", "--scene needs the name of a scene"},
        {"sim --bogus", "--bogus"},
    };
    for (auto [args, said] : cases) {
        SCOPED_TRACE(args);
        RunResult r = Holdout(args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
        // Exactly one newline means one finished line; usage text or a second message after the
        // error would raise the count and fail.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

} // namespace
