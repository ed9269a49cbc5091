/*
 * Checks how UniScrs keeps progress in the settings store and raw bytes in files. The fixture
 * points the process-wide store at a scratch file, and the tests compare what is held in memory
 * with what a second store reads from disk, which shows when a helper saves. Arrays are stored as
 * numbers joined by "|", and text that doesn't parse is copied under a ".damaged" key. The binary
 * tests also change the shared DataPaths and must put it back.
 */
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SettingsStore.h"
#include "game/toolkit/UniScrs.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace holdout {
namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

class StoredProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is shared by the whole process, so it is redirected before a test touches a
        // key. The log is emptied because one test counts its entries.
        SettingsStore::Get().SetFile(dir_ / "settings.json");
        engine::Log::ClearRecent();
    }

    // What a fresh run would read from the file.
    static std::string StoredOnDisk(const std::string& key) {
        // A separate store object reads the file afresh, so values that were set but not saved
        // don't appear. The default "<absent>" tells a missing key from an empty text.
        SettingsStore reread(SettingsStore::Get().file());
        return reread.GetString(key, "<absent>");
    }

    // Must stay declared before dir_: members are initialised in order, and dir_ refers to this
    // object's path.
    test::ScratchDir scratch_{"storage"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(StoredProgress, InitGrowsShortArraysAndKeepsLongOnes) {
    // A null text stands for a missing key. Growing appends zeros behind the stored numbers: "1|1"
    // with size 10 gains eight of them. Twelve numbers with size 10 are not cut down.
    struct Case {
        const char* stored;
        int size;
        const char* expected;
    } cases[] = {
        {nullptr, 3, "0|0|0"},
        {"1|1", 10, "1|1|0|0|0|0|0|0|0|0"},
        {"1|2|3|4|5|6|7|8|9|10|11|12", 10, "1|2|3|4|5|6|7|8|9|10|11|12"},
        {"-4", 2, "-4|0"},
        {"5|6", 2, "5|6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Both memory and file are cleared, so no case sees the array of the one before.
        SettingsStore::Get().DeleteAll();
        SettingsStore::Get().Save();
        if (c.stored) SettingsStore::Get().SetString("LevelsArray", c.stored);
        UniScrs::StoredIntArrayInit("LevelsArray", c.size);
        EXPECT_EQ(SettingsStore::Get().GetString("LevelsArray"), c.expected);
        EXPECT_EQ(UniScrs::IntArrayToStr(UniScrs::StoredIntArrayGet("LevelsArray"), "|"), c.expected);
    }
}

TEST_F(StoredProgress, InitThatGrowsSavesAndOneThatKeepsDoesNotWrite) {
    UniScrs::StoredIntArrayInit("SpellsArray", 2);
    EXPECT_EQ(StoredOnDisk("SpellsArray"), "0|0");

    SettingsStore::Get().SetString("SpellsArray", "1|1|1"); // in memory only
    UniScrs::StoredIntArrayInit("SpellsArray", 3);
    // The file still holds the first array. Had the second init saved, the text "1|1|1" would have
    // reached the disk.
    EXPECT_EQ(StoredOnDisk("SpellsArray"), "0|0") << "an array long enough is left alone, without a save";
}

TEST_F(StoredProgress, SetWritesTheTextFormAndSaves) {
    // The empty array is stored as an empty text, which reads back as empty and is not damage. The
    // last case covers both ends of the int range.
    struct Case {
        std::vector<int> array;
        const char* text;
    } cases[] = {{{}, ""},
                 {{7}, "7"},
                 {{1, 0, 1}, "1|0|1"},
                 {{-3, 2147483647, -2147483648}, "-3|2147483647|-2147483648"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UniScrs::StoredIntArraySet("WeaponsLevelsArray", c.array);
        EXPECT_EQ(StoredOnDisk("WeaponsLevelsArray"), c.text);
        EXPECT_EQ(UniScrs::StoredIntArrayGet("WeaponsLevelsArray"), c.array);
    }
}

TEST_F(StoredProgress, ReadingAcceptsSpacesAndSigns) {
    // Blanks and tabs around a number and a leading plus are accepted; a blank between two digits
    // is not, as the damage test shows.
    SettingsStore::Get().SetString("A", " 5 |+3|-2\t| 0");
    EXPECT_EQ(UniScrs::StoredIntArrayGet("A"), (std::vector<int>{5, 3, -2, 0}));
    EXPECT_TRUE(UniScrs::StoredIntArrayGet("Absent").empty());
}

TEST_F(StoredProgress, DamagedTextIsKeptAsideReportedOnceAndReadsAsAbsent) {
    // The texts cover empty parts, words, a lone blank, two numbers in one part, a value one above
    // the largest int, doubled or bare signs and hexadecimal.
    for (const char* damaged : {"1||2", "1|", "|1", "one", " ", "1 2", "2147483648", "--1", "+", "0x10"}) {
        SCOPED_TRACE(damaged);
        // A key of its own for each text, so a copy or log entry left by an earlier case can't
        // satisfy a later one.
        std::string key = std::string("Damaged") + damaged;
        SettingsStore::Get().SetString(key, damaged);
        engine::Log::ClearRecent();
        EXPECT_TRUE(UniScrs::StoredIntArrayGet(key).empty());
        // The second read repeats the damage on purpose: the log must still hold a single entry
        // afterwards.
        UniScrs::StoredIntArrayGet(key);
        EXPECT_EQ(StoredOnDisk(key + ".damaged"), damaged);
        ASSERT_EQ(engine::Log::Recent().size(), 1u);
        EXPECT_NE(engine::Log::Recent()[0].text.find(key), std::string::npos);

        // Damaged text counts as absent, so init writes fresh zeros over the key. The copy set
        // aside must not be overwritten by that.
        UniScrs::StoredIntArrayInit(key, 2);
        EXPECT_EQ(StoredOnDisk(key), "0|0");
        EXPECT_EQ(StoredOnDisk(key + ".damaged"), damaged) << "the original text survives the rewrite";
    }
}

TEST_F(StoredProgress, ANumberUnderAnArrayKeyIsKeptAsideToo) {
    // The stored type matters, not just the digits: the text "5" would be a valid array of one,
    // while the integer 5 is refused and its text kept.
    SettingsStore::Get().SetInt("LevelsArray", 5);
    EXPECT_TRUE(UniScrs::StoredIntArrayGet("LevelsArray").empty());
    EXPECT_EQ(SettingsStore::Get().GetString("LevelsArray.damaged"), "5");
}

TEST_F(StoredProgress, BoolsAndArrayTexts) {
    EXPECT_TRUE(UniScrs::StoredBoolGet("Flag", true));
    EXPECT_FALSE(UniScrs::StoredBoolGet("Flag", false));
    UniScrs::StoredBoolSet("Flag", true);
    EXPECT_EQ(SettingsStore::Get().GetInt("Flag"), 1);
    EXPECT_TRUE(UniScrs::StoredBoolGet("Flag", false));
    // A stored value that isn't 1 reads as false even when the default is true; the default serves
    // absent keys.
    SettingsStore::Get().SetInt("Flag", 2);
    EXPECT_FALSE(UniScrs::StoredBoolGet("Flag", true)) << "only 1 is true";

    EXPECT_EQ(UniScrs::IntArrayInit(3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(UniScrs::IntArrayToStr({1, -2, 3}, ", "), "1, -2, 3");
    EXPECT_EQ(UniScrs::UshortArrayToStr({65535, 0}, ";"), "65535;0");
    // Bytes are written as decimal numbers, not characters, and an empty separator runs them
    // together: 255 and 7 give "2557".
    EXPECT_EQ(UniScrs::ByteArrayToStr({255, 7}, ""), "2557");
    EXPECT_EQ(UniScrs::ByteArrayToStr({}, ","), "");
}

TEST_F(StoredProgress, SaveBinaryWritesNextToTheDataDirectoryAndRefusesEscapes) {
    fs::path saved = engine::DataPaths::Get().dataDir();
    engine::DataPaths::Get().SetDataDir(dir_ / "data");
    UniScrs::SaveBinary({'h', 'i', 0}, "blob");
    // On POSIX systems a backslash is an ordinary character, so this is one long file name
    // beginning with "data\", beside the data directory and not inside it.
    std::ifstream in(dir_ / "data\\Resources\\blob.bytes", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The explicit length 3 keeps the zero byte, which a plain C string would drop.
    EXPECT_EQ(content, std::string("hi\0", 3));
    for (const char* bad : {"../x", "a/b", "a\\b", ".."})
        EXPECT_THROW(UniScrs::SaveBinary({1}, bad), UnsafeFileNameError) << bad;
    // Restores the shared directory for later tests. The checks above are EXPECTs, so a failed one
    // still gets here.
    engine::DataPaths::Get().SetDataDir(saved);
}

TEST_F(StoredProgress, LoadBinaryReadsAPackagedResourceOrGivesNothing) {
    engine::DataPaths::Get().AddOverlay(fs::path(HOLDOUT_SOURCE_DIR) / "tests/fixtures");
    // Starts with a stale byte to show that loading replaces the content and that a missing
    // resource empties the vector.
    std::vector<uint8_t> bytes{9};
    UniScrs::LoadBinary(bytes, "toolkit_bytes");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "AB\n");
    UniScrs::LoadBinary(bytes, "no_such_resource");
    EXPECT_TRUE(bytes.empty());
    engine::DataPaths::Get().ClearOverlays();
}

} // namespace
} // namespace holdout
