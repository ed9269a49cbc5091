/*
 * Runs a supply box from its fall to its end. Update lowers it to the height drawn in Start, then
 * Land hands over to two timers: blinking begins after 20 seconds and expiry follows at 24.
 * SelfDestroy and Destroy are the two ways out, by expiry or by collection, and each does nothing
 * once the box is queued for destruction.
 */
#include "game/heroes/DropBoxScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/heroes/Puff.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"

namespace holdout {

HOLDOUT_REFLECT(DropBoxScr) {
    type.Field("Type", &DropBoxScr::Type)
        .Field("Chance", &DropBoxScr::Chance)
        .Field("IsFly", &DropBoxScr::IsFly)
        .Field("MinY", &DropBoxScr::MinY)
        .Field("MaxY", &DropBoxScr::MaxY)
        .Field("IsBusy", &DropBoxScr::IsBusy)
        .Field("RandomY", &DropBoxScr::RandomY)
        .Op("StartMig", &DropBoxScr::StartMig)
        .Op("SelfDestroy", &DropBoxScr::SelfDestroy)
        .Op("Destroy", &DropBoxScr::Destroy)
        .Op("BusyReset", &DropBoxScr::BusyReset);
}

namespace {
engine::GameObject* Child(const engine::GameObject& box, int index) {
    engine::Transform* child = box.transform().GetChild(index);
    return child != nullptr ? &child->gameObject() : nullptr;
}

engine::SpriteRenderer* Image(const engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void ToggleVisible(engine::SpriteRenderer* image) {
    if (image != nullptr) image->SetEnabled(!image->enabled());
}
} // namespace

void DropBoxScr::Start() {
    // MaxY is the lower end despite its name: with the defaults the box lands somewhere between
    // -550 and -253.
    RandomY = world().random().Range(MaxY, MinY);
    _GeneralScr = GlobalController(world());
}

void DropBoxScr::Update() {
    if (!IsFly) return;
    engine::Vec3 p = transform().position();
    // The box may stop up to one step below RandomY: with -300 drawn, it goes from -295 to -305
    // and lands on the next frame.
    if (p.y > RandomY) {
        transform().SetPosition({p.x, p.y - kFallStep, p.z});
        return;
    }
    Land();
}

void DropBoxScr::Land() {
    // Cleared first, so that Update cannot land the box again and start a second pair of timers.
    IsFly = false;
    if (engine::GameObject* chute = Child(gameObject(), 0)) chute->SetActive(false);
    PuffAbove();
    Invoke("StartMig", kBlinkAfter);
    Invoke("SelfDestroy", kExpireAfter);
}

// Blinks until the box goes.
void DropBoxScr::StartMig() {
    // Crate and icon each flip their own state, so they blink in step only if both were showing at
    // the start.
    ToggleVisible(Image(&gameObject()));
    ToggleVisible(Image(Child(gameObject(), 1)));
    Invoke("StartMig", kBlinkInterval);
}

// A box collected in this frame is gone already, though its object stays until the end of the
// frame.
void DropBoxScr::SelfDestroy() {
    if (gameObject().destroyQueued()) return;
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::Break);
    PuffAbove();
    world().Destroy(&gameObject());
}

// Collected: the content icon pops out of the box at twice its size.
void DropBoxScr::Destroy() {
    // Without this check a second collection in the same frame would pop out another icon.
    if (gameObject().destroyQueued()) return;
    PuffAbove();
    if (_GeneralScr && !_GeneralScr->DopObjects.empty() && _GeneralScr->DopObjects[0]) {
        const engine::Vec3 p = transform().position();
        engine::GameObject* popped =
            world().Instantiate(*_GeneralScr->DopObjects[0], {p.x, p.y + kPuffRise, p.z}, 0);
        if (const engine::GameObject* icon = Child(gameObject(), 1)) {
            // The icon is a child of the box, so its world scale is read to include the crate's:
            // 0.5 there gives the popped icon 1.
            const engine::Vec3 s = icon->transform().lossyScale();
            popped->transform().SetLocalScale({s.x * 2, s.y * 2, s.z * 2});
            popped->transform().SetRotation(icon->transform().rotation());
            if (auto* shown = Image(popped); shown && Image(icon)) shown->sprite = Image(icon)->sprite;
        }
    }
    world().Destroy(&gameObject());
}

void DropBoxScr::BusyReset() {
    IsBusy = false;
}

void DropBoxScr::PuffAbove() const {
    const engine::Vec3 p = transform().position();
    CreatePuff(_GeneralScr.get(), {p.x, p.y + kPuffRise, p.z});
}

} // namespace holdout
