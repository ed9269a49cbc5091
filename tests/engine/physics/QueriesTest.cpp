/*
 * Checks ray, box, point and fan queries, first on small scenes with distances worked out by hand,
 * then on larger ones against a plainer answer: the colliders' own shapes, a one-by-one test or
 * single rays. Scenes are built with the fixture's helpers and often queried without a frame in
 * between, so a query has to see objects as they stand at the call. Where something is destroyed a
 * frame is run first, because the removal completes at a frame's end.
 */
#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

#include <cmath>

using engine::GameObject;
using engine::LayerMask;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;

namespace {

std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class Queries : public test::PhysicsTest {
protected:
    void OnLayer(engine::Collider2D* c, const char* layer) {
        c->gameObject().SetLayer(*engine::Layers::Get().NameToLayer(layer));
    }
};

// Far is made first and still has to come second. Behind lies opposite to the ray, and Beyond
// starts at x 19, past the reach of 15.
TEST_F(Queries, ARayReportsEveryHitNearestFirst) {
    OnLayer(Circle("Far", {10, 0}, 1), "Red");
    Box("Near", {5, 0}, {2, 2}, false);
    Box("Behind", {-5, 0}, {2, 2});
    Box("Beyond", {20, 0}, {2, 2});

    // The direction has length 2, yet distances come out in world units: the near face is at x 4,
    // hence distance 4 and fraction 4 / 15.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 15);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 4);
    EXPECT_FLOAT_EQ(hits[0].fraction, 4.0f / 15);
    ExpectNear(hits[0].point, {4, 0});
    ExpectNear(hits[0].normal, {-1, 0});
    ExpectNear(hits[0].centroid, {4, 0});
    EXPECT_FLOAT_EQ(hits[1].distance, 9);
    ExpectNear(hits[1].normal, {-1, 0});

    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 15, LayerMask::GetMask({"Red"}))),
              std::vector<std::string>{"Far"});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 15, LayerMask::GetMask({"Blue", "Ghosts"}))),
              std::vector<std::string>{});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 15).collider->gameObject().name(), "Near");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 15));
}

TEST_F(Queries, ARayStartingInsideHitsAtDistanceZero) {
    Box("Self", {0, 0}, {2, 2});
    Box("Wall", {5, 0}, {2, 2});
    auto hits = Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 100);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Self", "Wall"}));
    // Starting inside counts as a hit at the origin itself, with a normal pointing back against
    // the ray.
    EXPECT_EQ(hits[0].distance, 0);
    ExpectNear(hits[0].point, {0.5f, 0});
    ExpectNear(hits[0].normal, {-1, 0});
    // A zero direction asks what is at the point.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.5f, 0}, {0, 0}, 0)), std::vector<std::string>{"Self"});
}

// Both left faces are at x 4 and the ray runs along the edge the boxes share at y 0, so both are
// hit at distance 4 and creation order has to separate them.
TEST_F(Queries, EqualDistancesFollowCreationOrder) {
    Box("First", {5, 1}, {2, 2});
    Box("Second", {5, -1}, {2, 2});
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10)),
              (std::vector<std::string>{"First", "Second"}));
}

// No frame runs between the moves and the queries, so an answer from stale bounds would fail here.
TEST_F(Queries, QueriesSeeTransformsAsTheyAreNow) {
    auto* box = Box("Moving", {5, 0}, {2, 2});
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10).size(), 1u);
    box->transform().SetPosition({5, 10, 0});
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 10).empty());
    // Turned a quarter, the box is 2 wide and 4 tall.
    box->size = {4, 2};
    box->transform().SetPositionAndRotation({5, 0, 0}, 90);
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4, 1e-4f);
    // At 1.9 the ray meets the turned box, which reaches up to 2; unturned it would reach just 1.
    EXPECT_EQ(Physics2D::RaycastAll({0, 1.9f}, {1, 0}, 10).size(), 1u);
}

