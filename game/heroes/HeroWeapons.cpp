#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/heroes/AmmoOffer.h"
#include "game/heroes/BulletScr.h"
#include "game/heroes/CameraMove.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/shell/Spells.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>
#include <array>
#include <string>

namespace holdout {

using engine::GameObject;
using engine::Vec3;

namespace {
constexpr int kRevolver = 1;
constexpr int kUzi = 2;
constexpr int kRpd = 5;
constexpr int kGranatamet = 6;

constexpr float kGrenadeChancePercent = 2;
constexpr float kReloadDelay = 2;
constexpr float kQuickReloadDelay = 1;
constexpr float kMuzzleX = 55;
constexpr float kMuzzleY = 67;
constexpr float kRpdHiddenTime = 0.1f;
constexpr float kLabelAboveBar = 220;
constexpr float kLabelAboveHead = 180;

// What one shot of each weapon looks and sounds like, by the weapon it is fired as.
struct ShotKind {
    int bullets;
    std::array<float, 3> angles;
    float shake;
    int sound;
};
constexpr std::array<ShotKind, HeroScr::kWeaponCount> kShots{{
    {1, {0, 0, 0}, 2, SoundList::RevolverShot},
    {1, {0, 0, 0}, 2, SoundList::UziShot},
    {3, {0, 10, -10}, 5, SoundList::DrobovikShot},
    {1, {0, 0, 0}, 3, SoundList::AvtomatShot},
    {1, {0, 0, 0}, 4, SoundList::RpdShot},
    {1, {0, 0, 0}, 5, SoundList::GranatametShot},
}};

template <class T> T At(const std::vector<T>& values, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)]
                                                                 : fallback;
}

// A weapon array of the template that is too short is filled up so every weapon has an entry.
template <class T>
void KeepSix(std::vector<T>& values, const std::vector<T>& defaults, const char* field,
             const GameObject& hero) {
    if (values.size() >= defaults.size()) return;
    engine::Log::Warning("HeroScr on '" + hero.name() + "': " + field + " holds " +
                         std::to_string(values.size()) +
                         " entries, one per weapon (6) is needed; the rest take their defaults");
    values.insert(values.end(), defaults.begin() + static_cast<long>(values.size()), defaults.end());
}
} // namespace

void HeroScr::KeepWeaponTable() {
    const HeroScr defaults; // the declared weapon table
    KeepSix(AnimName, defaults.AnimName, "AnimName", gameObject());
    KeepSix(WeaponsName, defaults.WeaponsName, "WeaponsName", gameObject());
    KeepSix(WeaponsTimeReload, defaults.WeaponsTimeReload, "WeaponsTimeReload", gameObject());
    KeepSix(WeaponsDmg, defaults.WeaponsDmg, "WeaponsDmg", gameObject());
    KeepSix(EffectDeltaX, defaults.EffectDeltaX, "EffectDeltaX", gameObject());
    KeepSix(EffectDeltaY, defaults.EffectDeltaY, "EffectDeltaY", gameObject());
    KeepSix(WeaponAmmo, defaults.WeaponAmmo, "WeaponAmmo", gameObject());
    KeepSix(WeaponMaxAmmo, defaults.WeaponMaxAmmo, "WeaponMaxAmmo", gameObject());
    KeepSix(WeaponClipAmmo, defaults.WeaponClipAmmo, "WeaponClipAmmo", gameObject());
    if (Weapon < 1 || Weapon > kWeaponCount) {
        engine::Log::Warning("HeroScr on '" + gameObject().name() + "': Weapon " + std::to_string(Weapon) +
                             " is not a weapon number (1 to 6); the Revolver is taken");
        Weapon = kRevolver;
    }
}

void HeroScr::Shoot() {
    if (isDie || Reloading) return;
    if (!CheckAmmo()) return;
    FakeWeapon = Weapon;
    UniScrs::SetAnim(engine::Ref<GameObject>(&gameObject()), AnimName[Weapon - 1], false, 1);
    isShooting = true;
    if (Spell(spell::RevolverGrenade) && Weapon == kRevolver && UniScrs::RandomChance(kGrenadeChancePercent))
        FakeWeapon = kGranatamet;
    FireAs(FakeWeapon);
}

