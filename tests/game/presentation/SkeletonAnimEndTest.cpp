/*
 * Checks that a one-shot figure is removed once its animation has played through, and that one of
 * the two components under test leaves another object in its place. The fixture sets a figure up
 * while it is inactive, activates it, and steps the world in quarter seconds, so the end of the 1
 * s animation falls on a known frame. Each test holds the figure by a Ref, which turns false once
 * the object is gone, and looks for the follow-up under its clone name.
 */
#include "game/presentation/SkeletonAnimEnd.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/SettingsStore.h"
#include "game/presentation/SkeletonAnimEnd2.h"
#include "game/shell/GeneralScr.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace holdout {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SkeletonAnimation;

// The probe skeleton's "Swing" lasts 1 s.
class OneShotFigures : public test::AnimFixture {
protected:
    // The figure is created inactive and activated last, so the skeleton, the animation name and
    // the flags are all in place before it starts to run.
    template <class End> GameObject* Figure(bool loop, bool flip = false) {
        GameObject* o = world.CreateObject("Splash", nullptr, false);
        auto* a = o->AddComponent<SkeletonAnimation>();
        a->skeletonData = Probe();
        a->animationName = "Swing";
        a->loop = loop;
        a->flipX = flip;
        o->AddComponent<End>();
        o->transform().SetPosition({120, -200, 0});
        o->SetActive(true);
        return o;
    }
    // Frames of 0.25 s; the engine advances the figure after its behaviours' Update.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.25f);
    }

    engine::World world;
};

TEST_F(OneShotFigures, SkeletonAnimEndGoesOnceTheAnimationHasPlayedThrough) {
    for (bool loop : {false, true}) {
        Ref<GameObject> o = Figure<SkeletonAnimEnd>(loop);
        Frames(4); // 1 s played by the end of the fourth frame
        EXPECT_TRUE(o) << "loop " << loop;
        Frames(1); // seen complete in the next frame's Update
        EXPECT_FALSE(o) << "loop " << loop << ": a looping figure goes at the end of its first cycle";
    }
}

TEST_F(OneShotFigures, SkeletonAnimEnd2LeavesItsFollowUpMirroredLikeItself) {
    // This object serves as the template; what the figure leaves is a copy named "Puddle(Clone)",
    // so the two can be told apart by name.
    GameObject* puddle = world.CreateObject("Puddle");
    for (bool flip : {false, true}) {
        Ref<GameObject> o = Figure<SkeletonAnimEnd2>(false, flip);
        o->GetComponent<SkeletonAnimEnd2>()->ObjToCreate = puddle;
        // The turn of 45 is there to be lost: the follow-up takes over the figure's position and
        // mirroring, but its rotation must come out as 0.
        o->transform().SetRotation(45);
        Frames(4);
        EXPECT_EQ(world.Find("Puddle(Clone)"), nullptr) << "nothing made before the end";
        Frames(1);
        EXPECT_FALSE(o);
        GameObject* made = world.Find("Puddle(Clone)");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transform().position(), (engine::Vec3{120, -200, 0}));
        EXPECT_EQ(made->transform().rotation(), 0);
        EXPECT_EQ(made->transform().localScale().x, flip ? -1 : 1);
        // The copy has to go before the second pass, or its "nothing made before the end" check
        // would find this one.
        world.Destroy(made);
        Frames(1);
    }
}

TEST_F(OneShotFigures, SkeletonAnimEnd2OnATwoDeviceClientOnlyRemovesItself) {
    struct Case {
        bool controller, isMultiplayer, isServer, creates;
    };
    test::ScratchDir scratch("figures");
    engine::SettingsStore::Get().SetFile(scratch / "store.json"); // the controller's start-up writes progress
    GameObject* puddle = world.CreateObject("Puddle");
    GameObject* general = world.CreateObject("GeneralObj");
    auto* controller = general->AddComponent<GeneralScr>();
    // Only the last case, an active controller that is multiplayer and not the server, makes no
    // follow-up. The figure itself goes in all four.
    for (Case c : {Case{false, false, false, true}, Case{true, false, false, true},
                   Case{true, true, true, true}, Case{true, true, false, false}}) {
        general->SetActive(c.controller);
        controller->isMultiplayer = c.isMultiplayer;
        controller->isServer = c.isServer;
        Ref<GameObject> o = Figure<SkeletonAnimEnd2>(false);
        o->GetComponent<SkeletonAnimEnd2>()->ObjToCreate = puddle;
        Frames(5);
        EXPECT_FALSE(o);
        EXPECT_EQ(world.CountWithName("Puddle(Clone)"), c.creates ? 1u : 0u)
            << "controller " << c.controller << ", multiplayer " << c.isMultiplayer << ", server "
            << c.isServer;
        // In the last case there is no copy, so Find gives null and Destroy is called with it.
        world.Destroy(world.Find("Puddle(Clone)"));
        Frames(1);
    }
}

TEST_F(OneShotFigures, SkeletonAnimEnd2WithoutAFollowUpStillGoes) {
    // ObjToCreate is left unset here; the figure must still go on the fifth frame.
    Ref<GameObject> o = Figure<SkeletonAnimEnd2>(false);
    Frames(5);
    EXPECT_FALSE(o);
}

} // namespace
} // namespace holdout
