/*
 * Turns owed counts into live objects. SetTime refills Timer on a repeating delayed call, and
 * Update spends it frame by frame on TrySpawn, which picks an owed entry by weight, creates its
 * object and records it in ObjectsBase. CurrentDifficul rises with each new record and falls when
 * ForgetGoneZombies drops one, so the budget follows the live objects.
 */
#include "game/waves/SpawnPointScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

HOLDOUT_REFLECT_RECORD(SpawnObject) {
    record.Field("ObjToSpawn", &SpawnObject::ObjToSpawn);
    record.Field("CountToSpawn", &SpawnObject::CountToSpawn);
    record.Field("Difficul", &SpawnObject::Difficul);
    record.Field("Chance", &SpawnObject::Chance);
}

HOLDOUT_REFLECT(SpawnPointScr) {
    type.Field("MaxSpawnObjects", &SpawnPointScr::MaxSpawnObjects);
    type.Field("MaxDifficul", &SpawnPointScr::MaxDifficul);
    type.Field("CurrentDifficul", &SpawnPointScr::CurrentDifficul);
    type.Field("IntervalFpsToSpawn", &SpawnPointScr::IntervalFpsToSpawn);
    type.Field("TryingInInterval", &SpawnPointScr::TryingInInterval);
    type.Field("TagSpawnObjects", &SpawnPointScr::TagSpawnObjects);
    type.Field("SpawnObjects", &SpawnPointScr::SpawnObjects);
    type.Field("ObjectsBase", &SpawnPointScr::ObjectsBase);
    type.Field("Timer", &SpawnPointScr::Timer);
    type.Field("ZombiesNow", &SpawnPointScr::ZombiesNow);
    type.Op("SetTime", &SpawnPointScr::SetTime);
}

namespace {
constexpr int kSpawnSpreadY = 200;
} // namespace

void SpawnPointScr::Start() {
    Invoke("SetTime", 0);
}

void SpawnPointScr::SetTime() {
    // Each run books the next one, which keeps the cycle going. The division is between ints, so
    // 119 frames give 3 s just as 100 do.
    Invoke("SetTime", static_cast<float>(IntervalFpsToSpawn / 30));
    // Set, not added: attempts left over from the last cycle are not carried into this one.
    Timer = TryingInInterval;
}

void SpawnPointScr::CountZombies() {
    ZombiesNow = CountSum(CountSpawnObjects(SpawnObjects), static_cast<long long>(ObjectsBase.size()));
}

void SpawnPointScr::Update() {
    // Counted before the spawn and the clean-up: a spawn moves one from owed to alive and leaves
    // the sum as it was, while a record dropped below lowers it from the next count on.
    CountZombies();
    if (Timer > 0) {
        // The attempt is used up even when TrySpawn creates nothing.
        Timer -= 1;
        TrySpawn();
    }
    ForgetGoneZombies();
}

void SpawnPointScr::TrySpawn() {
    if (UniScrs::CountObjectsWithTag(TagSpawnObjects) >= MaxSpawnObjects) return;
    // Cleared because the choice writes nothing when no entry is owed; the count of 0 then ends
    // the attempt before an old index is used.
    ObjToSpawnNow = SpawnObject();
    GetRandomSpawnObject(SpawnObjects, ObjToSpawnNow, IndexFromStruct);
    // Widened so that the sum cannot overflow. With 45 of 50 in use, an entry costing 5 passes and
    // one costing 6 stays owed.
    if (ObjToSpawnNow.CountToSpawn == 0 ||
        static_cast<long long>(CurrentDifficul) + ObjToSpawnNow.Difficul > MaxDifficul)
        return;
    // ObjToSpawnNow is a copy, so the count has to be lowered in the list itself.
    SpawnObject& entry = SpawnObjects[static_cast<size_t>(IndexFromStruct)];
    if (!entry.ObjToSpawn) return;
    entry.CountToSpawn -= 1;
    engine::Vec3 at = transform().position();
    at.y += static_cast<float>(world().random().Range(-kSpawnSpreadY, kSpawnSpreadY));
    engine::GameObject* zombie = UniScrs::CreateObject(*entry.ObjToSpawn, at, 0, false);
    CurrentDifficul = CountSum(CurrentDifficul, entry.Difficul);
    ObjectsBase.emplace_back(zombie, 0, entry.Difficul, 1.0f);
}

void SpawnPointScr::ForgetGoneZombies() {
    std::erase_if(ObjectsBase, [this](const SpawnObject& record) {
        if (record.ObjToSpawn) return false;
        // Gives back the cost stored at the spawn: 12 in use and a record of 5 leave 7. This
        // relies on erase_if applying the predicate exactly once to each record.
        CurrentDifficul = CountSum(CurrentDifficul, -static_cast<long long>(record.Difficul));
        return true;
    });
}

int SpawnPointScr::CountSpawnObjects(const std::vector<SpawnObject>& _spawnobjects) {
    int sum = 0;
    for (const SpawnObject& entry : _spawnobjects) sum = CountSum(sum, entry.CountToSpawn);
    return sum;
}

int SpawnPointScr::CountIndexesSpawnObjects(const std::vector<SpawnObject>& _spawnobjects) {
    // Counts entries, not zombies: owed counts of 3, 0 and 2 give 2 here and 5 in
    // CountSpawnObjects.
    return static_cast<int>(std::count_if(_spawnobjects.begin(), _spawnobjects.end(),
                                          [](const SpawnObject& entry) { return entry.CountToSpawn > 0; }));
}

void SpawnPointScr::GetRandomSpawnObject(const std::vector<SpawnObject>& _spawnobjects,
                                         SpawnObject& GetSpawnObj, int& _RealIndex) {
    // Kept between calls: every spawn asks, and the lists keep their room.
    thread_local std::vector<int> RealIndexes;
    thread_local std::vector<float> RealWeights;
    RealIndexes.clear();
    RealWeights.clear();
    for (size_t i = 0; i < _spawnobjects.size(); ++i) {
        if (_spawnobjects[i].CountToSpawn < 1) continue;
        RealIndexes.push_back(static_cast<int>(i));
        RealWeights.push_back(_spawnobjects[i].Chance);
    }
    if (RealIndexes.empty()) return;
    int chosen = UniScrs::RandomWeightedChoose(RealWeights);
    // The choice is a position among the owed entries and must be mapped back: with counts 0, 4
    // and 2, RealIndexes is 1, 2, and a choice of 1 means entry 2.
    _RealIndex = RealIndexes[static_cast<size_t>(chosen)];
    GetSpawnObj = _spawnobjects[static_cast<size_t>(_RealIndex)];
}

} // namespace holdout