// The bullets, the muzzle effect that follows the hero, the camera shake and the sound of one shot.
void HeroScr::FireAs(int f) {
    const ShotKind& shot = kShots[static_cast<size_t>(f - 1)];
    const Vec3 here = transform().position();
    const float side = IsRight ? 1.0f : -1.0f;
    if (Bullets.empty() || !Bullets[0]) {
        engine::Log::WarningOnce("HeroScr.Bullets." + gameObject().name(),
                                 "HeroScr on '" + gameObject().name() + "': no bullet template (Bullets[0])");
    } else {
        for (int i = 0; i < shot.bullets; ++i) {
            const float angle = UniScrs::AngleFlipX(shot.angles[static_cast<size_t>(i)], !IsRight).ZAngle();
            GameObject* bullet = UniScrs::CreateObject(
                *Bullets[0], {here.x + side * kMuzzleX, here.y + kMuzzleY, here.z}, angle, false);
            auto* scr = bullet->GetComponent<BulletScr>();
            if (!scr) continue;
            scr->Dmg = UpgradedDamage(f);
            scr->Shooter = &gameObject();
            auto* renderer = bullet->GetComponent<engine::SpriteRenderer>();
            if (renderer && f <= static_cast<int>(scr->BulletsSprites.size()))
                renderer->sprite = scr->BulletsSprites[static_cast<size_t>(f - 1)];
            if (f == kRevolver) {
                scr->IsOwn = true;
                scr->IsHeal = Spell(spell::HealingBullets);
            }
            if (f == kRpd) scr->VisibleOnTime = kRpdHiddenTime;
        }
    }
    if (f <= static_cast<int>(Effects.size()) && Effects[static_cast<size_t>(f - 1)]) {
        const Vec3 at{here.x + side * EffectDeltaX[f - 1], here.y + EffectDeltaY[f - 1], here.z};
        GameObject* effect = UniScrs::CreateObject(*Effects[static_cast<size_t>(f - 1)], at, 0, !IsRight);
        if (engine::Transform* overhead = transform().GetChild(0))
            effect->transform().SetParent(overhead, true);
    }
    if (_CameraMove) _CameraMove->Shake(shot.shake);
    if (_GeneralScr) _GeneralScr->PlaySound(shot.sound);
}

int HeroScr::ShotSound(int w) {
    return kShots[static_cast<size_t>(std::clamp(w, 1, kWeaponCount) - 1)].sound;
}

// The base damage grows by koef for every upgrade level bought.
float HeroScr::UpgradedDamage(int f) const {
    const float base = WeaponsDmg[f - 1];
    const int level = _GeneralScr ? At(_GeneralScr->WeaponsLevelsArray, f - 1, 0) : 0;
    const float koef = _GeneralScr ? At(_GeneralScr->WeaponsDmgKoefArray, f - 1, 0.0f) : 0;
    return base + base * static_cast<float>(level) * koef;
}

void HeroScr::ShootCheck() {
    if (!isHeroShooting) {
        StartShoot = false;
        return;
    }
    Invoke("ShootCheck", ReloadTime);
    Shoot();
}

void HeroScr::ShootStart() {
    isHeroShooting = true;
}

void HeroScr::ShootEnd() {
    isHeroShooting = false;
}

// The next owned weapon after the current one, or the Revolver when none follows. Only players 1
// and 2 have purchases of their own.
void HeroScr::ChangeWeapon() {
    if (Reloading) return;
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::Click);
    const std::vector<int>* owned = nullptr;
    if (_GeneralScr && PlayerNumber == 1) owned = &_GeneralScr->BuyArray;
    if (_GeneralScr && PlayerNumber == 2) owned = &_GeneralScr->BuyArray3;
    const int last = kWeaponCount;
    int k = Weapon;
    while (k <= last && !(owned && At(*owned, std::min(k - 1, last - 1), 0) > 0)) ++k;
    SelectWeapon(k + 1 > last ? kRevolver : k + 1);
}

bool HeroScr::CheckAmmo() {
    const int w = Weapon;
    if (WeaponClipAmmo[w - 1] > 0) {
        WeaponClipAmmo[w - 1] -= 1;
        return true;
    }
    if (WeaponAmmo[w - 1] > 0) {
        Reloading = true;
        Invoke("Reload", kReloadDelay);
    }
    return false;
}

