#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace holdout {

// Drives the skeletons of a level's zombies, replicas and remains at a reduced rate: all of them
// are advanced once per period (1/30 s up to 8 of them, 0.004 s each beyond), by the real time
// since the previous advance, so animations keep their speed and only grow choppier. When more
// skeletons are registered than frames fit in a period, one cycle is spread over the frames in
// slices. Their animation events (the zombies' "Attack") fire during these advances. Lives on
// "SkeletonOptimizerObj".
class SkeletonOptimize : public engine::Behaviour {
public:
    float timeBetweenFrames = 1;
    std::vector<engine::Ref<engine::GameObject>> components;
    float timeOfLastUpdate = 0;
    float accumulator = 0;
    bool doLateUpdate = false;
    float fps = 0;
    int32_t FramesCalcInterval = 3;
    float deltaTime = 0;
    int32_t FramesBetween = 0;
    bool StartAlg = false;
    int32_t i_koef = 0;
    int32_t i_to_koef = 0;
    int32_t frames_on_i = 0;
    float time = 0;
    float updateDelta = 0;
    int32_t i_start = 0;
    int32_t i_end = 0;

    // Takes over obj's skeleton: it stops advancing by itself and shows its first pose at once.
    void AddSkeletonObject(engine::GameObject* obj);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Prepare(engine::GameObject& obj);
    void AdvanceSlice();
    // The skeleton an entry carries, when it has one to drive.
    static engine::SkeletonAnimation* Driven(engine::GameObject& obj);
    float Now() const;
};

} // namespace holdout
