/*
 * Checks that a physics settings document turns into numbered layers, a table of which layers
 * touch, and gravity. The tests fill the one shared PhysicsSettings object, from the packaged data
 * or from JSON written in the test, then ask it questions using layer numbers looked up by name.
 * Since that object outlives a test, the fixture resets it after each one.
 */
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

using engine::Json;
using engine::LayerMask;
using engine::Layers;
using engine::PhysicsSettings;

namespace {

class Settings : public ::testing::Test {
protected:
    void TearDown() override { PhysicsSettings::Get().Reset(); }
    static int Layer(const char* name) { return LayerMask::NameToLayer(name); }
};

TEST_F(Settings, ThePackagedFileNamesTheGamesLayers) {
    PhysicsSettings::Get().Reset();
    PhysicsSettings::Get().LoadFromData();
    for (const char* name : {"Default", "Heroes", "Zombies", "ZombieHit", "Bullets", "Items", "Blockers",
                             "DropBoxes", "Preview", "Blood", "UI"})
        EXPECT_GE(Layer(name), 0) << name;
    EXPECT_EQ(Layer("Default"), 0);
    const PhysicsSettings& s = PhysicsSettings::Get();
    EXPECT_TRUE(s.LayersTouch(Layer("Zombies"), Layer("Zombies")));
    EXPECT_TRUE(s.LayersTouch(Layer("Bullets"), Layer("ZombieHit")));
    EXPECT_TRUE(s.LayersTouch(Layer("ZombieHit"), Layer("Bullets")));
    EXPECT_FALSE(s.LayersTouch(Layer("Zombies"), Layer("ZombieHit")));
    EXPECT_FALSE(s.LayersTouch(Layer("Preview"), Layer("Heroes")));
    EXPECT_FALSE(s.LayersTouch(Layer("Blood"), Layer("Zombies")));
    EXPECT_EQ(LayerMask::GetMask({"Zombies", "Blockers"}),
              (1 << Layer("Zombies")) | (1 << Layer("Blockers")));
    // An unknown name adds no bit and does not spoil the mask: what is left is the bit of Zombies
    // alone.
    EXPECT_EQ(LayerMask::GetMask({"Zombies", "NoSuchLayer"}), 1 << Layer("Zombies"));
}

TEST_F(Settings, IgnorePairsTakeAwayFromEverythingTouching) {
    // A layer's number is its position in the array, and the unnamed entry still uses up number 3,
    // so Default is 0, A is 1, B is 2 and C is 4. The checks below use these numbers directly.
    PhysicsSettings::Get().Apply(
        Json::parse(R"({"layers": ["Default", "A", "B", "", "C"], "ignore": [["A", "B"], ["C", "*"]]})"),
        "t.json");
    const PhysicsSettings& s = PhysicsSettings::Get();
    EXPECT_EQ(Layer("C"), 4);
    EXPECT_EQ(Layers::Get().LayerToName(3), "");
    // Ignoring the pair A, B leaves A touching itself, and the pair counts in both directions
    // although it is listed once.
    EXPECT_TRUE(s.LayersTouch(1, 1));
    EXPECT_FALSE(s.LayersTouch(1, 2));
    EXPECT_FALSE(s.LayersTouch(2, 1));
    EXPECT_TRUE(s.LayersTouch(0, 2));
    // The star stands for every layer, C itself included, so 4 against 4 is off as well.
    EXPECT_FALSE(s.LayersTouch(4, 0));
    EXPECT_FALSE(s.LayersTouch(0, 4));
    EXPECT_FALSE(s.LayersTouch(4, 4));
    // The document has no gravity entry, so the default is expected.
    EXPECT_EQ(s.gravity(), engine::Vec2(0, -9.81f));
}

struct DamagedCase {
    const char* text;
    const char* expected; // part of the message
};

TEST_F(Settings, ADamagedFileIsReportedAndChangesNothing) {
    // A good state goes in first, with a layer name and a gravity that no damaged case contains,
    // so that any change a refused document makes will show.
    PhysicsSettings::Get().Apply(Json::parse(R"({"layers": ["Default", "Kept"], "gravity": [0, -5]})"),
                                 "good.json");
    // Builds 33 names, L0 to L32, one more than the limit. The string has to outlive the table
    // below, which keeps only a pointer to its text.
    std::string tooMany = "{\"layers\": [";
    for (int i = 0; i < 33; ++i) tooMany += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
    tooMany += "]}";
    const DamagedCase cases[] = {
        {"[1, 2]", "expected an object"},
        {R"({"ignore": []})", "\"layers\" is missing"},
        {tooMany.c_str(), "only 32"},
        {R"({"layers": ["A", "A"]})", "named twice"},
        {R"({"layers": ["A", 3]})", "\"layers\"[1] must be a name"},
        {R"({"layers": ["A"], "ignore": [["A", "Nope"]]})", "unknown layer \"Nope\""},
        {R"({"layers": ["A"], "ignore": [["A"]]})", "must be a pair"},
        {R"({"layers": ["A"], "ignore": [], "touch": []})", "not both"},
        {R"({"layers": ["A"], "gravity": [0]})", "\"gravity\" must be [x, y]"},
        {R"({"layers": ["A"], "colour": 1})", "unknown key \"colour\""},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PhysicsSettings::Get().Apply(Json::parse(c.text), "bad.json");
            // Reached only when Apply returns without throwing, which means a damaged document was
            // taken.
            ADD_FAILURE() << "accepted";
        } catch (const engine::LoadError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must open with the name given to Apply.
            EXPECT_EQ(message.rfind("bad.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
        // Checked after every case, because a document may be refused late: the one naming Nope
        // has a valid layer list before its bad pair.
        EXPECT_EQ(Layer("Kept"), 1);
        EXPECT_EQ(PhysicsSettings::Get().gravity(), engine::Vec2(0, -5));
    }
}

} // namespace
