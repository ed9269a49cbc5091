/*
 * Opens the pause window in a running level and leaves it by each of its ways out: resume, the
 * pause key, restart and level selection. Whichever is used, the window must be gone and the
 * controller unpaused, and where the level clock is checked, nothing may still hold it.
 */
#include "engine/input/KeyCodes.h"
#include "game/shell/GeneralScr.h"
#include "tests/game/economy/MenusWorld.h"

namespace holdout {
namespace {

// The packaged pause window, opened in the fixture level "Menus_Game_level1".
class PauseWindow : public test::MenusWorld {
protected:
    // The order matters: the data must be chosen before StartRun builds the world from it, and
    // Load needs that world.
    void SetUp() override {
        UseLevelFixture();
        StartRun();
        Load("Menus_Game_level1");
    }
    void OpenPause() {
        controller().Pause();
        Frames(1);
        ASSERT_NE(world->Find("WindowPauseObj(Clone)"), nullptr);
        ASSERT_TRUE(controller().isPaused);
    }
};

TEST_F(PauseWindow, ResumeClosesTheWindowByClickOrByThePauseKey) {
    OpenPause();
    EXPECT_EQ(TextOf("PauseTitleTx"), "Pause");
    // The clock keeps a list of named holds. Exactly one entry here means that a single release on
    // resume sets the level going again.
    EXPECT_EQ(world->levelClockHolds(), std::vector<std::string>{"pause"});
    Click("ResumeBt");
    EXPECT_EQ(world->Find("WindowPauseObj(Clone)"), nullptr);
    EXPECT_FALSE(controller().isPaused);
    EXPECT_FALSE(world->levelClockHeld());

    OpenPause();
    Tap(engine::key::Escape);
    EXPECT_EQ(world->Find("WindowPauseObj(Clone)"), nullptr);
    EXPECT_FALSE(controller().isPaused);
}

// In a level Escape (or a gamepad's Start) asks for the pause window and asks again to resume.
TEST_F(PauseWindow, ThePauseKeyOpensItInALevelAndClosesItAgain) {
    // The second round shows that closing by key leaves nothing behind that would stop the window
    // from opening again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap(engine::key::Escape);
        ASSERT_NE(world->Find("WindowPauseObj(Clone)"), nullptr);
        EXPECT_TRUE(controller().isPaused);
        EXPECT_TRUE(world->levelClockHeld());
        Tap(engine::key::Escape);
        EXPECT_EQ(world->Find("WindowPauseObj(Clone)"), nullptr);
        EXPECT_FALSE(controller().isPaused);
        EXPECT_FALSE(world->levelClockHeld());
    }
}

TEST_F(PauseWindow, RestartReloadsTheLevelUnpaused) {
    OpenPause();
    // The scene's name is the same before and after a restart, so a different Canvas object is
    // what proves the reload. The old pointer is only compared, never followed, since its object
    // goes with the old scene.
    engine::GameObject* canvasBefore = world->Find("Canvas");
    Click("RestartBt");
    EXPECT_EQ(world->activeScene().name, "Menus_Game_level1");
    EXPECT_NE(world->Find("Canvas"), canvasBefore);
    EXPECT_EQ(world->Find("WindowPauseObj(Clone)"), nullptr);
    EXPECT_FALSE(controller().isPaused);
}

TEST_F(PauseWindow, LevelsLeadsBackToLevelSelection) {
    OpenPause();
    Click("LevelsMenuBt");
    EXPECT_EQ(world->activeScene().name, "Levels_level");
    EXPECT_FALSE(controller().isPaused);
    // The world outlives the scene change, so a hold that was not released would still show here.
    EXPECT_FALSE(world->levelClockHeld()) << "the pause went with its level";
}

} // namespace
} // namespace holdout
