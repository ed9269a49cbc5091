#include "game/enemies/ZombieScr.h"

#include "engine/core/Reflection.h"

namespace holdout {

void ZombieScr::Start() {}
void ZombieScr::UpdateMe() {}
void ZombieScr::OnDestroy() {}
engine::Ref<engine::Transform> ZombieScr::GetTarget() {
    return {};
}
void ZombieScr::BulletHit() {}
void ZombieScr::ReturnColor() {}
void ZombieScr::CheckPos() {}
void ZombieScr::SpellDo() {}
void ZombieScr::ZombieCry() {}

HOLDOUT_REFLECT(ZombieScr) {
    type.Field("TypeZombie", &ZombieScr::TypeZombie)
        .Field("AttackAnim", &ZombieScr::AttackAnim)
        .Field("MaxHp", &ZombieScr::MaxHp)
        .Field("Hp", &ZombieScr::Hp)
        .Field("Cost", &ZombieScr::Cost);
}

} // namespace holdout
