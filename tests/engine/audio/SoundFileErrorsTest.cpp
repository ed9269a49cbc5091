/*
 * Feeds faulty sound files to the asset registry and checks that the exception names both the file
 * and the exact place of the problem. Each text is written into a folder laid over the data paths,
 * then loaded by name as a SoundClip. The registry and the data paths are shared by the process,
 * so the fixture clears both before and after to keep tests apart.
 */
#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/data/DataPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes sound files into a folder of its own, laid over the packaged data for the test.
class BadSoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::path(::testing::TempDir()) / ("bad_sounds_" + std::to_string(::getpid()));
        fs::create_directories(dir / "sounds");
        DataPaths::Get().AddOverlay(dir);
        // Clips cached by earlier tests must not answer for files of the same name in the new
        // overlay.
        AssetRegistry::Get().ClearCache();
    }
    void TearDown() override {
        // The overlay and the cached clips go first, so nothing refers to the folder once it is
        // removed.
        DataPaths::Get().ClearOverlays();
        AssetRegistry::Get().ClearCache();
        fs::remove_all(dir);
    }
    // The message of loading the named sound, or "" when it loads.
    std::string ErrorOf(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the loader below reads the
        // full text.
        std::ofstream(dir / "sounds" / (name + ".json")) << text;
        try {
            AssetRegistry::Get().LoadAs<SoundClip>(name);
        } catch (const std::exception& e) {
            return e.what();
        }
        // An empty string stands for success, which is how the test of a good file tells it from a
        // failure.
        return "";
    }
    fs::path dir;
};

TEST_F(BadSoundFiles, MessageNamesTheFileAndTheProblem) {
    struct Case {
        const char* name;
        const char* text;
        const char* problem;
    };
    // 20 beats a minute, 16 steps a beat: 1700 steps are 5.3 minutes.
    std::string endless =
        R"({"music": {"tempo": 20, "stepsPerBeat": 16, "instruments": {"i": {"layers": [{"wave": "sine"}]}},
                                         "tracks": [{"instrument": "i", "notes": "C4)";
    // Together with the C4 that makes 1701 steps. At 20 * 16 = 320 steps a minute they last about
    // 319 s, just over the limit of 300 s.
    for (int i = 0; i < 1700; ++i) endless += " -";
    endless += "\"}]}}";
    // The last entry points into the text of endless, so that string must be finished before this
    // table is built and left unchanged while it is used. The expected problems are fragments,
    // found anywhere in the message. Layers and tracks are counted from 0 in them but steps from
    // 1: in "C4 H4" the bad note is step 2.
    const Case cases[] = {
        {"Cut", R"({"layers": [{"wave": "sine", )", "not valid JSON"},
        {"List", R"([1, 2])", "expected an object"},
        {"Typo", R"({"layers": [{"wave": "sqare", "frequency": 440, "duration": 0.1}]})",
         "layers[0].wave: unknown wave \"sqare\""},
        {"NoLength", R"({"layers": [{"wave": "sine", "frequency": 440}]})", "layers[0].duration: is missing"},
        {"NoPitch", R"({"layers": [{"wave": "saw", "duration": 0.1}]})", "layers[0].frequency: is missing"},
        {"Backwards",
         R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.1, "envelope": {"attack": -1}}]})",
         "layers[0].envelope.attack: -1 is out of range"},
        {"Misspelt", R"({"layers": [{"wave": "sine", "frequncy": 440, "frequency": 440, "duration": 0.1}]})",
         "layers[0].frequncy: unknown field"},
        {"Text", R"({"layers": [{"wave": "sine", "frequency": "high", "duration": 0.1}]})",
         "layers[0].frequency: expected a number"},
        {"Filter",
         R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.1, "filter": {"type": "notch", "cutoff": 500}}]})",
         "layers[0].filter.type: unknown filter \"notch\""},
        {"Empty", R"({"layers": []})", "layers: expected a list of one or more tones"},
        {"Both", R"({"layers": [], "music": {}})", "either \"layers\""},
        {"BadNote", R"({"music": {"instruments": {"i": {"layers": [{"wave": "sine"}]}},
                        "tracks": [{"instrument": "i", "notes": "C4 H4"}]}})",
         "music.tracks[0].notes: step 2: \"H4\" is not a note"},
        {"NoInstrument", R"({"music": {"instruments": {"i": {"layers": [{"wave": "sine"}]}},
                             "tracks": [{"instrument": "drums", "notes": "x"}]}})",
         "music.tracks[0].instrument: no instrument \"drums\""},
        {"PitchlessHit", R"({"music": {"instruments": {"i": {"layers": [{"wave": "sine"}]}},
                             "tracks": [{"instrument": "i", "notes": "x"}]}})",
         "music.tracks[0].notes: step 1: \"x\" needs an instrument"},
        {"NoteLength", R"({"music": {"instruments": {"i": {"layers": [{"wave": "sine", "duration": 1}]}},
                           "tracks": [{"instrument": "i", "notes": "C4"}]}})",
         "music.instruments.i.layers[0].duration: unknown field"},
        {"Endless", endless.c_str(), "music.tracks: the piece would last more than 300 s"},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the file name, so names must differ: a name loaded before could
        // be answered from the cache.
        std::string message = ErrorOf(c.name, c.text);
        EXPECT_NE(message.find(std::string("sounds/") + c.name + ".json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST_F(BadSoundFiles, MissingFileIsNamed) {
    try {
        AssetRegistry::Get().LoadAs<SoundClip>("NoSuchSound");
        // FAIL records the failure and returns from the test, so a load that wrongly succeeds does
        // not reach the handler below.
        FAIL() << "loaded a sound that does not exist";
    } catch (const std::exception& e) {
        // The whole message is compared here, so any change to its wording has to be made in this
        // test too.
        EXPECT_STREQ(e.what(), "sounds/NoSuchSound.json: no such sound file");
    }
}

TEST_F(BadSoundFiles, AGoodFileStillLoadsAmongThem) {
    EXPECT_EQ(ErrorOf("Fine", R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})"), "");
    // The file gives no envelope, yet the clip must be longer than its 0.1 s duration, so a
    // default release is expected to add a tail.
    EXPECT_GT(AssetRegistry::Get().LoadAs<SoundClip>("Fine")->length(), 0.1);
}

} // namespace
} // namespace engine
