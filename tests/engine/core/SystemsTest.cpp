/*
 * Checks how a World runs and finds its systems: one brought in halfway through a step must still
 * take part in it, and lookups by type, base types included, must follow additions and removals.
 * Steps are noted in Trace's static list, which is cleared before use.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Trace {
    static std::vector<const char*>& steps() {
        static std::vector<const char*> s;
        return s;
    }
};

class Helper final : public engine::EngineSystem {
public:
    void BeginFrame(engine::World&) override { Trace::steps().push_back("helper begins"); }
};

// Brings in the helper from its own step, as the interface brings in the input module.
class Needy final : public engine::EngineSystem {
public:
    void BeginFrame(engine::World& world) override {
        Trace::steps().push_back("needy begins");
        // Called after the note above, so the expected order holds even if the helper were to run
        // right here.
        world.RequireSystem<Helper>();
    }
};

TEST(Systems, ASystemBroughtInDuringAStepRunsThatStepToo) {
    Trace::steps().clear();
    engine::World world;
    world.RequireSystem<Needy>();
    world.Frame(0.016f);
    // The exact list also shows that the helper begins once, not twice.
    EXPECT_EQ(Trace::steps(), (std::vector<const char*>{"needy begins", "helper begins"}));
}

TEST(Systems, LookupsFollowSystemsComingAndGoing) {
    struct Base : engine::EngineSystem {};
    struct First final : Base {};
    struct Second final : Base {};
    engine::World world;
    // Locals of the test, handed over by address, so both are removed again before they go out of
    // scope.
    First first;
    Second second;
    EXPECT_EQ(world.GetSystem<Base>(), nullptr);
    world.AddSystem(&second);
    EXPECT_EQ(world.GetSystem<Base>(), &second);
    // A failed lookup must not be remembered: the same question is answered with the object once
    // first is added.
    EXPECT_EQ(world.GetSystem<First>(), nullptr);
    world.AddSystem(&first);
    EXPECT_EQ(world.GetSystem<First>(), &first) << "found once it is there";
    EXPECT_EQ(world.GetSystem<Base>(), &second) << "the earlier one still comes first";
    world.RemoveSystem(&second);
    EXPECT_EQ(world.GetSystem<Base>(), &first);
    EXPECT_EQ(world.GetSystem<Second>(), nullptr);
    world.RemoveSystem(&first);
    EXPECT_EQ(world.GetSystem<Base>(), nullptr);
    EXPECT_EQ(world.GetSystem<First>(), nullptr);
}

} // namespace
