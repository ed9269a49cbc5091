/*
 * Parses small fixture tables and checks lookup, enumeration, in-memory edits, load failures and
 * the joining of data paths. Section and key names are compared without regard to case, while
 * values keep their spelling. The fixture class puts the test data directory in front of the
 * parser through the process-wide DataPaths, and the path test changes that same object, so each
 * has to undo its change.
 */
#include "game/shell/IniParser2.h"

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace holdout {
namespace {

class IniTables : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataPaths::Get().AddOverlay(std::filesystem::path(HOLDOUT_SOURCE_DIR) / "tests/fixtures");
    }
    // The overlays live in a singleton that outlasts the test, so without this later tests would
    // still look in the fixture directory.
    void TearDown() override { engine::DataPaths::Get().ClearOverlays(); }
};

TEST_F(IniTables, LookUpFollowsTheGrammar) {
    IniParser2 ini("ini_grammar");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"root", "TOPKEY", "top value"},          // before any header, behind a byte-order mark
        {"WAVES", "wavecount", "3"},              // spaces round key and value
        {"wAvEs", "mixedcase", "Keeps Its Case"}, // names in any case, the value as written
        {"Waves", ";comment word", std::nullopt}, // no comments: a key without value
        {"Waves", "SingleWord", std::nullopt},    // after a lone carriage return
        {"Waves", "EmptyValue", ""},              // "=" at the end: empty, not absent
        {"Waves", "Joined", "a=b"},               // split at the first "=" only
        {" spaced ", "INNER", "x"},               // spaces inside brackets are kept
        {"Spaced", "inner", std::nullopt},
        {"waves", "SecondHeaderKey", "4"}, // a repeated header continues the section
        {"ЯЗЫК", "КЛЮЧ", "Значение"},      // Cyrillic names, case-insensitive too
        {"язык", "LASTLINE", "no end"},
        {"Waves", "Missing", std::nullopt},
        {"Nowhere", "WaveCount", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetSetting(c.section, c.key), c.value) << c.section << "/" << c.key;

    // Names come back in upper case and in file order, one entry per header, so the repeated
    // header lists WAVES twice. ROOT is not listed, though its key can be looked up.
    EXPECT_EQ(ini.EnumSections(), (std::vector<std::string>{"WAVES", " SPACED ", "WAVES", "ЯЗЫК"}));
    auto keys = ini.EnumSection("waves");
    // Sorting keeps the check independent of the order in which the keys are returned.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{";COMMENT WORD", "EMPTYVALUE", "JOINED", "MIXEDCASE",
                                              "SECONDHEADERKEY", "SINGLEWORD", "WAVECOUNT"}));
    // Direct access to keyPairs skips the case folding of GetSetting, so the names must be given
    // in upper case here.
    EXPECT_EQ(ini.keyPairs.count({"ROOT", "TOPKEY"}), 1u);
}

TEST_F(IniTables, MissingResourceAndRepeatedKeyFail) {
    try {
        IniParser2 missing("no_such_table");
        FAIL() << "a missing resource must fail";
    } catch (const IniResourceMissingError& e) {
        EXPECT_STREQ(e.what(), "Unable to locate no_such_table");
    }
    try {
        IniParser2 repeated("ini_duplicate");
        FAIL() << "a repeated key must fail";
    } catch (const IniDuplicateKeyError& e) {
        std::string message = e.what();
        for (const char* part : {"ini_duplicate", "EN", "VAL1"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(IniTables, LoadOrReportNamesTheResourceOnce) {
    engine::Log::ClearRecent();
    EXPECT_EQ(IniParser2::LoadOrReport("no_such_table"), nullptr);
    // The log was cleared first, so one entry means one report for one failed load. The assertion
    // also guards the index into the list below.
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_NE(engine::Log::Recent()[0].text.find("no_such_table"), std::string::npos);
    EXPECT_NE(IniParser2::LoadOrReport("test_lang"), nullptr);
}

TEST_F(IniTables, SettingsChangeInMemory) {
    IniParser2 ini("test_lang");
    ini.AddSetting("en", "val50", "Replaced");
    EXPECT_EQ(ini.GetSetting("EN", "VAL50"), "Replaced");
    ini.AddSetting("new", "flag");
    // GetSetting gives nullopt both for a key without a value and for an absent one, so only the
    // pair count shows that the flag was stored.
    EXPECT_EQ(ini.keyPairs.count({"NEW", "FLAG"}), 1u);
    EXPECT_EQ(ini.GetSetting("new", "flag"), std::nullopt);
    ini.DeleteSetting("En", "Val50");
    EXPECT_EQ(ini.GetSetting("en", "val50"), std::nullopt);
    ini.DeleteSetting("en", "never there");
    EXPECT_EQ(IniParser2("test_lang").GetSetting("en", "val50"), "Choose a level")
        << "nothing is written back";
}

TEST(IniPaths, FullPathJoinsTheDataDirectory) {
    // This is a copy, so the original directory can be put back after the loop has replaced it.
    auto saved = engine::DataPaths::Get().dataDir();
    // Outer spaces are dropped and a single separator ends up at the join: "/data/" with "
    // \lang.txt " gives "/data/lang.txt". A directory ending in a backslash gets no slash added,
    // and "//x" keeps both of its slashes.
    for (auto [dir, local, expected] :
         {std::tuple{"/data", "/lang.txt", "/data/lang.txt"},
          std::tuple{"/data/", " \\lang.txt ", "/data/lang.txt"},
          std::tuple{"/data\\", "sub/x", "/data\\sub/x"}, std::tuple{"/data", "//x", "/data//x"}}) {
        engine::DataPaths::Get().SetDataDir(dir);
        EXPECT_EQ(IniParser2::GetFullPath(local), expected) << dir << " + " << local;
    }
    engine::DataPaths::Get().SetDataDir(saved);
}

} // namespace
} // namespace holdout
