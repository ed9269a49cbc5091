#include "game/presentation/SkeletonOptimize.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"
#include "tests/engine/anim/AnimFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace holdout {
namespace {

using engine::GameObject;
using engine::SkeletonAnimation;

// The probe skeleton's "Swing" lasts 1 s and fires "Attack" at 0.5 s.
class Optimiser : public test::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        optimiser = world.CreateObject("SkeletonOptimizerObj")->AddComponent<SkeletonOptimize>();
    }
    SkeletonAnimation& Figure(const std::string& name = "Zombie") {
        GameObject* o = world.CreateObject(name, nullptr, false);
        auto* a = o->AddComponent<SkeletonAnimation>();
        a->skeletonData = Probe();
        a->animationName = "Swing";
        o->SetActive(true);
        return *a;
    }
    std::vector<SkeletonAnimation*> Register(int n) {
        std::vector<SkeletonAnimation*> figures;
        for (int i = 0; i < n; ++i) {
            figures.push_back(&Figure("Zombie" + std::to_string(i)));
            optimiser->AddSkeletonObject(&figures.back()->gameObject());
        }
        return figures;
    }
    // Indices of the figures whose animation moved on during one frame.
    static std::vector<int> Moved(engine::World& world, const std::vector<SkeletonAnimation*>& figures,
                                  float dt) {
        std::vector<float> before;
        for (auto* f : figures) before.push_back(f->state().GetCurrent(0)->TrackTime());
        world.Frame(dt);
        std::vector<int> moved;
        for (size_t i = 0; i < figures.size(); ++i)
            if (figures[i]->state().GetCurrent(0)->TrackTime() != before[i])
                moved.push_back(static_cast<int>(i));
        return moved;
    }

    engine::World world;
    SkeletonOptimize* optimiser = nullptr;
};

TEST_F(Optimiser, PeriodAndSlicesFollowTheNumberOfSkeletons) {
    struct Case {
        int n;
        float fps;
        float period;            // max(0.12 n, 1) / 30
        std::vector<int> slices; // figures advanced on each frame of one cycle, from its tick on
    };
    const std::vector<Case> cases = {
        {0, 45, 1 / 30.0f, {}},
        // Fewer than four frames in a period: everything on the tick frame.
        {4, 70, 1 / 30.0f, {4}},
        // Frames to spare (25 in a period for 21 figures): everything on the tick frame.
        {21, 300, 0.084f, {21}},
        // 5.4 frames in a period: ceil(30 / 3) a slice, then an empty slice ends the cycle.
        {30, 45, 0.12f, {10, 10, 10}},
        {90, 45, 0.36f, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6}},
        {510, 45, 2.04f, std::vector<int>(85, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n) + " at " + std::to_string(c.fps) + " fps");
        engine::World fresh;
        optimiser = fresh.CreateObject("SkeletonOptimizerObj")->AddComponent<SkeletonOptimize>();
        std::vector<SkeletonAnimation*> figures;
        for (int i = 0; i < c.n; ++i) {
            GameObject* o = fresh.CreateObject("Zombie", nullptr, false);
            auto* a = o->AddComponent<SkeletonAnimation>();
            a->skeletonData = Probe();
            a->animationName = "Swing";
            o->SetActive(true);
            optimiser->AddSkeletonObject(o);
            figures.push_back(a);
        }
        float dt = 1 / c.fps;
        // Let the smoothed frame time settle.
        for (int i = 0; i < 400; ++i) fresh.Frame(dt);
        EXPECT_NEAR(optimiser->timeBetweenFrames, c.period, 1e-5f);

        // Find the start of a cycle: a frame that advances after one that does not.
        std::vector<int> moved = Moved(fresh, figures, dt);
        int frames = 0;
        int periodFrames = static_cast<int>(c.period * c.fps) + 2;
        while (!moved.empty() && ++frames < periodFrames * 3) moved = Moved(fresh, figures, dt);
        while (moved.empty() && ++frames < periodFrames * 3) moved = Moved(fresh, figures, dt);
        std::vector<int> sizes, order;
        while (!moved.empty()) {
            sizes.push_back(static_cast<int>(moved.size()));
            order.insert(order.end(), moved.begin(), moved.end());
            moved = Moved(fresh, figures, dt);
        }
        EXPECT_EQ(sizes, c.slices);
        for (size_t i = 0; i < order.size(); ++i)
            ASSERT_EQ(order[i], static_cast<int>(i)) << "each figure once a cycle, slices in list order";

        // Every advance is by the real time since the previous cycle: the animations keep their speed.
        float now = static_cast<float>(fresh.time().time);
        for (auto* f : figures) {
            float played = f->state().GetCurrent(0)->TrackTime();
            EXPECT_LE(played, now + 1e-3f);
            EXPECT_GE(played, now - c.period - (c.slices.size() + 2) * dt);
        }
    }
}

