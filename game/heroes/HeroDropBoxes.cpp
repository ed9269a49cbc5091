/*
 * Once per frame a hero tests the tagged boxes against its own position, and the code of a landed
 * box in reach decides what it gives: a weapon, health, ammunition or a construction preview. A
 * box that can give nothing now is skipped and stays for later; one that gave something is
 * destroyed with the pick-up sound. Weapon boxes go through SelectWeapon, which may start a reload
 * for an empty magazine, so the magazine is filled first.
 */
#include "engine/core/World.h"
#include "game/heroes/DropBoxScr.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

namespace {
// Squared reach of a hero over a box (about 67 units).
constexpr float kReach2 = 4500;
constexpr int kLastWeaponCode = 5;
constexpr int kHealthCode = 6;
constexpr int kAmmoCode = 7;
constexpr int kFirstConstructionCode = 9;
constexpr int kLastConstructionCode = 13;
constexpr float kHealthGain = 30;

bool MagazineFull(const HeroScr& hero, int weapon) {
    const auto i = static_cast<size_t>(weapon - 1);
    return hero.WeaponClipAmmo.at(i) >= hero.WeaponClipMaxAmmo.at(i);
}

void FillMagazine(HeroScr& hero, int weapon) {
    const auto i = static_cast<size_t>(weapon - 1);
    hero.WeaponClipAmmo.at(i) = hero.WeaponClipMaxAmmo.at(i);
}
} // namespace

// Dead heroes and partners collect too. A box another hero took earlier this frame is gone
// already, though it is only destroyed at the end of the frame.
void HeroScr::CollectDropBoxes() {
    world().FindGameObjectsWithTag("DropBoxes", DropBoxes);
    const engine::Vec3 me = transform().position();
    for (const engine::Ref<engine::GameObject>& box : DropBoxes) {
        if (!box || box->destroyQueued()) continue;
        auto* scr = box->GetComponent<DropBoxScr>();
        if (scr == nullptr || scr->IsFly) continue;
        if (UniScrs::SqrtDistance2(me, box->transform().position()) >= kReach2) continue;
        const int code = scr->Type;
        if (code >= 1 && code <= kLastWeaponCode) {
            // Code 1 gives weapon 2 and code 5 gives weapon 6, so no box gives the Revolver.
            const int weapon = code + 1;
            if (Weapon == weapon && MagazineFull(*this, weapon)) continue;
            FillMagazine(*this, weapon);
            SelectWeapon(weapon);
        } else if (code == kHealthCode) {
            if (Hp >= MaxHp) continue;
            // Collecting comes before DieIfKilled in the frame, so a hero still standing at -10
            // rises to 20 and does not fall.
            Hp = std::min(Hp + kHealthGain, MaxHp);
        } else if (code == kAmmoCode) {
            if (Weapon == 1 || MagazineFull(*this, Weapon)) continue;
            FillMagazine(*this, Weapon);
        } else if (code >= kFirstConstructionCode && code <= kLastConstructionCode) {
            if (isBot || CarriesPreview()) continue;
            const int kind = code - kFirstConstructionCode;
            SetConstruct(kind);
            // With no preview after SetConstruct nothing was given, so the box stays.
            if (!CarriesPreview()) continue;
            if (_GeneralScr && PlayerNumber >= 1 && PlayerNumber <= 4)
                _GeneralScr->TypeOfBarricade.at(static_cast<size_t>(PlayerNumber - 1)) = kind;
        } else {
            continue;
        }
        scr->Destroy();
        if (_GeneralScr) _GeneralScr->PlaySound(SoundList::PickUp);
    }
}

} // namespace holdout
