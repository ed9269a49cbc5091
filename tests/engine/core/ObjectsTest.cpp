/*
 * Checks that a World keeps references, activation flags, queries and transform placements right
 * while objects are created, copied, moved and destroyed. Each test builds its own world, changes
 * it through the public calls and compares the result with a value worked out by hand or by a
 * slower, independent route. Destroy only asks for destruction, so a test must run a Frame before
 * it expects references to be gone, and raw pointers to the destroyed objects must not be used
 * after that. Activation, in contrast, is expected to show in flags and queries at once, without a
 * frame.
 */
#include "Recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using engine::World;

namespace {
// A registered component and a registered behaviour with nothing in them: copies carry them along.
struct Marker : engine::Component {};
struct Watcher : engine::Behaviour {};
} // namespace

HOLDOUT_REFLECT(Marker) {}
HOLDOUT_REFLECT(Watcher) {}

namespace {

TEST(Destruction, ReferencesCompareEqualToNoneOnceGone) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", &parent->transform());
    auto* recorder = child->AddComponent<test::Recorder>();
    Ref<GameObject> parentRef = parent, childRef = child;
    Ref<test::Recorder> componentRef = recorder;
    Ref<engine::Transform> nodeRef = &child->transform();

    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    world.Frame(0.005f);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(childRef == nullptr) << "children go with their parent";
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_TRUE(nodeRef == nullptr);
    EXPECT_FALSE(childRef);
    // Going through a dead reference throws before name() is reached, so a stale reference gives
    // an error that can be caught instead of a read of a destroyed object.
    EXPECT_THROW(childRef->name(), engine::MissingReferenceError);
    EXPECT_EQ(world.Find("Child"), nullptr);
}

TEST(Destruction, ComponentAloneAndObjectsDestroyedDuringOnDestroy) {
    // Asks for another object's destruction while the world is already carrying out destructions,
    // so the world has to accept new requests during that work.
    struct TakesFriendAlong : engine::Behaviour {
        Ref<GameObject> other;
        void OnDestroy() override { world().Destroy(other.get()); }
    };
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    a->AddComponent<TakesFriendAlong>()->other = b;
    auto* lone = b->AddComponent<test::Recorder>();
    Ref<test::Recorder> loneRef = lone;
    // Destroying a component must leave its object alive. B is needed again below, as the friend
    // that A takes along.
    world.Destroy(lone);
    world.Frame(0.005f);
    EXPECT_FALSE(loneRef);
    EXPECT_TRUE(Ref<GameObject>(b)) << "only the component went";
    Ref<GameObject> bRef = b;
    world.Destroy(a);
    // Only one frame runs after A's destruction is asked for, so B's request, made from OnDestroy,
    // cannot be left for a later frame.
    world.Frame(0.005f);
    EXPECT_FALSE(bRef) << "destroyed from OnDestroy in the same end of frame";
}

// Liveness slots are reused by later objects: a reference to one long gone must stay gone, and
// references to the newcomers in the same slots must live.
TEST(Destruction, ReferencesStayGoneWhileTheirSlotsServeNewObjects) {
    World world;
    std::vector<Ref<GameObject>> gone;
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 50; ++i) made.push_back(world.CreateObject("Shot"));
        std::vector<Ref<GameObject>> live(made.begin(), made.end());
        // Looked at after the new 50 objects exist, because a stale reference could only seem
        // alive again once its slot is taken. The list holds 0, 50 and then 100 references in the
        // three rounds.
        for (const auto& ref : gone) EXPECT_FALSE(ref) << "round " << round;
        for (const auto& ref : live) EXPECT_TRUE(ref) << "round " << round;
        for (GameObject* o : made) world.Destroy(o);
        world.Frame(0.005f);
        for (const auto& ref : live) EXPECT_FALSE(ref) << "round " << round;
        gone.insert(gone.end(), live.begin(), live.end());
    }
    EXPECT_FALSE(Ref<GameObject>()) << "the empty reference never lives";
}

TEST(Activation, QueriesSeeActiveObjectsOnly) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* hidden = world.CreateObject("Hidden", &root->transform(), false);
    // Deep is itself active but sits under an inactive parent. That separates activeSelf, which is
    // true, from activeInHierarchy, which is false and decides what the queries find.
    GameObject* deep = world.CreateObject("Deep", &hidden->transform());
    deep->SetTag("Zombies");
    world.CreateObject("Z")->SetTag("Zombies");

    EXPECT_EQ(world.Find("Deep"), nullptr);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.CountWithTag("Zombies"), 1u);
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(deep->activeSelf());

    std::vector<std::string> all, activeOnly;
    // The comma expression stores the name and then returns true, which lets the walk go on to the
    // next object.
    root->VisitDescendants(true, [&](const GameObject& o) { return all.push_back(o.name()), true; });
    // Leaving out inactive objects cuts off the whole branch: Hidden is skipped, and Deep with it,
    // although Deep's own switch is on.
    root->VisitDescendants(false, [&](const GameObject& o) { return activeOnly.push_back(o.name()), true; });
    EXPECT_EQ(all, (std::vector<std::string>{"Root", "Hidden", "Deep"}));
    EXPECT_EQ(activeOnly, (std::vector<std::string>{"Root"}));

    hidden->SetActive(true);
    EXPECT_EQ(world.Find("Deep"), deep);
    EXPECT_EQ(world.FindGameObjectsWithTag("Zombies").size(), 2u);
    // Deep was created before Z but became active after it, so a list kept in order of activation
    // would put Z first.
    EXPECT_EQ(world.FindGameObjectsWithTag("Zombies").front(), deep) << "creation order";
}

