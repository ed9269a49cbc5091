/*
 * Loads a scene, runs it at 60 frames a second and judges it by its state after a counted number
 * of frames. One test compares the track times of heroes, which advance themselves, with those of
 * zombies, which the optimiser advances in coarser steps; the other watches effects disappear one
 * after another. Both rely on frame counts, so a changed frame step shifts the expected times.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "game/presentation/SkeletonOptimize.h"
#include "game/toolkit/UniScrs.h"
#include "tests/engine/render/NullDeviceScope.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using engine::GameObject;
using engine::SkeletonAnimation;

// The fixture scene: the four hero looks animating by themselves, four zombies in their skins
// handed to the optimiser by the scene data, and effects that end themselves.
class AnimatedHeroesScene : public ::testing::Test {
protected:
    // The overlay must be added before loading, as the scene is found through it, and TearDown
    // takes it off the shared DataPaths so that later tests do not see it.
    void SetUp() override {
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
        world.SetSceneBuilder(&files);
        ASSERT_FALSE(world.LoadSceneNow("AnimatedHeroes"));
    }
    void TearDown() override { engine::DataPaths::Get().ClearOverlays(); }
    SkeletonAnimation& Skel(const std::string& name) {
        return *world.Find(name)->GetComponent<SkeletonAnimation>();
    }
    float Played(const std::string& name) { return Skel(name).state().GetCurrent(0)->TrackTime(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1 / 60.0f);
    }

    // Members are destroyed in reverse order, so the world goes first, while the device and the
    // scene builder it points to still exist.
    NullDeviceScope device;
    engine::SceneFiles files;
    engine::World world;
};

TEST_F(AnimatedHeroesScene, ZombiesMoveThroughTheOptimiserAndTheirAttacksAreHeard) {
    int attacks = 0;
    SkeletonAnimation& attacker = Skel("Zombie2");
    const engine::EventData* attack = attacker.skeleton().data().FindEvent("Attack");
    ASSERT_NE(attack, nullptr);
    attacker.state().AddEventHandler([&](engine::TrackEntry&, const engine::Event& e) {
        if (e.data == attack) ++attacks;
    });
    Frames(1);
    EXPECT_EQ(world.Find("SkeletonOptimizerObj")->GetComponent<SkeletonOptimize>()->components.size(), 4u);
    for (const char* zombie : {"Zombie1", "Zombie2", "Zombie3", "Zombie4"})
        EXPECT_TRUE(Skel(zombie).manualAdvance);
    EXPECT_EQ(UniScrs::GetSkin(world.Find("Zombie3")), "Rotten");

    Frames(119); // 2 s
    EXPECT_GE(attacks, 1);
    for (const char* hero : {"Hero1Obj", "Hero2Obj", "Hero3Obj", "Hero4Obj"}) {
        EXPECT_FALSE(Skel(hero).manualAdvance);
        EXPECT_NEAR(Played(hero), 2, 1e-3f) << hero << " moves on by every frame's time";
    }
    for (const char* zombie : {"Zombie1", "Zombie2", "Zombie3", "Zombie4"}) {
        EXPECT_LE(Played(zombie), 2 + 1e-3f) << zombie;
        // The bound allows about four frames of lag: 2 - 0.033 - 0.033 = 1.933 s.
        EXPECT_GE(Played(zombie), 2 - 1 / 30.0f - 2 / 60.0f) << zombie << " keeps its speed in coarser steps";
    }
}

TEST_F(AnimatedHeroesScene, EffectsEndWithTheirAnimationOrTheirParticles) {
    // Each Ref turns null when its object is destroyed, so the objects need not be looked up
    // again.
    engine::Ref<GameObject> explosion = world.Find("Explosion"), sparks = world.Find("Sparks"),
                            remains = world.Find("ZombieRemains");
    Frames(10);
    EXPECT_TRUE(explosion && sparks && remains);
    Frames(10); // 0.33 s: the explosion's last frame has called AnimationEnd
    EXPECT_FALSE(explosion);
    EXPECT_TRUE(sparks);
    Frames(20); // 0.67 s: the last spark is gone
    EXPECT_FALSE(sparks);
    EXPECT_TRUE(remains);
    Frames(40); // 1.33 s: the remains' death animation has played through
    EXPECT_FALSE(remains);
}

} // namespace
} // namespace holdout
