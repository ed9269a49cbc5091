#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/PlacedBlock.h"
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

// A hero carries one preview at a time: a new one replaces the one still hanging there, which
// would otherwise expire later and hide the confirm button of the new one.
void HeroScr::SetConstruct(int Index) {
    const engine::GameObject* preview = KindTemplate(*this, ConstructObjects, "ConstructObjects", Index);
    if (preview == nullptr) return;
    ConstructIndex = Index;
    if (CarriesPreview()) world().Destroy(ConstructObject.get());
    const engine::Vec3 h = transform().position();
    ConstructObject = world().Instantiate(*preview, h, 0);
    const bool flipped = UniScrs::GetAnimFlipX(engine::Ref<engine::GameObject>(&gameObject()));
    ConstructObject->transform().SetPosition(
        {flipped ? h.x - kPreviewOffsetX : h.x + kPreviewOffsetX, h.y, h.z});
    ConstructObject->transform().SetParent(&transform(), true);
    if (BarricadeAcceptObj) BarricadeAcceptObj->SetActive(true);
}

// Builds the kind of the preview carried. The drop boxes also record that kind per player in the
// controller, but the shop and the construction window do not, so the record is not what to build.
void HeroScr::ConstructOk() {
    if (!CarriesPreview()) return;
    engine::GameObject& preview = *ConstructObject;
    if (const auto* block = preview.GetComponent<PlacedBlock>(); block && block->_count != 0) return;
    const engine::GameObject* item = KindTemplate(*this, ItemsToCreate, "ItemsToCreate", ConstructIndex);
    if (item == nullptr) return;
    const engine::Vec3 p = preview.transform().position();
    CreatedBar = UniScrs::CreateObject(*item, p, 0, false);
    TypeBar = ConstructIndex;
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::ConstructionPlaced);
    CreatePuff(_GeneralScr.get(), {p.x - 30, p.y + 50, p.z});
    if (TypeBar == kTurretKind && UniScrs::GetAnimFlipX(engine::Ref<engine::GameObject>(&gameObject())))
        if (auto* turret = CreatedBar->GetComponent<TurelScr>()) turret->IsFlip = true;
    if (BarricadeAcceptObj) BarricadeAcceptObj->SetActive(false);
    world().Destroy(&preview);
}

} // namespace holdout
