#include "game/heroes/ItemScr.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/SoundList.h"
#include "tests/game/heroes/ConstructField.h"

#include <string>

namespace holdout {
namespace {

class PlacedItem : public test::ConstructField {
protected:
    // A barricade of 90 health with three damage images: "Crate", "BloodSplat", "BloodDrop".
    ItemScr& PlaceBarricade() {
        ItemScr& item = *Place("ItemBarricade", {400, -250, 0}).GetComponent<ItemScr>();
        Frames(1);
        return item;
    }
};

// The image follows the health: the first one down to two thirds, the last one below a third,
// and back again if health comes back.
TEST_F(PlacedItem, ShowsTheDamageImageOfItsHealth) {
    ItemScr& item = PlaceBarricade();
    EXPECT_FLOAT_EQ(item.Hp, 90);
    const std::pair<float, const char*> steps[] = {
        {90, "Crate"}, {75, "Crate"}, {45, "BloodSplat"}, {10, "BloodDrop"}, {80, "Crate"}};
    for (auto [hp, image] : steps) {
        item.Hp = hp;
        Frames(1);
        EXPECT_EQ(item.SprRend->sprite.name, image) << "at " << hp;
        EXPECT_EQ(item.GetSprite.name, image) << "at " << hp;
    }
}

// At no health the item breaks apart on its next frame, with the break sound and a puff.
TEST_F(PlacedItem, BreaksApartOnTheFrameAfterItsHealthRunsOut) {
    ItemScr& item = PlaceBarricade();
    item.Hp = 0.5f;
    Frames(1);
    ASSERT_EQ(Count("ItemBarricade(Clone)"), 1u);
    item.Hp = 0;
    Frames(1);
    EXPECT_EQ(Count("ItemBarricade(Clone)"), 0u);
    EXPECT_TRUE(Heard(SoundList::Break));
    engine::GameObject* puff = world->Find("ConstructPuff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->transform().position().x, 370);
    EXPECT_FLOAT_EQ(puff->transform().position().y, -200);
}

// A blow flashes the item red for 0.3 s, through its image or, for a skeletal figure, its skeleton.
TEST_F(PlacedItem, FlashesRedWhenHitThroughItsImageOrItsSkeleton) {
    ItemScr& barricade = PlaceBarricade();
    ItemScr& turret = *Place("ItemTurret", {600, -250, 0}).GetComponent<ItemScr>();
    Frames(1);
    auto tint = [&](ItemScr& item) {
        if (item.isSkeleton) return item.gameObject().GetComponent<engine::SkeletonAnimation>()->color;
        return item.SprRend->color;
    };
    for (ItemScr* item : {&barricade, &turret}) {
        item->ZombieHit();
        EXPECT_TRUE(item->isMig);
        EXPECT_EQ(tint(*item), ItemScr::kFlashColor);
        Seconds(0.25f);
        EXPECT_EQ(tint(*item), ItemScr::kFlashColor);
        Seconds(0.1f);
        EXPECT_FALSE(item->isMig);
        EXPECT_EQ(tint(*item), engine::Color::White());
    }
}

} // namespace
} // namespace holdout
