#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/MovingAvoidObject.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/ItemScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// The "Zombie_Game_level" scene (tests/fixtures/enemies): the controller, the scheduler, the
// animation optimiser, a wave manager that is switched off (only its kill count and end flags are
// used), "BloodFloor", "Hero1Obj" at (300, -200) and "Hero2Obj" at (-300, -200) with hero
// behaviours that are switched off (tests set their Hp and isDie), and "Bystander", tagged
// "Heroes" at (10, -200) without a hero behaviour. Templates: "Zombie" (Cost 3, remains "Remains",
// extra "Puddle"; its mover is blocked by nothing) and "Crate" (an item). Random draws give their
// lower bound unless a test says otherwise, so a zombie keeps WalkSpeed 2 and AttackDistance 50.
class ZombieField : public GameWorld {
protected:
    ZombieField() : GameWorld("zombies") {}
    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/enemies", HOLDOUT_SOURCE_DIR "/tests/fixtures/shell"});
        engine::PhysicsSettings::Get().LoadFromData();
        StartLevel("Zombie_Game_level");
    }
    // A fresh world on `scene` ("Zombie_Sound_Game_level": the same with the sound on and a sound
    // list of distinct clips for the zombie's sounds).
    void StartLevel(const std::string& scene) {
        world.reset();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->random().SetBitSource([] { return 0u; });
        auto error = world->LoadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
    }

    engine::GameObject& Place(const std::string& name, engine::Vec3 position) {
        engine::GameObject& original = engine::TemplateStore::Get().Load(name);
        return *world->Instantiate(original, position, 0);
    }
    // Set up on the next frame.
    holdout::ZombieScr& PlaceZombie(engine::Vec3 position) {
        return *Place("Zombie", position).GetComponent<holdout::ZombieScr>();
    }
    holdout::ItemScr& PlaceCrate(engine::Vec3 position) {
        return *Place("Crate", position).GetComponent<holdout::ItemScr>();
    }
    holdout::HeroScr& hero(int number) {
        return *world->Find("Hero" + std::to_string(number) + "Obj")->GetComponent<holdout::HeroScr>();
    }
    holdout::GameManagerScr& manager() {
        return *world->Find("GameManager")->GetComponent<holdout::GameManagerScr>();
    }
    static std::string Anim(holdout::ZombieScr& zombie) {
        return holdout::UniScrs::GetAnimName(&zombie.gameObject());
    }
    static engine::SkeletonAnimation& Skeleton(holdout::ZombieScr& zombie) {
        return *zombie.gameObject().GetComponent<engine::SkeletonAnimation>();
    }
    static holdout::MovingAvoidObject& Mover(holdout::ZombieScr& zombie) {
        return *zombie.gameObject().GetComponent<holdout::MovingAvoidObject>();
    }
    // Lets the zombie set itself up, then keeps it where it was put; it still chooses its target.
    void HoldStill(holdout::ZombieScr& zombie) {
        const engine::Vec3 at = zombie.transform().position();
        Frames(1);
        zombie.WalkSpeed = 0;
        Mover(zombie).moveSpeed = 0;
        zombie.transform().SetPosition(at);
    }
    // The controller takes the pause from the pause window being there.
    void OpenPauseWindow() { world->CreateObject("WindowPauseObj(Clone)"); }
    void Remove(holdout::ZombieScr& zombie) {
        world->Destroy(&zombie.gameObject());
        Frames(1);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

} // namespace test
