#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// The confirm button of the spells screen, armed by the last icon selected that could pay
// (SpellScr): buys spell Index for Cost diamonds, stores the spells and the balance at once, and
// disables itself. It buys nothing when the balance does not cover the price or the spell is
// bought already, whatever state the button is in.
class OkSpellBtScr : public engine::Behaviour {
public:
    int Cost = 0;
    int Index = 0;
    engine::Ref<engine::GameObject> SpellObj;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<engine::GameObject> Particle;
    engine::Asset<engine::SoundClip> BuySo;

    void Start() override;
    void Buy();

private:
    void FindController();
    void Disable();
};

} // namespace holdout
