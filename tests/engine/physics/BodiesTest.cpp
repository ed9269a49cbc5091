/*
 * Checks how bodies move and meet colliders by running the world in frames of 0.02 s and comparing
 * positions and velocities with values worked out by hand. Each test makes its bodies at the
 * origin, sets their fields directly and then steps. A further test fills bodies and colliders
 * from JSON through the type registry, the way scenes set them.
 */
#include "PhysicsFixture.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

class Bodies : public test::PhysicsTest {
protected:
    Rigidbody2D* Body(const char* name, RigidbodyType2D type) {
        auto* body = Object(name, {0, 0})->AddComponent<Rigidbody2D>();
        body->bodyType = type;
        return body;
    }
    // One frame of 0.02 s makes one physics step, so n frames are n steps.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
};

// Gravity is (0, -10) in the test layers; a step is 0.02 s.
TEST_F(Bodies, ADropThrownOnceFallsUnderGravity) {
    // With mass 2, the force gives (50, 200) as an acceleration; gravity takes 10 from y, and 0.02
    // s of that is (1, 3.8). The impulse gives (50, 200) at once as a velocity, and gravity at
    // scale 2 takes 20 * 0.02 = 0.4 from y, leaving 199.6.
    struct Case {
        ForceMode2D mode;
        float gravityScale;
        Vec2 firstVelocity; // after the first step
    };
    for (const Case& c :
         {Case{ForceMode2D::Force, 1, {1, 3.8f}}, Case{ForceMode2D::Impulse, 2, {50, 199.6f}}}) {
        SCOPED_TRACE(c.mode == ForceMode2D::Force ? "force" : "impulse");
        Rigidbody2D* drop = Body("Drop", RigidbodyType2D::Dynamic);
        drop->mass = 2;
        drop->gravityScale = c.gravityScale;
        drop->AddForce({100, 400}, c.mode);
        Steps(1);
        EXPECT_NEAR(drop->velocity.x, c.firstVelocity.x, 1e-4f);
        EXPECT_NEAR(drop->velocity.y, c.firstVelocity.y, 1e-4f);
        // The force was once: from now on only gravity changes the velocity.
        Steps(49);
        // The speed lost in one step: 0.2 in the first case and 0.4 in the second.
        const float fall = 10 * c.gravityScale * 0.02f;
        EXPECT_NEAR(drop->velocity.x, c.firstVelocity.x, 1e-3f);
        EXPECT_NEAR(drop->velocity.y, c.firstVelocity.y - 49 * fall, 1e-3f);
        // Semi-implicit Euler: each step moves by the velocity after that step's change.
        float height = 0.02f * (50 * c.firstVelocity.y - fall * (49 * 50 / 2));
        EXPECT_NEAR(drop->transform().position().x, 0.02f * 50 * c.firstVelocity.x, 1e-2f);
        // Step k moves by the first velocity less k - 1 falls, and 0 to 49 add up to 1225. For the
        // force that is 0.02 * (190 - 245) = -1.1. Rounding adds up over 50 steps, hence the wider
        // tolerance.
        EXPECT_NEAR(drop->transform().position().y, height, 1e-2f);
        world.Destroy(&drop->gameObject());
        Steps(1);
    }
}

TEST_F(Bodies, KinematicBodiesKeepTheirVelocityAndStaticOnesStay) {
    Rigidbody2D* lift = Body("Lift", RigidbodyType2D::Kinematic);
    lift->velocity = {0, 5};
    lift->AddForce({1000, 0});
    Rigidbody2D* stone = Body("Stone", RigidbodyType2D::Static);
    stone->velocity = {3, 3};
    Steps(10);
    // 10 steps of 0.02 s at speed 5 make 1. The force on the kinematic body and the velocity set
    // on the static one have no effect.
    EXPECT_NEAR(lift->transform().position().y, 1, 1e-4f);
    EXPECT_EQ(lift->transform().position().x, 0);
    EXPECT_EQ(stone->transform().position(), engine::Vec3(0, 0, 0));
}

