#include "game/heroes/PlacedBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "game/heroes/PlacedBlockParentScr.h"
#include "game/shell/SoundList.h"
#include "tests/game/heroes/ConstructField.h"

#include <string>

namespace holdout {
namespace {

class Preview : public test::ConstructField {
protected:
    PlacedBlock& Start(int kind) {
        hero().SetConstruct(kind);
        Frames(1);
        return *hero().ConstructObject->GetComponent<PlacedBlock>();
    }
    engine::Color Tint(const PlacedBlock& preview) {
        return preview._material->material().GetColor("_TintColor");
    }
    engine::GameObject& crate() { return *world->Find("Crate"); }
};

// The crate pushed into a carried preview turns it red and refuses the confirmation, which
// leaves the preview on the hero; pulled out, the preview is green again and builds.
TEST_F(Preview, OverlapTurnsItRedAndRefusesConfirmationUntilItIsGreenAgain) {
    PlacedBlock& preview = Start(0);
    EXPECT_EQ(Tint(preview), PlacedBlock::kFitColor);
    const engine::Vec3 at = preview.transform().position();
    crate().transform().SetPosition(at);
    Frames(3);
    EXPECT_EQ(preview._count, 1);
    EXPECT_EQ(Tint(preview), PlacedBlock::kOverlapColor);
    hero().ConstructOk();
    Frames(1);
    ASSERT_TRUE(hero().ConstructObject);
    EXPECT_EQ(Count("ItemBarricade(Clone)"), 0u);
    EXPECT_EQ(Tint(preview), PlacedBlock::kOverlapColor);
    EXPECT_TRUE(hero().BarricadeAcceptObj->activeSelf());

    crate().transform().SetPosition({-2000, 0, 0});
    Frames(3);
    EXPECT_EQ(preview._count, 0);
    EXPECT_EQ(Tint(preview), PlacedBlock::kFitColor);
    hero().ConstructOk();
    Frames(1);
    EXPECT_FALSE(hero().ConstructObject);
    EXPECT_EQ(Count("ItemBarricade(Clone)"), 1u);
}

struct Hang {
    const char* name;
    int kind;
    bool facingLeft;
    float dx, dy; // from the hero
    bool mirrored;
};

class PreviewHang : public Preview, public ::testing::WithParamInterface<Hang> {};

// Where each kind of preview hangs beside the hero and whether it mirrors itself; it follows the
// hero as it walks and turns.
TEST_P(PreviewHang, HangsBesideTheHeroByItsKindAndFacing) {
    const Hang& c = GetParam();
    PlacedBlock& preview = Start(c.kind);
    FaceLeft(hero(), c.facingLeft);
    hero().transform().SetPosition({300, -250, 0});
    Frames(1);
    const engine::Vec3 p = preview.transform().position();
    EXPECT_FLOAT_EQ(p.x, 300 + c.dx);
    EXPECT_FLOAT_EQ(p.y, -250 + c.dy);
    EXPECT_EQ(preview._material->flipX, c.mirrored);
    EXPECT_EQ(preview.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->flipX,
              c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(Table, PreviewHang,
                         ::testing::Values(Hang{"BarricadeRight", 0, false, 225, -20, false},
                                           Hang{"BarricadeLeft", 2, true, -150, -20, false},
                                           Hang{"TurretRight", 3, false, 150, 0, false},
                                           Hang{"TurretLeft", 3, true, -150, 0, true},
                                           Hang{"FactoryRight", 4, false, 300, 10, false},
                                           Hang{"FactoryLeft", 4, true, -150, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unconfirmed, the preview blinks from 10 s every 0.15 s and at 15 s goes with a puff and the
// break sound, hiding the confirm button; confirmed at 14.9 s it still builds.
TEST_F(Preview, BlinksFromTenSecondsAndGoesAtFifteen) {
    PlacedBlock& preview = Start(0);
    Seconds(9.9f);
    EXPECT_TRUE(preview._material->enabled());
    Seconds(0.15f);
    EXPECT_FALSE(preview._material->enabled());
    Seconds(0.15f);
    EXPECT_TRUE(preview._material->enabled());
    Seconds(4.75f);
    ASSERT_TRUE(hero().ConstructObject);
    EXPECT_TRUE(hero().BarricadeAcceptObj->activeSelf());
    EXPECT_EQ(Count("ConstructPuff(Clone)"), 0u);
    Seconds(0.1f);
    EXPECT_FALSE(hero().ConstructObject);
    EXPECT_FALSE(hero().BarricadeAcceptObj->activeSelf());
    EXPECT_TRUE(Heard(SoundList::Break));
    EXPECT_EQ(Count("ConstructPuff(Clone)"), 1u);
    EXPECT_EQ(Count("ItemBarricade(Clone)"), 0u);
}

// Confirmed at 14.9 s it builds; an expiry falling due in the frame of the confirmation adds
// neither the break sound nor a second puff.
TEST_F(Preview, ConfirmedJustBeforeFifteenSecondsItBuildsAndDoesNotExpireToo) {
    PlacedBlock& preview = Start(0);
    Seconds(14.9f);
    hero().ConstructOk();
    preview.SelfDestroy();
    Seconds(0.5f);
    EXPECT_EQ(Count("ItemBarricade(Clone)"), 1u);
    EXPECT_FALSE(Heard(SoundList::Break));
    EXPECT_EQ(Count("ConstructPuff(Clone)"), 1u);
}

// A part of the preview takes on the colour scheme of the preview's own material.
TEST_F(Preview, PartsFollowThePreviewsColourScheme) {
    PlacedBlock& preview = Start(0);
    auto* part = preview.transform().GetChild(0)->gameObject().GetComponent<PlacedBlockParentScr>();
    preview._material->material().SetInt("_TypeColor", 2);
    Frames(1);
    EXPECT_EQ(part->_material->material().GetInt("_TypeColor"), 2);
}

} // namespace
} // namespace holdout
