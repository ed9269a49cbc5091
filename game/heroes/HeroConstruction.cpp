#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/PlacedBlock.h"
#include "game/heroes/PreviewOwner.h"
#include "game/heroes/Puff.h"
#include "game/heroes/TurelScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"

#include <string>
#include <vector>

namespace holdout {

namespace {
constexpr int kTurretKind = 3;
constexpr float kPreviewOffsetX = 200;

// The template of construction kind `kind` in `list`, or null (with one message naming the hero
// and the list) when the hero's data has none there.
const engine::GameObject* KindTemplate(const HeroScr& hero,
                                       const std::vector<engine::Ref<engine::GameObject>>& list,
                                       const char* listName, int kind) {
    if (kind >= 0 && static_cast<size_t>(kind) < list.size() && list[static_cast<size_t>(kind)])
        return list[static_cast<size_t>(kind)].get();
    const std::string what = "'" + hero.gameObject().name() + "' cannot build kind " + std::to_string(kind) +
                             ": its " + listName + " has no template there";
    engine::Log::WarningOnce(what, what);
    return nullptr;
}
} // namespace

bool HeroScr::CarriesPreview() const {
    return ConstructObject && !ConstructObject->destroyQueued();
}

void HeroScr::SetConstruct(int Index) {
    StartPreview(Index, nullptr);
}

void HeroScr::SetConstructFor(int Index, PreviewOwner& owner) {
    StartPreview(Index, &owner);
}

// A hero carries one preview at a time: a new one replaces the one still hanging there, which is
// settled as dropped first (so a shop's price comes back), and would otherwise expire later and
// hide the confirm button of the new one.
void HeroScr::StartPreview(int index, PreviewOwner* owner) {
    const engine::GameObject* preview = KindTemplate(*this, ConstructObjects, "ConstructObjects", index);
    if (preview == nullptr) return;
    if (CarriesPreview() || ConstructOwner) ConstructCancel();
    ConstructIndex = index;
    ConstructOwner = owner;
    const engine::Vec3 h = transform().position();
    ConstructObject = world().Instantiate(*preview, h, 0);
    const bool flipped = UniScrs::GetAnimFlipX(engine::Ref<engine::GameObject>(&gameObject()));
    ConstructObject->transform().SetPosition(
        {flipped ? h.x - kPreviewOffsetX : h.x + kPreviewOffsetX, h.y, h.z});
    ConstructObject->transform().SetParent(&transform(), true);
    if (BarricadeAcceptObj) BarricadeAcceptObj->SetActive(true);
}

// Builds the kind of the preview carried, as its owner (the construction window) may change it.
// The drop boxes also record that kind per player in the controller, but the shop and the
// construction window do not, so the record is not what to build. Every control that confirms
// comes here, so the route that started the preview is settled once, whichever was pressed.
void HeroScr::ConstructOk() {
    if (!CarriesPreview()) {
        SettlePreview(nullptr);
        return;
    }
    engine::GameObject& preview = *ConstructObject;
    if (const auto* block = preview.GetComponent<PlacedBlock>(); block && block->_count != 0) return;
    const int kind = ConstructOwner ? ConstructOwner->KindToBuild(ConstructIndex) : ConstructIndex;
    const engine::GameObject* item = KindTemplate(*this, ItemsToCreate, "ItemsToCreate", kind);
    if (item == nullptr) return;
    const engine::Vec3 p = preview.transform().position();
    CreatedBar = UniScrs::CreateObject(*item, p, 0, false);
    TypeBar = kind;
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::ConstructionPlaced);
    CreatePuff(_GeneralScr.get(), {p.x - 30, p.y + 50, p.z});
    if (TypeBar == kTurretKind && UniScrs::GetAnimFlipX(engine::Ref<engine::GameObject>(&gameObject())))
        if (auto* turret = CreatedBar->GetComponent<TurelScr>()) turret->IsFlip = true;
    world().Destroy(&preview);
    SettlePreview(CreatedBar.get());
}

// Every control that drops the preview comes here, and so does its expiry: a shop's price comes
// back, the construction stock stays as it was.
void HeroScr::ConstructCancel() {
    if (CarriesPreview()) world().Destroy(ConstructObject.get());
    SettlePreview(nullptr);
}

void HeroScr::SettlePreview(engine::GameObject* built) {
    if (BarricadeAcceptObj) BarricadeAcceptObj->SetActive(false);
    engine::Ref<PreviewOwner> owner = ConstructOwner;
    ConstructOwner = nullptr;
    if (owner) owner->PreviewSettled(*this, ConstructIndex, built);
}

} // namespace holdout
