#include "game/heroes/PlacedBlock.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/Puff.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(PlacedBlock) {
    type.Field("_material", &PlacedBlock::_material)
        .Field("_count", &PlacedBlock::_count)
        .Field("DeltaY", &PlacedBlock::DeltaY)
        .Field("IsHasFlip", &PlacedBlock::IsHasFlip)
        .Field("IsOwnXKoef", &PlacedBlock::IsOwnXKoef)
        .Field("XKoef1", &PlacedBlock::XKoef1)
        .Field("XKoef2", &PlacedBlock::XKoef2)
        .Op("StartMig", &PlacedBlock::StartMig)
        .Op("SelfDestroy", &PlacedBlock::SelfDestroy);
}

namespace {
void MirrorImage(const engine::GameObject& object, bool flipped) {
    if (auto* image = object.GetComponent<engine::SpriteRenderer>()) image->flipX = flipped;
}
} // namespace

void PlacedBlock::Start() {
    _GeneralScr = GlobalController(world());
    if (!_material) _material = gameObject().GetComponent<engine::SpriteRenderer>();
    Invoke("StartMig", kBlinkAfter);
    Invoke("SelfDestroy", kExpireAfter);
}

HeroScr* PlacedBlock::Carrier() const {
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<HeroScr>() : nullptr;
}

void PlacedBlock::Update() {
    if (_count == 0) Tint(kFitColor);
    if (const HeroScr* hero = Carrier()) HangBeside(*hero);
}

// Barricades without their own mirroring hang further out in front of a hero facing right than
// of one facing left; previews that mirror themselves hang at the same distance on both sides.
void PlacedBlock::HangBeside(const HeroScr& hero) {
    const bool flipped = UniScrs::GetAnimFlipX(engine::Ref<engine::GameObject>(&hero.gameObject()));
    const engine::Vec3 h = hero.transform().position();
    float x;
    if (IsOwnXKoef)
        x = flipped ? h.x - XKoef1 * 150 : h.x + XKoef2 * 150;
    else if (!IsHasFlip)
        x = flipped ? h.x - 150 : h.x + 225;
    else
        x = flipped ? h.x - 150 : h.x + 150;
    transform().SetPosition({x, h.y + DeltaY, h.z});
    if (IsHasFlip && !IsOwnXKoef) {
        MirrorImage(gameObject(), flipped);
        if (engine::Transform* child = transform().GetChild(0)) MirrorImage(child->gameObject(), flipped);
    }
}

void PlacedBlock::OnTriggerEnter2D(engine::Collider2D&) {
    Tint(kOverlapColor);
    ++_count;
}

void PlacedBlock::OnTriggerExit2D(engine::Collider2D&) {
    --_count;
}

void PlacedBlock::Tint(engine::Color c) {
    if (_material) _material->material().SetColor("_TintColor", c);
}

// Blinks until the preview goes.
void PlacedBlock::StartMig() {
    if (_material) _material->SetEnabled(!_material->enabled());
    Invoke("StartMig", kBlinkInterval);
}

// A preview confirmed or cancelled in this frame is gone already, though its object stays until
// the end of the frame. One that expires is dropped as a cancel is, so its shop price comes back.
void PlacedBlock::SelfDestroy() {
    if (gameObject().destroyQueued()) return;
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::Break);
    const engine::Vec3 p = transform().position();
    CreatePuff(_GeneralScr.get(), {p.x - 30, p.y + 50, p.z});
    HeroScr* hero = Carrier();
    if (hero && hero->ConstructObject.get() == &gameObject())
        hero->ConstructCancel();
    else
        world().Destroy(&gameObject());
}

} // namespace holdout
