#include "engine/anim/SkeletonAnimation.h"

#include "AnimFixture.h"
#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::SkeletonAnimation;
using engine::World;

namespace {

class SkeletonAnimationTest : public test::AnimFixture {
protected:
    // Made inactive, given its fields, then switched on: the way a scene or template brings it.
    SkeletonAnimation& Spawn(const std::string& animation = "Swing", bool loop = true) {
        engine::GameObject* o = world.CreateObject("Skel", nullptr, false);
        auto* a = o->AddComponent<SkeletonAnimation>();
        a->skeletonData = Probe();
        a->animationName = animation;
        a->loop = loop;
        o->SetActive(true);
        return *a;
    }
    static const engine::Attachment* Hand(SkeletonAnimation& a) {
        return a.skeleton().FindSlot("hand")->attachment;
    }

    World world;
};

TEST_F(SkeletonAnimationTest, FirstPoseShowsAtOnce) {
    SkeletonAnimation& a = Spawn();
    a.transform().SetPosition({100, 50, 0});
    ASSERT_EQ(a.mesh().pieces.size(), 2u); // before any frame or advance
    const auto& m = a.mesh();
    EXPECT_EQ(m.sprites[m.pieces[0].sprite], "ProbeBox");
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.indices.size(), 12u);
    // The box sits on its bottom-left corner at the object's origin, wherever the object is now.
    EXPECT_EQ(m.vertices[0].position, engine::Vec3(100, 50, 0));
    EXPECT_EQ(m.vertices[2].position, engine::Vec3(110, 70, 0));
    EXPECT_EQ(m.vertices[0].uv, engine::Vec2(0, 1));
}

TEST_F(SkeletonAnimationTest, AdvancesItselfEachFrameUnlessDrivenByHand) {
    SkeletonAnimation& self = Spawn();
    SkeletonAnimation& byHand = Spawn();
    byHand.manualAdvance = true;
    SkeletonAnimation& disabled = Spawn();
    world.Frame(0.25f);
    disabled.SetEnabled(false);
    world.Frame(0.25f);
    EXPECT_NEAR(self.state().GetCurrent(0)->TrackTime(), 0.5f, 1e-5f);
    EXPECT_EQ(byHand.state().GetCurrent(0)->TrackTime(), 0);
    EXPECT_NEAR(disabled.state().GetCurrent(0)->TrackTime(), 0.25f, 1e-5f); // kept while off
    byHand.Advance(0.6f);
    EXPECT_EQ(Hand(byHand)->name, "flash");
    EXPECT_EQ(world.RequireSystem<engine::SkeletonAnimationSystem>().animations().size(), 3u);
}

TEST_F(SkeletonAnimationTest, SkinChangeResetsSlotsToTheSetupPose) {
    SkeletonAnimation& a = Spawn();
    a.Advance(0.6f);
    ASSERT_EQ(Hand(a)->name, "flash");
    for (const char* skin : {"Red", "Red"}) { // the same skin again resets too
        a.Advance(0.1f);
        a.SetSkin(skin);
        EXPECT_EQ(a.skinName(), "Red");
        EXPECT_EQ(Hand(a)->name, "fist"); // the fist comes from the default skin
        a.UpdateMesh();
        EXPECT_EQ(a.mesh().vertices[0].color, (engine::Color{1, 0, 0, 1}));
    }
    EXPECT_THROW(a.SetSkin("Blue"), std::invalid_argument);
}

TEST_F(SkeletonAnimationTest, FlipMirrorsAndTintColours) {
    SkeletonAnimation& a = Spawn("");
    a.flipX = true; // shows at once, without rebuilding the pose
    a.color = {0.5f, 1, 1, 0.5f};
    a.sortingOrder = 7;
    const auto& m = a.mesh();
    EXPECT_EQ(m.sortingOrder, 7);
    EXPECT_EQ(m.vertices[2].position, engine::Vec3(-10, 20, 0));
    EXPECT_EQ(m.vertices[4 + 0].position, engine::Vec3(-8, -2, 0)); // the fist on the arm at x 10
    EXPECT_EQ(m.vertices[0].color, (engine::Color{0.5f, 1, 1, 0.5f}));
    // A slot faded out entirely is left out of the pose.
    a.skeleton().FindSlot("hand")->color.a = 0;
    a.UpdateMesh();
    EXPECT_EQ(a.mesh().pieces.size(), 1u);
}

