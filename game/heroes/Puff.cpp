/*
 * Places an unrotated copy of the template at the given point and keeps no hold on it afterwards.
 */
#include "game/heroes/Puff.h"

#include "engine/core/World.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

void CreatePuff(const GeneralScr* general, engine::Vec3 at) {
    if (general == nullptr || general->ParticlesObj.empty() || !general->ParticlesObj[0]) return;
    engine::World::Current().Instantiate(*general->ParticlesObj[0], at, 0);
}

} // namespace holdout
