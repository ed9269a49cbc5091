#pragma once

#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// A world over the shell's fixture scenes (tests/fixtures/shell: "Main_level" with the controller,
// "Levels_level", "Shell_Game_level", the pause window, a small language table and short tones),
// with a settings store of its own in a scratch directory.
class ShellWorld : public GameWorld {
protected:
    ShellWorld() : GameWorld("shell") {}
    void SetUp() override { UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/shell"}); }

    // A fresh run of the program: a new world started on "Main_level", one frame in.
    void StartRun() {
        world.reset();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->SetSceneList(engine::SceneFiles::ReadSceneList());
        auto error = world->LoadSceneNow("Main_level");
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    void Load(const std::string& scene) {
        world->LoadScene(scene);
        Frames(1);
        ASSERT_EQ(world->activeScene().name, scene);
    }
};

} // namespace test
