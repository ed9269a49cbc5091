#pragma once

#include "engine/core/GameObject.h"

namespace holdout {

// Whether one object tagged "Heroes" is a living hero, for the wave manager's survival check. A
// hero behaviour (HeroScr, or the replica HeroBScr) answers with its isDie flag. The hero behaviour
// is not part of this build yet, so until it is, a tagged object without one counts as a living
// hero; once HeroScr is registered, only objects carrying one of the two should count.
bool IsLivingHero(const engine::GameObject& hero);

} // namespace holdout
