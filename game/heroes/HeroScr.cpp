#include "game/heroes/HeroScr.h"

#include "engine/core/Reflection.h"
#include "game/heroes/CameraMove.h"
#include "game/heroes/HpInObjectScr.h"
#include "game/shell/GeneralScr.h"
#include "game/waves/GameManagerScr.h"

namespace holdout {

void HeroScr::Start() {}

void HeroScr::Update() {}

void HeroScr::RegenerateHP() {}

void HeroScr::ZombieHit() {}

void HeroScr::ReturnColor() {}

HOLDOUT_REFLECT(HeroScr) {
    type.Field("isBot", &HeroScr::isBot)
        .Field("WalkSpeed", &HeroScr::WalkSpeed)
        .Field("ReloadTime", &HeroScr::ReloadTime)
        .Field("Weapon", &HeroScr::Weapon)
        .Field("IsRight", &HeroScr::IsRight)
        .Field("MaxHp", &HeroScr::MaxHp)
        .Field("Hp", &HeroScr::Hp)
        .Field("isDie", &HeroScr::isDie)
        .Field("PlayerNumber", &HeroScr::PlayerNumber)
        .Field("DmgPowerGet", &HeroScr::DmgPowerGet)
        .Field("ConstructIndex", &HeroScr::ConstructIndex)
        .Field("ConstructObjects", &HeroScr::ConstructObjects)
        .Field("ItemsToCreate", &HeroScr::ItemsToCreate)
        .Field("WeaponClipAmmo", &HeroScr::WeaponClipAmmo)
        .Field("WeaponAmmo", &HeroScr::WeaponAmmo);
}

} // namespace holdout