// The cast box is 2 wide, so it sweeps the band from y -1 to 1, and its front face starts at x 1.
TEST_F(Queries, ABoxCastReportsEveryColliderItSweepsOverNearestFirst) {
    Box("Crate", {10, 0}, {2, 2});
    Circle("Ball", {5, 0.5f}, 1);
    Circle("Corner", {5, 1.6f}, 1);  // met by the cast box's corner
    Circle("Missed", {5, 2.05f}, 1); // passes just above the corner
    OnLayer(Box("Red", {15, 0}, {2, 2}), "Red");

    auto hits = Physics2D::BoxCastAll({0, 0}, {2, 2}, 0, {1, 0}, 20);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Ball", "Corner", "Crate", "Red"}));
    // Ball's leftmost point {4, 0.5} lies within the band, so the front face meets it after 4 - 1
    // = 3.
    EXPECT_NEAR(hits[0].distance, 3, 1e-4f);
    ExpectNear(hits[0].normal, {-1, 0});
    // The cast box's corner at y 1 is 0.6 below the circle's centre, so they meet sqrt(1 - 0.36) =
    // 0.8 before it in x: at 4.2, a travel of 3.2. The normal points from the circle's centre to
    // that corner.
    EXPECT_NEAR(hits[1].distance, 3.2f, 1e-4f);
    ExpectNear(hits[1].normal, Vec2{-0.8f, -0.6f});
    // Crate's face at x 9 is met when the cast's centre is at 8. The centroid is that centre, the
    // point lies on the face, and the fraction is 8 / 20.
    EXPECT_NEAR(hits[2].distance, 8, 1e-4f);
    ExpectNear(hits[2].centroid, {8, 0});
    ExpectNear(hits[2].point, {9, 0});
    ExpectNear(hits[2].normal, {-1, 0});
    EXPECT_NEAR(hits[2].fraction, 0.4f, 1e-5f);

    EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {2, 2}, 0, {1, 0}, 20, LayerMask::GetMask({"Red"}))),
              std::vector<std::string>{"Red"});
    // Turned by 45 degrees the box reaches sqrt(2) ahead of its centre.
    auto turned = Physics2D::BoxCast({0, -10}, {2, 2}, 45, {1, 0}, 20);
    EXPECT_FALSE(turned);
    Box("Low", {10, -10}, {2, 2});
    turned = Physics2D::BoxCast({0, -10}, {2, 2}, 45, {1, 0}, 20);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned.distance, 9 - std::sqrt(2.0f), 1e-4f);
    // A cast that starts overlapping meets at distance 0.
    EXPECT_EQ(Physics2D::BoxCast({10, 0}, {1, 1}, 0, {0, 1}, 5).distance, 0);
}

// Colliders come by ascending z, whatever their creation order: Front at -1, Hidden at 0, Middle
// at 2, Back at 5.
TEST_F(Queries, APointFindsTheCollidersContainingItByDepth) {
    auto place = [&](engine::Collider2D* c, float z) {
        engine::Vec3 p = c->transform().position();
        c->transform().SetPosition({p.x, p.y, z});
    };
    place(Box("Back", {0, 0}, {4, 4}), 5);
    place(Circle("Front", {0.5f, 0}, 1), -1);
    place(Box("Middle", {-1, 0}, {4, 1}), 2);
    Box("Elsewhere", {10, 0}, {4, 4});
    OnLayer(Box("Hidden", {0, 0}, {1, 1}), "Ghosts");

    auto names = [](const std::vector<engine::Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0}, LayerMask::GetMask({"Default"}))),
              (std::vector<std::string>{"Front", "Middle", "Back"}));
    // Without a mask the Ghosts layer is found too: touching no other layer matters to contacts,
    // not to queries.
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Front", "Hidden", "Middle", "Back"}));
    EXPECT_EQ(names(Physics2D::OverlapPointAll({1.9f, 1.9f})), std::vector<std::string>{"Back"});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

} // namespace

