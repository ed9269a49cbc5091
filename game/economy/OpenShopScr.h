#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/heroes/PreviewOwner.h"
#include "game/toolkit/BluetoothWritePackage.h"

#include <vector>

namespace holdout {

class GeneralScr;
class HeroScr;

// Construction mode of player 1, on each of its three buttons: the construction button opens the
// window listing the barricade kinds in stock, an entry picked there hands hero 1 a preview, and
// confirm or cancel end the placement. Only a preview that is built takes its unit of stock,
// whichever control built it.
class OpenShopScr : public PreviewOwner {
public:
    // The chance that spell 14 (spell::LuckyBuild) builds the steel barricade whatever was picked.
    static constexpr float kSteelLuckPercent = 15;
    static constexpr int kSteelKind = 2;
    // The barricade kinds the window lists.
    static constexpr int kKinds = 3;

    engine::Ref<engine::GameObject> ShopWindow;
    // Whether the window was open just before the latest OpenShopWindow.
    bool isEnable = false;
    std::vector<engine::Ref<engine::GameObject>> Windows;
    engine::Ref<engine::GameObject> HeroObj;
    // The packet of a construction for the other device; nothing writes it on one device.
    BluetoothWritePackage WritePackage{10};
    engine::Ref<engine::GameObject> GeneralObj;
    engine::Ref<engine::GameObject> ConstructBt;
    engine::Ref<engine::GameObject> ConstructOkBt;
    engine::Ref<engine::GameObject> ConstructCancelBt;
    std::vector<engine::Ref<engine::GameObject>> ConstructButtons;
    engine::Ref<GeneralScr> _GeneralScr;
    // The kind the latest confirm built.
    int FakeConstructIndex = 0;
    // The entries the latest ConstructCreateButtons made.
    int NumItems = 0;

    void Start() override;

    void OpenShopWindow();
    void ConstructCreateButtons();
    void ConstructOk();
    void ConstructCancel();

    int KindToBuild(int picked) override;
    void PreviewSettled(HeroScr& hero, int picked, engine::GameObject* built) override;

    HeroScr* Hero();
    // The list the entries go into: child 0 of child 0 of the window.
    engine::GameObject* ListContainer() const;
    // Confirm and cancel shown in place of the construction button, or back.
    void ShowCarrying(bool carrying);

private:
    // The entries stand in one row: x = n * 200 - 327, y = -107.
    static constexpr float kEntryStep = 200;
    static constexpr float kFirstEntryX = -327;
    static constexpr float kEntryY = -107;

    void Bind();
};

} // namespace holdout
