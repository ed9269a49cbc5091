/*
 * Decides whether an object is a living hero: the flag of a HeroBase settles it alone, and the
 * replica is asked only without one.
 */
#include "game/waves/HeroLife.h"

#include "engine/core/Reflection.h"
#include "game/shell/HeroBase.h"
#include "game/shell/HeroReplicaBase.h"

namespace holdout {

bool IsLivingHero(const engine::GameObject& hero) {
    if (const auto* life = hero.GetComponent<HeroBase>()) return !life->isDie;
    const auto* replica = hero.GetComponent<HeroReplicaBase>();
    return replica && !replica->isDie;
}

} // namespace holdout