namespace {

// Random moves between queries, checked against testing every collider's shape directly: the
// index must never miss or invent a hit, however objects jump about, whether they move
// themselves or are carried by a parent, and while some leave and others join.
TEST_F(Queries, MovesBetweenQueriesNeverLoseAHit) {
    uint32_t state = 7;
    // Repeats the same sequence on each run. The unsigned product wraps around, the low 8 bits are
    // dropped, and the remaining 24, which a float holds exactly, are scaled to the range from lo
    // to hi.
    auto draw = [&](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Carriers have no collider; moving one moves the colliders parented to it without a call on
    // their own transforms.
    std::vector<engine::Transform*> carriers;
    for (int i = 0; i < 4; ++i)
        carriers.push_back(&Object("carrier" + std::to_string(i), {0, 0})->transform());
    std::vector<engine::Collider2D*> all;
    int made = 0;
    auto make = [&] {
        std::string name = "c" + std::to_string(made);
        Vec2 at{draw(0, 1000), draw(0, 200)};
        engine::Collider2D* c;
        if (made % 3 == 0)
            c = Circle(name, at, draw(2, 30));
        else
            c = Box(name, at, {made % 20 == 1 ? 700 : draw(2, 60), draw(2, 60)});
        if (made % 5 == 2) c->transform().SetParent(carriers[static_cast<size_t>(made) % carriers.size()]);
        all.push_back(c);
        // Some objects carry two or three colliders.
        for (int extra = made % 7 == 3 ? 2 : made % 4 == 1 ? 1 : 0; extra > 0; --extra) {
            auto* more = c->gameObject().AddComponent<engine::CircleCollider2D>();
            more->radius = draw(2, 20);
            more->offset = {draw(-20, 20), draw(-20, 20)};
            more->isTrigger = true;
            all.push_back(more);
        }
        ++made;
    };
    for (int i = 0; i < 120; ++i) make();
    // The 0.01 keeps the index in range even if rounding brings a draw up to its upper end: with
    // 130 colliders the highest is 129.99, cut to 129. The list must not be empty.
    auto any = [&] { return all[static_cast<size_t>(draw(0, static_cast<float>(all.size()) - 0.01f))]; };
    for (int round = 0; round < 400; ++round) {
        for (int moves = static_cast<int>(draw(1, 4)); moves > 0; --moves) {
            bool carried = draw(0, 1) < 0.15f;
            engine::Transform& t =
                carried ? *carriers[static_cast<size_t>(draw(0, 3.99f))] : any()->transform();
            // About one move in five is a jump to anywhere; the others shift by up to 20 in x and
            // 5 in y, so near and far changes are both covered.
            bool jump = draw(0, 1) < 0.2f;
            engine::Vec3 p = t.position();
            Vec2 to = jump ? Vec2{draw(0, 1000), draw(0, 200)} : Vec2{p.x + draw(-20, 20), p.y + draw(-5, 5)};
            t.SetPositionAndRotation({to.x, to.y, 0}, draw(0, 1) < 0.1f ? draw(0, 90) : 0);
        }
        // From round 10 on, every 20th round removes something: a lone collider at 10, 50 and 90,
        // a whole object at 30, 70 and 110.
        if (round % 20 == 10) {
            // A collider alone or its whole object goes.
            engine::Collider2D* gone = any();
            if (round % 40 == 10) {
                // Taken off the list before the frame below completes the destruction, after which
                // the pointer must not be used.
                std::erase(all, gone);
                world.Destroy(gone);
            } else {
                std::erase_if(all,
                              [&](engine::Collider2D* c) { return &c->gameObject() == &gone->gameObject(); });
                world.Destroy(&gone->gameObject());
            }
            world.Frame(0); // destruction happens at the end of a frame
            // Made after the removal is complete, which keeps the crowd from dwindling and has
            // objects join as others leave.
            make();
        }
        if (round % 50 == 0) world.Frame(0.02f);
        Vec2 origin{draw(0, 1000), draw(0, 200)}, direction = Vec2{1, 0}.Rotated(draw(0, 360));
        std::vector<std::string> expected;
        std::vector<std::pair<float, uint64_t>> found;
        // The plain answer asks each collider's current world shape, with no index in between.
        // Sorting by distance and then serial gives the order expected of the query, ties
        // included.
        for (auto* c : all)
            if (auto contact = c->WorldShape().Raycast(origin, direction, 150))
                found.push_back({contact->distance, c->serial()});
        std::sort(found.begin(), found.end());
        for (auto& [distance, serial] : found)
            for (auto* c : all)
                if (c->serial() == serial) expected.push_back(c->gameObject().name());
        ASSERT_EQ(Names(Physics2D::RaycastAll(origin, direction, 150)), expected) << "round " << round;
    }
}

// Colliders leaving an object that keeps others: those left follow the object's moves.
TEST_F(Queries, CollidersLeftOnAMovedObjectAreFoundWhereItWent) {
    // Enough others that a query re-reads only what moved.
    for (int i = 0; i < 40; ++i) Box("Still", {1000.0f + static_cast<float>(i) * 10, 0}, {2, 2});
    auto* first = Box("Trio", {0, 0}, {4, 4});
    GameObject& trio = first->gameObject();
    std::vector<engine::CircleCollider2D*> circles;
    for (float x : {10.0f, 20.0f}) {
        circles.push_back(trio.AddComponent<engine::CircleCollider2D>());
        circles.back()->offset = {x, 0};
        circles.back()->radius = 2;
    }
    // These rays run from x -10 to 90, so neither the Still boxes, which start near 1000, nor the
    // newcomers at 500 are counted.
    auto hitsAlong = [&](float y) { return Physics2D::RaycastAll({-10, y}, {1, 0}, 100).size(); };
    ASSERT_EQ(hitsAlong(0), 3u);
    // Removes one circle per round, leaving 2 hits and then 1. Trio stands at y 0, then 50, then
    // 100.
    for (engine::CircleCollider2D* gone : {circles[0], circles[1]}) {
        world.Destroy(gone);
        world.Frame(0);
        Box("Newcomer", {500, 500}, {1, 1}); // may take the freed place
        float y = trio.transform().position().y + 50;
        ASSERT_EQ(hitsAlong(y - 50), gone == circles[0] ? 2u : 1u); // the index takes in the changes
        trio.transform().SetPosition({0, y, 0});
        EXPECT_EQ(hitsAlong(y), gone == circles[0] ? 2u : 1u);
        EXPECT_EQ(hitsAlong(y - 50), 0u);
    }
}

// The branch-free test of many bounds gives the answers of the one-by-one test, for rays along the
// axes (flat on one side) as for any other.
TEST(SegmentProbe, CrossingManyBoundsAtOnceAnswersAsOneByOne) {
    uint32_t state = 3;
    auto draw = [&](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<float> minX, minY, maxX, maxY;
    for (int i = 0; i < 300; ++i) {
        // Whole numbers put many edges right on the lines of the axis rays, where the two tests
        // could most easily disagree, and let some bounds have no width or height.
        float x = std::round(draw(-60, 60)), y = std::round(draw(-60, 60));
        minX.push_back(x), minY.push_back(y);
        maxX.push_back(x + std::round(draw(0, 20))), maxY.push_back(y + std::round(draw(0, 20)));
    }
    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, 123.0f, 301.5f})
        for (Vec2 origin : {Vec2{0, 0}, Vec2{5, -3}}) {
            engine::SegmentProbe2D segment(origin, Vec2{1, 0}.Rotated(degrees), 50);
            std::vector<uint8_t> crossed(minX.size());
            segment.CrossesEach(minX.data(), minY.data(), maxX.data(), maxY.data(), minX.size(),
                                crossed.data());
            for (size_t i = 0; i < minX.size(); ++i)
                ASSERT_EQ(crossed[i] != 0, segment.Crosses(minX[i], minY[i], maxX[i], maxY[i]))
                    << degrees << " degrees, bounds " << i;
        }
}

// A fan answers every heading as single rays do, also after something moved since it was made.
TEST_F(Queries, AFanOfRaysAnswersAsSingleRays) {
    // Angles step by 37 degrees and distances cycle through 30, 60, 90 and 120, so every fourth
    // object lies beyond the reach of 100. Object 3, for one, stands at 111 degrees, 120 away.
    for (int i = 0; i < 40; ++i) {
        Vec2 at = Vec2{30, 0}.Rotated(static_cast<float>(i * 37 % 360)) * (1 + static_cast<float>(i % 4));
        if (i % 2)
            Circle("c" + std::to_string(i), at, 4);
        else
            Box("b" + std::to_string(i), at, {6, 3});
    }
    auto* far = Box("Far", {300, 0}, {10, 10});
    Box("Wall", {-100, 60}, {900, 4}); // wider than the index's stretches, looked at apart
    OnLayer(Box("Ghost", {20, 0}, {4, 4}), "Ghosts");
    const int mask = LayerMask::GetMask({"Default"});
    // This one fan is kept through the changes below and must answer for the world as it is at
    // each call.
    engine::RayFan fan = Physics2D::RaycastFan({0, 0}, 100, mask);
    auto expectSame = [&](const char* when) {
        for (int heading = 0; heading < 360; heading += 30) {
            Vec2 d = Vec2{1, 0}.Rotated(static_cast<float>(heading));
            auto single = Physics2D::RaycastAll({0, 0}, d, 100, mask);
            EXPECT_EQ(Names(fan.RaycastAll(d)), Names(single)) << when << ", heading " << heading;
            EXPECT_EQ(fan.Count(d), single.size()) << when << ", heading " << heading;
            // With a limit of 1 the count is 0 or 1, which tells whether the heading meets
            // something at all.
            EXPECT_EQ(fan.Count(d, 1), std::min<size_t>(single.size(), 1)) << when << ", heading " << heading;
        }
    };
    expectSame("as made");
    far->transform().SetPosition({50, 0, 0}); // from out of reach into it
    expectSame("after a move");
    world.Destroy(world.Find("c1"));
    world.Frame(0);
    expectSame("after a collider left");
}

} // namespace
