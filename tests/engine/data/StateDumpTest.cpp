/*
 * Checks the JSON picture that StateDump::Capture takes of a running world. The test fills the
 * shared settings store, loads a scene, adds an object that outlives scenes and runs one frame. It
 * then looks for each of these in the captured tree, next to a section registered by the test
 * itself.
 */
#include "engine/data/StateDump.h"

#include "Fixtures.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/SettingsStore.h"

namespace {

class Dump : public test::DataFixture {};

TEST_F(Dump, HoldsObjectsWithPathsFieldsAndTheStore) {
    engine::SettingsStore::Get().SetFile(scratch / "store.json");
    engine::SettingsStore::Get().SetInt("Almazes", 9);
    engine::SceneFiles files;
    engine::World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("FixtureLevel"));
    world.DontDestroyOnLoad(world.CreateObject("Kept"));
    world.Frame(0.02f);
    engine::StateDump::AddSection("extra", [](const engine::World&) { return engine::Json("here"); });

    engine::Json state = engine::StateDump::Capture(world);
    EXPECT_EQ(state["frame"], 1);
    EXPECT_EQ(state["scene"]["name"], "FixtureLevel");
    EXPECT_EQ(state["store"]["Almazes"], 9);
    EXPECT_EQ(state["extra"], "here");
    // Indexed by path so that the checks don't depend on the order in which the dump lists the
    // objects.
    std::map<std::string, engine::Json> byPath;
    for (auto& o : state["objects"]) byPath[o["path"].get<std::string>()] = o;
    ASSERT_TRUE(byPath.count("Shelf/ShelfCrate/Lid"));
    ASSERT_TRUE(byPath.count("Kept"));
    EXPECT_EQ(byPath["Shelf/ShelfCrate"]["active"], false);
    EXPECT_EQ(byPath["Shelf/ShelfCrate"]["tag"], "Items");
    auto& probe = byPath["Keeper"]["components"][0];
    EXPECT_EQ(probe["type"], "FixtureProbe");
    // References are dumped as text: '#' before an object's path, '@' before a template's name.
    EXPECT_EQ(probe["fields"]["Other"], "#Parent/Child");
    EXPECT_EQ(probe["fields"]["Spawn"], "@templates/FixtureCrate");
    EXPECT_NEAR(byPath["Shelf/ShelfCrate/Lid"]["position"][0].get<double>(), 94, 1e-3);
}

} // namespace
