#include "game/heroes/EnemyBoomScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/ItemScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/Spells.h"

#include <cmath>

namespace holdout {

namespace {
// Closer than this a hero is taken to stand on the centre and is not pushed.
constexpr float kNoPushDistance = 1e-5f;
} // namespace

void EnemyBoomScr::BoomDamage() {
    FindController();
    HurtItems();
    HurtHeroes();
    ShakeAndSound();
}

void EnemyBoomScr::HurtItems() {
    if (!_GeneralScr) return;
    for (const auto& item : _GeneralScr->FindedItems) {
        if (!item || !Hits(item->transform().position())) continue;
        auto* health = item->GetComponent<ItemScr>();
        if (!health) continue;
        // A flash that fails must not spare the item its damage.
        world().Guarded(*health, "ZombieHit", [health] { health->ZombieHit(); });
        health->Hp -= Amount();
    }
}

// Dead heroes and partners are hurt and pushed as well.
void EnemyBoomScr::HurtHeroes() {
    Heroes.clear();
    for (engine::GameObject* hero : world().FindGameObjectsWithTag("Heroes")) Heroes.emplace_back(hero);
    const bool armoured = _GeneralScr && _GeneralScr->HasSpell(spell::BlastArmour);
    const engine::Vec3 centre = transform().position();
    for (const auto& object : Heroes) {
        auto* hero = object ? object->GetComponent<HeroScr>() : nullptr;
        if (!hero || !Hits(object->transform().position())) continue;
        const engine::Vec3 away = object->transform().position() - centre;
        const engine::Vec2 planar = away.xy();
        if (planar.Length() > kNoPushDistance)
            hero->DmgPowerGet += engine::Vec3(planar.Normalized()) * DmgPower;
        world().Guarded(*hero, "ZombieHit", [hero] { hero->ZombieHit(); });
        hero->Hp -= std::trunc(Amount() * (armoured ? 0.5f : 1.0f));
    }
}

HOLDOUT_REFLECT(EnemyBoomScr) {
    DescribeBoomFields(type);
    type.Field("Heroes", &EnemyBoomScr::Heroes).Op("BoomDamage", &EnemyBoomScr::BoomDamage);
}

} // namespace holdout
