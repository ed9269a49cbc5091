/*
 * Checks reflection by taking a component through it in both directions. Sample's fields are
 * registered under text names, filled from JSON with a LoadContext that turns reference texts into
 * objects, then written back as JSON or plain text, and its methods are called by name. The tests
 * reach the same TypeInfo by name through TypeRegistry or from the component's own type(). A bad
 * input ends in a LoadError whose text names the field.
 */
#include "engine/core/Reflection.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::Json;

namespace {

// A record kept in Sample's list, not a component: one list element is a JSON object such as
// {"Name": "Walker", "Count": 3}.
struct Entry {
    static constexpr bool kReflectedRecord = true;
    std::string Name;
    int Count = 0;
};

// Its starting values differ from what the round trip loads (Lives 3 becomes 5, isAngry false
// becomes true), so a field the loader skipped would show.
class Sample : public engine::Behaviour {
public:
    int Lives = 3;
    float Speed = 1.5f;
    bool isAngry = false;
    std::string Title;
    engine::Vec3 Offset;
    engine::Color Tint;
    std::vector<int> Levels;
    std::vector<Entry> Entries;
    engine::Ref<engine::GameObject> Target;
    // Neither this nor calls is registered as a field. The operations write them and the tests
    // read them directly.
    std::string lastArg = "(none)";
    int calls = 0;
    void Poke() { ++calls; }
    void Say(const std::string& what) { lastArg = what; }
};

// A derived type takes over its base's fields and operations.
class LoudSample : public Sample {
public:
    int Volume = 11;
};

} // namespace

HOLDOUT_REFLECT_RECORD(Entry) {
    record.Field("Name", &Entry::Name).Field("Count", &Entry::Count);
}

// The order counts: the unknown-field message lists the fields as registered here, and a test
// expects it to begin "Lives, Speed".
HOLDOUT_REFLECT(Sample) {
    type.Field("Lives", &Sample::Lives)
        .Field("Speed", &Sample::Speed)
        .Field("isAngry", &Sample::isAngry)
        .Field("Title", &Sample::Title)
        .Field("Offset", &Sample::Offset)
        .Field("Tint", &Sample::Tint)
        .Field("Levels", &Sample::Levels)
        .Field("Entries", &Sample::Entries)
        .Field("Target", &Sample::Target)
        .Op("Poke", &Sample::Poke)
        .Op("Say", &Sample::Say);
}

// Without Base<Sample>() a LoudSample would know Volume alone, and the lookup of Lives and the
// calls of Poke and Say by name would fail.
HOLDOUT_REFLECT(LoudSample) {
    type.Base<Sample>().Field("Volume", &LoudSample::Volume);
}

