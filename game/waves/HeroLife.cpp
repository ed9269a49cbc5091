#include "game/waves/HeroLife.h"

#include "engine/core/Reflection.h"
#include "game/shell/HeroBase.h"

namespace holdout {

bool IsLivingHero(const engine::GameObject& hero) {
    if (const auto* life = hero.GetComponent<HeroBase>()) return !life->isDie;
    // The replica is not built on the shell's hero base, so it is read by name.
    engine::Component* replica = hero.GetComponentByTypeName("HeroBScr");
    if (!replica || !replica->type()) return false;
    return replica->type()->ReadFieldText(*replica, "isDie") != "true";
}

} // namespace holdout
