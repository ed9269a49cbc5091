/*
 * Watches an item's health by polling: Update reads Hp on each frame, so code that lowers it need
 * not report the change. While Hp is above zero the matching damage sprite is chosen, and at zero
 * or below the item breaks apart. ZombieHit gives only the red flash and leaves Hp as it is.
 */
#include "game/heroes/ItemScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/heroes/Puff.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(ItemScr) {
    type.Field("MaxHp", &ItemScr::MaxHp)
        .Field("Hp", &ItemScr::Hp)
        .Field("DamageSprites", &ItemScr::DamageSprites)
        .Field("isSkeleton", &ItemScr::isSkeleton)
        .Field("isMig", &ItemScr::isMig)
        .Op("ReturnColor", &ItemScr::ReturnColor);
}

void ItemScr::Start() {
    // Any Hp set before the start is replaced by the full value.
    Hp = MaxHp;
    SprRend = gameObject().GetComponent<engine::SpriteRenderer>();
    General = GlobalControllerObject(world());
}

void ItemScr::Update() {
    if (Hp <= 0) {
        BreakApart();
        return;
    }
    if (DamageSprites.empty() || !SprRend) return;
    GetSprite = UniScrs::GetSpriteByValue(DamageSprites, Hp, MaxHp);
    if (!(SprRend->sprite == GetSprite)) SprRend->sprite = GetSprite;
}

void ItemScr::BreakApart() {
    // Without a controller the item still goes, but with no sound and no puff.
    GeneralScr* general = GlobalController(General.get());
    if (general) general->PlaySound(SoundList::Break);
    const engine::Vec3 p = transform().position();
    CreatePuff(general, {p.x - 30, p.y + 50, p.z});
    world().Destroy(&gameObject());
}

void ItemScr::ZombieHit() {
    Tint(kFlashColor);
    isMig = true;
    // The name must match the Op registered above.
    Invoke("ReturnColor", kFlashTime);
}

void ItemScr::ReturnColor() {
    isMig = false;
    Tint(engine::Color::White());
}

void ItemScr::Tint(engine::Color c) {
    if (isSkeleton)
        UniScrs::SetAnimColor(engine::Ref<engine::GameObject>(&gameObject()), c.r, c.g, c.b, c.a);
    else if (SprRend)
        SprRend->color = c;
}

} // namespace holdout
