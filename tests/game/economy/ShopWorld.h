#pragma once

#include "game/economy/OpenShopScr.h"
#include "game/economy/ShopScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/PlacedBlock.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/economy/MenusWorld.h"

#include <string>

namespace test {

// The level interface as the game loads it, in "Shop_Game_level" (tests/fixtures/shop): the
// packaged level base with its shop panels, construction mode and ammunition buttons, a wave
// countdown that never ends (no zombie comes, so nothing pays or spends behind the test's back)
// and a stand-alone weapon button "WeaponBt" selling the Drobovik for 100. Two people play, so
// both shop panels are there. Keys and clicks go through the real input and interface.
class ShopWorld : public MenusWorld {
protected:
    void SetUp() override { OpenLevel(2); }

public:
    // Open to the tables of cases that drive the level.
    using GameWorld::controller;
    using GameWorld::Frames;
    using MenusWorld::Click;
    using MenusWorld::Tap;
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    void OpenLevel(int players) {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/shop"});
        engine::PhysicsSettings::Get().LoadFromData();
        StartRun();
        controller().PlayersCount = players;
        Load("Shop_Game_level");
        // Heroes 1 and 2 stand apart, each preview in the clear; the partners stay out of the way.
        Hero(1).transform().SetPosition({0, -230, 0});
        Hero(2).transform().SetPosition({1500, -230, 0});
        for (const char* partner : {"Hero3Obj", "Hero4Obj"})
            if (engine::GameObject* hero = world->Find(partner)) hero->SetActive(false);
        // The panels read the weapons owned half a second in.
        Frames(40);
    }

    holdout::ShopScr& Shop(int player) {
        return *Object("ShopPanel" + std::to_string(player)).GetComponent<holdout::ShopScr>();
    }
    engine::GameObject& Part(int player, int index) {
        engine::GameObject* part = Shop(player).Part(index);
        if (!part) throw std::runtime_error("the panel has no child " + std::to_string(index));
        return *part;
    }
    holdout::HeroScr& Hero(int n) {
        return *Object("Hero" + std::to_string(n) + "Obj").GetComponent<holdout::HeroScr>();
    }
    holdout::OpenShopScr& Opener(const std::string& button) {
        return *UniFind(button).GetComponent<holdout::OpenShopScr>();
    }
    // An object below "Canvas", shown or hidden.
    engine::GameObject& UniFind(const std::string& name) {
        engine::GameObject* found = holdout::UniScrs::FindObject(&Object("Canvas"), name);
        if (!found) throw std::runtime_error("no object " + name + " below Canvas");
        return *found;
    }
    bool Shown(const std::string& name) { return UniFind(name).activeInHierarchy(); }
    bool Interactable(engine::GameObject& button) {
        return button.GetComponent<engine::Button>()->interactable;
    }
    void Press(engine::GameObject& button) { button.GetComponent<engine::Button>()->Click(); }

    // Player 1 opens the shop panel by pointer, as a player does.
    void OpenShop(int player) {
        if (!Shop(player).IsOpen()) Press(Part(player, holdout::ShopScr::kShopButton));
        Frames(1);
    }
    // The preview hero `n` carries, placed where nothing overlaps it.
    holdout::PlacedBlock* Preview(int n) {
        auto& hero = Hero(n);
        return hero.CarriesPreview() ? hero.ConstructObject->GetComponent<holdout::PlacedBlock>() : nullptr;
    }
    size_t Built(const std::string& item) { return world->CountWithName(item + "(Clone)"); }
};

} // namespace test
