/*
 * Exercises the UniScrs wrappers that control and query a SkeletonAnimation through the object
 * carrying it. Figure() makes an active figure, the tests move it on with Advance() or whole world
 * frames, and the wrappers report the result. SetAnim plays on track 0, which is also the track
 * that the name, time and completion queries read, while AddAnim queues on track 1. An object that
 * is gone or has no skeleton raises MissingReferenceError, except in the two flip functions.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"
#include "tests/engine/anim/AnimFixture.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using engine::GameObject;
using engine::SkeletonAnimation;

// The probe skeleton: "Swing" lasts 1 s and shows the hand's flash from 0.5 s; "Idle" lasts 0.5 s.
class AnimationWrappers : public test::AnimFixture {
protected:
    // The object starts inactive and is switched on last, so that its data and animation name are
    // already set when the component first becomes active.
    GameObject* Figure(const std::string& animation = "Idle") {
        GameObject* o = world.CreateObject("Figure", nullptr, false);
        auto* a = o->AddComponent<SkeletonAnimation>();
        a->skeletonData = Probe();
        a->animationName = animation;
        o->SetActive(true);
        return o;
    }
    // Dereferences without a check, so it may only be used on an object that has the component.
    static SkeletonAnimation& Skel(GameObject* o) { return *o->GetComponent<SkeletonAnimation>(); }
    // Gives the name of what the hand slot shows at the moment, which tells whether the flash is
    // on. The slot must hold an attachment.
    static const std::string& Hand(GameObject* o) {
        return Skel(o).skeleton().FindSlot("hand")->attachment->name;
    }

    engine::World world;
};

TEST_F(AnimationWrappers, SetAnimReplacesTrackZeroAndRestartsWhatPlaysAlready) {
    GameObject* o = Figure();
    // Takes over from the "Idle" that Figure() started. The last two arguments are the loop flag
    // and the time scale.
    UniScrs::SetAnim(o, "Swing", false, 2);
    EXPECT_EQ(UniScrs::GetAnimName(o), "Swing");
    EXPECT_TRUE(UniScrs::isAnimName(o, "Swing"));
    EXPECT_FALSE(UniScrs::isAnimName(o, "Idle"));
    EXPECT_EQ(UniScrs::GetAnimState(o).TimeScale, 2);
    Skel(o).Advance(0.2f); // 0.4 s of animation at twice the speed
    // "Swing" lasts 1 s, so 0.4 s into it is 40 on a scale of 100.
    EXPECT_EQ(UniScrs::GetAnimTime(o, 100), 40);

    UniScrs::SetAnim(o, "Swing", true, 1);
    EXPECT_EQ(UniScrs::GetAnimTime(o, 100), 0) << "the same animation starts again from the beginning";
    EXPECT_TRUE(UniScrs::GetAnimState(o).GetCurrent(0)->Loop());
    EXPECT_EQ(UniScrs::GetAnimState(o).TimeScale, 1);
    // An unknown animation name is reported with a different exception type than a missing figure.
    EXPECT_THROW(UniScrs::SetAnim(o, "Dance", true, 1), std::invalid_argument);
}

// Completion means that one full length has been played, and "Swing" is 1 s long, so seconds equal
// lengths here. A looping animation counts as complete from then on too, even halfway through its
// second round. The last frame of each case is shortened to land on the wanted time: 0.99 s is
// played as three frames of 0.25 s and one of 0.24 s.
TEST_F(AnimationWrappers, CompletionAfterOneLengthLoopingOrNot) {
    struct Case {
        bool loop;
        float played;
        bool complete;
    };
    for (Case c : {Case{false, 0.99f, false}, Case{false, 1.0f, true}, Case{false, 3.0f, true},
                   Case{true, 0.99f, false}, Case{true, 1.0f, true}, Case{true, 1.5f, true}}) {
        GameObject* o = Figure();
        UniScrs::SetAnim(o, "Swing", c.loop, 1);
        // Frame by frame, the way the figure moves on by itself.
        for (float t = 0; t < c.played - 1e-4f; t += 0.25f) world.Frame(std::min(0.25f, c.played - t));
        EXPECT_EQ(UniScrs::isAnimComplete(o), c.complete) << "loop " << c.loop << " after " << c.played;
    }
}

TEST_F(AnimationWrappers, AnimTimeIsThePlaceWithinTheAnimationScaledAndCut) {
    struct Case {
        bool loop;
        float played, maxPercent;
        int expected;
    };
    // The result is position divided by length, times the scale, with the fraction cut off: 0.257
    // gives 25 of 100 and 2 of 10. At 1.25 s an animation played once stays at its end, giving
    // 100, while a looping one is 0.25 s into its second round, giving 25.
    for (Case c : {Case{false, 0.257f, 100, 25}, Case{false, 0.257f, 10, 2}, Case{false, 0.999f, 1, 0},
                   Case{false, 1.25f, 100, 100}, Case{true, 1.25f, 100, 25}, Case{true, 0, 100, 0}}) {
        GameObject* o = Figure();
        UniScrs::SetAnim(o, "Swing", c.loop, 1);
        Skel(o).Advance(c.played);
        EXPECT_EQ(UniScrs::GetAnimTime(o, c.maxPercent), c.expected)
            << "loop " << c.loop << " after " << c.played << " on a scale of " << c.maxPercent;
    }
}

TEST_F(AnimationWrappers, AnEmptyTrackHasNoNameNoTimeAndNeverCompletes) {
    // With an empty animation name nothing starts, so track 0 has no entry for the queries to
    // read.
    GameObject* o = Figure("");
    EXPECT_EQ(UniScrs::GetAnimName(o), "");
    // GetAnimName returns an empty string here, yet isAnimName does not treat that as a match.
    // Comparing the returned name yourself would give a different answer.
    EXPECT_FALSE(UniScrs::isAnimName(o, ""));
    EXPECT_FALSE(UniScrs::isAnimComplete(o));
    EXPECT_EQ(UniScrs::GetAnimTime(o, 100), 0);
}

TEST_F(AnimationWrappers, AddAnimQueuesOnTrackOneAfterWhatPlaysThere) {
    GameObject* o = Figure();
    // The time scale belongs to the whole state and not to the queued entry, so the 1.5 given here
    // is replaced by the 1 of the next call.
    UniScrs::AddAnim(o, "Swing", false, 1.5f);
    UniScrs::AddAnim(o, "Idle", true, 1);
    EXPECT_EQ(UniScrs::GetAnimName(o), "Idle") << "track 0 is left alone";
    engine::AnimationState& state = UniScrs::GetAnimState(o);
    EXPECT_EQ(state.TimeScale, 1);
    // Stops the test here when the track is empty, since the next line dereferences the entry.
    ASSERT_NE(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(1)->AnimationName(), "Swing");
    // At a time scale of 1 this is exactly the length of "Swing", so the queued animation takes
    // over.
    Skel(o).Advance(1.0f);
    EXPECT_EQ(state.GetCurrent(1)->AnimationName(), "Idle") << "the queued one follows the first's end";
}

TEST_F(AnimationWrappers, FlipOfAMissingObjectIsTrueAndSettingItDoesNothing) {
    GameObject* o = Figure();
    // The Ref turns empty once its object is destroyed, whereas the plain pointer o must not be
    // used after that.
    engine::Ref<GameObject> ref = o;
    UniScrs::SetAnimFlipX(ref, true);
    EXPECT_TRUE(Skel(o).flipX);
    UniScrs::SetAnimFlipX(ref, false);
    EXPECT_FALSE(UniScrs::GetAnimFlipX(ref));

    world.Destroy(o);
    // The destruction is complete only after this frame, as the check on the Ref confirms.
    world.Frame(0.016f);
    ASSERT_FALSE(ref);
    EXPECT_TRUE(UniScrs::GetAnimFlipX(ref));
    EXPECT_NO_THROW(UniScrs::SetAnimFlipX(ref, false));
    EXPECT_TRUE(UniScrs::GetAnimFlipX(nullptr));
}

TEST_F(AnimationWrappers, OtherWrappersStopTheCallerOnAMissingFigure) {
    // One of the two kinds of missing figure: a live object without a skeleton animation. The
    // other, below, is a Ref whose object was destroyed.
    GameObject* plain = world.CreateObject("Crate");
    engine::Ref<GameObject> gone = Figure();
    world.Destroy(gone.get());
    world.Frame(0.016f);
    for (const engine::Ref<GameObject>& o : {engine::Ref<GameObject>(plain), gone}) {
        EXPECT_THROW(UniScrs::SetAnim(o, "Idle", true, 1), engine::MissingReferenceError);
        EXPECT_THROW(UniScrs::isAnimComplete(o), engine::MissingReferenceError);
        EXPECT_THROW(UniScrs::SetSkin(o, "Red"), engine::MissingReferenceError);
        EXPECT_THROW(UniScrs::GetAnimOrder(o), engine::MissingReferenceError);
    }
    try {
        UniScrs::GetAnimName(plain);
    } catch (const engine::MissingReferenceError& e) {
        // The message names the object, so whoever reads it can tell which one lacks the
        // component.
        EXPECT_STREQ(e.what(), "'Crate' has no skeleton animation");
    }
}

TEST_F(AnimationWrappers, SetSkinShowsTheSkinAtOnceEvenWhenAlreadyWorn) {
    GameObject* o = Figure();
    // The second round sets the skin already worn, which must put the slots back just as a change
    // of skin does.
    for (const char* skin : {"Red", "Red"}) {
        UniScrs::SetAnim(o, "Swing", true, 1);
        // 0.6 s is past the 0.5 s at which "Swing" brings up the flash, so the hand differs from
        // its setup pose before the skin is set.
        Skel(o).Advance(0.6f);
        ASSERT_EQ(Hand(o), "flash");
        UniScrs::SetSkin(o, skin);
        EXPECT_EQ(UniScrs::GetSkin(o), "Red");
        EXPECT_EQ(Hand(o), "fist") << "the slots are back in their setup pose";
    }
    EXPECT_THROW(UniScrs::SetSkin(o, "Blue"), std::invalid_argument);
}

TEST_F(AnimationWrappers, TintAndSortingOrderReachTheMesh) {
    GameObject* o = Figure();
    // The arguments are red, green, blue and alpha, as the colour compared at the end shows.
    UniScrs::SetAnimColor(o, 1, 0.2f, 0.2f, 1);
    UniScrs::SetAnimOrder(o, 7);
    EXPECT_EQ(UniScrs::GetAnimOrder(o), 7);
    EXPECT_EQ(UniScrs::GetAnimOrder(o, -3), 7) << "the second argument is ignored";
    // No frame runs between the setters and this read, so both values must reach the mesh without
    // one.
    const engine::SkeletonMesh& mesh = Skel(o).mesh();
    EXPECT_EQ(mesh.sortingOrder, 7);
    EXPECT_EQ(mesh.vertices[0].color, (engine::Color{1, 0.2f, 0.2f, 1}));
}

TEST_F(AnimationWrappers, AnimAssetInitStartsAfreshFromTheNewLook) {
    GameObject* o = Figure("Swing"); // both probe skeletons have a "Swing"
    UniScrs::SetAnimTimeScale(o, 3);
    Skel(o).Advance(0.5f);
    int heard = 0;
    // The handler is attached to the state that AnimAssetInit is about to replace. It captures a
    // local by reference, which works because both stay within this test.
    UniScrs::GetAnimState(o).AddEventHandler([&](engine::TrackEntry&, const engine::Event&) { ++heard; });
    UniScrs::AnimAssetInit(o, Probe("AnimProbeSmall"));
    EXPECT_EQ(Skel(o).skeleton().data().name, "AnimProbeSmall");
    // The state is fetched again because a reference taken before AnimAssetInit would refer to the
    // replaced one.
    EXPECT_EQ(UniScrs::GetAnimState(o).TimeScale, 1) << "the old state is gone";
    EXPECT_EQ(UniScrs::GetAnimTime(o, 100), 0);
    EXPECT_EQ(Skel(o).mesh().pieces.size(), 1u) << "the new look shows at once";
    Skel(o).Advance(2);
    EXPECT_EQ(heard, 0) << "subscriptions went with the old state";
}

} // namespace
} // namespace holdout
