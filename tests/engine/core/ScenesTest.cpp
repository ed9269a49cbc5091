/*
 * Tests scene loading, the copying of objects and the bounds of random draws. Scenes are lambdas
 * in a CodeScenes builder, which the world calls by name; the scene list gives each name its
 * index. LoadScene waits for the next Frame, while LoadSceneNow works at once unless a callback
 * asks, and hands back an error text on failure, so a false result means success. Copying is
 * tested with reflected components whose references must end at the right objects.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// List order sets the indexes: Menu is 0 and Level is 1. Only Level carries a Recorder, so loading
// Menu adds nothing to the journal.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        scenes.scenes["Menu"] = [](World& w) { w.CreateObject("MenuObj"); };
        scenes.scenes["Level"] = [](World& w) { w.CreateObject("LevelObj")->AddComponent<test::Recorder>(); };
        world.SetSceneBuilder(&scenes);
        world.SetSceneList({"Menu", "Level"});
    }
    // Declared before the world, so it is destroyed after it: the world holds a pointer to this
    // builder.
    test::CodeScenes scenes;
    World world;
};

TEST_F(Scenes, LoadTakesEffectNextFrameAndKeepsPersistentObjects) {
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    GameObject* keeper = world.CreateObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
    Ref<GameObject> menuObj = world.Find("MenuObj");
    std::vector<std::string> loaded;
    world.AddSceneLoadedHandler(
        [&](const engine::SceneInfo& s) { loaded.push_back(s.name + "#" + std::to_string(s.index)); });

    // This merely queues the load: Menu and its object stay until the Frame below.
    world.LoadScene("Level");
    EXPECT_EQ(world.activeScene().name, "Menu");
    EXPECT_TRUE(menuObj);
    world.Frame(0.005f);
    EXPECT_EQ(world.activeScene().name, "Level");
    EXPECT_EQ(world.activeScene().index, 1);
    EXPECT_FALSE(menuObj);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Level#1"});

    // By index this time: 0 is Menu, and the handler hears of this load as well.
    world.LoadScene(0);
    world.Frame(0.005f);
    EXPECT_EQ(world.activeScene().name, "Menu");
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(Scenes, NotificationSkipsTheFirstSceneAndFollowsCreation) {
    int calls = 0;
    // Registered before the first load, so the count of 0 after it shows that the first scene is
    // not announced.
    world.AddSceneLoadedHandler([&](const engine::SceneInfo&) {
        ++calls;
        // The new scene's objects exist and are awake, but have not started yet.
        test::Recorder::Journal().push_back("loaded");
    });
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    EXPECT_EQ(calls, 0);
    // The journal is static and outlives each test, so entries left by earlier ones must go before
    // the order is compared.
    test::Recorder::Journal().clear();
    world.LoadScene("Level");
    world.Frame(0.005f);
    EXPECT_EQ(calls, 1);
    auto& j = test::Recorder::Journal();
    // The same frame may go on to further callbacks after Start, so the first four entries are
    // compared and the rest ignored.
    ASSERT_GE(j.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 4),
              (std::vector<std::string>{"LevelObj.Awake", "LevelObj.OnEnable", "loaded", "LevelObj.Start"}));
}

TEST_F(Scenes, FailedLoadLeavesTheGameAsItWas) {
    // Throws after creating an object, so the load must both turn the exception into an error text
    // and take the half-built object away again.
    scenes.scenes["Broken"] = [](World& w) {
        w.CreateObject("Half");
        throw std::runtime_error("scenes/Broken.json: object 'Half': something is wrong");
    };
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    auto error = world.LoadSceneNow("Broken");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Broken.json"), std::string::npos);
    EXPECT_EQ(world.activeScene().name, "Menu");
    EXPECT_NE(world.Find("MenuObj"), nullptr);
    EXPECT_EQ(world.Find("Half"), nullptr);
    world.LoadScene(7); // not in the list: reported, nothing happens
    world.Frame(0.005f);
    EXPECT_EQ(world.activeScene().name, "Menu");
}

// One reference goes inside the copied tree and one outside it: the first must be moved over to
// the copy, the second left as it is.
struct Holder : engine::Behaviour {
    Ref<GameObject> inside, outside;
};

// Tells, when its object goes, whether a scene load is taking it.
struct UnloadWitness : engine::Behaviour {
    // Must be set before the object goes, as OnDestroy writes through it unchecked.
    std::vector<bool>* seen = nullptr;
    void OnDestroy() override { seen->push_back(world().loadingScene()); }
};

TEST_F(Scenes, ObjectsGoingWithTheirSceneSeeTheLoadUnderWay) {
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    std::vector<bool> seen;
    // Both witnesses belong to the Menu scene and share a name, so Find below picks one of them
    // and leaves the other for the load.
    for (int i = 0; i < 2; ++i) world.CreateObject("Witness")->AddComponent<UnloadWitness>()->seen = &seen;
    world.Destroy(world.Find("Witness"));
    world.Frame(0.005f);
    world.LoadScene("Level");
    world.Frame(0.005f);
    // The first went by a plain Destroy (false), the second with its scene (true). Both are gone
    // by now, so none writes into seen after this test's locals are destroyed.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(world.loadingScene());
}
} // namespace

HOLDOUT_REFLECT(Holder) {
    type.Field("inside", &Holder::inside).Field("outside", &Holder::outside);
}

namespace {
// References in every place a copy has to find them: a field taken over from a registered base,
// a list, a component, a record; beside a value that is only copied.
struct Link {
    static constexpr bool kReflectedRecord = true;
    Ref<GameObject> to;
};
struct Wiring : engine::Behaviour {
    Ref<GameObject> self;
};
// Holds one reference of each kind: self from the base, a list, a component reference and one
// within a record.
struct Harness : Wiring {
    std::vector<Ref<GameObject>> parts;
    Ref<Holder> holder;
    Link link;
    int count = 0;
};
} // namespace

HOLDOUT_REFLECT_RECORD(Link) {
    record.Field("to", &Link::to);
}
HOLDOUT_REFLECT(Wiring) {
    type.Field("self", &Wiring::self);
}
// Copying works from these registered fields; without the base entry self would be missed.
HOLDOUT_REFLECT(Harness) {
    type.Base<Wiring>()
        .Field("parts", &Harness::parts)
        .Field("holder", &Harness::holder)
        .Field("link", &Harness::link)
        .Field("count", &Harness::count);
}

namespace {

TEST(Instantiate, CopiesNameAndPointsInternalReferencesAtTheCopy) {
    World world;
    GameObject* outside = world.CreateObject("Outside");
    GameObject* original = world.CreateObject("Crate");
    GameObject* lid = world.CreateObject("Lid", &original->transform());
    lid->transform().SetLocalPosition({0, 10, 0});
    auto* h = original->AddComponent<Holder>();
    h->inside = lid;
    h->outside = outside;
    original->SetTag("Items");

    GameObject* copy = world.Instantiate(*original, {100, 0, 0}, 90);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copy->tag(), "Items");
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    ASSERT_EQ(copy->transform().childCount(), 1);
    // The original's reference to its own lid must become the copy's lid, found here as the copy's
    // first child.
    EXPECT_EQ(ch->inside.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(ch->outside.get(), outside);
    // Rotated 90: the lid's local +Y offset points along world -X.
    EXPECT_NEAR(copy->transform().GetChild(0)->position().x, 90, 1e-3);
    EXPECT_EQ(world.CountWithName("Crate"), 1u) << "names match whole";
}

TEST(Instantiate, FindsReferencesWhereverTheFieldsKeepThem) {
    World world;
    GameObject* outside = world.CreateObject("Outside");
    GameObject* original = world.CreateObject("Rig");
    GameObject* part = world.CreateObject("Part", &original->transform());
    auto* holder = part->AddComponent<Holder>();
    auto* h = original->AddComponent<Harness>();
    h->self = original;
    // The null entry must survive as null and keep its place, so the copied list still has three
    // elements.
    h->parts = {part, outside, nullptr};
    h->holder = holder;
    h->link.to = part;
    h->count = 7;

    for (int round = 0; round < 2; ++round) { // the second copy reuses what the first one used
        GameObject* copy = world.Instantiate(*original);
        GameObject* copiedPart = &copy->transform().GetChild(0)->gameObject();
        auto* ch = copy->GetComponent<Harness>();
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->self.get(), copy);
        ASSERT_EQ(ch->parts.size(), 3u);
        EXPECT_EQ(ch->parts[0].get(), copiedPart);
        EXPECT_EQ(ch->parts[1].get(), outside);
        EXPECT_EQ(ch->parts[2].get(), nullptr);
        // A component reference has to be moved over as well, to the Holder on the copied part and
        // not the one on the original.
        EXPECT_EQ(ch->holder.get(), copiedPart->GetComponent<Holder>());
        EXPECT_EQ(ch->link.to.get(), copiedPart);
        EXPECT_EQ(ch->count, 7);
    }
    EXPECT_EQ(h->self.get(), original) << "the original keeps its own references";
    EXPECT_EQ(h->parts[0].get(), part);
}

TEST(Random, DrawsStayInsideTheirBounds) {
    // Range has two overloads with different rules: float draws may reach both ends, integer draws
    // stop one short of the upper end.
    engine::Random r(42);
    for (int i = 0; i < 10000; ++i) {
        float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        int n = r.Range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
    }
    // Replaces the generator by fixed bits: all zeros must give the lowest value, all ones the
    // highest.
    r.SetBitSource([] { return 0u; });
    EXPECT_EQ(r.Range(-2.0f, 3.0f), -2.0f);
    EXPECT_EQ(r.Range(5, 9), 5);
    r.SetBitSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(r.Range(-2.0f, 3.0f), 3.0f) << "float draws include the upper end";
    EXPECT_EQ(r.Range(5, 9), 8) << "integer draws exclude the upper end";
    // An empty integer range gives its lower bound, even with all bits set.
    EXPECT_EQ(r.Range(5, 5), 5);
    engine::Random a(7), b(7);
    EXPECT_EQ(a.NextBits(), b.NextBits()) << "seeded";
}

} // namespace

namespace {

TEST(SceneLoads, AskedAtOnceFromACallbackWaitForTheNextFrame) {
    struct LoadsAtOnce : engine::Behaviour {
        // Loading here at once would destroy MenuObj while its own Update runs, so the world puts
        // the load off.
        void Update() override { world().LoadSceneNow("Level"); }
    };
    test::CodeScenes scenes;
    scenes.scenes["Menu"] = [](World& w) { w.CreateObject("MenuObj")->AddComponent<LoadsAtOnce>(); };
    scenes.scenes["Level"] = [](World& w) { w.CreateObject("LevelObj"); };
    World world;
    world.SetSceneBuilder(&scenes);
    // Asked from outside a callback, the same call loads at once.
    ASSERT_FALSE(world.LoadSceneNow("Menu"));
    world.Frame(0.005f);
    EXPECT_EQ(world.activeScene().name, "Menu") << "the behaviour asking is still running";
    // The waiting load is carried out in this frame, which removes MenuObj and with it the
    // behaviour that keeps asking.
    world.Frame(0.005f);
    EXPECT_EQ(world.activeScene().name, "Level");
}

} // namespace
