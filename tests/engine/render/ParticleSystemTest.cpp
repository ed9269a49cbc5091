#include "engine/render/ParticleSystem.h"

#include "NullDeviceScope.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {
std::vector<float> RunAndSample(uint64_t seed) {
    NullDeviceScope scope;
    World world;
    world.random().Seed(seed);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, 600});
    cam->AddComponent<Camera>();
    auto* ps = world.CreateObject("Blood")->AddComponent<ParticleSystem>();
    ps->burstCount = 5;
    world.Frame(0.1f);
    world.Frame(0.1f);
    std::vector<float> xs;
    for (auto& call : scope.device.drawCalls())
        for (auto& v : call.vertices) xs.push_back(v.x);
    EXPECT_EQ(xs.size(), 20u);
    return xs;
}
} // namespace

TEST(ParticleSystem, BurstLivesItsLifetimeThenIsNoLongerAlive) {
    NullDeviceScope scope;
    World world;
    auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->lifetime = 0.5f;
    EXPECT_TRUE(ps->IsAlive());
    world.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 12u);
    for (int i = 0; i < 4; ++i) world.Frame(0.1f);
    EXPECT_TRUE(ps->IsAlive());
    world.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, SteadyRateEmitsForItsDurationAndStopEndsEmission) {
    NullDeviceScope scope;
    World world;
    auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
    ps->burstCount = 0;
    ps->rate = 10;
    ps->duration = 1;
    ps->lifetime = 5;
    for (int i = 0; i < 20; ++i) world.Frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 10u);
    ps->loop = true;
    ps->Play();
    world.Frame(0.5f);
    ps->Stop();
    world.Frame(0.5f);
    EXPECT_EQ(ps->particleCount(), 15u);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    EXPECT_EQ(RunAndSample(7), RunAndSample(7));
    EXPECT_NE(RunAndSample(7), RunAndSample(8));
}

namespace {
// One frame of a particle case: its time step, the gravity set before it, whether it is drawn,
// and whether Play starts another burst before it.
struct Step {
    float dt;
    Vec2 gravity;
    bool drawn;
    bool play = false;
    float lifetime = 0.5f; // set before the frame, for the bursts it starts
};

struct MotionCase {
    const char* name;
    std::vector<Step> steps;
};

struct Seen {
    size_t particles;
    std::vector<float> corners; // x, y of every drawn corner, in order
    bool operator==(const Seen&) const = default;
};

// Runs the case; with `drawEveryFrame` each frame is drawn whatever the case says, which is the
// particles moved frame by frame as they are on screen.
std::vector<Seen> RunCase(const MotionCase& c, bool drawEveryFrame) {
    NullDeviceScope scope;
    World world;
    world.random().Seed(3);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, 600});
    cam->AddComponent<Camera>();
    auto* ps = world.CreateObject("Blood")->AddComponent<ParticleSystem>();
    ps->burstCount = 6;
    ps->speed = {60, 220};
    ps->spread = 140;
    std::vector<Seen> seen;
    for (const Step& step : c.steps) {
        ps->gravity = step.gravity;
        ps->lifetime = step.lifetime;
        if (step.play) ps->Play();
        const bool drawn = drawEveryFrame || step.drawn;
        world.RequireSystem<RenderSystem>().SetDrawing(drawn);
        world.Frame(step.dt);
        Seen s{ps->particleCount(), {}};
        if (step.drawn)
            for (auto& call : scope.device.drawCalls())
                for (auto& v : call.vertices) s.corners.insert(s.corners.end(), {v.x, v.y});
        seen.push_back(s);
    }
    return seen;
}

class ParticleMotion : public ::testing::TestWithParam<MotionCase> {};

// Frames that are not drawn leave the particles' motion to be caught up when they are drawn: it
// must come out to the bit as when every frame was drawn, whatever changed in between, and the
// particles must die in the same frame.
TEST_P(ParticleMotion, HiddenFramesCatchUpToTheSameParticles) {
    const MotionCase& c = GetParam();
    const std::vector<Seen> lazy = RunCase(c, false), eager = RunCase(c, true);
    ASSERT_EQ(lazy.size(), eager.size());
    for (size_t f = 0; f < lazy.size(); ++f) EXPECT_EQ(lazy[f], eager[f]) << "frame " << f;
}

