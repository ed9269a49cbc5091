/*
 * Runs a world frame by frame and compares the trigger calls its objects hear with the lines
 * expected. A test builds colliders, puts a recording behaviour on the objects of interest, calls
 * Frame and takes the journal, which also empties it, so the next check sees just what came since.
 * Order counts in most comparisons: pairs follow creation order, and within a pair the earlier
 * object hears first. The crowd test compares sets of pairs instead.
 */
#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>
#include <functional>
#include <random>
#include <set>

using engine::GameObject;
using engine::Vec2;
using test::ContactRecorder;

namespace {

using Strings = std::vector<std::string>;

// Two objects "A" and "B": B is put where the shapes overlap, then where their bounds still
// overlap but the shapes do not.
struct ShapePairCase {
    const char* name;
    std::function<void(GameObject& a, GameObject& b)> build;
    Vec2 overlapping;
    Vec2 apart;
};

// GoogleTest finds this by argument-dependent lookup and shows a case by its name instead of
// dumping its bytes.
void PrintTo(const ShapePairCase& c, std::ostream* os) {
    *os << c.name;
}

// A trigger by default, since a pair of solid colliders makes no contact. Returned so that a case
// can go on to set its offset.
engine::BoxCollider2D& AddBox(GameObject& o, Vec2 size, bool trigger = true) {
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return *box;
}

engine::CircleCollider2D& AddCircle(GameObject& o, float radius, bool trigger = true) {
    auto* circle = o.AddComponent<engine::CircleCollider2D>();
    circle->radius = radius;
    circle->isTrigger = trigger;
    return *circle;
}

class ShapePairs : public test::PhysicsTest, public ::testing::WithParamInterface<ShapePairCase> {};

// Takes a pair through the whole life of a contact: enter, stay, exit once B has moved away, then
// silence, which shows that the exit is reported once.
TEST_P(ShapePairs, BeginContinueAndEnd) {
    GameObject* a = Object("A", {0, 0});
    GameObject* b = Object("B", GetParam().overlapping);
    GetParam().build(*a, *b);
    a->AddComponent<ContactRecorder>();
    b->AddComponent<ContactRecorder>();

    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A enter B", "B enter A"}));
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A stay B", "B stay A"}));
    b->transform().SetPosition({GetParam().apart.x, GetParam().apart.y, 0});
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A exit B", "B exit A"}));
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapePairs,
                         ::testing::Values(ShapePairCase{"BoxesOneTrigger",
                                                         [](GameObject& a, GameObject& b) {
                                                             // One trigger is enough for a contact. The half
                                                             // widths add up to 2, so centres 1.5 apart overlap
                                                             // and 2.5 apart do not.
                                                             AddBox(a, {2, 2}), AddBox(b, {2, 2}, false);
                                                         },
                                                         {1.5f, 0},
                                                         {2.5f, 0}},
                                           ShapePairCase{"TurnedBoxes",
                                                         [](GameObject& a, GameObject& b) {
                                                             // Turned by 45 degrees, A reaches sqrt(2), about
                                                             // 1.41, along each axis; with B's half width of 1
                                                             // they meet up to 2.41. At {2.3, 2.3} B's nearest
                                                             // corner {1.3, 1.3} has a coordinate sum of 2.6,
                                                             // outside the diamond's 1.41, though the bounds
                                                             // still overlap.
                                                             a.transform().SetRotation(45);
                                                             AddBox(a, {2, 2}), AddBox(b, {2, 2});
                                                         },
                                                         {2.3f, 0},
                                                         {2.3f, 2.3f}},
                                           ShapePairCase{"Circles",
                                                         [](GameObject& a, GameObject& b) {
                                                             // The radii add up to 2. Centres 1.9 apart overlap,
                                                             // while {1.5, 1.5} is about 2.12 away, although the
                                                             // bounds overlap by 0.5 on both axes.
                                                             AddCircle(a, 1), AddCircle(b, 1, false);
                                                         },
                                                         {1.9f, 0},
                                                         {1.5f, 1.5f}},
                                           ShapePairCase{"BoxAndCircleCorner",
                                                         [](GameObject& a, GameObject& b) {
                                                             // The box's corner {1, 1} decides: it is about 0.71
                                                             // from a centre at {1.5, 1.5}, inside the radius of
                                                             // 1, and about 1.13 from {1.8, 1.8}, outside it.
                                                             AddBox(a, {2, 2}), AddCircle(b, 1);
                                                         },
                                                         {1.5f, 1.5f},
                                                         {1.8f, 1.8f}},
                                           ShapePairCase{"ScaledBox",
                                                         [](GameObject& a, GameObject& b) {
                                                             // The scale makes A 4 wide, so it reaches 2 and B
                                                             // adds 0.5: they meet up to 2.5. Unscaled, the limit
                                                             // would be 1 and 2.3 would not overlap.
                                                             a.transform().SetLocalScale({4, 4, 1});
                                                             AddBox(a, {1, 1}), AddBox(b, {1, 1});
                                                         },
                                                         {2.3f, 0},
                                                         {2.7f, 0}},
                                           ShapePairCase{"BoxOffset",
                                                         [](GameObject& a, GameObject& b) {
                                                             // A's box spans 4 to 6 in x, so B overlaps it at 5.5
                                                             // but not at A's own position, where a box that
                                                             // ignored its offset would touch.
                                                             AddBox(a, {2, 2}).offset = {5, 0};
                                                             AddBox(b, {2, 2});
                                                         },
                                                         {5.5f, 0},
                                                         {0, 0}},
                                           ShapePairCase{"TurnedCircleOffset",
                                                         [](GameObject& a, GameObject& b) {
                                                             // The quarter turn carries the offset {0, 3} to {-3,
                                                             // 0}, where B first stands. An offset left unturned
                                                             // would touch at {0, 3}, the second position,
                                                             // instead.
                                                             a.transform().SetRotation(90);
                                                             AddCircle(a, 1).offset = {0, 3};
                                                             AddBox(b, {1, 1});
                                                         },
                                                         {-3, 0},
                                                         {0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Contacts : public test::PhysicsTest {};

// The boxes overlap by 1.5 and share a layer that touches itself, so being solid is what keeps the
// journal empty.
TEST_F(Contacts, TwoSolidCollidersNeverTouch) {
    Box("A", {0, 0}, {2, 2}, false)->gameObject().AddComponent<ContactRecorder>();
    Box("B", {0.5f, 0}, {2, 2}, false)->gameObject().AddComponent<ContactRecorder>();
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{});
}

struct LayerCase {
    const char* a;
    const char* b;
    bool touch;
};

// Both boxes are triggers in the same place, so the layers alone decide. The settings list Red
// with Blue once, and the first two cases expect that to hold in either order.
TEST_F(Contacts, TheLayerMatrixDecidesWhichPairsTouch) {
    const LayerCase cases[] = {{"Red", "Blue", true},     {"Blue", "Red", true},
                               {"Red", "Red", false},     {"Ghosts", "Default", false},
                               {"Default", "Blue", true}, {"Ghosts", "Ghosts", false}};
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        // A world for each case keeps the objects of earlier cases out of its contacts; the
        // journal is shared between worlds, so TakeJournal still works.
        engine::World caseWorld;
        auto make = [&](const char* name, const char* layer) {
            GameObject* o = caseWorld.CreateObject(name);
            o->SetLayer(*engine::Layers::Get().NameToLayer(layer));
            AddBox(*o, {2, 2});
            o->AddComponent<ContactRecorder>();
        };
        make("A", c.a);
        make("B", c.b);
        caseWorld.Frame(0.02f);
        EXPECT_EQ(TakeJournal(), c.touch ? (Strings{"A enter B", "B enter A"}) : Strings{});
    }
}

// The zombie's hit box sits on a child; bullets meet that child's collider and reach the
// zombie through its parent.
class ReportsParent : public engine::Behaviour {
public:
    std::vector<std::string> parents;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        engine::Transform* parent = other.transform().parent();
        parents.push_back(other.gameObject().name() + " of " +
                          (parent ? parent->gameObject().name() : "nothing"));
    }
};

// The bullet spans 2.25 to 2.75 in y, inside the hit box's -1 to 3 and clear of the zombie's
// circle, which ends at 1. The zombie records too, and its silence shows that a child's contact is
// not passed up.
TEST_F(Contacts, AChildColliderIsTheChildsOwn) {
    GameObject* zombie = &Circle("Zombie", {0, 0}, 1)->gameObject();
    zombie->AddComponent<ContactRecorder>();
    // The hit box overlaps the zombie's own body, which it never touches.
    Box("Hit", {0, 1}, {2, 4}, true, &zombie->transform())->gameObject().AddComponent<ContactRecorder>();
    auto* bullet = Box("Bullet", {0, 2.5f}, {0.5f, 0.5f})->gameObject().AddComponent<ReportsParent>();

    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(bullet->parents, Strings{"Hit of Zombie"});
    EXPECT_EQ(TakeJournal(), (Strings{"Hit enter Bullet", "Hit stay Bullet"}));
}

// Belonging is judged as the hierarchy stands at each step: a collider taken under another object
// stops touching it, and touches it again once set free.
TEST_F(Contacts, ACollidersPlaceInTheHierarchyCountsAsItIsNow) {
    Circle("Carrier", {0, 0}, 1)->gameObject().AddComponent<ContactRecorder>();
    GameObject& load = Box("Load", {0.5f, 0}, {1, 1})->gameObject();
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{"Carrier enter Load"});

    // Carrier stands at the origin, unturned and unscaled, so Load keeps its place and the shapes
    // go on overlapping. The exit comes from the new parent alone.
    load.transform().SetParent(&world.Find("Carrier")->transform(), true);
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{"Carrier exit Load"});

