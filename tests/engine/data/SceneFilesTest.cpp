/*
 * Tests loading scenes and templates from JSON files. The fixture lays a scratch directory over
 * the checked-in fixtures, so a test can write its own files and load them by name through a World
 * with SceneFiles as its builder. Covered are scenes extending others, path references, error
 * messages, the scene list and how long templates stay loaded. The template store is shared by all
 * worlds, and the fixture clears it around each test.
 */
#include "engine/data/SceneFiles.h"

#include "Fixtures.h"

using engine::GameObject;
using engine::World;
using test::FixtureProbe;

// The names here are those the JSON uses: a component of type "FixtureProbe" and its four fields.
HOLDOUT_REFLECT(FixtureProbe) {
    type.Field("Value", &FixtureProbe::Value)
        .Field("Label", &FixtureProbe::Label)
        .Field("Other", &FixtureProbe::Other)
        .Field("Spawn", &FixtureProbe::Spawn);
}

namespace {

// Bears the same name as engine::SceneFiles, so code inside these tests must write the engine type
// in full. Worlds are locals of the tests and go before this builder.
class SceneFiles : public test::DataFixture {
protected:
    engine::SceneFiles files;
};

TEST_F(SceneFiles, ExtendsOverridesRemovesAndPlacesTemplates) {
    World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("FixtureLevel"));

    auto* probe = world.Find("Keeper")->GetComponent<FixtureProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Value, 2) << "overridden by the extending scene";
    EXPECT_EQ(probe->Label, "base") << "kept from the base scene";
    EXPECT_EQ(probe->Other.get(), world.Find("Child"));
    ASSERT_TRUE(probe->Spawn);
    // Spawn points at the template itself, not at an instance placed in the scene.
    EXPECT_TRUE(probe->Spawn->isTemplate());
    EXPECT_EQ(probe->Spawn->name(), "FixtureCrate");
    EXPECT_EQ(world.Find("Doomed"), nullptr);

    // The template instance placed in the scene: inactive, renamed, turned with its parent.
    GameObject* shelf = world.Find("Shelf");
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->transform().childCount(), 1);
    GameObject& crate = shelf->transform().GetChild(0)->gameObject();
    EXPECT_EQ(crate.name(), "ShelfCrate");
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_EQ(crate.tag(), "Items");
    // The reference inside the template must lead to this instance's own child, not to the
    // template's.
    EXPECT_EQ(crate.GetComponent<FixtureProbe>()->Other.get(), &crate.transform().GetChild(0)->gameObject());
    // Three up, doubled, is 6; turned by 90 it points along -X, so a crate at x 100 has its lid at
    // 94.
    EXPECT_NEAR(crate.transform().GetChild(0)->position().x, 94, 1e-3) << "lid 3 up, scaled 2, turned 90";

    // Copies of the template are named after its file.
    GameObject* copy = world.Instantiate(*probe->Spawn, {0, 0, 0}, 0);
    EXPECT_EQ(copy->name(), "FixtureCrate(Clone)");
    EXPECT_EQ(copy->GetComponent<FixtureProbe>()->Other.get(), &copy->transform().GetChild(0)->gameObject());
}

// A path names an object from its root, every step whole: "Root/Child" is not "oot/Child".
TEST_F(SceneFiles, APathReferenceNamesTheObjectFromItsRoot) {
    // "Root/Child" occurs twice, at the top and below Other, so a lookup by the end of the path
    // could pick the wrong one.
    auto scene = [](const std::string& reference) {
        return R"({"objects": [
            {"name": "Root", "children": [{"name": "Child"}]},
            {"name": "Other", "children": [{"name": "Root", "children": [{"name": "Child"}]}]},
            {"name": "Probe", "components": [{"type": "FixtureProbe", "Other": ")" +
               reference + R"("}]}]})";
    };
    // Climbs from the object to its root, putting each parent's name in front, so the result can
    // be compared with the whole reference.
    auto pathOf = [](const GameObject& o) {
        std::string path = o.name();
        for (auto* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
        return path;
    };
    struct Case {
        const char* reference;
        // The failing ones cut or lengthen a name at either end, leave an empty step before or
        // after a slash, or swap parent and child.
        bool found;
    } cases[] = {{"#Root/Child", true},   {"#Other/Root/Child", true}, {"#Other/Root", true},
                 {"#oot/Child", false},   {"#XRoot/Child", false},     {"#Root/Chil", false},
                 {"#Root/Child/", false}, {"#/Root/Child", false},     {"#Child/Root", false}};
    for (const Case& k : cases) {
        Write("scenes/Paths.json", scene(k.reference));
        // The file has just been rewritten under the same name, so each case starts with a new
        // builder and a new world.
        engine::SceneFiles paths;
        World world;
        world.SetSceneBuilder(&paths);
        auto error = world.LoadSceneNow("Paths");
        if (!k.found) {
            ASSERT_TRUE(error) << k.reference << " was accepted";
            // The load must fail for the missing object and not for some other reason, such as
            // JSON the test itself put together wrongly.
            EXPECT_NE(error->find("no object named"), std::string::npos) << *error;
            continue;
        }
        ASSERT_FALSE(error) << k.reference << ": " << *error;
        GameObject* found = world.Find("Probe")->GetComponent<FixtureProbe>()->Other.get();
        ASSERT_NE(found, nullptr) << k.reference;
        // Drops the '#' and compares full paths: "#Root/Child" must find the top one, whose path
        // is "Root/Child" and not "Other/Root/Child".
        EXPECT_EQ(pathOf(*found), std::string(k.reference).substr(1));
    }
}

