// Every data file the game ships must load: a template, scene, picture, skeleton or sound that
// only fails when a level first needs it would stop that level in front of the player.
#include "engine/core/Asset.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "tests/game/levels/LevelWorld.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names (file names without ".json") of the packaged files in assets/<folder>.
std::vector<std::string> Packaged(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(fs::path(HOLDOUT_SOURCE_DIR "/assets") / folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LevelAssets : public test::LevelWorld {
protected:
    void SetUp() override {
        // The packaged data alone: no fixture may stand in for a missing file.
        UseData({});
        engine::PhysicsSettings::Get().LoadFromData();
    }
};

TEST_F(LevelAssets, EveryTemplateLoads) {
    auto names = Packaged("templates");
    ASSERT_FALSE(names.empty());
    for (auto& name : names) {
        try {
            engine::TemplateStore::Get().Load(name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
}

TEST_F(LevelAssets, EveryPictureSkeletonAndSoundLoads) {
    for (const char* kind : {"sprites", "skeletons", "sounds"})
        for (auto& name : Packaged(kind)) {
            try {
                engine::AssetRegistry::Get().Load(kind, name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << kind << "/" << name << ": " << e.what();
            }
        }
}

TEST_F(LevelAssets, EverySceneLoadsAndTheSceneListNamesOnlyScenesThatExist) {
    auto names = Packaged("scenes");
    names.erase(std::remove(names.begin(), names.end(), "scenes"), names.end());
    for (auto& name : names) {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        if (auto error = world->LoadSceneNow(name)) ADD_FAILURE() << *error;
        Frames(2);
    }
    for (auto& listed : engine::SceneFiles::ReadSceneList())
        EXPECT_NE(std::find(names.begin(), names.end(), listed), names.end())
            << listed << " is listed but has no file";
}

} // namespace
