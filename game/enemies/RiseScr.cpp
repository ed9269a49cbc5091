/*
 * Counts down, then replaces its object with a row of spawned copies. Start looks up the first
 * spawn point and enters this object in that point's list; Rise enters each copy there before it
 * destroys this object, so no gap opens between the two in which the wave could look finished.
 */
#include "game/enemies/RiseScr.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"
#include "game/waves/SpawnPointScr.h"

namespace holdout {

HOLDOUT_REFLECT(RiseScr) {
    type.Field("RiseObj", &RiseScr::RiseObj)
        .Field("RiseCount", &RiseScr::RiseCount)
        .Field("RiseTime", &RiseScr::RiseTime)
        .Field("Spread", &RiseScr::Spread)
        .Field("RiseSound", &RiseScr::RiseSound)
        .Field("Age", &RiseScr::Age);
}

void RiseScr::Start() {
    engine::World& w = world();
    general_ = GlobalController(w);
    if (engine::GameObject* manager = w.Find("GameManager"))
        if (auto* waves = manager->GetComponent<GameManagerScr>(); waves && !waves->SpawnPoints.empty())
            if (engine::GameObject* first = waves->SpawnPoints[0].get())
                counter_ = first->GetComponent<SpawnPointScr>();
    CountIn(&gameObject());
}

// The first spawn point takes part in every wave, so the wave is not over while these live. They
// cost nothing of its difficulty budget.
void RiseScr::CountIn(const engine::Ref<engine::GameObject>& object) {
    // Without a spawn point nothing is counted, but the zombies still rise.
    if (SpawnPointScr* point = counter_.get()) point->ObjectsBase.emplace_back(object, 0, 0, 1.0f);
}

void RiseScr::Update() {
    if (risen_ || (general_ && general_->isPaused && !general_->isMultiplayer)) return;
    Age += world().time().deltaTime;
    if (Age >= RiseTime) Rise();
}

void RiseScr::Rise() {
    // Set before anything else, so that another Update before the object is gone cannot raise a
    // second batch.
    risen_ = true;
    engine::World& w = world();
    if (const engine::GameObject* rising = RiseObj.get()) {
        engine::Vec3 at = transform().position();
        for (int i = 0; i < RiseCount; ++i) {
            // Evenly across the sac's width, the first on the left.
            float offset = RiseCount > 1 ? Spread * (static_cast<float>(i) / (RiseCount - 1) - 0.5f) : 0;
            // Three copies over a Spread of 60 stand at offsets -30, 0 and 30; those with an odd
            // index get a y smaller by 10, which staggers the row.
            CountIn(UniScrs::CreateObject(*rising, {at.x + offset, at.y - 10.0f * (i % 2), 0}, 0, false));
        }
    }
    if (RiseSound && general_ && general_->isSound)
        w.RequireSystem<engine::AudioSystem>().PlaySound(RiseSound);
    w.Destroy(&gameObject());
}

} // namespace holdout
