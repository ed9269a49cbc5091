/*
 * Checks that the figure cache agrees with UniScrs::Figure, the uncached lookup, after the figure
 * or its skeleton has changed. Every case primes the cache, applies one change, asks the uncached
 * lookup for the expected result and then asks the cache. Agreement covers failure too: where the
 * lookup throws a missing reference error, the cache must throw it as well.
 */
#include "game/toolkit/CachedFigure.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "game/toolkit/UniScrs.h"
#include "tests/engine/anim/AnimFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::SkeletonAnimation;

class CachedFigures : public test::AnimFixture {
protected:
    GameObject* Figure() {
        GameObject* o = world.CreateObject("Figure", nullptr, false);
        Animate(*o);
        // Activation comes last, so the animation component already has its data when it starts.
        o->SetActive(true);
        return o;
    }
    SkeletonAnimation& Animate(GameObject& o) {
        auto* a = o.AddComponent<SkeletonAnimation>();
        a->skeletonData = Probe();
        a->animationName = "Idle";
        return *a;
    }

    engine::World world;
};

// Whatever happens to the figure after the cache first found its skeleton, it answers what the
// toolkit's own lookup answers then: the same component, or the same error.
struct Change {
    const char* what;
    // Returns the object asked about afterwards.
    std::function<Ref<GameObject>(GameObject&)> apply;
};

TEST_F(CachedFigures, AnswersWhatTheLookupAnswersAfterTheFigureChanges) {
    auto destroyAnimation = [this](GameObject& o) {
        world.Destroy(o.GetComponent<SkeletonAnimation>());
        // Destruction is requested first and carried out by the frame, so a case that adds a new
        // skeleton afterwards starts from a figure with none.
        world.Frame(0.016f);
    };
    std::vector<Change> changes{
        {"nothing", [](GameObject& o) { return Ref<GameObject>(&o); }},
        {"a second skeleton joins",
         [this](GameObject& o) {
             Animate(o);
             return Ref<GameObject>(&o);
         }},
        {"its skeleton goes and another comes",
         [&](GameObject& o) {
             destroyAnimation(o);
             Animate(o);
             return Ref<GameObject>(&o);
         }},
        {"its skeleton goes",
         [&](GameObject& o) {
             destroyAnimation(o);
             return Ref<GameObject>(&o);
         }},
        {"the figure goes",
         [this](GameObject& o) {
             // The reference is taken while the figure still exists, because the case needs a
             // handle to an object that has since been destroyed.
             Ref<GameObject> gone(&o);
             world.Destroy(&o);
             world.Frame(0.016f);
             return gone;
         }},
        {"another figure is asked about", [this](GameObject&) { return Ref<GameObject>(Figure()); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        GameObject* o = Figure();
        CachedFigure cache;
        // Primes the cache, so that the change which follows has a remembered skeleton to make
        // stale.
        ASSERT_EQ(&cache.Of(o), o->GetComponent<SkeletonAnimation>());
        Ref<GameObject> asked = c.apply(*o);
        // Stays null when the lookup throws, which marks the cases where the cache has to throw
        // too, such as a figure that lost its skeleton.
        SkeletonAnimation* expected = nullptr;
        try {
            expected = &UniScrs::Figure(asked);
        } catch (const engine::MissingReferenceError&) {
        }
        if (!expected) {
            EXPECT_THROW(cache.Of(asked), engine::MissingReferenceError);
            continue;
        }
        EXPECT_EQ(&cache.Of(asked), expected);
        // The answer stays right on the next call, when the cache holds it.
        EXPECT_EQ(&cache.Of(asked), expected);
    }
}

} // namespace
} // namespace holdout
