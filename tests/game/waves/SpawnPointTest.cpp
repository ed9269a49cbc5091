#include "tests/game/waves/WavesWorld.h"

#include <climits>

namespace holdout {
namespace {

// The fixture's "SpawnAside" is not used by the wave table: its entries make tag "Walkers" at a
// difficulty of 10 each, only what a test gives it.
class SpawnPoint : public test::WavesWorld {
protected:
    SpawnPointScr& aside() { return point("SpawnAside"); }
    size_t Walkers() { return world->CountWithTag("Walkers"); }
};

TEST_F(SpawnPoint, ReleasesWithinTheTagLimitAndTheDifficultyBudget) {
    struct Case {
        const char* what;
        int owed;
        int maxObjects;
        int maxDifficul;
        size_t alive;
    } cases[] = {
        {"one per frame of a 20-frame window", 30, 100, 1000, 20},
        {"the tag limit", 30, 3, 1000, 3},
        {"a budget of 50 at difficulty 10", 30, 100, 50, 5},
        {"a budget filled exactly", 30, 100, 59, 5},
        {"fewer owed than allowed", 2, 100, 1000, 2},
    };
    for (const Case& c : cases) {
        Start();
        SpawnPointScr& p = aside();
        p.SpawnObjects[0].CountToSpawn = c.owed;
        p.MaxSpawnObjects = c.maxObjects;
        p.MaxDifficul = c.maxDifficul;
        Seconds(2.5f);
        EXPECT_EQ(Walkers(), c.alive) << c.what;
        EXPECT_EQ(p.CurrentDifficul, static_cast<int>(c.alive) * 10) << c.what;
        EXPECT_EQ(p.ZombiesNow, c.owed) << c.what << ": owed plus alive stays constant across a spawn";
        world.reset();
    }
}

TEST_F(SpawnPoint, AFreedBudgetReleasesTheNextZombieInTheNextWindow) {
    Start();
    SpawnPointScr& p = aside();
    p.SpawnObjects[0].CountToSpawn = 8;
    p.MaxDifficul = 50;
    Seconds(2.5f);
    ASSERT_EQ(Walkers(), 5u);
    world->Destroy(world->FindGameObjectsWithTag("Walkers")[0]);
    // Gone at the end of the next frame, forgotten in the frame after.
    Frames(3);
    EXPECT_EQ(p.ZombiesNow, 7) << "a death lowers the count by one";
    EXPECT_EQ(p.CurrentDifficul, 40);
    EXPECT_EQ(Walkers(), 4u) << "not before the next window";
    Seconds(1);
    EXPECT_EQ(Walkers(), 5u);
    EXPECT_EQ(p.SpawnObjects[0].CountToSpawn, 2);
}

TEST_F(SpawnPoint, WeightedChoiceSkipsEntriesOwedNothingAndWritesNothingWhenNoneIsOwed) {
    Start();
    std::vector<SpawnObject> entries(3);
    entries[0] = SpawnObject(nullptr, 0, 1, 100);
    entries[1] = SpawnObject(nullptr, 0, 2, 100);
    entries[2] = SpawnObject(nullptr, 4, 3, 0.5f);
    SpawnObject chosen;
    int index = -1;
    for (int i = 0; i < 20; ++i) {
        SpawnPointScr::GetRandomSpawnObject(entries, chosen, index);
        EXPECT_EQ(index, 2);
        EXPECT_EQ(chosen.Difficul, 3);
    }
    entries[2].ChangeCountToSpawn(-4);
    chosen = SpawnObject();
    index = -1;
    SpawnPointScr::GetRandomSpawnObject(entries, chosen, index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(chosen.Difficul, 0);
    EXPECT_EQ(SpawnPointScr::CountSpawnObjects(entries), 0);
    entries[1].ChangeCountToSpawn(3);
    EXPECT_EQ(SpawnPointScr::CountIndexesSpawnObjects(entries), 1);
}

// Scene data may owe counts at the integer's end; the point's sums stop there instead of
// overflowing (the sanitizer build would stop on an overflow).
TEST_F(SpawnPoint, CountsNearTheIntegerLimitSumWithoutOverflow) {
    Start();
    SpawnPointScr& p = aside();
    for (SpawnObject& entry : p.SpawnObjects) entry.CountToSpawn = INT_MAX;
    p.SpawnObjects[0].ChangeCountToSpawn(INT_MAX);
    EXPECT_EQ(p.SpawnObjects[0].CountToSpawn, INT_MAX);
    p.MaxDifficul = INT_MAX;
    p.CurrentDifficul = INT_MAX - 5;
    p.MaxSpawnObjects = 1000;
    Seconds(2.5f);
    EXPECT_EQ(p.ZombiesNow, INT_MAX);
    EXPECT_EQ(Walkers(), 0u) << "a budget that is full stays full";
}

} // namespace
} // namespace holdout
