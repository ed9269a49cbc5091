/*
 * Checks that a list of sounds in scene data becomes playable clips on a component, and that a
 * faulty sound file fails the load of the scene. Each test writes a scene into a scratch folder
 * laid over the data paths, loads it through SceneFiles and looks at the probe component or the
 * error.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "tests/support/ScratchDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Holds a sound list the way the game's controller does.
class SoundListProbe : public Behaviour {
public:
    std::vector<Asset<SoundClip>> Sounds;
};

// Registers the field under the key used in the scene JSON; the loader fills the list through this
// entry.
HOLDOUT_REFLECT(SoundListProbe) {
    type.Field("Sounds", &SoundListProbe::Sounds);
}

class SoundFields : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(scratch.path() / "scenes");
        DataPaths::Get().AddOverlay(scratch.path());
        world.SetSceneBuilder(&scenes);
    }
    // DataPaths is shared by the whole process, so an overlay left behind would reach later tests.
    void TearDown() override { DataPaths::Get().ClearOverlays(); }
    // The sounds text is spliced in as raw JSON, so callers pass a complete array with its
    // brackets.
    void WriteScene(const std::string& name, const std::string& sounds) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a scene is loaded.
        std::ofstream(scratch / ("scenes/" + name + ".json"))
            << R"({"objects": [{"name": "GeneralObj", "components": [{"type": "SoundListProbe", "Sounds": )"
            << sounds << "}]}]}";
    }
    test::ScratchDir scratch{"sound-fields"};
    SceneFiles scenes;
    World world;
};

TEST_F(SoundFields, SceneDataNamesClipsThatThenPlay) {
    WriteScene("Menu", R"(["@sounds/Click", "@sounds/MusicCalm"])");
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    auto* probe = world.FindObjectOfType<SoundListProbe>();
    ASSERT_TRUE(probe);
    ASSERT_EQ(probe->Sounds.size(), 2u);
    EXPECT_EQ(probe->Sounds[0]->name, "Click");
    EXPECT_TRUE(probe->Sounds[1]->seamlessLoop);
    auto& audio = world.RequireSystem<AudioSystem>();
    audio.PlayMusic(probe->Sounds[1], 1, true, true);
    world.Frame(0.5f);
    EXPECT_TRUE(audio.IsPlayingAsMusic(probe->Sounds[1]));
}

TEST_F(SoundFields, ABrokenSoundFailsTheSceneWithBothFilesNamed) {
    std::filesystem::create_directories(scratch.path() / "sounds");
    // The layer lacks its duration. Click is not written here, so the one bad entry in the list is
    // enough to fail the scene.
    std::ofstream(scratch / "sounds/Cracked.json") << R"({"layers": [{"wave": "sine", "frequency": 440}]})";
    WriteScene("Level", R"(["@sounds/Click", "@sounds/Cracked"])");
    auto error = world.LoadSceneNow("Level");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Level"), std::string::npos) << *error;
    EXPECT_NE(error->find("Sounds"), std::string::npos) << *error;
    EXPECT_NE(error->find("sounds/Cracked.json: layers[0].duration: is missing"), std::string::npos)
        << *error;
}

} // namespace
} // namespace engine
