#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/heroes/HeroScr.h"
#include "tests/support/GameWorld.h"

#include <string>

namespace test {

// The "ConstructField" scene (tests/fixtures/heroes): the controller with sounds 19, 20 and 29,
// the puff "ConstructPuff" and the popped-out icon "DropBoxIcon"; "Hero1Obj" (player 1) at
// (0, -200) and the partner "Hero2Obj" (player 2) at (1500, -200), both with the previews and
// items of kinds 0-4 (barricade previews hang without mirroring, 20 below the hero; the turret's
// mirrors itself; the factory's hangs 150 to the left and 300 to the right); the confirm button
// "BarricadeOkBt1"; "Crate", a 40 x 40 blocker parked far away. The packaged layers apply.
// "DropBoxLevel" adds a wave manager that never starts its wave and drops "DropBoxUnlikely"
// (weight 0) or "DropBoxDud" (weight 1), boxes of a content nobody takes.
class ConstructField : public GameWorld {
protected:
    ConstructField() : GameWorld("construct") {}

    void SetUp() override { Open("ConstructField"); }

    void Open(const std::string& scene) {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/heroes", HOLDOUT_SOURCE_DIR "/tests/fixtures/shell"});
        engine::PhysicsSettings::Get().LoadFromData();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }

    holdout::HeroScr& hero() { return *world->Find("Hero1Obj")->GetComponent<holdout::HeroScr>(); }
    holdout::HeroScr& partner() { return *world->Find("Hero2Obj")->GetComponent<holdout::HeroScr>(); }
    engine::GameObject& Place(const std::string& name, engine::Vec3 position) {
        return *world->Instantiate(engine::TemplateStore::Get().Load(name), position, 0);
    }
    // Sound `index` of the controller's list is being heard.
    bool Heard(int index) {
        return world->RequireSystem<engine::AudioSystem>().IsPlayingAsSound(
            controller().Sounds[static_cast<size_t>(index)]);
    }
    size_t Count(const std::string& name) const { return world->CountWithName(name); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void FaceLeft(holdout::HeroScr& h, bool left) {
        h.gameObject().GetComponent<engine::SkeletonAnimation>()->flipX = left;
        h.IsRight = !left;
    }
};

} // namespace test
