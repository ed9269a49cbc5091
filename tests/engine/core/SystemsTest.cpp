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
        world.RequireSystem<Helper>();
    }
};

TEST(Systems, ASystemBroughtInDuringAStepRunsThatStepToo) {
    Trace::steps().clear();
    engine::World world;
    world.RequireSystem<Needy>();
    world.Frame(0.016f);
    EXPECT_EQ(Trace::steps(), (std::vector<const char*>{"needy begins", "helper begins"}));
}

} // namespace