    load.transform().SetParent(nullptr, true);
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{"Carrier enter Load"});
}

// Destroys its own object at the first contact, as a bullet does.
class DestroysItself : public ContactRecorder {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // Recorded before the object is marked, so the first contact is in the journal.
        ContactRecorder::OnTriggerEnter2D(other);
        // The object goes at the end of the frame, yet from here on the same step reports no
        // further enter to it or about it.
        world().Destroy(&gameObject());
    }
};

TEST_F(Contacts, ADestroyedObjectStopsItsContacts) {
    // Both zombies on "Red", which does not touch itself; the bullet on "Default" touches both.
    for (const char* name : {"ZombieA", "ZombieB"}) {
        GameObject& zombie = Box(name, {0.3f, 0}, {2, 2})->gameObject();
        zombie.SetLayer(*engine::Layers::Get().NameToLayer("Red"));
        zombie.AddComponent<ContactRecorder>();
    }
    Box("Bullet", {0.2f, 0}, {1, 1})->gameObject().AddComponent<DestroysItself>();

    world.Frame(0.02f);
    // The bullet hears of ZombieA only; ZombieB's contact comes later in the step, after the
    // bullet was marked for destruction. ZombieA hears the end when the bullet goes.
    EXPECT_EQ(TakeJournal(),
              (Strings{"ZombieA enter Bullet", "Bullet enter ZombieA", "ZombieA exit Bullet"}));
    EXPECT_EQ(world.Find("Bullet"), nullptr);
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{});
    // Silence alone could hide a contact kept for an object that is gone, so the count is checked
    // too.
    EXPECT_EQ(world.RequireSystem<engine::PhysicsWorld2D>().contactCount(), 0u);
}

