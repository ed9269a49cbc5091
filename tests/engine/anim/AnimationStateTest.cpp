/*
 * Drives an animation state over the probe skeleton in steps of chosen length, then checks the
 * resulting times, events, mixes and poses against figures worked out by hand. The fixture gives
 * each test a fresh state and skeleton built on the same data, plus a handler that records the
 * events it receives. Most tests set or queue an animation, advance, then read the current entry
 * or the arm's rotation. The later tests compare the summary of track 0 with the track itself
 * after changes and from inside handlers.
 */
#include "engine/anim/AnimationState.h"

#include "AnimFixture.h"
#include "engine/anim/Skeleton.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using engine::AnimationState;
using engine::Skeleton;

namespace {

// State and skeleton share one data object, so the animation's bone and slot references match the
// skeleton that gets posed. The handler registered in SetUp is the first one on the state;
// handlers added by a test come on top of it.
class AnimationStateTest : public test::AnimFixture {
protected:
    // The base SetUp has to run first: it registers the fixtures folder and empties the asset
    // cache, and Probe() loads through both.
    void SetUp() override {
        AnimFixture::SetUp();
        data = Probe().data;
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        state->AddEventHandler([this](engine::TrackEntry& entry, const engine::Event& e) {
            fired.push_back(e.name());
            firedEntries.push_back(entry.AnimationName());
            // Compares addresses, not names: the delivered event must point at the definition held
            // by the loaded data.
            EXPECT_EQ(e.data, data->FindEvent(e.name()));
        });
    }
    // The order matters: Update moves time and delivers events, Apply writes the pose at the new
    // time into the bones and slots, and UpdateWorldTransform derives world positions from that
    // pose. Without the last call, tests reading a bone's world values would see an older pose.
    void Advance(float dt) {
        state->Update(dt);
        state->Apply(*skeleton);
        skeleton->UpdateWorldTransform();
    }
    // Reads the arm's local rotation in degrees, before any parent is taken into account. Swing
    // turns it evenly from 0 to 90 over its one second, so the expected value at time t is 90 * t.
    float ArmRotation() { return skeleton->FindBone("arm")->rotation; }