// Bodies leave and join between steps in any order; only those taking part move, each once.
TEST_F(Bodies, BodiesLeavingAndJoiningMoveOnlyWhileTheyTakePart) {
    std::vector<Rigidbody2D*> lifts;
    for (const char* name : {"A", "B", "C"}) {
        lifts.push_back(Body(name, RigidbodyType2D::Kinematic));
        // 50 * 0.02 moves a body by 1 in a step, so a height counts the steps in which it took
        // part.
        lifts.back()->velocity = {0, 50};
    }
    lifts[1]->SetEnabled(false);
    lifts[0]->gameObject().SetActive(false);
    lifts[0]->gameObject().SetActive(true); // leaves and joins again before the step
    Steps(1);
    lifts[1]->SetEnabled(true);
    lifts[2]->SetEnabled(false);
    Steps(1);
    // A took part in both steps. Had leaving and joining again entered it twice, it would be
    // higher than 2.
    EXPECT_NEAR(lifts[0]->transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(lifts[1]->transform().position().y, 1, 1e-4f);
    EXPECT_NEAR(lifts[2]->transform().position().y, 1, 1e-4f);
}

TEST_F(Bodies, AFallingBodyMeetsATriggerInTheStepItArrives) {
    Box("Floor", {0, -10}, {100, 2})->gameObject().AddComponent<test::ContactRecorder>();
    auto* drop = Body("Drop", RigidbodyType2D::Dynamic);
    drop->gameObject().AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    // The limit ends the loop if no contact is reported. At a gravity scale of 1 the fall takes
    // about 65 steps.
    int steps = 0;
    while (test::ContactRecorder::Journal().empty() && steps < 1000) Steps(1), ++steps;
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"Floor enter Drop"});
    // The floor's top is at -10 + 1 = -9 and the circle's radius is 0.5, so they touch when the
    // centre reaches -8.5. Taking back the last step's movement must put the centre above that
    // height, which shows that the contact was not reported a step late.
    EXPECT_LE(drop->transform().position().y, -8.5f);
    EXPECT_GT(drop->transform().position().y - drop->velocity.y * 0.02f, -8.5f);
}

// Loading fields needs a context that looks up references. The JSON in this test holds none, so
// finding nothing is enough.
class NoReferences final : public engine::LoadContext {
public:
    engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const void> ResolveAsset(const std::string&, const std::string&) override { return {}; }
};

TEST_F(Bodies, ScenesSetBodiesAndCollidersByFieldName) {
    NoReferences context;
    // Makes a component from its type name and fills it from JSON. The result is a plain
    // Component, which the caller casts to the type it named.
    auto load = [&](const char* type, const char* json) {
        const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
        EXPECT_NE(info, nullptr) << type;
        engine::Component* c = world.CreateObject(type)->AddComponent(*info);
        info->fields().LoadObject(c, engine::Json::parse(json), context);
        return c;
    };
    auto* body = static_cast<Rigidbody2D*>(load(
        "Rigidbody2D", R"({"bodyType": "Kinematic", "velocity": [1, 2], "gravityScale": 0, "mass": 3})"));
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->velocity, Vec2(1, 2));
    EXPECT_EQ(body->mass, 3);
    // Enum values are read with a capital too, but are dumped in lower case.
    EXPECT_EQ(engine::TypeRegistry::Get().Find("Rigidbody2D")->fields().DumpObject(body)["bodyType"],
              "kinematic");
    auto* box = static_cast<engine::BoxCollider2D*>(
        load("BoxCollider2D", R"({"size": [3, 4], "offset": [1, 0], "isTrigger": true})"));
    EXPECT_EQ(box->size, Vec2(3, 4));
    EXPECT_EQ(box->offset, Vec2(1, 0));
    EXPECT_TRUE(box->isTrigger);
    auto* circle = static_cast<engine::CircleCollider2D*>(load("CircleCollider2D", R"({"radius": 7})"));
    EXPECT_EQ(circle->radius, 7);
    // A word that is no body type throws instead of leaving the default in place.
    EXPECT_THROW(load("Rigidbody2D", R"({"bodyType": "floating"})"), engine::LoadError);
}

} // namespace
