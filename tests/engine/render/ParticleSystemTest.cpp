#include "engine/render/ParticleSystem.h"

#include "NullDeviceScope.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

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
