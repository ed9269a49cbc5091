#include "tests/support/HoldoutRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Paths outside the working directory are printed in full, as these are.
test::RunResult CheckData(const std::string& args) {
    return test::RunHoldout("check-data " + args);
}

TEST(CheckData, ThePackagedDataIsClean) {
    test::RunResult r = CheckData("");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "check-data: no problems found\n");
}

// Each kind of mistake a designer makes, laid over the packaged data, comes out as one line
// naming the file and the line to look at.
TEST(CheckData, EachProblemIsOneLineNamingFileAndLine) {
    test::RunResult r = CheckData(HOLDOUT_SOURCE_DIR "/tests/fixtures/check-data");
    EXPECT_EQ(r.exitCode, 1);
    const std::string dir = HOLDOUT_SOURCE_DIR "/tests/fixtures/check-data/";
    const std::string expected[] = {
        dir + "adverts.json:3: \"sdkKey\" has 9 characters, expected 86 letters, digits, dashes or "
              "underscores\n",
        dir + "sprites/Big.json:4: not valid JSON at line 4, column 50 (number overflow parsing '1e309')\n",
        dir + "sounds/BadS.json:3: layers[0].wave: unknown wave \"sqare\"",
        dir + "skeletons/Loop.json:2: bones[0].parent: no bone \"b\" before this one",
        dir + "templates/BadT.json:4: object 'BadT': component 'HeroScr', field 'Hp': expected a number",
        dir + "Resources/Dup.ini:3: INI resource \"Dup\": section \"EN\" holds the key \"VAL1\" more than "
              "once\n",
        dir +
            "scenes/Bad2_Game_level.json:7: This level cannot start: wave table \"BadWaves\": a wave uses 3",
        std::string(HOLDOUT_SOURCE_DIR
                    "/assets/Resources/lang.ini:1: [en] has no key \"val9999\", which the scene ") +
            "scenes/LabelScene.json shows\n",
    };
    for (const std::string& line : expected)
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\nin\n" << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 9) << r.output;
}

} // namespace
