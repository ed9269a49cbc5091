#include "game/waves/HeroLife.h"

#include "engine/core/Reflection.h"

namespace holdout {

bool IsLivingHero(const engine::GameObject& hero) {
    for (const char* behaviour : {"HeroScr", "HeroBScr"}) {
        engine::Component* scr = hero.GetComponentByTypeName(behaviour);
        if (!scr || !scr->type()) continue;
        return scr->type()->ReadFieldText(*scr, "isDie") != "true";
    }
    return true;
}

} // namespace holdout
