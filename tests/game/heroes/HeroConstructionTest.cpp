#include "game/heroes/BarricadeAcceptScr.h"
#include "game/heroes/PlacedBlock.h"
#include "game/heroes/TurelScr.h"
#include "game/shell/SoundList.h"
#include "tests/game/heroes/ConstructField.h"

#include <string>

namespace holdout {
namespace {

using HeroConstruction = test::ConstructField;

// The preview appears 200 units in front of the hero as the hero's second child and shows the
// confirm button; the button builds the item where the preview hangs, with the placing sound and a
// puff, and goes away with the preview.
TEST_F(HeroConstruction, ThePreviewHangsInFrontAndTheConfirmButtonBuildsWhereItHangs) {
    hero().SetConstruct(1);
    engine::GameObject* preview = hero().ConstructObject.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(hero().ConstructIndex, 1);
    EXPECT_EQ(hero().transform().GetChild(1), &preview->transform());
    EXPECT_FLOAT_EQ(preview->transform().position().x, 200);
    EXPECT_TRUE(hero().BarricadeAcceptObj->activeSelf());
    Frames(2);
    const engine::Vec3 at = preview->transform().position();

    hero().BarricadeAcceptObj->GetComponent<BarricadeAcceptScr>()->OnClick();
    ASSERT_TRUE(hero().CreatedBar);
    EXPECT_EQ(hero().CreatedBar->name(), "ItemBarricade(Clone)");
    EXPECT_EQ(hero().TypeBar, 1);
    EXPECT_EQ(hero().CreatedBar->transform().position(), at);
    EXPECT_FALSE(hero().BarricadeAcceptObj->activeSelf());
    EXPECT_TRUE(Heard(SoundList::ConstructionPlaced));
    engine::GameObject* puff = world->Find("ConstructPuff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->transform().position().x, at.x - 30);
    EXPECT_FLOAT_EQ(puff->transform().position().y, at.y + 50);
    Frames(1);
    EXPECT_FALSE(hero().ConstructObject);
    EXPECT_FALSE(hero().CarriesPreview());
}

struct Build {
    const char* name;
    int kind;
    bool facingLeft;
    const char* built;
    bool flipped;
};

class HeroBuilds : public HeroConstruction, public ::testing::WithParamInterface<Build> {};

// The hero builds the kind of the preview it carries, whatever a drop box last recorded for its
// player (here still kind 0), and a turret built facing left faces left.
TEST_P(HeroBuilds, BuildsTheKindOfItsPreviewAndATurretFacesTheHerosWay) {
    const Build& c = GetParam();
    ASSERT_EQ(controller().TypeOfBarricade[0], 0);
    FaceLeft(hero(), c.facingLeft);
    hero().SetConstruct(c.kind);
    Frames(1);
    hero().ConstructOk();
    ASSERT_TRUE(hero().CreatedBar);
    EXPECT_EQ(hero().CreatedBar->name(), c.built);
    EXPECT_EQ(hero().TypeBar, c.kind);
    EXPECT_EQ(controller().TypeOfBarricade[0], 0);
    if (auto* turret = hero().CreatedBar->GetComponent<TurelScr>()) {
        EXPECT_EQ(turret->IsFlip, c.flipped);
    }
    EXPECT_FLOAT_EQ(hero().CreatedBar->transform().localScale().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroBuilds,
                         ::testing::Values(Build{"TurretFacingRight", 3, false, "ItemTurret(Clone)", false},
                                           Build{"TurretFacingLeft", 3, true, "ItemTurret(Clone)", true},
                                           Build{"FactoryFacingLeft", 4, true, "ItemFactory(Clone)", false},
                                           Build{"BarricadeFacingLeft", 2, true, "ItemBarricade(Clone)",
                                                 false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second preview replaces the first, so the first cannot expire later and hide the confirm
// button of the second; a kind the hero has no template for starts nothing and says so.
TEST_F(HeroConstruction, ANewPreviewReplacesTheOldAndAnUnknownKindStartsNothing) {
    hero().SetConstruct(0);
    Seconds(5);
    hero().SetConstruct(3);
    Frames(1);
    EXPECT_EQ(hero().transform().childCount(), 2);
    Seconds(11);
    ASSERT_TRUE(hero().ConstructObject);
    EXPECT_TRUE(hero().BarricadeAcceptObj->activeSelf());

    hero().SetConstruct(7);
    EXPECT_EQ(hero().ConstructIndex, 3);
    EXPECT_TRUE(LogMentions("cannot build kind 7"));
}

} // namespace
} // namespace holdout
