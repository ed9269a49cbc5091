/*
 * Checks how a hero and its health bar stay in step: HpInObjectScr on the hero holds the health
 * and the link to its HpRectangleScr, which the tests read back as fill width, image visibility
 * and screen place. The first three tests use the pair already in the scene, found by name, while
 * the last two place a hero of their own to see the bar being made. A frame is stepped between a
 * change of health or position and the reading of the bar.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/heroes/HpInObjectScr.h"
#include "game/heroes/HpRectangleScr.h"
#include "tests/game/heroes/BarField.h"

#include <string>
#include <vector>

namespace test {
namespace {

using holdout::HpInObjectScr;
using holdout::HpRectangleScr;

class HealthBars : public BarField {
protected:
    HpInObjectScr& owner() { return *world->Find("Hero1Obj")->GetComponent<HpInObjectScr>(); }
    HpRectangleScr& bar() { return *world->Find("HeroBar")->GetComponent<HpRectangleScr>(); }
    engine::RectTransform& fill() {
        return *bar().transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    }
    bool Shown(engine::GameObject& object) { return object.GetComponent<engine::Image>()->enabled(); }
};

struct WidthCase {
    float hp, maxHp, width, x;
};

TEST_F(HealthBars, TheFillShowsHealthOverMaximumShrinkingToTheLeft) {
    Frames(1);
    ASSERT_EQ(bar().MaxWidth, 200);
    // The fill is 200 times health over maximum, with that ratio held to 0..1, and x moves left by
    // half of what is missing: 25 of 100 gives 50 wide and (50 - 200) / 2 = -75. A maximum of 0
    // gives no ratio, so 5 of 0 counts as full and 0 of 0 as empty.
    for (WidthCase c : std::vector<WidthCase>{{25, 100, 50, -75},
                                              {100, 100, 200, 0},
                                              {150, 100, 200, 0},
                                              {-10, 100, 0, -100},
                                              {5, 0, 200, 0},
                                              {0, 0, 0, -100}}) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.maxHp));
        owner().InitHp(c.maxHp, c.hp);
        Frames(1);
        EXPECT_FLOAT_EQ(fill().rect().width(), c.width);
        EXPECT_FLOAT_EQ(fill().GetAnchoredPosition().x, c.x);
        EXPECT_FLOAT_EQ(fill().rect().height(), 20);
    }
}

struct HideCase {
    float hp;
    bool shown;
};

TEST_F(HealthBars, AHidingBarShowsOnlyBetweenNoAndFullHealth) {
    for (HideCase c : std::vector<HideCase>{{100, false}, {0, false}, {99, true}, {-5, false}}) {
        SCOPED_TRACE(c.hp);
        // Refilling to 100 of 100 first keeps one case's health from deciding the next.
        owner().InitHp(100, 100);
        owner().SetHp(c.hp);
        Frames(1);
        EXPECT_EQ(Shown(bar().gameObject()), c.shown);
        EXPECT_EQ(Shown(bar().transform().GetChild(0)->gameObject()), c.shown);
    }
}

TEST_F(HealthBars, TheBarFollowsItsOwnerOnTheScreenAndGoesWithIt) {
    engine::GameObject& hero = *world->Find("Hero1Obj");
    EXPECT_EQ(bar().parent.get(), &hero);
    hero.transform().SetPosition({-300, -250, 0});
    Frames(1);
    // The bar is expected 120 units above the hero's origin: -250 + 120 = -130.
    engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({-300, -130, 0});
    engine::Vec2 at = bar().gameObject().GetComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(at.x, screen.x, 0.01f);
    EXPECT_NEAR(at.y, screen.y, 0.01f);

    world->Destroy(&hero);
    Frames(2);
    EXPECT_EQ(world->Find("HeroBar"), nullptr);
}

TEST_F(HealthBars, ACreatedBarGoesUnderItsNamedParentOrTheCanvas) {
    for (std::string parentName : {"BarsRoot", ""}) {
        SCOPED_TRACE(parentName);
        engine::GameObject& hero = Place("BarredHero");
        auto& link = *hero.GetComponent<HpInObjectScr>();
        // Must be set before SetActive, because activation creates the bar and picks its parent.
        link.HpRectStr = parentName;
        hero.SetActive(true);
        ASSERT_NE(link.HpRect, nullptr);
        EXPECT_EQ(link.HpRect->gameObject().name(), "HpBar(Clone)");
        EXPECT_EQ(link.HpRect->transform().parent()->gameObject().name(),
                  parentName.empty() ? "Canvas" : parentName);
        EXPECT_EQ(link.HpRect->parent.get(), &hero);
        Frames(1);
        EXPECT_EQ(link.HpRect->MaxWidth, 120);
    }
}

TEST_F(HealthBars, OwnEnableLinksWithoutFallingBackOnTheCanvas) {
    engine::GameObject& hero = Place("BarredHero");
    auto& link = *hero.GetComponent<HpInObjectScr>();
    // Turned off before activation, so that SetActive makes no bar and the explicit OwnEnable call
    // below is what links one.
    link.isOnEnable = false;
    hero.SetActive(true);
    EXPECT_EQ(link.HpRect, nullptr);
    link.OwnEnable();
    ASSERT_NE(link.HpRect, nullptr);
    EXPECT_EQ(link.HpRect->transform().parent(), nullptr);
}

} // namespace
} // namespace test
