#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/waves/CountSum.h"

namespace holdout {

// One spawn entry of a spawn point: a zombie template, how many of it are still owed, what one of
// them costs of the point's difficulty budget while it lives, and its weight in the random choice.
// The point also keeps one such record per live zombie it made (the zombie, 0, its cost, 1).
struct SpawnObject {
    static constexpr bool kReflectedRecord = true;

    engine::Ref<engine::GameObject> ObjToSpawn;
    int CountToSpawn = 0;
    int Difficul = 0;
    float Chance = 0;

    SpawnObject() = default;
    SpawnObject(engine::Ref<engine::GameObject> _ObjToSpawn, int _CountToSpawn, int _Difficul, float _Chance)
        : ObjToSpawn(std::move(_ObjToSpawn)), CountToSpawn(_CountToSpawn), Difficul(_Difficul),
          Chance(_Chance) {}

    void ChangeCountToSpawn(int AddCount) { CountToSpawn = CountSum(CountToSpawn, AddCount); }
};

} // namespace holdout
