#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

// A drop box the level can drop while BeginWave <= CurrentWave <= EndWave; its weight is the
// Chance of the template's own drop-box behaviour.
struct DropboxStruct {
    static constexpr bool kReflectedRecord = true;

    engine::Ref<engine::GameObject> DropBxObj;
    int BeginWave = 0;
    int EndWave = 0;
};

} // namespace holdout