TEST_F(Contacts, DeactivationEndsContactsAndActivationBeginsThemAgain) {
    Box("A", {0, 0}, {2, 2})->gameObject().AddComponent<ContactRecorder>();
    auto* b = Box("B", {1, 0}, {2, 2});
    b->gameObject().AddComponent<ContactRecorder>();
    world.Frame(0.02f);
    TakeJournal();

    b->gameObject().SetActive(false);
    EXPECT_EQ(TakeJournal(), Strings{"A exit B"}); // at once; B itself hears nothing
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{});
    // At x 1.5 the ray passes A, which ends at 1, and would cross B, which spans 0 to 2. Finding
    // nothing shows that queries leave out an inactive object.
    EXPECT_TRUE(engine::Physics2D::RaycastAll({1.5f, -5}, {0, 1}, 10).empty());

    b->gameObject().SetActive(true);
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A enter B", "B enter A"}));

    // Disabling the collider alone works like deactivation: A hears the end at once and B hears
    // nothing, although B's object stays active.
    b->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), Strings{"A exit B"});
}

// A leaving collider finds its contacts with partners made before it and after it.
TEST_F(Contacts, LeavingEndsContactsWithEarlierAndLaterPartnersInOrder) {
    // The spans in x are -1 to 1, -0.5 to 1.5 and 0 to 2, so the three boxes overlap one another
    // and make three contacts.
    Box("Early", {0, 0}, {2, 2})->gameObject().AddComponent<ContactRecorder>();
    GameObject& middle = Box("Middle", {0.5f, 0}, {2, 2})->gameObject();
    middle.AddComponent<ContactRecorder>();
    Box("Late", {1, 0}, {2, 2})->gameObject().AddComponent<ContactRecorder>();
    world.Frame(0.02f);
    TakeJournal();

    // Middle is the later object in one pair and the earlier in the other. Both contacts have to
    // be found, and the partners are told in creation order.
    middle.SetActive(false);
    EXPECT_EQ(TakeJournal(), (Strings{"Early exit Middle", "Late exit Middle"}));
    EXPECT_EQ(world.RequireSystem<engine::PhysicsWorld2D>().contactCount(), 1u);
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"Early stay Late", "Late stay Early"}));

    middle.SetActive(true);
    world.Frame(0.02f);
    // Lines go by pair, sorted by the earlier object and then the later: Early-Middle, Early-Late,
    // Middle-Late. Enters and stays are mixed in that one order, not grouped by kind.
    EXPECT_EQ(TakeJournal(), (Strings{"Early enter Middle", "Middle enter Early", "Early stay Late",
                                      "Late stay Early", "Middle enter Late", "Late enter Middle"}));
}