const Vec2 kDown{0, -600}, kSide{250, -100};
constexpr float k60 = 1.0f / 60;

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleMotion,
    ::testing::Values(
        MotionCase{"HiddenThenShown",
                   {{k60, kDown, false},
                    {k60, kDown, false},
                    {k60, kDown, false},
                    {k60, kDown, true},
                    {k60, kDown, false},
                    {k60, kDown, true}}},
        MotionCase{"StepChangesWhileHidden",
                   {{k60, kDown, false},
                    {0.05f, kDown, false},
                    {0.05f, kDown, false},
                    {k60, kDown, true},
                    {0.2f, kDown, false},
                    {0.1f, kDown, true}}},
        MotionCase{"GravityChangesWhileHidden",
                   {{k60, kDown, false},
                    {k60, kSide, false},
                    {k60, {250, -300}, false}, // only the fall changes
                    {k60, {0, 0}, false},
                    {k60, {-0.0f, -0.0f}, false},
                    {k60, kDown, true},
                    {k60, kSide, true}}},
        MotionCase{"PausedWithAZeroStep",
                   {{k60, kDown, false},
                    {0, kDown, false},
                    {0, kDown, false},
                    {k60, kDown, true},
                    {0, kDown, true},
                    {k60, kDown, false},
                    {k60, kDown, true}}},
        // Bursts of other lifetimes started while older particles fly: each dies in its own frame.
        MotionCase{"BurstsOfDifferentAgesAndLifetimes",
                   {{0.1f, kDown, false, false, 0.5f},
                    {0.1f, kDown, false, true, 0.15f},
                    {0.1f, kDown, true},
                    {0.1f, kDown, false, true, 0.35f},
                    {0.1f, kDown, false},
                    {0.1f, kDown, false},
                    {0.1f, kDown, true},
                    {0.1f, kDown, false},
                    {0.1f, kDown, true},
                    {0.1f, kDown, false},
                    {0.1f, kDown, true}}},
        // A step so small that the end lies beyond the look ahead: the particles still die.
        MotionCase{"TinyStepsThenLarge",
                   [] {
                       std::vector<Step> steps(1500, Step{1e-6f, kDown, false, false, 0.01f});
                       steps.push_back({0.004f, kDown, true, false, 0.01f});
                       steps.push_back({0.004f, kDown, false, false, 0.01f});
                       steps.push_back({0.004f, kDown, true, false, 0.01f});
                       return steps;
                   }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frame adds the gravity's pull to the velocity and the velocity to the position, also over
// frames nobody saw.
TEST(ParticleSystem, FallsByTheSumsOfItsFramesWhenDrawnAfterHiddenOnes) {
    NullDeviceScope scope;
    World world;
    world.CreateObject("Main Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, 600});
    auto* ps = world.CreateObject("Drop")->AddComponent<ParticleSystem>();
    ps->burstCount = 1;
    ps->speed = {100, 100};
    ps->direction = 0;
    ps->spread = 0;
    ps->startSize = ps->endSize = 0;
    auto& render = world.RequireSystem<RenderSystem>();
    render.SetDrawing(false);
    const std::pair<float, Vec2> steps[] = {
        {0.1f, {0, -600}}, {0.05f, {0, -600}}, {0.05f, {0, -200}}, {0.1f, {30, -200}}, {0.1f, {30, -200}}};
    world.Frame(0.02f); // the burst, at the origin
    Vec2 position, velocity{100, 0};
    for (size_t i = 0; i < std::size(steps); ++i) {
        render.SetDrawing(i + 1 == std::size(steps));
        ps->gravity = steps[i].second;
        world.Frame(steps[i].first);
        velocity += steps[i].second * steps[i].first;
        position += velocity * steps[i].first;
    }
    ASSERT_EQ(scope.device.drawCalls().size(), 1u);
    for (const Vertex& v : scope.device.drawCalls()[0].vertices) {
        EXPECT_EQ(v.x, position.x);
        EXPECT_EQ(v.y, position.y);
    }
}

TEST(ParticleSystem, DiesInTheFrameItsAgeSumReachesItsLifetime) {
    struct Ageing {
        float lifetime;
        std::vector<float> steps; // after the burst's frame, all hidden
    };
    const Ageing cases[] = {
        // The float sum reaches 0.3 only after a fourth, uneven step.
        {0.3f, {0.1f, 0.07f, 0.1f, 0.03f, 0.1f}},
        // Stalled, then so slow that the end lies far beyond any look ahead.
        {0.01f,
         [] {
             std::vector<float> steps = {0, 0, 0.002f};
             steps.insert(steps.end(), 3000, 3e-6f);
             steps.insert(steps.end(), {0.001f, 0.001f, 0.001f, 0.001f, 0.001f});
             return steps;
         }()},
    };
    for (const Ageing& c : cases) {
        World world;
        world.RequireSystem<RenderSystem>().SetDrawing(false);
        auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
        ps->lifetime = c.lifetime;
        world.Frame(0.02f); // the burst
        float age = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            world.Frame(c.steps[i]);
            age += c.steps[i];
            ASSERT_EQ(ps->particleCount() == 0, age >= c.lifetime) << "step " << i << ", age " << age;
        }
        EXPECT_EQ(ps->particleCount(), 0u) << "the case ends after the death";
    }
}
} // namespace
