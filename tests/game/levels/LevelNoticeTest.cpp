// The word to the player at the start of a level: it stays up for its time of play, paused time
// not counted, then gives the street back.
#include "game/economy/LevelNoticeScr.h"
#include "tests/game/levels/LevelWorld.h"

namespace {

class LevelNotice : public test::LevelWorld {};

TEST_F(LevelNotice, StaysUpForItsTimeOfPlayNotCountingThePause) {
    EnterLevel("Game_level2");
    engine::GameObject& notice = Object("LevelNotice");
    const float shown = notice.GetComponent<holdout::LevelNoticeScr>()->ShowTime;
    Seconds(shown - 2);
    EXPECT_TRUE(notice.activeSelf());
    // The controller takes the pause from the pause window being there.
    engine::GameObject* window = world->CreateObject("WindowPauseObj(Clone)");
    Seconds(5);
    EXPECT_TRUE(notice.activeSelf()) << "paused time does not count";
    world->Destroy(window);
    Seconds(1);
    EXPECT_TRUE(notice.activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(notice.activeSelf());
}

} // namespace
