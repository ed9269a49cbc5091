#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// A supply box dropped by the wave manager: it falls to a random height, lands, blinks and goes,
// unless a hero collects it first. Its own image is the crate; child 0 shows while it falls,
// child 1 is the content icon.
class DropBoxScr : public engine::Behaviour {
public:
    // Units per frame, whatever the frame time.
    static constexpr float kFallStep = 10;
    static constexpr float kBlinkAfter = 20;
    static constexpr float kExpireAfter = 24;
    static constexpr float kBlinkInterval = 0.15f;
    // The puff and the popped-out icon show this far above the box.
    static constexpr float kPuffRise = 20;

    // Content codes: 1-5 weapons 2-6, 6 health, 7 ammunition, 9-13 construction kinds 0-4.
    int Type = 1;
    float Chance = 1;
    bool IsFly = true;
    float MinY = -253;
    float MaxY = -550;
    bool IsBusy = false;
    float RandomY = 0;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

    void StartMig();
    void SelfDestroy();
    void Destroy();
    void BusyReset();

private:
    void Land();
    void PuffAbove() const;
};

} // namespace holdout
