/*
 * Plays the shopping side of a level by clicking the buttons a pointer would, one pass per call of
 * Shop. Each pass looks up the panel, hero, controller and wave manager afresh, so only the pause
 * counters and a flag last from call to call. Weapon and ammunition offers come first. A carried
 * preview then takes over the pass, and only in a pause between waves does it go on to build with
 * money and after that from stock.
 */
#include "app/ShopAutopilot.h"

#include "engine/ui/Button.h"
#include "game/economy/BuyBarricadeScr.h"
#include "game/economy/OpenShopScr.h"
#include "game/economy/ShopScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/PlacedBlock.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"

namespace holdout {

using engine::GameObject;

namespace {
constexpr int kTurretPrice = 200;

// What a pointer's click does, when the button is there and usable; false otherwise.
bool Press(GameObject* button) {
    auto* clickable =
        button && button->activeInHierarchy() ? button->GetComponent<engine::Button>() : nullptr;
    // The result tells that a click was delivered, not that anything was bought.
    if (!clickable || !clickable->interactable) return false;
    clickable->Click();
    return true;
}

GameObject* Below(engine::World& world, const char* name) {
    GameObject* canvas = world.Find("Canvas");
    return canvas ? UniScrs::FindObject(canvas, name) : nullptr;
}

// Places what the construction window holds: open it and pick its first entry.
bool PlaceFromStock(engine::World& world, const GeneralScr& general) {
    bool stocked = false;
    for (int kind = 0; kind < OpenShopScr::kKinds; ++kind)
        stocked = stocked || general.BuyArray2[static_cast<size_t>(kind)] > 0;
    if (!stocked) return false;
    GameObject* button = Below(world, "ConstructBt");
    auto* opener = button ? button->GetComponent<OpenShopScr>() : nullptr;
    if (!opener || !opener->ShopWindow) return false;
    if (!opener->ShopWindow->activeSelf()) Press(button);
    GameObject* list = opener->ListContainer();
    // Child 0 is passed over, so a list with a single child counts as having no entry.
    engine::Transform* entry =
        list && list->transform().childCount() > 1 ? list->transform().GetChild(1) : nullptr;
    return entry && Press(&entry->gameObject());
}
} // namespace

void ShopAutopilot::Shop(engine::World& world) {
    GameObject* panel = world.Find("ShopPanel1");
    auto* shop = panel ? panel->GetComponent<ShopScr>() : nullptr;
    HeroScr* hero = shop ? shop->PanelHero() : nullptr;
    GeneralScr* general = shop ? shop->Controller() : nullptr;
    GameObject* managerObject = world.Find("GameManager");
    auto* manager = managerObject ? managerObject->GetComponent<GameManagerScr>() : nullptr;
    // Leaving here also keeps the pause state as it was, so a clock held in the middle of a pause
    // does not make the next pass count a new one.
    if (!hero || !general || !manager || hero->isDie || world.levelClockHeld()) return;
    if (!shop->IsOpen()) Press(shop->Part(ShopScr::kShopButton));

    Press(shop->Part(ShopScr::kWeaponOffer));
    Press(hero->AmmoBuyObj.get());

    const bool betweenWaves = manager->TimeToWave > 0 && general->FindedZombies.empty();
    // Counts only the change from wave to pause. The first pause makes pauses_ 1 while
    // builtInPause_ is still -1, so a build is due; once built both are 1, until the next pause
    // makes pauses_ 2.
    if (betweenWaves && !wasBetweenWaves_) ++pauses_;
    wasBetweenWaves_ = betweenWaves;

    if (hero->CarriesPreview()) {
        // Built as soon as it stands in the clear; the hero walks on until it does, or it
        // expires and the price comes back.
        const auto* preview = hero->ConstructObject->GetComponent<PlacedBlock>();
        if (preview && preview->_count == 0) hero->ConstructOk();
        // No other building is bought while a preview is carried.
        return;
    }
    if (!betweenWaves) return;
    if (builtInPause_ != pauses_) {
        const float money = general->Money;
        const auto* barricade = shop->Part(ShopScr::kBarricadeOffer)->GetComponent<BuyBarricadeScr>();
        // Twice the price must be there: a barricade costing 60 needs 120.
        const bool halfStays =
            barricade && !barricade->BarricadeCosts.empty() &&
            money >= 2.0f * static_cast<float>(
                                barricade->BarricadeCosts[static_cast<size_t>(barricade->BarricadeIndex)]);
        // The barricade is tried only if the turret was too dear or its button could not be
        // pressed.
        const bool built = (money >= kTurretPrice && Press(shop->Part(ShopScr::kTurretOffer))) ||
                           (halfStays && Press(shop->Part(ShopScr::kBarricadeOffer)));
        // When neither button took the click the pause stays open, and the next frame tries again.
        if (built) builtInPause_ = pauses_;
        if (built) return;
    }
    PlaceFromStock(world, *general);
}

} // namespace holdout