TEST_F(Optimiser, RegisteredFiguresStopAdvancingByThemselvesAndShowTheirFirstPoseAtOnce) {
    SkeletonAnimation& a = Figure();
    a.SetSkin("Red"); // the slots are reset, the mesh is not rebuilt yet
    ASSERT_NE(a.mesh().vertices[0].color, (engine::Color{1, 0, 0, 1}));
    optimiser->AddSkeletonObject(&a.gameObject());
    EXPECT_TRUE(a.manualAdvance);
    EXPECT_EQ(a.mesh().vertices[0].color, (engine::Color{1, 0, 0, 1})) << "before any frame";

    world.Frame(0.01f); // no tick yet: the period is 1 s until the first frame's end
    EXPECT_EQ(a.state().GetCurrent(0)->TrackTime(), 0);
    EXPECT_NEAR(optimiser->timeBetweenFrames, 1 / 30.0f, 1e-6f);
}

TEST_F(Optimiser, AnimationEventsReachSubscribersDuringTheAdvance) {
    std::vector<SkeletonAnimation*> figures = Register(3);
    std::vector<std::string> heard;
    for (auto* f : figures)
        f->state().AddEventHandler([&, f](engine::TrackEntry&, const engine::Event& e) {
            if (e.data == f->skeleton().data().FindEvent("Attack")) heard.push_back(f->gameObject().name());
        });
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f); // 1 s: "Swing" passes 0.5 s once
    EXPECT_EQ(heard, (std::vector<std::string>{"Zombie0", "Zombie1", "Zombie2"}));
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(Optimiser, AFailingEventHandlerIsReportedAndTheOthersStillMove) {
    std::vector<SkeletonAnimation*> figures = Register(2);
    figures[0]->state().AddEventHandler(
        [](engine::TrackEntry&, const engine::Event&) { throw std::runtime_error("broken zombie"); });
    engine::Log::ClearRecent();
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);
    EXPECT_GT(figures[1]->state().GetCurrent(0)->TrackTime(), 0.9f);
    bool reported = false;
    for (const engine::LogEntry& e : engine::Log::Recent())
        reported = reported || e.text.find("broken zombie") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(Optimiser, DestroyedFiguresLeaveTheListWhenTheirPlaceIsVisited) {
    // 30 figures at 45 frames a second: slices of 10 on three frames in a row.
    std::vector<SkeletonAnimation*> figures = Register(30);
    for (int i = 0; i < 400; ++i) world.Frame(1 / 45.0f);
    std::vector<int> moved = Moved(world, figures, 1 / 45.0f);
    while (moved.empty() || moved.front() != 0) moved = Moved(world, figures, 1 / 45.0f);
    ASSERT_EQ(moved.size(), 10u); // slice 0 has just gone

    world.Destroy(&figures[25]->gameObject());
    world.Destroy(&figures[5]->gameObject()); // its slice is done: it waits for the next cycle
    figures.erase(figures.begin() + 25);
    figures.erase(figures.begin() + 5);
    world.Frame(1 / 45.0f); // slice 1: figures 10 to 19 still at places 10 to 19
    EXPECT_EQ(optimiser->components.size(), 30u);
    world.Frame(1 / 45.0f); // slice 2 removes the figure at place 25
    EXPECT_EQ(optimiser->components.size(), 29u);

    // Next cycle: place 5 is visited first and the figure moving into it waits one more cycle.
    moved = Moved(world, figures, 1 / 45.0f);
    while (moved.empty()) moved = Moved(world, figures, 1 / 45.0f);
    EXPECT_EQ(optimiser->components.size(), 28u);
    // Place 5 held the destroyed figure; the one sliding into it (figures[5] now) is skipped.
    EXPECT_EQ(moved, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST_F(Optimiser, WithoutFiguresNothingHappensAndThePeriodStays) {
    for (int i = 0; i < 100; ++i) world.Frame(1 / 60.0f);
    EXPECT_NEAR(optimiser->timeBetweenFrames, 1 / 30.0f, 1e-6f);
    EXPECT_TRUE(optimiser->components.empty());
    EXPECT_FALSE(optimiser->StartAlg);
}

TEST_F(Optimiser, APeriodOfZeroStopsItForGood) {
    std::vector<SkeletonAnimation*> figures = Register(2);
    optimiser->timeBetweenFrames = 0;
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);
    EXPECT_EQ(optimiser->timeBetweenFrames, 0);
    EXPECT_EQ(figures[0]->state().GetCurrent(0)->TrackTime(), 0);
    EXPECT_EQ(figures[1]->state().GetCurrent(0)->TrackTime(), 0);
}

TEST_F(Optimiser, EntriesWithoutASkeletonStandStillAndTheOthersGoOn) {
    GameObject* crate = world.CreateObject("Crate");
    optimiser->AddSkeletonObject(crate);
    std::vector<SkeletonAnimation*> figures = Register(1);
    for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
    EXPECT_EQ(optimiser->components.size(), 2u);
    EXPECT_GT(figures[0]->state().GetCurrent(0)->TrackTime(), 0.4f);
}

TEST_F(Optimiser, ListedInTheSceneDataTheyArePreparedAtStart) {
    SkeletonAnimation& a = Figure();
    optimiser->components.emplace_back(&a.gameObject());
    EXPECT_FALSE(a.manualAdvance);
    world.Frame(1 / 60.0f);
    EXPECT_TRUE(a.manualAdvance);
}

} // namespace
} // namespace holdout
