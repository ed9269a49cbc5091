/*
 * Drives a world through creation, activation, enabling and destruction and checks which callbacks
 * a behaviour receives, and in what order. In the table cases a Recorder writes its calls to a
 * shared journal, some cases push a marker between frames, and the whole journal is compared, so
 * an extra call fails like a missing one. Frame times matter: fixed steps come every 0.02 seconds,
 * and a case that expects no FixedUpdate keeps its total below that. The other tests count calls
 * with small behaviours of their own or look in the log for a thrown exception.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using test::Recorder;

namespace {

// The act calls Frame itself, as often as it needs, and the test adds none. A marker that it
// pushes into the journal must stand in expected too.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> act; // runs between two frames
    std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Creates "Spawned" with a recorder from inside Update, to check a copy made mid-frame.
class SpawnsInUpdate : public engine::Behaviour {
public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        world().CreateObject("Spawned")->AddComponent<Recorder>();
    }
};

// Creates "Spawned" with a recorder from its Start: the new Start waits for the next pass of Starts.
class SpawnsInStart : public engine::Behaviour {
public:
    void Start() override { world().CreateObject("Spawned")->AddComponent<Recorder>(); }
};

TEST_P(Lifecycle, CallbacksArriveInOrder) {
    World world;
    // The journal outlives each world, so entries from an earlier test would otherwise stand in
    // front of this case's own.
    Recorder::Journal().clear();
    GetParam().act(world);
    EXPECT_EQ(Recorder::Journal(), GetParam().expected);
}

// The last argument makes each case's name the end of its test name, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(
        LifecycleCase{"created_active",
                      [](World& w) {
                          w.CreateObject("A")->AddComponent<Recorder>();
                          w.Frame(0.02f);
                      },
                      {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        LifecycleCase{"created_inactive_waits_for_activation",
                      [](World& w) {
                          GameObject* a = w.CreateObject("A", nullptr, false);
                          a->AddComponent<Recorder>();
                          // Nothing is recorded here, not even Awake, but the 0.01 seconds still
                          // count: with the next frame they make 0.02, hence the one FixedUpdate.
                          w.Frame(0.01f);
                          a->SetActive(true);
                          w.Frame(0.01f);
                      },
                      {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        LifecycleCase{
            "deactivated_parent_silences_child",
            [](World& w) {
                GameObject* parent = w.CreateObject("P");
                w.CreateObject("C", &parent->transform())->AddComponent<Recorder>();
                w.Frame(0.005f);
                parent->SetActive(false);
                w.Frame(0.005f);
                parent->SetActive(true);
            },
            {"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate", "C.OnDisable", "C.OnEnable"}},
        LifecycleCase{"destroyed_at_end_of_frame",
                      [](World& w) {
                          GameObject* a = w.CreateObject("A");
                          a->AddComponent<Recorder>();
                          w.Frame(0.005f);
                          // This only asks: the next frame still calls Update and LateUpdate, then
                          // OnDisable and OnDestroy at its end. The third frame must add nothing.
                          w.Destroy(a);
                          Recorder::Journal().push_back("destroy asked");
                          w.Frame(0.005f);
                          w.Frame(0.005f);
                      },
                      {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "destroy asked",
                       "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
        LifecycleCase{"created_mid_frame_starts_before_its_first_call",
                      [](World& w) {
                          w.CreateObject("S")->AddComponent<SpawnsInUpdate>();
                          // Spawned misses the Update pass it was created in, but gets its Start
                          // before the LateUpdate of the same frame, so no frame call reaches it
                          // unstarted.
                          w.Frame(0.005f);
                          Recorder::Journal().push_back("next frame");
                          w.Frame(0.005f);
                      },
                      {"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.LateUpdate",
                       "next frame", "Spawned.Update", "Spawned.LateUpdate"}},
        LifecycleCase{"created_in_start_starts_in_the_next_pass",
                      [](World& w) {
                          w.CreateObject("S")->AddComponent<SpawnsInStart>();
                          // S gets its Start ahead of the Update pass, yet Spawned has no Update
                          // in this frame, because its own Start comes only before LateUpdate.
                          w.Frame(0.005f);
                          Recorder::Journal().push_back("next frame");
                          w.Frame(0.005f);
                      },
                      {"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.LateUpdate",
                       "next frame", "Spawned.Update", "Spawned.LateUpdate"}},
        LifecycleCase{
            "disabled_component_keeps_awake_but_skips_the_rest",
            [](World& w) {
                GameObject* a = w.CreateObject("A");
                auto* r = a->AddComponent<Recorder>();
                // AddComponent has already brought Awake and OnEnable, so OnDisable follows them.
                // The frame below passes without a Start, which waits until the component is
                // enabled again.
                r->SetEnabled(false);
                w.Frame(0.005f);
                r->SetEnabled(true);
                w.Frame(0.005f);
            },
            {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, ExceptionInCallbackIsReportedAndTheFrameGoesOn) {
    struct Throws : engine::Behaviour {
        void Update() override { throw std::runtime_error("bad number"); }
    };
    World world;
    Recorder::Journal().clear();
    world.CreateObject("T")->AddComponent<Throws>();
    world.CreateObject("A")->AddComponent<Recorder>();
    world.Frame(0.005f);
    EXPECT_NE(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "A.Update"),
              Recorder::Journal().end());
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // logged. The last entry has to name both the error and the object.
    ASSERT_FALSE(engine::Log::Recent().empty());
    EXPECT_NE(engine::Log::Recent().back().text.find("bad number"), std::string::npos);
    EXPECT_NE(engine::Log::Recent().back().text.find("'T'"), std::string::npos);
}

TEST(Lifecycle, FixedStepsFollowTheFrameTime) {
    struct CountsFixed : engine::Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    World world;
    auto* c = world.CreateObject("A")->AddComponent<CountsFixed>();
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60); // one second
    // One second in steps of 0.02 gives 50. Sixty rounded sixtieths may add up to slightly less or
    // more than a second, hence the tolerance of one.
    EXPECT_NEAR(c->fixed, 50, 1);
}

// Behaviours that take none of the frame calls are passed over once learnt; those that take some
// keep getting every one of them, also after the world closed up its list of behaviours around
// them (when many others were destroyed) and when silent ones come after them.
TEST(Lifecycle, FrameCallsKeepReachingTheirTakersWhileSilentOnesAreSkipped) {
    struct Silent : engine::Behaviour {};
    struct Counts : engine::Behaviour {
        int updates = 0, lates = 0, fixed = 0;
        void Update() override { ++updates; }
        void LateUpdate() override { ++lates; }
        void FixedUpdate() override { ++fixed; }
    };
    struct CountsLateOnly : engine::Behaviour {
        int lates = 0;
        void LateUpdate() override { ++lates; }
    };
    World world;
    std::vector<GameObject*> silent;
    // These stand ahead of the counting behaviours, so that closing the gap they leave shifts the
    // counters within the list.
    for (int i = 0; i < 300; ++i) {
        silent.push_back(world.CreateObject("Silent"));
        silent.back()->AddComponent<Silent>();
    }
    auto* counts = world.CreateObject("Counts")->AddComponent<Counts>();
    auto* late = world.CreateObject("Late")->AddComponent<CountsLateOnly>();
    for (int i = 0; i < 3; ++i) world.CreateObject("Silent after")->AddComponent<Silent>();
    auto frames = [&](int n) {
        // Each frame lasts exactly one fixed step, which is why fixed is expected to equal
        // updates.
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    };
    frames(5);
    EXPECT_EQ(counts->updates, 5);
    EXPECT_EQ(counts->lates, 5);
    EXPECT_EQ(counts->fixed, 5);
    EXPECT_EQ(late->lates, 5);
    for (GameObject* o : silent) world.Destroy(o); // the list is closed up after this frame
    frames(5);
    EXPECT_EQ(counts->updates, 10);
    EXPECT_EQ(counts->lates, 10);
    EXPECT_EQ(counts->fixed, 10);
    EXPECT_EQ(late->lates, 10);
    auto* newcomer = world.CreateObject("Newcomer")->AddComponent<Counts>();
    frames(2);
    EXPECT_EQ(newcomer->updates, 2);
    EXPECT_EQ(counts->updates, 12);
}

} // namespace