class HearsEntersOnly : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        ContactRecorder::Journal().push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
};

// A crowd of every layer, triggers and solids, circles and boxes (some wide), packed so that many
// bounds overlap: the contacts begun are exactly the pairs a look at every pair finds.
TEST_F(Contacts, ACrowdBeginsExactlyThePairsThatOverlapAndTouch) {
    const char* layers[] = {"Default", "Ghosts", "Red", "Blue"};
    // The fixed seed repeats the crowd from run to run, though another standard library may draw
    // other values from the distributions.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-40, 40), y(-4, 4), size(0.2f, 3);
    std::vector<engine::Collider2D*> colliders;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "C" + std::to_string(i);
        const bool trigger = random() % 3 != 0;
        engine::Collider2D* c = random() % 2 ? static_cast<engine::Collider2D*>(Circle(
                                                   name, {x(random), y(random)}, size(random), trigger))
                                             : Box(name, {x(random), y(random)},
                                                   {i % 50 == 0 ? 600 : size(random), size(random)}, trigger);
        c->gameObject().SetLayer(*engine::Layers::Get().NameToLayer(layers[random() % 4]));
        colliders.push_back(c);
    }
    // A multiset keeps duplicates, so a contact begun twice would show up as a difference.
    std::multiset<std::string> expected;
    const engine::PhysicsSettings& settings = engine::PhysicsSettings::Get();
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            engine::Collider2D &a = *colliders[i], &b = *colliders[j];
            // What a contact needs, asked of the settings and shapes directly: at least one
            // trigger, layers that touch and shapes that overlap.
            if ((a.isTrigger || b.isTrigger) &&
                settings.LayersTouch(a.gameObject().layer(), b.gameObject().layer()) &&
                a.WorldShape().Overlaps(b.WorldShape()))
                expected.insert(a.gameObject().name() + " " + b.gameObject().name());
        }
    for (engine::Collider2D* c : colliders) c->gameObject().AddComponent<HearsEntersOnly>();
    world.Frame(0.02f);
    std::multiset<std::string> begun;
    for (const std::string& line : TakeJournal()) {
        std::string self = line.substr(0, line.find(' ')), other = line.substr(line.rfind(' ') + 1);
        // A contact writes two lines, such as C3 enter C17 and C17 enter C3, and the one with the
        // lower number first is kept. Numbers are compared as integers, since as text C17 would
        // come before C3.
        if (std::stoi(self.substr(1)) < std::stoi(other.substr(1))) begun.insert(self + " " + other);
    }
    EXPECT_GT(expected.size(), 100u) << "the crowd is packed enough to show something";
    EXPECT_EQ(begun, expected);
}

