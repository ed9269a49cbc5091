#pragma once

#include "engine/input/InputSystem.h"
#include "game/heroes/BulletScr.h"
#include "game/heroes/HeroScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"
#include "tests/support/GameWorld.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A world over the hero fixtures (tests/fixtures/heroes): "Hero_Game_level" holds the controller,
// a camera wide enough that nothing is pulled into view, a wave manager that stands still, the
// joystick panel and confirm button of player 1 and one hero from the "Hero1Obj" template (every
// weapon's muzzle effect, a bullet with one picture per weapon, the overhead label and marker).
// "HeroMenu" -> "HeroSetUp_Game_level" is the way a level gets its heroes made by the controller.
class HeroWorld : public GameWorld {
protected:
    HeroWorld() : GameWorld("heroes") {}
    void SetUp() override { UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/heroes"}); }

    // Bought before the run starts, as the controller reads them at start-up.
    void Spells(std::initializer_list<int> owned) {
        std::vector<int> spells(30);
        for (int spell : owned) spells[static_cast<size_t>(spell)] = 1;
        holdout::UniScrs::StoredIntArraySet("SpellsArray", spells);
    }
    void Start(const std::string& scene = "Hero_Game_level") {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->SetSceneList(engine::SceneFiles::ReadSceneList());
        auto error = world->LoadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    holdout::HeroScr& hero(const std::string& name = "Hero1Obj") {
        engine::GameObject* obj = world->Find(name);
        EXPECT_NE(obj, nullptr) << name;
        return *obj->GetComponent<holdout::HeroScr>();
    }
    holdout::GameManagerScr& manager() {
        return *world->Find("GameManager")->GetComponent<holdout::GameManagerScr>();
    }
    engine::Vec3 position(const std::string& name = "Hero1Obj") {
        return world->Find(name)->transform().position();
    }
    void Stick(float h, float v, int player = 1) {
        world->RequireSystem<engine::InputSystem>().SetVirtualStick(player, {h, v});
    }
    engine::GameObject* Zombie(float x, float y) {
        engine::GameObject* zombie = world->CreateObject("Zombie");
        zombie->SetTag("Zombies");
        zombie->transform().SetPosition({x, y, 0});
        return zombie;
    }
    std::vector<holdout::BulletScr*> Bullets() { return world->FindObjectsOfType<holdout::BulletScr>(); }
};

} // namespace test
