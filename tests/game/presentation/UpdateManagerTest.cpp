/*
 * Checks how behaviours register with the update manager and how it calls them each frame. The
 * helper behaviours append their object's name to one shared list when they are called, so a test
 * runs a frame and compares that list with the expected order. The fixture creates the manager
 * before any behaviour, because registration goes to the manager that exists at that moment. Two
 * tests outside the fixture cover a world without a manager and a world with two.
 */
#include "game/presentation/UpdateManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace holdout {
namespace {

// Shared by all the helper behaviours. It outlives a single test, so SetUp and Frame empty it
// before anything is recorded.
std::vector<std::string> calls;

class Scheduled : public ScheduledBehaviour<Scheduled> {
public:
    // Optional extra work for one call. It runs after the name is recorded, so a call that throws
    // still shows up in the list.
    std::function<void(Scheduled&)> work;
    void UpdateMe() override {
        calls.push_back(gameObject().name());
        if (work) work(*this);
    }
};

class FixedOnly : public ScheduledBehaviour<FixedOnly> {
public:
    void FixedUpdateMe() override { calls.push_back("fixed " + gameObject().name()); }
};

class LateOnly : public ScheduledBehaviour<LateOnly> {
public:
    void LateUpdateMe() override { calls.push_back("late " + gameObject().name()); }
};

// Declares none of the three update methods, so it must end up in none of the manager's lists.
class OverridesNothing : public ScheduledBehaviour<OverridesNothing> {};

class Scheduler : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        manager = world.CreateObject("UpdateManager")->AddComponent<UpdateManager>();
    }
    template <class T = Scheduled> T* Make(const std::string& name) {
        return world.CreateObject(name)->AddComponent<T>();
    }
    // Returns only the calls of this one frame, as a copy that later frames don't change.
    std::vector<std::string> Frame() {
        calls.clear();
        world.Frame(0.016f);
        return calls;
    }
    engine::World world;
    UpdateManager* manager = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(Scheduler, EachBehaviourLandsOnlyInTheListsOfWhatItDeclares) {
    Make("A");
    Make<FixedOnly>("F");
    Make<LateOnly>("L");
    Make<OverridesNothing>("N");
    EXPECT_EQ(manager->regularUpdateArrayCount, 1);
    EXPECT_EQ(manager->fixedUpdateArrayCount, 1);
    EXPECT_EQ(manager->lateUpdateArrayCount, 1);
    EXPECT_EQ(manager->regularArray.size(), 1u);
    EXPECT_EQ(manager->regularArray[0]->gameObject().name(), "A");

    calls.clear();
    world.Frame(0.02f); // exactly one fixed step
    // Fixed updates come first, then regular ones, then late ones, although the objects were made
    // in the order A, F, L.
    EXPECT_EQ(calls, (Names{"fixed F", "A", "late L"}));
}

TEST_F(Scheduler, CallsInRegistrationOrderAndSkipsDestroyedEntries) {
    Make("A");
    engine::Ref<Scheduled> b = Make("B");
    Make("C");
    EXPECT_EQ(Frame(), (Names{"A", "B", "C"}));

    // B is still called in the next frame, because it is removed only when that frame ends. The
    // frame after that finds the dead entry, skips it and drops it, which brings the count from 3
    // to 2.
    world.Destroy(&b->gameObject());
    EXPECT_EQ(Frame(), (Names{"A", "B", "C"})) << "destruction takes effect at the end of the frame";
    EXPECT_FALSE(b);
    EXPECT_EQ(Frame(), (Names{"A", "C"}));
    EXPECT_EQ(manager->regularUpdateArrayCount, 2) << "the destroyed entry is dropped after the pass";
    EXPECT_EQ(manager->regularArray.size(), 2u);
}

TEST_F(Scheduler, DestructionRequestedDuringThePassStillCallsInThatPass) {
    Scheduled* a = Make("A");
    engine::Ref<Scheduled> c;
    Make("B");
    c = Make("C");
    // A asks for C's removal before the pass has reached C. C is still alive until the frame ends,
    // so it gets its call.
    a->work = [&](Scheduled& self) { self.world().Destroy(&c->gameObject()); };
    EXPECT_EQ(Frame(), (Names{"A", "B", "C"}));
    a->work = nullptr;
    EXPECT_EQ(Frame(), (Names{"A", "B"}));
}

