#pragma once

#include "engine/core/Component.h"
#include "game/waves/SpawnObject.h"

#include <string>
#include <vector>

namespace holdout {

// Turns the counts the wave manager adds into zombies, a few at a time: every cycle opens a window
// of TryingInInterval frames, each frame one attempt, limited by the number of live objects with
// TagSpawnObjects and by this point's difficulty budget.
class SpawnPointScr : public engine::Behaviour {
public:
    int MaxSpawnObjects = 50;
    int MaxDifficul = 50;
    int CurrentDifficul = 0;
    // Frames at 30 frames per second: 100 gives a cycle of 3 s.
    int IntervalFpsToSpawn = 100;
    int TryingInInterval = 20;
    std::string TagSpawnObjects;
    std::vector<SpawnObject> SpawnObjects;
    std::vector<SpawnObject> ObjectsBase;
    int Timer = 0;
    // Owed plus alive: what the wave manager sums to know when a wave is over.
    int ZombiesNow = 0;
    SpawnObject ObjToSpawnNow;
    int IndexFromStruct = 0;

    void Start() override;
    void Update() override;
    // ZombiesNow from the owed entries and the live zombies; every frame, and when a wave adds.
    void CountZombies();

    void SetTime();
    static int CountSpawnObjects(const std::vector<SpawnObject>& _spawnobjects);
    static int CountIndexesSpawnObjects(const std::vector<SpawnObject>& _spawnobjects);
    // Writes nothing when no entry is owed.
    static void GetRandomSpawnObject(const std::vector<SpawnObject>& _spawnobjects, SpawnObject& GetSpawnObj,
                                     int& _RealIndex);

private:
    void TrySpawn();
    void ForgetGoneZombies();
};

} // namespace holdout