// One row of the table below. Each text in expected must occur somewhere in the error message, in
// any order.
struct BrokenCase {
    const char* name;
    const char* scene;     // written as scenes/Broken.json
    const char* template_; // written as templates/BrokenCrate.json when set
    std::vector<std::string> expected;
};

// Joins the data directories of the fixture with a table row per test.
class BrokenScenes : public test::DataFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithAMessageNamingWhatIsWrong) {
    const BrokenCase& c = GetParam();
    Write("scenes/Broken.json", c.scene);
    if (c.template_) Write("templates/BrokenCrate.json", c.template_);
    engine::SceneFiles files;
    World world;
    world.SetSceneBuilder(&files);
    // A good scene goes first, so that there is a running scene the failed load could damage.
    ASSERT_FALSE(world.LoadSceneNow("FixtureBase"));
    auto error = world.LoadSceneNow("Broken");
    ASSERT_TRUE(error) << "accepted";
    // The checks go on after a miss, so one run reports each part the message lacks.
    for (auto& part : c.expected)
        EXPECT_NE(error->find(part), std::string::npos) << *error << "\n  lacks: " << part;
    EXPECT_EQ(world.activeScene().name, "FixtureBase") << "the running scene stays";
    EXPECT_NE(world.Find("Keeper"), nullptr);
}

// GoogleTest finds this by the argument's namespace and prints the case's name with a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenes,
    ::testing::Values(
        BrokenCase{"syntax",
                   "{\n  \"objects\": [\n    { \"name\": \"A\" },,\n  ]\n}",
                   nullptr,
                   {"scenes/Broken.json", "not valid JSON at line 3"}},
        BrokenCase{
            "wrong_type",
            R"({"objects": [{"name": "P", "children": [{"name": "A", "components": [{"type": "FixtureProbe", "Value": "x"}]}]}]})",
            nullptr,
            {"scenes/Broken.json", "object 'P/A'", "component 'FixtureProbe'", "field 'Value'",
             "expected a number"}},
        BrokenCase{"unknown_field",
                   R"({"objects": [{"name": "A", "components": [{"type": "FixtureProbe", "Valeu": 1}]}]})",
                   nullptr,
                   {"unknown field 'Valeu'", "Value"}},
        BrokenCase{"unknown_component",
                   R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   nullptr,
                   {"object 'A'", "unknown component type 'Nope'"}},
        BrokenCase{
            "unknown_reference",
            R"({"objects": [{"name": "A", "components": [{"type": "FixtureProbe", "Other": "#Ghost"}]}]})",
            nullptr,
            {"field 'Other'", "no object named 'Ghost'"}},
        BrokenCase{"missing_template",
                   R"({"objects": [{"name": "A", "template": "Absent"}]})",
                   nullptr,
                   {"scenes/Broken.json", "templates/Absent.json", "no such template"}},
        BrokenCase{
            "broken_template",
            R"({"objects": [{"name": "A", "components": [{"type": "FixtureProbe", "Spawn": "@templates/BrokenCrate"}]}]})",
            R"({"components": [{"type": "FixtureProbe", "Value": true, "Label": 3}]})",
            {"templates/BrokenCrate.json", "field 'Label'", "expected a text"}},
        BrokenCase{
            "template_named_otherwise",
            R"({"objects": [{"name": "A", "components": [{"type": "FixtureProbe", "Spawn": "@templates/BrokenCrate"}]}]})",
            R"({"name": "Crate"})",
            {"templates/BrokenCrate.json", "named after its file"}},
        BrokenCase{"unknown_layer",
                   R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
                   nullptr,
                   {"object 'A'", "unknown layer \"Nowhere\""}},
        BrokenCase{"extends_loop",
                   R"({"extends": "Broken", "objects": []})",
                   nullptr,
                   {"extend each other in a loop"}},
        BrokenCase{"unknown_key",
                   R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
                   nullptr,
                   {"unknown key 'postion'"}},
        BrokenCase{
            "not_an_object", R"([1, 2])", nullptr, {"scenes/Broken.json", "a scene file holds an object"}},
        BrokenCase{"nameless", R"({"objects": [{"tag": "X"}]})", nullptr, {"needs a \"name\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, SceneListNamesTheBuildOrder) {
    Write("scenes/scenes.json", R"({"scenes": ["FixtureBase", "FixtureLevel"]})");
    EXPECT_EQ(engine::SceneFiles::ReadSceneList(), (std::vector<std::string>{"FixtureBase", "FixtureLevel"}));
    // A single text in place of the list is refused with a LoadError, not taken as a list of one.
    Write("scenes/scenes.json", R"({"scenes": "FixtureBase"})");
    EXPECT_THROW(engine::SceneFiles::ReadSceneList(), engine::LoadError);
}

} // namespace

namespace {

TEST_F(SceneFiles, ObjectsOfOneFileThatShareANameStaySeparate) {
    // Keeper also exists in FixtureBase, so its entry changes that object. The two Walkers share a
    // name within this one file and must not be merged with each other.
    Write("scenes/Crowd.json", R"({"extends": "FixtureBase", "objects": [
        {"name": "Walker", "position": [1, 0]}, {"name": "Walker", "position": [2, 0]},
        {"name": "Keeper", "components": [{"type": "FixtureProbe", "Value": 5}]}]})");
    World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("Crowd"));
    EXPECT_EQ(world.CountWithName("Walker"), 2u);
    EXPECT_EQ(world.CountWithName("Keeper"), 1u) << "a base object is still laid over";
    EXPECT_EQ(world.Find("Keeper")->GetComponent<FixtureProbe>()->Value, 5);
}

} // namespace

