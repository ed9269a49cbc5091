/*
 * Compares a component cache with a plain GetComponent call while the object behind it gains,
 * loses or swaps its animation, or is itself replaced. Each case fills the cache first and changes
 * the world afterwards, so an answer that was merely remembered would show up as a mismatch. The
 * last test covers the figure cache, which throws where the component cache returns null.
 */
#include "game/toolkit/CachedComponent.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "game/toolkit/CachedFigure.h"
#include "game/toolkit/UniScrs.h"
#include "tests/engine/anim/AnimFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace holdout {
namespace {

using engine::GameObject;
using engine::SkeletonAnimation;

class CachedComponents : public test::AnimFixture {
protected:
    GameObject* Figure(bool animated = true) {
        // Created inactive so that the skeleton data and animation name are set before the
        // component wakes.
        GameObject* o = world.CreateObject("Figure", nullptr, false);
        if (animated) Animate(*o);
        o->SetActive(true);
        return o;
    }
    void Animate(GameObject& o) {
        auto* a = o.AddComponent<SkeletonAnimation>();
        a->skeletonData = Probe();
        a->animationName = "Idle";
    }
    void DestroyAnimation(GameObject& o) {
        world.Destroy(o.GetComponent<SkeletonAnimation>());
        // The frame lets the requested destruction take effect before the test looks at the object
        // again.
        world.Frame(0.016f);
    }

    engine::World world;
};

// Whatever happens to the object after the cache first looked, it answers what GetComponent
// answers then, and again on the next call, when it holds that answer.
struct Change {
    const char* what;
    // When false, the cache first meets an object without the component, which tests that a
    // remembered "none" does not hide one added later.
    bool animatedAtFirst;
    // Returns the object asked about afterwards.
    std::function<GameObject&(GameObject&)> apply;
};

TEST_F(CachedComponents, AnswerWhatTheLookupAnswersAfterTheObjectChanges) {
    std::vector<Change> changes{
        {"nothing", true, [](GameObject& o) -> GameObject& { return o; }},
        {"a second one joins", true,
         [this](GameObject& o) -> GameObject& {
             Animate(o);
             return o;
         }},
        {"it goes and another comes", true,
         [this](GameObject& o) -> GameObject& {
             DestroyAnimation(o);
             Animate(o);
             return o;
         }},
        {"it goes", true,
         [this](GameObject& o) -> GameObject& {
             DestroyAnimation(o);
             return o;
         }},
        {"none at first, then one comes", false,
         [this](GameObject& o) -> GameObject& {
             Animate(o);
             return o;
         }},
        {"another object is asked about", true, [this](GameObject&) -> GameObject& { return *Figure(); }},
        {"it goes with its object and a new object is asked about", true,
         [this](GameObject& o) -> GameObject& {
             world.Destroy(&o);
             world.Frame(0.016f);
             // The old object is gone by now, so the reference passed in must not be used again;
             // the test goes on with the returned one.
             return *Figure();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        GameObject* o = Figure(c.animatedAtFirst);
        CachedComponent<SkeletonAnimation> cache;
        ASSERT_EQ(cache.Of(*o), o->GetComponent<SkeletonAnimation>());
        GameObject& asked = c.apply(*o);
        // Looked up only after the change and on the returned object, since the pointer from
        // before may be dangling.
        SkeletonAnimation* expected = asked.GetComponent<SkeletonAnimation>();
        EXPECT_EQ(cache.Of(asked), expected);
        EXPECT_EQ(cache.Of(asked), expected);
    }
}

// One cache asked in turn about several objects answers for each the object's own.
TEST_F(CachedComponents, AnswerForEachObjectInTurn) {
    GameObject *first = Figure(), *second = Figure(), *bare = Figure(false);
    CachedComponent<SkeletonAnimation> cache;
    // The order mixes switches between objects with immediate repeats, and includes the bare
    // object, for which both sides must be null.
    for (GameObject* o : {first, second, first, bare, first, first, second, bare, bare})
        EXPECT_EQ(cache.Of(*o), o->GetComponent<SkeletonAnimation>()) << o;
}

TEST_F(CachedComponents, AFigureWithoutSkeletonThrowsAsTheWrappersDo) {
    GameObject* o = Figure();
    CachedFigure figure;
    // Comparing addresses shows that both return the very same component, not just an equal one.
    EXPECT_EQ(&figure.Of(*o), &UniScrs::Figure(o));
    DestroyAnimation(*o);
    try {
        figure.Of(*o);
        ADD_FAILURE() << "no skeleton left, yet one was found";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "'Figure' has no skeleton animation");
    }
}

} // namespace
} // namespace holdout
