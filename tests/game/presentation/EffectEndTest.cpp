/*
 * Runs components that remove their own object, in steps of 0.1 s, and checks the frame in which
 * the object goes or that it stays. Objects are held through Ref, which reads as null after
 * destruction, so a test can ask whether one is still there without touching freed memory.
 */
#include "engine/core/World.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/AnimEnd.h"
#include "game/presentation/ParticlesDestroy.h"
#include "tests/engine/render/NullDeviceScope.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Ref;

class EffectEnd : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.1f);
    }
    NullDeviceScope device;
    engine::World world;
};

TEST_F(EffectEnd, AnimEndGoesInTheFrameItsAnimationCallsAnimationEnd) {
    // Created inactive so that the animation and its event are set before anything starts running.
    GameObject* o = world.CreateObject("Boom", nullptr, false);
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<AnimEnd>();
    auto* animation = o->AddComponent<engine::FrameAnimation>();
    // Four frames at 10 a second last 0.4 s, so the event falls due in the fourth step of 0.1 s.
    animation->frames.resize(4);
    animation->frameRate = 10;
    animation->events = {{0.4f, "AnimationEnd", ""}}; // on the last frame's end
    o->SetActive(true);
    Ref<GameObject> boom = o;
    Frames(3);
    EXPECT_TRUE(boom);
    Frames(1);
    EXPECT_FALSE(boom);
}

TEST_F(EffectEnd, ParticlesDestroyGoesOnceTheEffectIsNoLongerAlive) {
    GameObject* o = world.CreateObject("Sparks", nullptr, false);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 8;
    ps->lifetime = 0.5f;
    o->AddComponent<ParticlesDestroy>();
    o->SetActive(true);
    Ref<GameObject> sparks = o;
    Frames(6); // the last particle dies in the animation phase of the sixth frame
    ASSERT_TRUE(sparks);
    // The effect is over but its object is still there: the removal comes one frame later.
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(sparks->GetComponent<ParticlesDestroy>()->ps, ps) << "its own system, taken at start";
    Frames(1);
    EXPECT_FALSE(sparks);
}

TEST_F(EffectEnd, ParticlesDestroyKeepsALoopingEffectOrOneWithoutParticles) {
    GameObject* smoke = world.CreateObject("Smoke", nullptr, false);
    auto* ps = smoke->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->rate = 5;
    // Thirty steps make 3 s, ten times this duration, so an effect that did not loop would be long
    // over.
    ps->duration = 0.3f;
    smoke->AddComponent<ParticlesDestroy>();
    smoke->SetActive(true);
    GameObject* bare = world.CreateObject("Bare");
    bare->AddComponent<ParticlesDestroy>();
    Ref<GameObject> a = smoke, b = bare;
    Frames(30);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

TEST_F(EffectEnd, ParticlesDestroyGoesAsSoonAsItIsSwitchedOff) {
    for (bool wholeObject : {false, true}) {
        GameObject* o = world.CreateObject("Sparks");
        // A looping effect does not end by itself, so the removal can only come from the switching
        // off.
        o->AddComponent<engine::ParticleSystem>()->loop = true;
        auto* end = o->AddComponent<ParticlesDestroy>();
        Ref<GameObject> sparks = o;
        Frames(1);
        if (wholeObject)
            o->SetActive(false);
        else
            end->SetEnabled(false);
        EXPECT_TRUE(sparks) << "removed at the end of the frame";
        Frames(1);
        EXPECT_FALSE(sparks) << (wholeObject ? "object made inactive" : "behaviour disabled");
    }
}

} // namespace
} // namespace holdout