TEST_F(Scheduler, BehaviourCreatedDuringThePassIsCalledInThatPass) {
    Scheduled* spawner = Make("Spawner");
    Make("B");
    spawner->work = [&](Scheduled& self) {
        self.work = nullptr;
        Make("Bullet");
    };
    // The new behaviour joins the end of the list while the pass is running, and the pass goes on
    // far enough to reach it.
    EXPECT_EQ(Frame(), (Names{"Spawner", "B", "Bullet"}));
    EXPECT_EQ(Frame(), (Names{"Spawner", "B", "Bullet"}));
}

TEST_F(Scheduler, InactiveObjectsStillRunAndOneFailureStopsNoOther) {
    Scheduled* a = Make("A");
    Make("B")->work = [](Scheduled&) { throw std::runtime_error("broken zombie"); };
    Make("C");
    // Deactivating the object does not take it off the list: A is still called.
    a->gameObject().SetActive(false);
    engine::Log::ClearRecent();
    EXPECT_EQ(Frame(), (Names{"A", "B", "C"}));
    ASSERT_FALSE(engine::Log::Recent().empty());
    EXPECT_NE(engine::Log::Recent().back().text.find("broken zombie"), std::string::npos);
}

TEST_F(Scheduler, ListHelpersKeepOrderWithoutGaps) {
    Scheduled* a = Make("A");
    Scheduled* b = Make("B");
    Scheduled* c = Make("C");
    // A list of its own, apart from the manager's. The helpers return the changed list, so the
    // result has to be assigned, and the manager still holds all three entries afterwards.
    UpdateManager::Entries list{a, b};
    list = UpdateManager::ExtendAndAddItemToArray(list, c);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[2] == c);
    EXPECT_TRUE(UpdateManager::CheckIfArrayContainsItem(list, b));
    list = UpdateManager::ShrinkAndRemoveItemToArray(list, b);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == a && list[1] == c);
    EXPECT_FALSE(UpdateManager::CheckIfArrayContainsItem(list, b));

    UpdateManager::RemoveSpecificItem(*b);
    EXPECT_EQ(manager->regularUpdateArrayCount, 2);
    EXPECT_EQ(Frame(), (Names{"A", "C"}));
    UpdateManager::RemoveSpecificItem(*b); // not listed any more: nothing changes
    EXPECT_EQ(manager->regularUpdateArrayCount, 2);

    engine::Ref<Scheduled> gone = a;
    // The entry leaves the list at once, so the next frame doesn't call A, even though the object
    // itself lasts until that frame ends.
    UpdateManager::RemoveSpecificItemAndDestroyIt(*a);
    EXPECT_EQ(Frame(), (Names{"C"}));
    EXPECT_FALSE(gone);
}

TEST(SchedulerWithoutManager, ReportsInsteadOfFailing) {
    engine::World world;
    engine::Log::ClearRecent();
    world.CreateObject("Orphan")->AddComponent<Scheduled>();
    world.Frame(0.016f);
    ASSERT_FALSE(engine::Log::Recent().empty());
    EXPECT_NE(engine::Log::Recent().back().text.find("UpdateManager"), std::string::npos);
}

TEST(SchedulerAcrossScenes, TheLastManagerBuiltTakesTheRegistrations) {
    engine::World world;
    auto* first = world.CreateObject("First")->AddComponent<UpdateManager>();
    // Building a second manager moves the shared instance to it. The first one keeps existing but
    // gets no new registrations.
    auto* second = world.CreateObject("Second")->AddComponent<UpdateManager>();
    world.CreateObject("Z")->AddComponent<Scheduled>();
    EXPECT_EQ(first->regularUpdateArrayCount, 0);
    EXPECT_EQ(second->regularUpdateArrayCount, 1);
    EXPECT_TRUE(UpdateManager::instance == second);
}

} // namespace
} // namespace holdout
