#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;
class SpawnPointScr;

// What a zombie leaves that more zombies come out of (the broodmother's sac): after RiseTime
// seconds RiseCount copies of RiseObj rise from it, spread across Spread units, and it is gone.
// The wave waits for it and for what rises from it: both are counted by the level's first spawn
// point as its own live zombies. It keeps still while the pause window is open.
class RiseScr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> RiseObj;
    int RiseCount = 3;
    float RiseTime = 1.5f;
    float Spread = 60;
    // Played when the zombies come out.
    engine::Asset<engine::SoundClip> RiseSound;
    float Age = 0;

    void Start() override;
    void Update() override;

private:
    void Rise();
    void CountIn(const engine::Ref<engine::GameObject>& object);

    engine::Ref<GeneralScr> general_;
    engine::Ref<SpawnPointScr> counter_;
    bool risen_ = false;
};

} // namespace holdout