// The Revolver's reserve is never spent, nor the Uzi's with its spell. A reload lands on the weapon
// it was started for: a change of weapon drops it (SelectWeapon).
void HeroScr::Reload() {
    SoundReload();
    Reloading = false;
    const int w = Weapon;
    const int n = std::min(WeaponAmmo[w - 1], WeaponClipMaxAmmo[w - 1]);
    WeaponClipAmmo[w - 1] += n;
    const bool freeReload = w == kRevolver || (w == kUzi && Spell(spell::UziFreeReload));
    if (!freeReload) WeaponAmmo[w - 1] -= n;
    CheckWeaponImageObj();
}

void HeroScr::SoundReload() {
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::Reload);
}

void HeroScr::CheckWeaponImageObj() {
    const int w = Weapon;
    if (WeaponClipAmmo[w - 1] != 0 || WeaponAmmo[w - 1] <= 0 || Reloading) return;
    Reloading = true;
    Invoke("Reload", Spell(spell::QuickReload) ? kQuickReloadDelay : kReloadDelay);
}

// A reload pending for the weapon put away is dropped: landing on the new one it would fill that
// magazine from the new weapon's reserve and leave the old one empty.
void HeroScr::SelectWeapon(int w) {
    if (Reloading && w != Weapon) {
        CancelInvoke("Reload");
        Reloading = false;
    }
    Weapon = w;
    UniScrs::SetSkin(engine::Ref<GameObject>(&gameObject()), WeaponsName[w - 1]);
    CheckWeaponImageObj();
    ReloadTime = WeaponsTimeReload[w - 1];
}

// The Revolver's magazine has no bound: only its reloads fill it.
void HeroScr::BoundMagazine() {
    if (Weapon > kRevolver && WeaponClipAmmo[Weapon - 1] > WeaponClipMaxAmmo[Weapon - 1])
        WeaponClipAmmo[Weapon - 1] = WeaponClipMaxAmmo[Weapon - 1];
}

// A text in the world over the hero's head, higher while the health bar shows, so the two do not
// overlap.
void HeroScr::ShowAmmoLabel() {
    GameObject* label = OverheadChild(0);
    if (!label) return;
    if (Weapon == kRevolver) {
        if (label->activeSelf()) label->SetActive(false);
        return;
    }
    if (!label->activeSelf()) label->SetActive(true);
    if (auto* text = label->GetComponent<engine::TextMesh>())
        text->text = std::to_string(WeaponClipAmmo[Weapon - 1]);
    const Vec3 here = transform().position();
    label->transform().SetPosition(
        {here.x, here.y + (Hp < MaxHp ? kLabelAboveBar : kLabelAboveHead), here.z});
}

// An emptied weapon that has rounds in reserve is reloaded through the weapon check and kept in
// hand meanwhile; only a weapon with nothing left to load gives way to a full Revolver. (Giving
// way at once left the reserve, the ammunition bought for it and the reload spells unreachable.)
void HeroScr::FallBackToRevolver() {
    if (Weapon <= kRevolver || WeaponClipAmmo[Weapon - 1] >= 1) return;
    if (WeaponAmmo[Weapon - 1] > 0) {
        CheckWeaponImageObj();
        return;
    }
    WeaponClipAmmo[0] = WeaponClipMaxAmmo[0];
    SelectWeapon(kRevolver);
}

// Offered once the reserve is down to a fifth, withdrawn when it is full again or the Revolver is
// in hand. What the button sells is the shop button's own business.
void HeroScr::ShowAmmoBuyButton() {
    if (!AmmoBuyObj || isBot) return;
    const int w = Weapon;
    if (!AmmoBuyObj->activeSelf() && WeaponAmmo[w - 1] <= WeaponMaxAmmo[w - 1] / 5)
        AmmoBuyObj->SetActive(true);
    if (AmmoBuyObj->activeSelf() && (w == kRevolver || WeaponAmmo[w - 1] >= WeaponMaxAmmo[w - 1]))
        AmmoBuyObj->SetActive(false);
    if (!AmmoBuyObj->activeSelf() || w == kRevolver) return;
    if (auto* offer = AmmoBuyObj->GetComponent<AmmoOffer>()) {
        const size_t pack = static_cast<size_t>(w - 2);
        if (pack < AddAmmoVals.size()) offer->AmmoToBuy = AddAmmoVals[pack];
        if (pack < AmmoCost.size()) offer->Cost = static_cast<float>(AmmoCost[pack]);
        offer->BuyIndex = w - 1;
    }
}

} // namespace holdout
