#pragma once

#include "engine/core/Application.h"
#include "game/waves/GameManagerScr.h"
#include "tests/game/economy/MenusWorld.h"

#include <functional>
#include <string>

namespace test {

// The packaged game played through its buttons, over a short wave table
// (tests/fixtures/levels/Resources/WavesArray.ini: three walkers from one side, then one from each
// side) so that a level runs from its countdown to its end in well under a minute.
class PlayedLevelWorld : public MenusWorld {
protected:
    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/levels"});
        engine::PhysicsSettings::Get().LoadFromData();
    }

    // From the menu's Play to the level selection's Play, as a player reaches the first level.
    void PlayFirstLevel() {
        StartRun();
        Click("PlayBt");
        ASSERT_EQ(world->activeScene().name, "Levels_level");
        Click("PlayBt");
        ASSERT_EQ(world->activeScene().name, "Game_level1");
    }

    holdout::GameManagerScr& manager() {
        return *Object("GameManager").GetComponent<holdout::GameManagerScr>();
    }

    // Frames until `done` holds or `seconds` have passed; `each` sees every frame. True when done.
    bool RunUntil(
        const std::function<bool()>& done, float seconds, const std::function<void()>& each = [] {}) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            each();
            if (done()) return true;
        }
        return false;
    }
    bool Shown(const std::string& window) { return world->Find(window) != nullptr; }
    bool RunUntilShown(
        const std::string& window, float seconds, const std::function<void()>& each = [] {}) {
        return RunUntil([&] { return Shown(window); }, seconds, each);
    }
};

} // namespace test