namespace {

// Keys keep their leading '#', since the reference text is looked up unchanged. A miss throws, and
// the loader puts the field's name in front of that message.
struct NamedObjects : engine::LoadContext {
    std::map<std::string, engine::GameObject*> objects;
    engine::GameObject* ResolveObject(const std::string& r) override {
        auto it = objects.find(r);
        if (it == objects.end()) throw engine::LoadError("no object " + r);
        return it->second;
    }
    // Sample has no asset field, so null is enough here.
    std::shared_ptr<const void> ResolveAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
};

TEST(Reflection, LoadDumpRoundTrip) {
    engine::World world;
    engine::GameObject* target = world.CreateObject("Target");
    auto* s = world.CreateObject("S")->AddComponent<Sample>();
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("Sample");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(s->type(), type);
    NamedObjects ctx;
    ctx.objects["#Target"] = target;
    // Offset gives two numbers and z stays 0. The last pair of Tint, hex 80, is the alpha: 128 of
    // 255.
    Json in = Json::parse(R"({"Lives": 5, "Speed": 2.25, "isAngry": true, "Title": "Boss", "Offset": [1, 2],
        "Tint": "#FF000080", "Levels": [1, 0, 1], "Entries": [{"Name": "Walker", "Count": 3}], "Target": "#Target"})");
    type->fields().LoadObject(static_cast<engine::Component*>(s), in, ctx);
    EXPECT_EQ(s->Lives, 5);
    EXPECT_TRUE(s->isAngry);
    EXPECT_EQ(s->Offset, (engine::Vec3{1, 2, 0}));
    EXPECT_NEAR(s->Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(s->Entries.at(0).Name, "Walker");
    EXPECT_EQ(s->Target.get(), target);

    Json out = type->fields().DumpObject(static_cast<const engine::Component*>(s));
    EXPECT_EQ(out["Levels"], Json::parse("[1,0,1]"));
    EXPECT_EQ(out["Entries"][0]["Count"], 3);
    // The dump gets no context: it writes the reference from the object's own name, "Target", with
    // '#' in front.
    EXPECT_EQ(out["Target"], "#Target");
    EXPECT_EQ(type->ReadFieldText(*s, "Title"), "Boss");
    EXPECT_EQ(type->ReadFieldText(*s, "Lives"), "5");
    // An unknown name gives an empty result here, where loading one throws.
    EXPECT_FALSE(type->ReadFieldText(*s, "Nope"));
}

TEST(Reflection, ErrorsNameTheFieldAndWhatWasExpected) {
    engine::World world;
    auto* s = world.CreateObject("S")->AddComponent<Sample>();
    NamedObjects ctx;
    struct Case {
        const char* json;
        const char* message;
    };
    // 3e9 is a whole number but above 2147483647, the largest 32-bit int, and the long one passes
    // 64 bits too; both must be refused, not wrapped. List positions count from 0, so [1] is the
    // second entry.
    for (const Case& c :
         {Case{R"({"Lives": "three"})", "field 'Lives': expected a number, found the text \"three\""},
          Case{R"({"Lives": 2.5})", "field 'Lives': expected a whole number"},
          Case{R"({"Lives": 3e9})", "field 'Lives': number out of range"},
          Case{R"({"Lives": 9022222222222222222222222222222222222222})",
               "field 'Lives': number out of range"},
          Case{R"({"Lievs": 2})", "unknown field 'Lievs' (known fields: Lives, Speed"},
          Case{R"({"Entries": [{"Name": "A"}, {"Count": "x"}]})", "field 'Entries': [1]: field 'Count'"},
          Case{R"({"Tint": "red"})", "expected a colour"},
          Case{R"({"Target": "#Ghost"})", "field 'Target': no object #Ghost"},
          Case{R"({"isAngry": 3})", "expected true or false"}}) {
        try {
            s->type()->fields().LoadObject(static_cast<engine::Component*>(s), Json::parse(c.json), ctx);
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const engine::LoadError& e) {
            // Matched as a part of the message, so a case may give just its beginning or middle.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Reflection, OperationsByNameWithZeroOrOneTextArgument) {
    engine::World world;
    // The derived type is used on purpose: both operations are registered on Sample alone.
    auto* s = world.CreateObject("S")->AddComponent<LoudSample>();
    const engine::TypeInfo* type = s->type();
    ASSERT_NE(type, nullptr);
    std::string arg = "hello";
    EXPECT_TRUE(type->CallOperation(*s, "Poke", &arg)) << "an operation without parameter ignores the text";
    EXPECT_TRUE(type->CallOperation(*s, "Say", &arg));
    EXPECT_EQ(s->lastArg, "hello");
    // A null argument reaches a one-parameter operation as an empty text, replacing the "hello"
    // from before.
    EXPECT_TRUE(type->CallOperation(*s, "Say", nullptr));
    EXPECT_EQ(s->lastArg, "");
    EXPECT_FALSE(type->CallOperation(*s, "Missing", nullptr));
    // One Poke succeeded; Say and the missing name leave the counter alone.
    EXPECT_EQ(s->calls, 1);
    EXPECT_NE(type->fields().Find("Lives"), nullptr) << "inherited fields";
    EXPECT_NE(type->fields().Find("Volume"), nullptr);
}

} // namespace