// Behaviours joining or leaving an object in contact are heard from, or not, from the next call.
TEST_F(Contacts, BehavioursAddedOrRemovedLaterAreCalledAsTheyAreNow) {
    GameObject& a = Box("A", {0, 0}, {2, 2})->gameObject();
    auto* first = a.AddComponent<ContactRecorder>();
    Box("B", {1, 0}, {2, 2});
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), Strings{"A enter B"});

    // The contact is already under way, so the newcomer hears a stay like the first recorder and
    // gets no enter of its own.
    a.AddComponent<ContactRecorder>();
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A stay B", "A stay B"}));

    world.Destroy(first); // gone at the end of the frame, after its step
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A stay B", "A stay B"}));
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A stay B"}));
}

// However many behaviours an object has, and as their number grows past what a collider keeps by
// itself and shrinks again, each of them hears every call.
TEST_F(Contacts, EveryBehaviourHearsAsTheirNumberGrowsAndShrinks) {
    GameObject& a = Box("A", {0, 0}, {2, 2})->gameObject();
    Box("B", {1, 0}, {2, 2});
    std::vector<ContactRecorder*> recorders;
    // The first frame begins the contact and later ones continue it, so there is one line per
    // recorder: an enter at first, then stays for old and new alike.
    for (size_t count = 1; count <= 6; ++count) {
        recorders.push_back(a.AddComponent<ContactRecorder>());
        world.Frame(0.02f);
        EXPECT_EQ(TakeJournal().size(), count) << count << " behaviours";
    }
    // Removes the newest recorder each time. With count at 6, the first frame still gives 6 lines
    // and the second gives 5.
    for (size_t count = 6; count > 1; --count) {
        world.Destroy(recorders[count - 1]); // gone at the end of the frame, after its step
        world.Frame(0.02f);
        EXPECT_EQ(TakeJournal().size(), count);
        world.Frame(0.02f);
        EXPECT_EQ(TakeJournal(), Strings(count - 1, "A stay B")) << count - 1 << " behaviours left";
    }
}

// A behaviour taking one kind of call still gets every one of that kind once others were skipped.
TEST_F(Contacts, ABehaviourTakingOnlyEntersHearsEachEnter) {
    Box("A", {0, 0}, {2, 2})->gameObject().AddComponent<HearsEntersOnly>();
    GameObject& b = Box("B", {1, 0}, {2, 2})->gameObject();
    // A round brings an enter, a stay and an exit. The last two have no override here, and the
    // second round's enter must still arrive.
    for (int round = 0; round < 2; ++round) {
        b.transform().SetPosition({1, 0, 0});
        world.Frame(0.02f);
        world.Frame(0.02f);
        b.transform().SetPosition({10, 0, 0});
        world.Frame(0.02f);
    }
    EXPECT_EQ(TakeJournal(), (Strings{"A enter B", "A enter B"}));
}

TEST_F(Contacts, AnObjectThrownToNowhereIsLeftOut) {
    Box("A", {0, 0}, {2, 2})->gameObject().AddComponent<ContactRecorder>();
    Box("B", {1, 0}, {2, 2})->gameObject().AddComponent<ContactRecorder>();
    // The lost boxes must touch neither the real ones nor each other, and must not disturb the
    // contact of A and B.
    for (float bad : {std::nanf(""), INFINITY})
        Box("Lost", {bad, 0}, {2, 2})->gameObject().AddComponent<ContactRecorder>();
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Strings{"A enter B", "B enter A"}));
    EXPECT_EQ(engine::Physics2D::RaycastAll({-5, 0}, {1, 0}).size(), 2u);
}

TEST_F(Contacts, TheSameRunGivesTheSameContactsInCreationOrder) {
    auto run = [&] {
        engine::World run;
        // Positions run from 0 to -1.5 and the boxes are 3 wide, so every pair overlaps: 6 * 5 / 2
        // = 15 contacts of two lines each, the 30 expected below.
        for (int i = 0; i < 6; ++i) {
            GameObject* o = run.CreateObject("o" + std::to_string(i));
            // Later objects further left, so that neither position nor memory order matches creation.
            o->transform().SetPosition({-0.3f * static_cast<float>(i), 0, 0});
            AddBox(*o, {3, 3});
            o->AddComponent<ContactRecorder>();
        }
        run.Frame(0.02f);
        return TakeJournal();
    };
    Strings first = run();
    EXPECT_EQ(first, run());
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ((Strings{first[0], first[1], first[2], first[29]}),
              (Strings{"o0 enter o1", "o1 enter o0", "o0 enter o2", "o5 enter o4"}));
}

} // namespace
