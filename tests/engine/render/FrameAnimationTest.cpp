/*
 * Checks that FrameAnimation shows the right sprite for its time and calls its timed events on the
 * same object. Effect builds an object with a SpriteRenderer, a FrameListener and the animation;
 * time then moves either through world.Frame, which respects the enabled and active state, or
 * through Advance, which steps the animation directly. The results are read from the sprite's name
 * and from the listener's `heard` list.
 */
#include "engine/render/FrameAnimation.h"

#include "NullDeviceScope.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Hears the animation's events the way a game behaviour does: through operations called by name.
class FrameListener : public Behaviour {
public:
    std::vector<std::string> heard;
    // Adds the frame index at the moment of the call, so a test can see which picture the event
    // came with.
    void Boom() {
        heard.push_back("Boom@" + std::to_string(gameObject().GetComponent<FrameAnimation>()->frameIndex()));
    }
    void Say(const std::string& text) { heard.push_back("Say " + text); }
};

// Events find an operation by the name registered here. Boom takes nothing, while Say receives the
// event's text.
HOLDOUT_REFLECT(FrameListener) {
    type.Op("Boom", &FrameListener::Boom);
    type.Op("Say", &FrameListener::Say);
}

namespace {

Asset<Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return {sprite, name};
}

// Four frames at 10 a second: a round of 0.4 s.
class FrameAnimationTest : public ::testing::Test {
protected:
    FrameAnimation& Effect(bool loop, std::vector<FrameEvent> events) {
        // Created inactive so that frames, rate and events are all set before the animation wakes
        // up; activating it at the end shows the first frame at once.
        GameObject* o = world.CreateObject("Explosion", nullptr, false);
        renderer = o->AddComponent<SpriteRenderer>();
        listener = o->AddComponent<FrameListener>();
        auto* a = o->AddComponent<FrameAnimation>();
        a->frames = {Picture("f0"), Picture("f1"), Picture("f2"), Picture("f3")};
        a->frameRate = 10;
        a->loop = loop;
        a->events = std::move(events);
        o->SetActive(true);
        return *a;
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : ""; }

    NullDeviceScope device;
    World world;
    SpriteRenderer* renderer = nullptr;
    FrameListener* listener = nullptr;
};

TEST_F(FrameAnimationTest, ShowsEachFrameInTurnAndHoldsTheLastOne) {
    FrameAnimation& a = Effect(false, {});
    EXPECT_EQ(Shown(), "f0") << "the first frame shows before any frame of the game";
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        world.Frame(0.1f);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f3", "f3", "f3", "f3"}));
    EXPECT_TRUE(a.finished());
}

TEST_F(FrameAnimationTest, EventsCallTheObjectsOperationsByNameInTimeOrder) {
    // Listed out of time order on purpose. The steps end at 0, 0.3, 0.6 and 0.9 s: the second
    // passes 0.15, the third passes the end at 0.4, and the fourth must add nothing.
    FrameAnimation& a = Effect(false, {{0.4f, "Boom", ""}, {0.15f, "Say", "hello"}, {0, "Boom", ""}});
    a.Advance(0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Boom@0"}))
        << "an event at 0 s on the first advance";
    a.Advance(0.3f);
    a.Advance(0.3f);
    a.Advance(0.3f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Boom@0", "Say hello", "Boom@3"}))
        << "the end of a round that does not loop counts as passed once";
}

TEST_F(FrameAnimationTest, ALoopFiresItsEventsEveryRound) {
    FrameAnimation& a = Effect(true, {{0, "Say", "start"}, {0.4f, "Say", "end"}});
    // 0.55 s is one round plus 0.15 s, which is frame 1. It passes start, end and the next round's
    // start; the following 0.4 s adds one more end and start, five in all.
    a.Advance(0.55f);
    EXPECT_EQ(a.frameIndex(), 1);
    a.Advance(0.4f);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"Say start", "Say end", "Say start", "Say end", "Say start"}));
    // 100 s is 250 rounds, which would be about 500 calls without the limit.
    a.Advance(100); // a long stall repeats at most one round's events
    EXPECT_LE(listener->heard.size(), 5u + 4u);
    EXPECT_FALSE(a.finished());
}

TEST_F(FrameAnimationTest, StandsStillWhileDisabledOrInactive) {
    FrameAnimation& a = Effect(false, {});
    a.SetEnabled(false);
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(a.time(), 0);
    a.SetEnabled(true);
    a.gameObject().SetActive(false);
    world.Frame(0.1f);
    EXPECT_EQ(a.time(), 0);
    a.gameObject().SetActive(true);
    world.Frame(0.1f);
    // Only the last step counts: the 0.3 s spent disabled or inactive are not caught up.
    EXPECT_FLOAT_EQ(a.time(), 0.1f);
}

TEST_F(FrameAnimationTest, AnEventWithoutReceiverIsReportedOnce) {
    // The log is shared by the whole program, so entries from earlier tests must go before
    // counting.
    Log::ClearRecent();
    FrameAnimation& a = Effect(true, {{0.1f, "Vanish", ""}});
    // Each step is a full round and passes 0.1 s once, so the event comes up three times for one
    // report.
    for (int i = 0; i < 3; ++i) a.Advance(0.4f);
    int reports = 0;
    for (const LogEntry& e : Log::Recent())
        if (e.text.find("\"Vanish\" has no receiver") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(FrameAnimationTest, PlayStartsAgainFromTheFirstFrame) {
    FrameAnimation& a = Effect(false, {{0, "Say", "go"}});
    a.Advance(1);
    EXPECT_EQ(Shown(), "f3");
    a.Play();
    EXPECT_EQ(Shown(), "f0");
    // Play also rewinds the events, so the one at 0 s fires a second time.
    a.Advance(0.05f);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Say go", "Say go"}));
}

} // namespace
} // namespace engine