TEST_F(SkeletonAnimationTest, ReplacingTheDataStartsAfresh) {
    SkeletonAnimation& a = Spawn();
    int calls = 0;
    a.state().AddEventHandler([&](engine::TrackEntry&, const engine::Event&) { ++calls; });
    a.Advance(0.3f);
    a.SetSkeletonData(Probe("AnimProbeSmall"));
    EXPECT_EQ(a.skeleton().data().name, "AnimProbeSmall");
    ASSERT_NE(a.state().GetCurrent(0), nullptr); // it has a "Swing" too
    EXPECT_EQ(a.state().GetCurrent(0)->TrackTime(), 0);
    ASSERT_EQ(a.mesh().pieces.size(), 1u);
    EXPECT_EQ(a.mesh().sprites[a.mesh().pieces[0].sprite], "ProbeDot");
    a.Advance(1);
    EXPECT_EQ(calls, 1); // the old subscription went with the old state

    // An event handler may replace the data in the middle of an advance.
    a.SetSkeletonData(Probe());
    a.state().AddEventHandler([&](engine::TrackEntry&, const engine::Event&) { a.SetSkeletonData(Probe()); });
    a.Advance(0.3f);
    EXPECT_EQ(a.state().GetCurrent(0)->TrackTime(), 0);
    a.Advance(1);

    // Without overwrite an existing skeleton stays.
    a.Advance(0.5f);
    a.Initialize(false);
    EXPECT_NEAR(a.state().GetCurrent(0)->TrackTime(), 1.5f, 1e-5f);
}

// The component keeps what track 0 plays in its own memory; it must follow the state it has now,
// and only that one, through set-up, changes, advances and replaced data.
TEST_F(SkeletonAnimationTest, WhatTheFirstTrackPlaysIsKeptInTheComponent) {
    SkeletonAnimation& a = Spawn("Swing", false);
    auto expectKept = [&](const std::string& after) {
        const engine::TrackEntry* entry = a.state().GetCurrent(0);
        EXPECT_EQ(a.playing().animation, entry ? &entry->GetAnimation() : nullptr) << "after " << after;
        EXPECT_EQ(a.playing().complete, entry && entry->IsComplete()) << "after " << after;
    };
    expectKept("set-up");
    ASSERT_NE(a.playing().animation, nullptr);
    a.Advance(1.5f);
    expectKept("playing Swing through");
    EXPECT_TRUE(a.playing().complete);
    a.state().SetAnimation(0, "Idle", true);
    expectKept("setting Idle");
    a.state().ClearTracks();
    expectKept("clearing the tracks");
    a.SetSkeletonData(Probe("AnimProbeSmall"));
    expectKept("replacing the data");
    EXPECT_EQ(a.playing().animation->name, "Swing");

    // A handler replaces the data during an advance; the old state, still finishing its advance,
    // is changed afterwards and must not show through.
    a.SetSkeletonData(Probe());
    bool replaced = false;
    a.state().AddEventHandler([&](engine::TrackEntry&, const engine::Event&) {
        if (replaced) return;
        replaced = true;
        engine::AnimationState& old = a.state();
        a.SetSkeletonData(Probe());
        old.ClearTracks();
    });
    a.Advance(1);
    ASSERT_TRUE(replaced);
    expectKept("a handler replacing the data and clearing the old state");
    EXPECT_EQ(a.playing().animation->name, "Swing");

    // A component not set up yet sets itself up when asked, as state() does.
    engine::GameObject* later = world.CreateObject("Later", nullptr, false);
    auto* b = later->AddComponent<SkeletonAnimation>();
    b->skeletonData = Probe();
    b->animationName = "Idle";
    EXPECT_EQ(b->playing().animation, b->skeletonData->FindAnimation("Idle"));
}

TEST_F(SkeletonAnimationTest, MisnamedStartStillShowsTheSetupPose) {
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) { errors.push_back(e.text); });
    SkeletonAnimation& a = Spawn("Swnig");
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no animation 'Swnig'"), std::string::npos) << errors[0];
    EXPECT_EQ(a.mesh().pieces.size(), 2u);
    EXPECT_EQ(a.state().GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, FieldsLoadFromSceneText) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("SkeletonAnimation");
    ASSERT_NE(type, nullptr);
    struct ViaRegistry : engine::LoadContext {
        engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
        std::shared_ptr<const void> ResolveAsset(const std::string& kind, const std::string& name) override {
            return engine::AssetRegistry::Get().Load(kind, name);
        }
    } ctx;
    engine::GameObject* o = world.CreateObject("Loaded", nullptr, false);
    auto* a = o->AddComponent<SkeletonAnimation>();
    type->fields().LoadObject(a, engine::Json::parse(R"({"skeletonData": "@skeletons/AnimProbe",
        "initialSkin": "Red", "animationName": "Idle", "loop": false, "timeScale": 2, "flipX": true,
        "color": "#FF000080", "sortingOrder": 3, "manualAdvance": true})"),
                              ctx);
    o->SetActive(true);
    EXPECT_EQ(a->skinName(), "Red");
    EXPECT_EQ(a->state().TimeScale, 2);
    EXPECT_FALSE(a->state().GetCurrent(0)->Loop());
    EXPECT_EQ(type->fields().DumpObject(a)["skeletonData"], "@skeletons/AnimProbe");

    try {
        engine::AssetRegistry::Get().Load("skeletons", "Nobody");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "skeletons/Nobody.json: no such file");
    }
}

} // namespace
