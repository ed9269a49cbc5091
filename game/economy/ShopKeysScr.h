#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/ControlMap.h"

#include <array>
#include <string>
#include <vector>

namespace holdout {

class HeroScr;
class ShopScr;

// The level's shop and construction mode without a pointer: each shop player's keys and gamepad
// open and close the player's panel and, while it is open, buy its offers; their ammunition key
// buys the pack the hero's ammunition button shows. Player 1's keys also open the construction
// window and, while it is open, pick its entries and buy its stock (the offers' keys then belong
// to the window). Each key presses the button a pointer would, so a button that cannot be used
// does nothing. Nothing answers while another window (a pause or result window) is open. The
// build and cancel keys that end a placement are the hero's own.
class ShopKeysScr : public engine::Behaviour {
public:
    // The players' shop panels (ShopScr).
    std::vector<engine::Ref<engine::GameObject>> Panels;
    // Player 1's construction mode: the window, the button that opens it and the window's stock
    // buttons, one per barricade kind.
    engine::Ref<engine::GameObject> ConstructWindow;
    engine::Ref<engine::GameObject> ConstructButton;
    std::vector<engine::Ref<engine::GameObject>> StockButtons;

    void Start() override;
    void Update() override;

private:
    static constexpr int kConstructionPlayer = 1;
    // An entry's child 2 is the hint naming its key.
    static constexpr int kEntryHint = 2;

    static void Press(engine::GameObject* button);
    struct PlayerButtons {
        std::array<std::string, engine::kPlayerButtonCount> names;
        const std::string& operator[](engine::PlayerButton b) const { return names[static_cast<size_t>(b)]; }
    };
    static PlayerButtons NamesOf(int player);
    void PanelKeys(ShopScr& shop);
    void ConstructionKeys(bool windowOpen);
    // The entries of the construction window in the order they stand.
    std::vector<engine::GameObject*> Entries() const;

    std::vector<PlayerButtons> panelButtons_;
    PlayerButtons constructButtons_;
};

} // namespace holdout