namespace {

// Templates stay while objects of any world refer to them, directly or through another template,
// and while the scene before refers to them; a restart changes nothing. The rest are let go.
TEST_F(SceneFiles, TemplatesGoWhenNoSceneNowOrBeforeRefersToThem) {
    Write("templates/Bolt.json", "{}");
    // Gun refers to Bolt, so the soldier of Armed holds Bolt only by way of Gun.
    Write("templates/Gun.json", R"({"components": [{"type": "FixtureProbe", "Spawn": "@templates/Bolt"}]})");
    Write("templates/Loot.json", "{}");
    Write("templates/Stray.json", "{}");
    Write("templates/Held.json", "{}");
    Write("scenes/Keep.json", R"({"objects": [{"name": "Keeper",
        "components": [{"type": "FixtureProbe", "Spawn": "@templates/Loot"}]}]})");
    Write("scenes/Armed.json", R"({"objects": [{"name": "Soldier",
        "components": [{"type": "FixtureProbe", "Spawn": "@templates/Gun"}]}]})");
    Write("scenes/Empty.json", R"({"objects": []})");
    Write("scenes/Other.json", R"({"objects": []})");
    auto spawnOf = [](GameObject* o) { return o->GetComponent<FixtureProbe>()->Spawn; };
    engine::TemplateStore& store = engine::TemplateStore::Get();

    World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("Keep"));
    // Keeper outlives its scene and keeps Loot in use through the later loads.
    world.DontDestroyOnLoad(world.Find("Keeper"));
    const engine::Ref<GameObject> loot = spawnOf(world.Find("Keeper"));
    ASSERT_FALSE(world.LoadSceneNow("Armed"));
    const engine::Ref<GameObject> gun = spawnOf(world.Find("Soldier"));
    // Read from the Gun template's own probe: no object in the scene refers to Bolt directly.
    const engine::Ref<GameObject> bolt = spawnOf(gun.get());
    // Taken by code, as an advert window is: one kept by another world, one by nothing.
    const engine::Ref<GameObject> stray = &store.Load("Stray"), held = &store.Load("Held");
    World other;
    // This world has no scene at all, yet its object is enough to keep Held.
    other.CreateObject("Holder")->AddComponent<FixtureProbe>()->Spawn = held;

    // Armed is now both the present scene and the one before, so Gun and Bolt stay, while nothing
    // refers to Stray.
    ASSERT_FALSE(world.LoadSceneNow("Armed")); // a restart
    EXPECT_TRUE(gun && bolt && loot && held);
    EXPECT_FALSE(stray);
    EXPECT_EQ(spawnOf(world.Find("Soldier")), gun) << "the restart's copy uses the same template";

    // Armed is now the scene before, which still protects Gun and Bolt.
    ASSERT_FALSE(world.LoadSceneNow("Empty"));
    EXPECT_TRUE(gun && bolt) << "the scene before refers to them";
    // Now the scene before is Empty, so the last hold on Gun is gone, and Bolt goes with it.
    ASSERT_FALSE(world.LoadSceneNow("Other"));
    EXPECT_FALSE(gun || bolt);
    EXPECT_TRUE(loot && held) << "a persistent object and another world still refer to them";

    // Needed again, they are read and built again.
    ASSERT_FALSE(world.LoadSceneNow("Armed"));
    // A new Ref is needed: the old gun stays false although a template of that name exists again.
    const engine::Ref<GameObject> rebuilt = spawnOf(world.Find("Soldier"));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->name(), "Gun");
    // Bolt has to come back too, as the rebuilt Gun refers to it.
    EXPECT_TRUE(spawnOf(rebuilt.get()));
}

} // namespace
