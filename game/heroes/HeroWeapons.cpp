#include "game/heroes/HeroScr.h"

namespace holdout {

void HeroScr::Shoot() {}
void HeroScr::ShootCheck() {}
void HeroScr::ShootStart() {
    isHeroShooting = true;
}
void HeroScr::ShootEnd() {
    isHeroShooting = false;
}
void HeroScr::ChangeWeapon() {}
bool HeroScr::CheckAmmo() {
    return false;
}
void HeroScr::Reload() {}
void HeroScr::SoundReload() {}
void HeroScr::CheckWeaponImageObj() {}
void HeroScr::SelectWeapon(int w) {
    Weapon = w;
}

} // namespace holdout
