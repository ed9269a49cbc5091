#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;
class HeroScr;

// What a zombie and the replica that shows one on a two-device client do alike.
class ZombieActs {
public:
    ZombieActs() = delete;

    // A blow from `from`: the hero is knocked back by `power`, flashes and loses `damage`,
    // softened by the armour spells and cut to whole points; one of the two blow sounds plays.
    static void StrikeHero(HeroScr& hero, engine::Vec3 from, float damage, float power, GeneralScr* general);
    // One of the four cries, unless that one is still heard; kept in `cry`.
    static void Cry(GeneralScr* general, engine::Asset<engine::SoundClip>& cry);
    // The cast lands 150 units in front of the caster, mirrored like it.
    static void CastInFront(const engine::GameObject& spell, const engine::Ref<engine::GameObject>& caster);
    static void PlayBlowSound(GeneralScr* general);
};

} // namespace holdout
