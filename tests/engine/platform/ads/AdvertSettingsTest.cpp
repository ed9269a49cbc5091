/*
 * Checks how the adverts file is read: a good one yields the provider, key and units, a faulty one
 * yields a problem text and the provider "none". Each test writes its own file into a scratch
 * directory laid over the game's data, then loads it through the normal path.
 */
#include "engine/platform/ads/AdvertSettings.h"

#include "engine/data/DataPaths.h"
#include "tests/support/ScratchDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// 86 characters is the length the loader expects, so cases using this key fail, if at all, for
// some other reason.
const std::string kKey(86, 'k');

class AdvertSettingsFile : public ::testing::Test {
protected:
    // Earlier overlays are dropped first, leaving the scratch directory as the only one while the
    // test runs.
    void SetUp() override {
        DataPaths::Get().ClearOverlays();
        DataPaths::Get().AddOverlay(scratch.path());
    }
    void TearDown() override { DataPaths::Get().ClearOverlays(); }
    AdvertSettings::Result LoadWith(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load opens it.
        std::ofstream(scratch / AdvertSettings::kFileName) << text;
        return AdvertSettings::Load();
    }
    test::ScratchDir scratch{"adverts"};
};

TEST_F(AdvertSettingsFile, AGoodFileGivesTheProviderTheKeyAndTheUnits) {
    const auto loaded =
        LoadWith(R"({"provider": "scripted", "sdkKey": ")" + kKey +
                 R"(", "interstitialUnit": "i", "rewardedUnit": "r", "rewardedUnitIos": "ri"})");
    ASSERT_FALSE(loaded.problem) << *loaded.problem;
    EXPECT_EQ(loaded.settings.provider, "scripted");
    EXPECT_EQ(loaded.settings.sdkKey, kKey);
    EXPECT_EQ(loaded.settings.interstitialUnit, "i");
    EXPECT_EQ(loaded.settings.rewardedUnit, "r");
    // The file gives an iOS unit for rewarded adverts only; the other stays empty and does not
    // borrow the general interstitial unit.
    EXPECT_EQ(loaded.settings.interstitialUnitIos, "");
    EXPECT_EQ(loaded.settings.rewardedUnitIos, "ri");
}

// Whatever is wrong, adverts are off and the message names the file and the fault; a key is
// never repeated in it.
TEST_F(AdvertSettingsFile, ADamagedFileTurnsAdvertsOffWithAMessageSayingWhatIsWrong) {
    struct Case {
        std::string text;
        std::string says;
    };
    // 7 characters of marker and 40 of filler make the 47 named in the expected message. The
    // marker is what the loop looks for to tell whether a key was repeated.
    const std::string shortKey = "sEcReT-" + std::string(40, 'x');
    // 85 good characters and one bad one keep the length at 86, so the length check passes and the
    // character check has to catch it. The message counts from 1, hence character 86.
    const std::string badKey = std::string(85, 'k') + "!";
    const Case cases[] = {
        {R"({"provider": "own", )", "adverts.json"},
        {R"(["own"])", "expected an object"},
        {R"({"provider": "own", "sdkKey": ")" + kKey + R"(", "bannerUnit": "b"})",
         "unknown entry \"bannerUnit\""},
        {R"({"provider": "own", "sdkKey": 12})", "\"sdkKey\": expected a text"},
        {R"({"provider": "network", "sdkKey": ")" + kKey + R"("})", "\"provider\" is \"network\""},
        {R"({"provider": "own"})", "\"sdkKey\" has 0 characters"},
        {R"({"provider": "own", "sdkKey": ")" + shortKey + R"("})", "has 47 characters, expected 86"},
        {R"({"provider": "own", "sdkKey": ")" + badKey + R"("})", "character 86 not one of them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto loaded = LoadWith(c.text);
        // Stops here if there is no problem, since the lines below dereference it.
        ASSERT_TRUE(loaded.problem);
        EXPECT_NE(loaded.problem->find("adverts.json"), std::string::npos) << *loaded.problem;
        EXPECT_NE(loaded.problem->find(c.says), std::string::npos) << *loaded.problem;
        EXPECT_NE(loaded.problem->find("adverts are off"), std::string::npos) << *loaded.problem;
        EXPECT_EQ(loaded.problem->find("sEcReT"), std::string::npos) << "the key stays out of the log";
        // The provider falls back to "none" even where the file named another one, so code that
        // looks only at the settings also finds adverts off.
        EXPECT_EQ(loaded.settings.provider, "none");
    }
}

// With no provider there is no network to give a key to.
TEST_F(AdvertSettingsFile, AdvertsSwitchedOffNeedNoKey) {
    const auto loaded = LoadWith(R"({"provider": "none"})");
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.settings.provider, "none");
}

} // namespace
} // namespace engine
