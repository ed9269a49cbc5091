#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::World;

namespace {

// Journals the time of every call of its operations.
class Ticker : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void Tick() { journal->push_back(gameObject().name() + " tick " + Now()); }
    void Tock() { journal->push_back(gameObject().name() + " tock " + Now()); }
    void ScheduleZero() { Invoke("Tick", 0); }
    void Update() override {
        ++updates;
        if (scheduleZeroInUpdate) {
            scheduleZeroInUpdate = false;
            Invoke("Tick", 0);
        }
    }
    bool scheduleZeroInUpdate = false;
    int updates = 0;

private:
    std::string Now() {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", world().time().time);
        return buf;
    }
};

HOLDOUT_REFLECT(Ticker) {
    type.Op("Tick", &Ticker::Tick).Op("Tock", &Ticker::Tock).Op("ScheduleZero", &Ticker::ScheduleZero);
}

class DelayedCalls : public ::testing::Test {
protected:
    Ticker* Make(const char* name) {
        auto* t = world.CreateObject(name)->AddComponent<Ticker>();
        t->journal = &journal;
        return t;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8 + 0.5); ++i) world.Frame(0.125f);
    }
    World world;
    std::vector<std::string> journal;
};

TEST_F(DelayedCalls, OnceRepeatingAndCancel) {
    Ticker* a = Make("A");
    world.Frame(0.125f); // t = 0
    a->Invoke("Tick", 0.25f);
    a->InvokeRepeating("Tock", 0.125f, 0.375f);
    EXPECT_TRUE(a->IsInvoking("Tock"));
    Run(0.875);
    a->CancelInvoke("Tock");
    EXPECT_FALSE(a->IsInvoking("Tock"));
    Run(1.0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A tock 0.125", "A tick 0.250", "A tock 0.500", "A tock 0.875"}));
}

// Two reasons hold the level's clock at once: the level's ticker neither updates nor runs its call
// until both are released, and then runs it as much later as the clock was held; the tickers on
// the interface and kept across loads run on.
TEST_F(DelayedCalls, TheLevelsFramesAndCallsWaitWhileItsClockIsHeld) {
    Ticker* level = Make("L");
    Ticker* onInterface = Make("U");
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->MarkInterfaceRoot();
    onInterface->transform().SetParent(&canvas->transform(), false);
    Ticker* kept = Make("K");
    world.DontDestroyOnLoad(&kept->gameObject());
    world.Frame(0.125f); // t = 0
    for (Ticker* t : {level, onInterface, kept}) t->Invoke("Tick", 0.25f);
    world.HoldLevelClock("pause");
    world.HoldLevelClock("advert");
    world.HoldLevelClock("pause");
    const int updates = level->updates;
    Run(0.5);
    world.ReleaseLevelClock("pause");
    Run(0.5);
    EXPECT_EQ(level->updates, updates);
    EXPECT_GT(onInterface->updates, updates);
    EXPECT_EQ(world.levelClockHolds(), std::vector<std::string>{"advert"});
    world.ReleaseLevelClock("advert");
    world.ReleaseLevelClock("advert");
    EXPECT_FALSE(world.levelClockHeld());
    Run(0.5);
    EXPECT_GT(level->updates, updates);
    EXPECT_DOUBLE_EQ(world.time().levelTime, 0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"U tick 0.250", "K tick 0.250", "L tick 1.250"}));
}

TEST_F(DelayedCalls, OrderedByDueTimeThenBySchedulingOrder) {
    Ticker* a = Make("A");
    Ticker* b = Make("B");
    world.Frame(0.125f);
    b->Invoke("Tick", 0.25f);
    a->Invoke("Tick", 0.25f);
    b->Invoke("Tock", 0.125f);
    Run(0.375);
    EXPECT_EQ(journal, (std::vector<std::string>{"B tock 0.125", "B tick 0.250", "A tick 0.250"}));
}

TEST_F(DelayedCalls, DieWithTheirBehaviourAndKeepRunningWhileInactive) {
    Ticker* a = Make("A");
    Ticker* b = Make("B");
    world.Frame(0.1f);
    a->InvokeRepeating("Tick", 0.1f, 0.1f);
    b->InvokeRepeating("Tick", 0.1f, 0.1f);
    b->gameObject().SetActive(false);
    world.Frame(0.1f);
    world.Destroy(&a->gameObject());
    world.Frame(0.1f); // A's call runs once more: destruction comes at the end of the frame
    size_t before = journal.size();
    world.Frame(0.1f);
    EXPECT_EQ(journal.size(), before + 1);
    EXPECT_EQ(journal.back().rfind("B tick", 0), 0u);
    EXPECT_EQ(world.delayedCalls().pendingCount(), 1u);
}