    std::shared_ptr<const engine::SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> fired, firedEntries;
};

// One playback: the steps are advanced in turn, and complete is what the entry must report after
// the last one. Splitting a length into steps checks that time adds up, as 0.5 + 0.5 must finish
// Swing while 0.5 + 0.49 must not.
struct CompletionCase {
    const char* animation;
    bool loop;
    std::vector<float> steps;
    bool complete;
};

TEST_F(AnimationStateTest, CompletionOnceAndLooping) {
    const CompletionCase cases[] = {
        {"Swing", false, {0.5f, 0.49f}, false},
        {"Swing", false, {0.5f, 0.5f}, true},
        {"Swing", false, {3}, true},
        {"Swing", true, {0.99f}, false},
        {"Swing", true, {0.5f, 0.5f}, true},
        {"Swing", true, {0.6f, 0.6f, 0.6f}, true}, // stays complete in later cycles
        {"Idle", true, {0.25f}, false},
        {"Idle", true, {0.25f, 0.25f}, true},
    };
    for (const auto& c : cases) {
        // The same state serves the whole table, so each case relies on SetAnimation starting a
        // new entry at time zero.
        state->SetAnimation(0, c.animation, c.loop);
        for (float s : c.steps) Advance(s);
        float total = 0;
        for (float s : c.steps) total += s;
        const engine::TrackEntry* e = state->GetCurrent(0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->IsComplete(), c.complete) << c.animation << " loop " << c.loop << " after " << total;
        // Track time keeps growing through loops instead of wrapping: three steps of 0.6 on the
        // looping Swing give 1.8, not 0.8.
        EXPECT_NEAR(e->TrackTime(), total, 1e-5f);
        EXPECT_FLOAT_EQ(e->Duration(), std::string(c.animation) == "Idle" ? 0.5f : 1.0f);
    }
}

TEST_F(AnimationStateTest, EventsCrossedInOneAdvanceArriveInOrderAcrossLoops) {
    state->SetAnimation(0, "Swing", true);
    Advance(0); // a zero step crosses nothing
    EXPECT_TRUE(fired.empty());
    // Two whole cycles give three events each, and the remaining 0.3 s reaches the first Step of
    // the third cycle, seven in all.
    Advance(2.3f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Attack", "Step", "Step", "Attack", "Step", "Step"}));
    fired.clear();
    Advance(0.25f); // 2.3 .. 2.55 passes the blow at 2.5
    EXPECT_EQ(fired, std::vector<std::string>{"Attack"});

    // Once through, each event once, and none after the end.
    fired.clear();
    state->SetAnimation(0, "Swing", false);
    Advance(5);
    Advance(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Attack", "Step"}));
}

TEST_F(AnimationStateTest, EventsCarryTheirValues) {
    std::vector<int> ints;
    // Runs beside the recording handler from SetUp. By 0.6 s Swing has passed its first Step, with
    // value 0, and its Attack, with value 3, but not yet the second Step.
    state->AddEventHandler([&](engine::TrackEntry&, const engine::Event& e) { ints.push_back(e.intValue); });
    state->SetAnimation(0, "Swing", false);
    Advance(0.6f);
    EXPECT_EQ(ints, (std::vector<int>{0, 3}));
}

TEST_F(AnimationStateTest, SettingThePlayingAnimationRestartsIt) {
    state->SetAnimation(0, "Swing", false);
    Advance(0.6f);
    EXPECT_NEAR(ArmRotation(), 54, 1e-3f);
    auto& again = state->SetAnimation(0, "Swing", false);
    // The returned reference is the track's current entry itself, so callers can adjust or watch
    // it directly.
    EXPECT_EQ(&again, state->GetCurrent(0));
    EXPECT_EQ(again.TrackTime(), 0);
    fired.clear();
    Advance(0.3f);
    EXPECT_EQ(fired, std::vector<std::string>{"Step"});
    // 0.3 s of 90 degrees a second gives 27, so nothing of the earlier 54 degrees is left in the
    // pose.
    EXPECT_NEAR(ArmRotation(), 27, 1e-3f);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsAfterTheDelay) {
    state->SetAnimation(0, "Idle", false);
    // The delay counts from the end of the animation before it: Idle lasts 0.5 s, so Swing is due
    // at 0.7 s. Time left over in the step that reaches that point is passed on to the new entry.
    auto& queued = state->AddAnimation(0, "Swing", false, 0.2f);
    Advance(0.6f);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Idle");
    Advance(0.15f); // takes over at 0.7 with 0.05 s to spare
    ASSERT_EQ(state->GetCurrent(0), &queued);
    EXPECT_NEAR(queued.TrackTime(), 0.05f, 1e-5f);

    // Several handovers and their events within one advance, each animation's in turn.
    fired.clear();
    firedEntries.clear();
    // Empties track 0 so that the Swing still playing there cannot mix its events into the list
    // expected from track 1.
    state->ClearTrack(0);
    state->SetAnimation(1, "Swing", false);
    state->AddAnimation(1, "Swing", false, 0);
    // The first Swing takes 1 s and delivers its three events; the second gets the other 0.6 s,
    // enough for Step and Attack.
    Advance(1.6f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Attack", "Step", "Step", "Attack"}));
    EXPECT_NEAR(state->GetCurrent(1)->TrackTime(), 0.6f, 1e-5f);

    // An empty track waits out the delay first.
    state->AddAnimation(2, "Swing", false, 0.5f);
    Advance(0.25f);
    // With nothing to wait for, the queued entry is current at once and its time starts at minus
    // the delay: -0.5 + 0.25 = -0.25, and the next half second brings it to 0.25.
    EXPECT_LT(state->GetCurrent(2)->TrackTime(), 0);
    Advance(0.5f);
    EXPECT_NEAR(state->GetCurrent(2)->TrackTime(), 0.25f, 1e-5f);
}

TEST_F(AnimationStateTest, LoopingEntryHandsOverAtTheEndOfItsCycle) {
    state->SetAnimation(0, "Swing", true);
    Advance(1.5f);
    // Queued at 1.5 s with no delay, Idle waits for the end of the running cycle at 2.0 s. At 1.9
    // s Swing still plays; at 2.1 s Idle is 0.1 s in.
    state->AddAnimation(0, "Idle", true, 0);
    Advance(0.4f);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Swing");
    Advance(0.2f);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Idle");
    EXPECT_NEAR(state->GetCurrent(0)->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, MixCrossfadesForTheConfiguredTime) {
    state->SetAnimation(0, "Idle", true);
    Advance(0.1f);
    auto& swing = state->SetAnimation(0, "Swing", false);
    EXPECT_FLOAT_EQ(swing.MixDuration(), 0.2f);
    Advance(0.1f);
    // Halfway through the fade: half of Swing's 9 degrees at 0.1 s over Idle's 0.
    EXPECT_NEAR(ArmRotation(), 4.5f, 1e-3f);
    // The entry being faded out stays reachable only while the fade lasts. After 0.2 s it is gone
    // and the arm shows Swing's full 18 degrees.
    EXPECT_NE(swing.MixingFrom(), nullptr);
    Advance(0.1f);
    EXPECT_EQ(swing.MixingFrom(), nullptr);
    EXPECT_NEAR(ArmRotation(), 18, 1e-3f);
    // Pairs without a mix switch at once.
    state->SetAnimation(0, "Stepped", false);
    // Stepped holds 0 until its key at 1 s, so any share of Swing still blended in would show as a
    // rotation above 0.
    Advance(0.1f);
    EXPECT_NEAR(ArmRotation(), 0, 1e-3f);
}

TEST_F(AnimationStateTest, KeysInterpolateLinearSteppedAndCurved) {
    struct Case {
        const char* animation;
        float time, rotation;
    };
    // Swing is halfway between its keys at 0.5 s, while Stepped keeps the earlier key's value and
    // jumps to 90 only on reaching the next.
    const Case cases[] = {{"Swing", 0.5f, 45}, {"Stepped", 0.5f, 0}, {"Stepped", 1, 90}};
    for (const auto& c : cases) {
        state->SetAnimation(0, c.animation, false);
        Advance(c.time);
        EXPECT_NEAR(ArmRotation(), c.rotation, 1e-3f) << c.animation << " at " << c.time;
    }
    state->SetAnimation(0, "Eased", false);
    Advance(0.5f);
    // Linear interpolation would give 45 here, so staying under 10 shows that the curve is used.
    EXPECT_LT(ArmRotation(), 10); // a slow start holds back the middle
    EXPECT_GT(ArmRotation(), 0);
    Advance(0.5f);
    EXPECT_NEAR(ArmRotation(), 90, 1e-3f);

    state->SetAnimation(0, "Grow", false);
    Advance(0.5f);
    const engine::Bone& root = skeleton->bones()[0];
    EXPECT_NEAR(root.y, 5, 1e-4f);
    EXPECT_NEAR(root.scaleX, 1.5f, 1e-4f);
    EXPECT_NEAR(skeleton->slots()[0].color.g, 0.5f, 1e-4f);
    // The arm hangs 10 units along the root's x, now scaled by 1.5 and lifted by 5.
    EXPECT_NEAR(skeleton->bones()[1].world.tx, 15, 1e-4f);
    EXPECT_NEAR(skeleton->bones()[1].world.ty, 5, 1e-4f);
}

TEST_F(AnimationStateTest, TimeScaleSpeedsEveryTrack) {
    // The state's scale and the entry's scale multiply: a 0.25 s step becomes 0.5 s on track 0 and
    // 0.25 * 2 * 0.5 = 0.25 s on track 1.
    state->TimeScale = 2;
    state->SetAnimation(0, "Swing", false);
    state->SetAnimation(1, "Idle", false).TimeScale = 0.5f;
    Advance(0.25f);
    EXPECT_NEAR(state->GetCurrent(0)->TrackTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(state->GetCurrent(1)->TrackTime(), 0.25f, 1e-5f);
}

TEST_F(AnimationStateTest, HandlerMayReplaceTheAnimationDuringDelivery) {
    // The second Step of Swing is still delivered after this replacement, because the 0.9 s
    // advance had already passed it. Replacing an entry does not drop events already due.
    state->AddEventHandler([this](engine::TrackEntry&, const engine::Event& e) {
        if (e.name() == "Attack") state->SetAnimation(0, "Idle", true);
    });
    state->SetAnimation(0, "Swing", true);
    Advance(0.9f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Attack", "Step"}));
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "Idle");
}

// The state keeps what track 0 plays beside the track; it must never lag behind the entry.
void ExpectFirstTrackKept(const AnimationState& state, const std::string& after) {
    const engine::TrackEntry* entry = state.GetCurrent(0);
    const AnimationState::Playing& playing = state.PlayingOnFirstTrack();
    // An empty track must give a null animation and not complete. The animation is compared by
    // address, so an equal name from other data would not pass.
    EXPECT_EQ(playing.animation, entry ? &entry->GetAnimation() : nullptr) << "after " << after;
    EXPECT_EQ(playing.complete, entry && entry->IsComplete()) << "after " << after;
}

// One step of a scripted sequence; what ends up in the failure message after the word "after".
struct TrackChange {
    const char* what;
    std::function<void(AnimationState&)> run;
};

TEST_F(AnimationStateTest, WhatTheFirstTrackPlaysIsKeptThroughEveryChange) {
    // Order matters, since each step acts on what the earlier ones left. Idle starts at -0.1 s, so
    // updates of 0.05 and 0.6 bring it to 0.55, past its 0.5 s end. The halved time scale stays in
    // force to the end, so the last update of 3 s counts as 1.5 s and still finishes Swing.
    const TrackChange changes[] = {
        {"queueing Idle on the empty track", [](auto& s) { s.AddAnimation(0, "Idle", false, 0.1f); }},
        {"waiting out part of the delay", [](auto& s) { s.Update(0.05f); }},
        {"playing Idle through", [](auto& s) { s.Update(0.6f); }},
        {"setting Swing", [](auto& s) { s.SetAnimation(0, "Swing", false); }},
        {"queueing Idle after Swing", [](auto& s) { s.AddAnimation(0, "Idle", true, 0); }},
        {"playing most of Swing", [](auto& s) { s.Update(0.9f); }},
        {"handing over to Idle", [](auto& s) { s.Update(0.2f); }},
        {"setting Swing on track 1", [](auto& s) { s.SetAnimation(1, "Swing", false); }},
        {"finishing Idle's first cycle", [](auto& s) { s.Update(0.5f); }},
        {"slowing the state down", [](auto& s) { s.TimeScale = 0.5f; }},
        {"clearing track 1", [](auto& s) { s.ClearTrack(1); }},
        {"clearing track 0", [](auto& s) { s.ClearTrack(0); }},
        {"setting Swing looping", [](auto& s) { s.SetAnimation(0, "Swing", true); }},
        {"playing half a cycle at half speed", [](auto& s) { s.Update(1.0f); }},
        {"finishing the cycle at half speed", [](auto& s) { s.Update(1.0f); }},
        {"clearing every track", [](auto& s) { s.ClearTracks(); }},
        {"setting an unknown animation",
         [](auto& s) { EXPECT_THROW(s.SetAnimation(0, "Atack", false), std::invalid_argument); }},
        {"clearing a track never used", [](auto& s) { s.ClearTrack(5); }},
        {"queueing Swing on track 0 again", [](auto& s) { s.AddAnimation(0, "Swing", false, 0); }},
        {"playing it through", [](auto& s) { s.Update(3); }},
        {"setting a bad animation over it",
         [](auto& s) { EXPECT_THROW(s.SetAnimation(0, "Atack", false), std::invalid_argument); }},
    };
    // Covers the state before any change, when track 0 has no entry.
    ExpectFirstTrackKept(*state, "nothing");
    for (const TrackChange& change : changes) {
        change.run(*state);
        ExpectFirstTrackKept(*state, change.what);
    }
}

// Handlers run after the advance: what they are told plays is the advanced entry, and what one of
// them sets is what the next one sees.
TEST_F(AnimationStateTest, HandlersSeeTheFirstTrackAsItStandsWhenTheyRun) {
    std::vector<std::string> seen;
    state->AddEventHandler([&](engine::TrackEntry&, const engine::Event& e) {
        ExpectFirstTrackKept(*state, "the event " + e.name());
        // The text is taken before this handler swaps the animation, so Attack still records Swing
        // and only the following Step records Idle.
        seen.push_back(state->PlayingOnFirstTrack().animation->name +
                       (state->PlayingOnFirstTrack().complete ? " complete" : ""));
        if (e.name() == "Attack") state->SetAnimation(0, "Idle", true);
    });
    state->SetAnimation(0, "Swing", false);
    // One step of 1.2 s runs past Swing's end, so even its first event, early in the animation,
    // already finds the entry complete.
    state->Update(1.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Swing complete", "Swing complete", "Idle"}));
    ExpectFirstTrackKept(*state, "the advance");
}

TEST_F(AnimationStateTest, UnknownNamesAreRefusedClearly) {
    // Caught by hand rather than with EXPECT_THROW so that the wording can be compared; FAIL is
    // reached only if nothing is thrown.
    try {
        state->SetAnimation(0, "Atack", false);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "skeleton 'AnimProbe' has no animation 'Atack'");
    }
    EXPECT_THROW(skeleton->SetSkin("Blue"), std::invalid_argument);
    // The refused call must leave the track as it was, here empty.
    EXPECT_EQ(state->GetCurrent(0), nullptr);
}

} // namespace
