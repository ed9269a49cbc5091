/*
 * Turns the shop and construction keys of each player into clicks on the matching interface
 * buttons. Start builds the input names once per panel and once for the construction player;
 * Update polls them every frame, first for the panels and then, through ConstructionKeys, for the
 * construction window. Press is the one way to act on a button, so the buttons keep their own
 * rules. panelButtons_ runs parallel to Panels, and both are read with the same index.
 */
#include "game/economy/ShopKeysScr.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/economy/ConstrBtScr.h"
#include "game/economy/KeyHintScr.h"
#include "game/economy/PurchaseUi.h"
#include "game/economy/ShopScr.h"
#include "game/economy/WindowOver.h"
#include "game/heroes/HeroScr.h"

namespace holdout {

using engine::GameObject;
using engine::Input;
using B = engine::PlayerButton;
namespace ui = PurchaseUi;

HOLDOUT_REFLECT(ShopKeysScr) {
    type.Field("Panels", &ShopKeysScr::Panels)
        .Field("ConstructWindow", &ShopKeysScr::ConstructWindow)
        .Field("ConstructButton", &ShopKeysScr::ConstructButton)
        .Field("StockButtons", &ShopKeysScr::StockButtons);
}

// What a pointer's click on it would do, if it is there and usable.
void ShopKeysScr::Press(GameObject* button) {
    if (auto* clickable =
            button && button->activeInHierarchy() ? button->GetComponent<engine::Button>() : nullptr)
        clickable->Click();
}

// Joins each button's table name with the player's number. The names are stored by table index and
// read by PlayerButton value, so the table must keep the order of that enumeration.
ShopKeysScr::PlayerButtons ShopKeysScr::NamesOf(int player) {
    PlayerButtons buttons;
    for (size_t b = 0; b < buttons.names.size(); ++b)
        buttons.names[b] = std::string(engine::PlayerButtonTable()[b].name) + std::to_string(player);
    return buttons;
}

void ShopKeysScr::Start() {
    for (const auto& panel : Panels) {
        const ShopScr* shop = panel ? panel->GetComponent<ShopScr>() : nullptr;
        // A panel without a ShopScr still adds an entry, under player 0, so that the later panels
        // keep their index. Update skips such a panel.
        panelButtons_.push_back(NamesOf(shop ? shop->PlayerNumber : 0));
    }
    constructButtons_ = NamesOf(kConstructionPlayer);
}

void ShopKeysScr::Update() {
    if (WindowOpenOver(*this)) return;
    // Read once before any key is handled, so a press during this frame does not change which keys
    // count as the window's.
    const bool windowOpen = ConstructWindow && ConstructWindow->activeInHierarchy();
    for (size_t i = 0; i < Panels.size() && i < panelButtons_.size(); ++i) {
        ShopScr* shop =
            Panels[i] && Panels[i]->activeInHierarchy() ? Panels[i]->GetComponent<ShopScr>() : nullptr;
        // While the construction window is open, player 1's panel is passed over, so that one key
        // does not both buy an offer and pick an entry. The other players' panels keep answering.
        if (!shop || (windowOpen && shop->PlayerNumber == kConstructionPlayer)) continue;
        const PlayerButtons& keys = panelButtons_[i];
        if (Input::GetButtonDown(keys[B::Shop])) Press(shop->Part(ShopScr::kShopButton));
        if (shop->IsOpen()) {
            const std::pair<B, int> offers[] = {{B::BuyWeapon, ShopScr::kWeaponOffer},
                                                {B::BuyBarricade, ShopScr::kBarricadeOffer},
                                                {B::BuyTurret, ShopScr::kTurretOffer},
                                                {B::BuyFactory, ShopScr::kFactoryOffer}};
            for (auto [button, part] : offers)
                if (Input::GetButtonDown(keys[button])) Press(shop->Part(part));
        }
        // Stands outside the IsOpen test, so ammunition can be bought with the panel closed.
        if (const HeroScr* hero = shop->PanelHero(); hero && Input::GetButtonDown(keys[B::BuyAmmo]))
            Press(hero->AmmoBuyObj.get());
    }
    ConstructionKeys(windowOpen);
}

void ShopKeysScr::ConstructionKeys(bool windowOpen) {
    const PlayerButtons& keys = constructButtons_;
    if (Input::GetButtonDown(keys[B::Construct])) {
        Press(ConstructButton.get());
        // Ends the frame's construction keys, so opening the window and picking from it cannot
        // happen in the same frame.
        return;
    }
    if (!windowOpen) return;
    const B entryKeys[] = {B::FirstEntry, B::SecondEntry, B::ThirdEntry};
    const std::vector<GameObject*> entries = Entries();
    // Entries are matched to keys by position, and those past the third have no key.
    for (size_t k = 0; k < entries.size() && k < std::size(entryKeys); ++k) {
        if (GameObject* hint = ui::Child(entries[k], kEntryHint))
            if (auto* label = hint->GetComponentInChildren<KeyHintScr>(true)) {
                // Set again on every frame, because an entry's position, and with it its key, can
                // change when the list does.
                label->Player = kConstructionPlayer;
                label->Action = engine::PlayerButtonTable()[static_cast<size_t>(entryKeys[k])].fileEntry;
            }
        if (Input::GetButtonDown(keys[entryKeys[k]])) {
            Press(entries[k]);
            // One entry is picked per frame; the press may change the list, so the pointers
            // gathered before it are not used again.
            return;
        }
    }
    const B stockKeys[] = {B::FirstStock, B::SecondStock, B::ThirdStock};
    for (size_t k = 0; k < StockButtons.size() && k < std::size(stockKeys); ++k)
        if (Input::GetButtonDown(keys[stockKeys[k]])) Press(StockButtons[k].get());
}

// The list is the first child of the window's first child, and its own child 0 is never taken as
// an entry. Entries waiting to be destroyed are left out: if child 1 is queued and child 2 is not,
// the first key already belongs to child 2. A missing window or list gives an empty result.
std::vector<GameObject*> ShopKeysScr::Entries() const {
    std::vector<GameObject*> entries;
    GameObject* list = ui::Child(ui::Child(ConstructWindow.get(), 0), 0);
    if (!list) return entries;
    for (int i = 1; i < list->transform().childCount(); ++i) {
        GameObject& entry = list->transform().GetChild(i)->gameObject();
        if (!entry.destroyQueued() && entry.GetComponent<ConstrBtScr>()) entries.push_back(&entry);
    }
    return entries;
}

} // namespace holdout