TEST_F(DelayedCalls, ZeroDelaySameFrameFromUpdateNextFrameFromACall) {
    Ticker* a = Make("A");
    world.Frame(0.125f);
    a->scheduleZeroInUpdate = true;
    world.Frame(0.125f);
    EXPECT_EQ(journal, std::vector<std::string>{"A tick 0.125"});
    journal.clear();
    a->Invoke("ScheduleZero", 0);
    world.Frame(0.125f); // ScheduleZero runs; the Tick it schedules waits for the next frame
    EXPECT_TRUE(journal.empty());
    world.Frame(0.125f);
    EXPECT_EQ(journal, std::vector<std::string>{"A tick 0.375"});
}

// One behaviour's calls leave its list from the front, the middle and the back.
TEST_F(DelayedCalls, OneBehavioursCallsLeaveInAnyOrder) {
    Ticker* a = Make("A");
    world.Frame(0.125f); // t = 0
    for (auto [op, delay] : {std::pair{"Tick", 0.25f},
                             {"Tock", 0.125f},
                             {"Tick", 0.625f},
                             {"Tock", 0.375f},
                             {"Tock", 0.5f},
                             {"Tick", 0.125f}})
        a->Invoke(op, delay);
    Run(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"A tock 0.125", "A tick 0.125", "A tick 0.250"}));
    a->CancelInvoke("Tock");
    EXPECT_FALSE(a->IsInvoking("Tock"));
    EXPECT_TRUE(a->IsInvoking("Tick"));
    Run(0.375);
    EXPECT_EQ(journal.back(), "A tick 0.625");
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_FALSE(a->IsInvoking());
    a->Invoke("Tock", 0);
    EXPECT_TRUE(a->IsInvoking("Tock"));
}

// Cancelled calls wait in the queue until they come up or are swept out in bulk; neither may
// hand their place to a later call early or change the order of the calls left.
TEST_F(DelayedCalls, CancelledCallsLeaveTheOthersInOrder) {
    Ticker* a = Make("A");
    Ticker* b = Make("B");
    world.Frame(0.125f); // t = 0
    a->Invoke("Tick", 0.25f);
    a->CancelInvoke();
    b->Invoke("Tock", 0.5f);
    Run(0.25);
    EXPECT_TRUE(journal.empty()) << journal.front();
    Run(0.25);
    EXPECT_EQ(journal, std::vector<std::string>{"B tock 0.500"});

    // Enough cancelled calls to be swept out, among kept ones due at the same time.
    journal.clear();
    std::vector<Ticker*> kept;
    for (int i = 0; i < 600; ++i) {
        Ticker* t = Make(("T" + std::to_string(i)).c_str());
        t->Invoke("Tick", 0.375f);
        t->InvokeRepeating("Tock", 0.25f, 0.25f);
        if (i % 5 == 3)
            kept.push_back(t);
        else if (i % 2)
            t->CancelInvoke();
        else
            world.Destroy(&t->gameObject());
    }
    world.Frame(0.125f); // nothing due yet; the destroyed objects go at its end
    EXPECT_EQ(world.delayedCalls().pendingCount(), kept.size() * 2);
    for (const char* due : {" tock 0.750", " tick 0.875", " tock 1.000"}) {
        journal.clear();
        world.Frame(0.125f);
        std::vector<std::string> expected;
        for (Ticker* t : kept) expected.push_back(t->gameObject().name() + due);
        EXPECT_EQ(journal, expected);
    }
    EXPECT_TRUE(kept.front()->IsInvoking("Tock"));
    EXPECT_FALSE(kept.front()->IsInvoking("Tick"));
}

TEST_F(DelayedCalls, MissingOperationIsReportedOnce) {
    Ticker* a = Make("A");
    a->Invoke("NoSuchThing", 0);
    a->Invoke("NoSuchThing", 0);
    engine::Log::ClearRecent();
    world.Frame(0.1f);
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_NE(engine::Log::Recent()[0].text.find("NoSuchThing"), std::string::npos);
}

} // namespace
