/*
 * Carries out blows, cries and casts through static functions that keep no state of their own: the
 * hero, the controller and the cry slot come from the caller. A null controller means no armour
 * and no sound, but a blow still pushes the hero and takes its hit points.
 */
#include "game/enemies/ZombieActs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/enemies/Steering.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/shell/Spells.h"
#include "game/toolkit/UniScrs.h"

#include <cmath>

namespace holdout {

namespace {

constexpr float kCastReach = 150;

// Spells that soften the zombies' blows (entries of the controller's SpellsArray).
struct Armour {
    int spell;
    float factor;
};
constexpr Armour kArmours[] = {
    {spell::ArmourLight, 0.8f}, {spell::ArmourMedium, 0.9f}, {spell::ArmourHeavy, 0.9f}};

} // namespace

void ZombieActs::StrikeHero(HeroScr& hero, engine::Vec3 from, float damage, float power,
                            GeneralScr* general) {
    // The push has length `power` whatever the distance, and is zero when the hero stands exactly
    // at `from`.
    hero.DmgPowerGet += UnitOrZero(hero.transform().position() - from) * power;
    hero.ZombieHit();
    // The factors multiply: with all three spells 10 damage becomes 6.48, which takes 6 points.
    for (const Armour& armour : kArmours)
        damage *= general && general->HasSpell(armour.spell) ? armour.factor : 1.0f;
    // Only whole hit points come off: a softened blow of 0.8 removes nothing.
    hero.Hp -= std::trunc(damage);
    PlayBlowSound(general);
}

void ZombieActs::PlayBlowSound(GeneralScr* general) {
    const int sound =
        engine::World::Current().random().Range(SoundList::ZombieBlow, SoundList::ZombieBlow + 2);
    if (general) general->PlaySound(sound);
}

void ZombieActs::Cry(GeneralScr* general, engine::Asset<engine::SoundClip>& cry) {
    if (!general || !general->isSound) return;
    engine::World& world = engine::World::Current();
    auto index = static_cast<size_t>(SoundList::ZombieCry + world.random().Range(0, 4));
    // A short sound list is reported by the controller when the deaths and blows play.
    if (index >= general->Sounds.size()) return;
    // Stored before the playing test, so `cry` names the clip drawn even when it is not started
    // again.
    cry = general->Sounds[index];
    auto& audio = world.RequireSystem<engine::AudioSystem>();
    if (cry && !audio.IsPlayingAsSound(cry)) audio.PlaySound(cry);
}

void ZombieActs::CastInFront(const engine::GameObject& spell, const engine::Ref<engine::GameObject>& caster) {
    const bool flipped = UniScrs::GetAnimFlipX(caster);
    const engine::Vec3 own = caster->transform().position();
    // Unflipped artwork faces left, so a caster at x 500 casts at 350, and at 650 when flipped.
    UniScrs::CreateObject(spell, {own.x + (flipped ? kCastReach : -kCastReach), own.y, own.z}, 0, flipped);
}

} // namespace holdout
