// The pause in the first level, opened and closed with Escape as a player does: while its window
// is up every clock of the level stands still and the interface runs on; closed, everything picks
// up where it was.
#include "engine/data/TemplateStore.h"
#include "engine/input/KeyCodes.h"
#include "game/heroes/HeroScr.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/game/levels/PlayedLevelWorld.h"

#include <string>

namespace holdout {
namespace {

class LevelPause : public test::PlayedLevelWorld {
protected:
    void Pause() {
        Tap(engine::key::Escape);
        ASSERT_TRUE(Shown("WindowPauseObj(Clone)"));
        ASSERT_TRUE(world->levelClockHeld());
    }
    void Resume() {
        Tap(engine::key::Escape);
        ASSERT_FALSE(Shown("WindowPauseObj(Clone)"));
        ASSERT_FALSE(world->levelClockHeld());
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    HeroScr& hero(int n) { return *Object("Hero" + std::to_string(n) + "Obj").GetComponent<HeroScr>(); }
    engine::GameObject& Build(const std::string& item, engine::Vec3 at) {
        return *world->Instantiate(engine::TemplateStore::Get().Load(item), at, 0);
    }
    int Owed() {
        int owed = 0;
        for (const char* point : {"SpawnLeft", "SpawnRight"})
            for (const auto& entry : Object(point).GetComponent<SpawnPointScr>()->SpawnObjects)
                owed += entry.CountToSpawn;
        return owed;
    }
};

TEST_F(LevelPause, EveryClockOfTheLevelStandsStillWhilePausedAndPicksUpAfter) {
    PlayFirstLevel();
    // In the countdown: a factory that yields a minute after it is built, a preview that expires
    // 15 s after it is taken up, and kills for the pause window's counter.
    Frames(30);
    Build("Factory", {400, -250, 0});
    const double built = world->time().levelTime;
    hero(1).SetConstruct(0);
    manager().KilledZombies = 25;
    Frames(1);
    const int countdown = manager().TimeToWave;
    const int almazes = controller().Almazes;
    const double levelTime = world->time().levelTime;
    ASSERT_GT(countdown, 1);
    ASSERT_TRUE(hero(1).ConstructObject);

    Pause();
    Seconds(70);
    EXPECT_EQ(manager().TimeToWave, countdown) << "the countdown";
    EXPECT_EQ(world->CountWithTag("Zombies"), 0u) << "the wave's start";
    EXPECT_EQ(controller().Almazes, almazes) << "the factory";
    EXPECT_TRUE(hero(1).ConstructObject) << "the preview's expiry";
    EXPECT_EQ(world->CountWithTag("DropBoxes"), 0u) << "the drop-box timer";
    EXPECT_LT(world->time().levelTime - levelTime, 0.1);
    EXPECT_EQ(TextOf("KillsTx"), "Zombies killed: 25") << "the window's counter runs on";
    Resume();

    Seconds(1.5f);
    EXPECT_LT(manager().TimeToWave, countdown) << "the countdown picks up";
    EXPECT_GE(manager().TimeToWave, countdown - 2);
    Seconds(15);
    EXPECT_FALSE(hero(1).ConstructObject) << "the preview expires 15 s of the level after it came";
    ASSERT_TRUE(RunUntil([&] { return world->CountWithTag("Zombies") > 0; }, 10)) << "the wave starts";

    // In the wave: a partner down, zombies owed and on their way.
    hero(2).Hp = 0;
    Frames(2);
    ASSERT_TRUE(hero(2).isDie);
    const size_t zombies = world->CountWithTag("Zombies");
    const int owed = Owed();
    const engine::Vec3 walker = world->FindGameObjectsWithTag("Zombies")[0]->transform().position();
    Pause();
    Seconds(20);
    EXPECT_EQ(world->CountWithTag("Zombies"), zombies) << "the spawn points' releases";
    EXPECT_EQ(Owed(), owed);
    EXPECT_EQ(world->FindGameObjectsWithTag("Zombies")[0]->transform().position(), walker) << "the zombies";
    EXPECT_TRUE(hero(2).isDie) << "revival";
    Resume();
    // The level may be won meanwhile; the factory's diamond rises over it all the same.
    ASSERT_TRUE(RunUntil([&] { return world->time().levelTime >= built + 59.5; }, 60));
    EXPECT_EQ(world->CountWithName("AlmazRise(Clone)"), 0u);
    Seconds(1);
    EXPECT_EQ(world->CountWithName("AlmazRise(Clone)"), 1u)
        << "the factory yields a minute of the level after it was built";
}

} // namespace
} // namespace holdout
