#pragma once

#include "engine/core/GameObject.h"

namespace holdout {

// Whether one object tagged "Heroes" is a living hero, for the wave manager's survival check. A
// hero behaviour answers with its isDie flag: HeroScr through HeroBase, the replica HeroBScr of
// two-device play through HeroReplicaBase. A tagged object without either is not a hero.
bool IsLivingHero(const engine::GameObject& hero);

} // namespace holdout