TEST(Activation, CountsLiveInstancesOfAType) {
    World world;
    world.CreateObject("A")->AddComponent<test::Recorder>();
    world.CreateObject("B", nullptr, false)->AddComponent<test::Recorder>();
    EXPECT_EQ(world.FindObjectsOfType<test::Recorder>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<test::Recorder>(true).size(), 2u);
}

// The hierarchy flags are kept, not walked: after every change of activation, parent, copy,
// enabling or destruction, each object's flag must still equal activeSelf up through its
// parents, and each component's isActiveAndEnabled its own enabled and its object's flag.
TEST(Activation, HierarchyFlagsFollowEveryChange) {
    // Root holds A, which holds B, and the inactive Off, which holds C; Lone is a second root. B's
    // marker is enabled and C's is not, so both reasons for a component being inactive occur.
    // Members are initialised in the order they are declared, so the world must come first and
    // each parent before its children.
    struct Tree {
        World world;
        GameObject* root = world.CreateObject("Root");
        GameObject* a = world.CreateObject("A", &root->transform());
        GameObject* b = world.CreateObject("B", &a->transform());
        GameObject* off = world.CreateObject("Off", &root->transform(), false);
        GameObject* c = world.CreateObject("C", &off->transform());
        GameObject* lone = world.CreateObject("Lone");
        Marker* onB = b->AddComponent<Marker>();
        Marker* onC = c->AddComponent<Marker>();
        Tree() { onC->SetEnabled(false); }
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"nothing changed", [](Tree&) {}},
        {"middle object switched off", [](Tree& t) { t.a->SetActive(false); }},
        {"root switched off and on again",
         [](Tree& t) {
             // Off must stay inactive throughout: switching Root on again brings back only the
             // branches whose own switches are on.
             t.root->SetActive(false);
             t.root->SetActive(true);
         }},
        {"inactive parent switched on", [](Tree& t) { t.off->SetActive(true); }},
        {"child of an inactive parent switched off and on",
         [](Tree& t) {
             t.c->SetActive(false);
             t.c->SetActive(true);
         }},
        {"active subtree moved under an inactive parent",
         [](Tree& t) { t.a->transform().SetParent(&t.off->transform()); }},
        {"object moved out from under an inactive parent",
         [](Tree& t) { t.c->transform().SetParent(&t.lone->transform()); }},
        {"object made a root", [](Tree& t) { t.c->transform().SetParent(nullptr); }},
        {"root moved under an inactive object",
         [](Tree& t) { t.lone->transform().SetParent(&t.off->transform(), false); }},
        {"created under an inactive parent", [](Tree& t) { t.world.CreateObject("New", &t.c->transform()); }},
        {"created inactive under an active parent",
         [](Tree& t) { t.world.CreateObject("New", &t.b->transform(), false); }},
        {"inactive branch copied as a root", [](Tree& t) { t.world.Instantiate(*t.off); }},
        {"object under an inactive parent copied as a root", [](Tree& t) { t.world.Instantiate(*t.c); }},
        {"active branch copied under an inactive parent",
         [](Tree& t) { t.world.Instantiate(*t.a, &t.c->transform()); }},
        {"copy placed under an inactive parent",
         [](Tree& t) {
             // The new parent lies inside the branch being copied, since Off is a child of Root.
             // The copy must not take itself in as it grows there.
             t.world.Instantiate(*t.root, {1, 2, 0}, 0, &t.off->transform());
         }},
        {"component disabled", [](Tree& t) { t.onB->SetEnabled(false); }},
        {"component enabled under an inactive parent", [](Tree& t) { t.onC->SetEnabled(true); }},
        {"disabled component's branch switched on", [](Tree& t) { t.off->SetActive(true); }},
        {"component added under an inactive parent", [](Tree& t) { t.c->AddComponent<Marker>(); }},
        {"object with a disabled component copied as a root", [](Tree& t) { t.world.Instantiate(*t.c); }},
        {"inactive parent destroyed", [](Tree& t) { t.world.Destroy(t.off); }},
        {"child reparented and its old parent destroyed",
         [](Tree& t) {
             // Switching Off on makes C active, and moving C to Lone saves it from going with Off.
             // Switching Lone off must then reach C through its new parent, both before and after
             // the frame that removes Off.
             t.off->SetActive(true);
             t.c->transform().SetParent(&t.lone->transform());
             t.world.Destroy(t.off);
             t.lone->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        c.change(t);
        // The first pass checks the flags straight after the change and the second after a frame.
        // The objects are listed afresh each time, since copies add to them and destruction
        // removes some.
        for (int pass = 0; pass < 2; ++pass) {
            for (GameObject* o : t.world.AllObjects()) {
                bool walked = true;
                // Works out the flag from its definition, without using the kept one: a single
                // inactive object on the way up to the root makes it false.
                for (engine::Transform* n = &o->transform(); n; n = n->parent())
                    walked = walked && n->gameObject().activeSelf();
                EXPECT_EQ(o->activeInHierarchy(), walked) << o->name() << (pass ? " after the frame" : "");
                for (auto& component : o->components()) {
                    EXPECT_EQ(component->isActiveAndEnabled(), walked && component->enabled())
                        << o->name() << "'s " << component->typeName();
                    // A copied component must point at the transform of its own object, not at
                    // that of the object it was copied from.
                    EXPECT_EQ(&component->transform(), &o->transform());
                }
            }
            t.world.Frame(0.005f); // destruction takes effect
        }
    }
}

// The world sorts behaviours from other components by the flag instead of a cast; it must say
// what the cast would, on objects built, copied and trimmed.
TEST(Components, TheBehaviourFlagAgreesWithTheType) {
    World world;
    GameObject* a = world.CreateObject("A");
    auto* recorder = a->AddComponent<test::Recorder>();
    a->AddComponent<Watcher>();
    a->AddComponent<Marker>();
    // The copy is made before the recorder is destroyed, so it keeps all three components while
    // the original loses one. The check thus covers both a copied and a trimmed object.
    GameObject* copy = world.Instantiate(*a);
    world.Destroy(recorder);
    world.Frame(0.005f);
    for (GameObject* o : {a, copy})
        for (auto& c : o->components())
            EXPECT_EQ(c->isBehaviour(), dynamic_cast<engine::Behaviour*>(c.get()) != nullptr)
                << o->name() << " " << c->typeName();
    ASSERT_NE(copy->GetComponent<Watcher>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<Watcher>()->isBehaviour());
    EXPECT_FALSE(copy->transform().isBehaviour());
}

TEST(Transforms, ReparentingKeepsTheWorldPlacement) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetLocalPosition({100, 50, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = world.CreateObject("Child");
    child->transform().SetLocalPosition({10, 0, 0});
    child->transform().SetLocalRotation(30);
    child->transform().SetLocalScale({4, 1, 1});

    // The child stays at world (10, 0) with a turn of 30 degrees, so its local values must change.
    // Its turn becomes 30 - 90 = -60. Its offset from the parent, (-90, -50), turned back by 90
    // degrees and halved, becomes a local position of (-25, 45).
    child->transform().SetParent(&parent->transform());
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(child->transform().rotation(), 30, 1e-4);
    EXPECT_NEAR(child->transform().lossyScale().x, 4, 1e-5);
    EXPECT_NEAR(child->transform().localRotation(), -60, 1e-4);

    // A local offset along the parent's X axis lands along world +Y (rotated 90) and twice as far.
    child->transform().SetLocalPosition({5, 0, 0});
    // The offset 5 doubles to 10, turns into (0, 10) and is added to the parent's (100, 50), which
    // gives (100, 60).
    EXPECT_NEAR(child->transform().position().x, 100, 1e-3);
    EXPECT_NEAR(child->transform().position().y, 60, 1e-3);

    // Without a parent, local and world position are the same, so the y of 60 has to move into the
    // local position.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().localPosition().y, 60, 1e-3);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

// A root's position is read without working out its placement: it must be the placement's own,
// bit for bit, however the root is turned and scaled, and a child must still follow it.
TEST(Transforms, ARootsPositionIsItsPlacementsOrigin) {
    World world;
    engine::Transform& root = world.CreateObject("Root")->transform();
    engine::Transform& child = world.CreateObject("Child", &root)->transform();
    child.SetLocalPosition({1, 0, 0});
    for (float turn : {0.0f, 33.3f, -90.0f}) {
        root.SetLocalRotation(turn);
        root.SetLocalScale({1.7f, -0.3f, 1});
        root.SetPosition({turn * 0.1f, 2.5f, -1});
        // Read before the placement is asked for, while the turn, scale and position have just
        // changed, so the value cannot come from a placement this test has already requested. The
        // comparison has no tolerance, so even a rounding difference fails.
        const engine::Vec3 read = root.position();
        const engine::Affine2& placement = root.localToWorld();
        EXPECT_EQ(read, (Vec3{placement.tx, placement.ty, placement.tz})) << turn;
        EXPECT_EQ(child.position(), placement.Apply(Vec3{1, 0, 0})) << turn;
    }
}

TEST(Transforms, SiblingOrder) {
    World world;
    GameObject* root = world.CreateObject("Root");
    for (const char* n : {"A", "B", "C"}) world.CreateObject(n, &root->transform());
    // Moves C from index 2 to the front, which shifts A from 0 to 1. The last check asks A for its
    // own index, which must agree with its new place in the list.
    root->transform().GetChild(2)->SetAsFirstSibling();
    std::string order;
    for (auto* c : root->transform().children()) order += c->gameObject().name();
    EXPECT_EQ(order, "CAB");
    EXPECT_EQ(root->transform().GetChild(1)->GetSiblingIndex(), 1);
}

} // namespace
