#include "game/heroes/DropBoxScr.h"

#include "engine/render/SpriteRenderer.h"
#include "game/shell/SoundList.h"
#include "tests/game/heroes/ConstructField.h"

#include <algorithm>

namespace holdout {
namespace {

class DropBox : public test::ConstructField {
protected:
    DropBoxScr& Drop(engine::Vec3 at) { return *Place("DropBox", at).GetComponent<DropBoxScr>(); }
    // A box that lands in its first frame: its landing height comes out at -253.
    DropBoxScr& Landed(engine::Vec3 at) {
        world->random().SetBitSource([] { return ~0u; });
        DropBoxScr& box = Drop(at);
        Frames(1);
        world->random().SetBitSource({});
        EXPECT_FALSE(box.IsFly);
        return box;
    }
    engine::GameObject& Child(DropBoxScr& box, int i) { return box.transform().GetChild(i)->gameObject(); }
    bool Shown(engine::GameObject& o) { return o.GetComponent<engine::SpriteRenderer>()->enabled(); }
};

// Landing heights are drawn between the two ends of the range, by default -550 and -253.
TEST_F(DropBox, LandsAtARandomHeightWithinItsRange) {
    world->random().SetBitSource([] { return 0u; });
    EXPECT_FLOAT_EQ(Drop({0, 1400, 0}).RandomY, 0) << "not drawn before its start";
    Frames(1);
    world->random().SetBitSource([] { return ~0u; });
    DropBoxScr& high = Drop({200, 1400, 0});
    Frames(1);
    world->random().SetBitSource({});
    for (DropBoxScr* box : world->FindObjectsOfType<DropBoxScr>()) {
        EXPECT_GE(box->RandomY, -550);
        EXPECT_LE(box->RandomY, -253);
    }
    EXPECT_FLOAT_EQ(world->FindObjectsOfType<DropBoxScr>()[0]->RandomY, -550);
    EXPECT_FLOAT_EQ(high.RandomY, -253);
}

// The box falls 10 units a frame whatever the frame time, lands on the first frame it is no
// longer above its landing height, drops its chute and puffs 20 units above itself.
TEST_F(DropBox, FallsTenUnitsAFrameThenLandsDroppingItsChute) {
    DropBoxScr& box = Drop({300, 1400, 0});
    Frames(1);
    box.RandomY = -300;
    const float start = box.transform().position().y;
    Frames(10, 1.0f / 30);
    EXPECT_FLOAT_EQ(box.transform().position().y, start - 100);
    EXPECT_TRUE(box.IsFly);
    int frames = 0;
    while (box.IsFly && frames < 400) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(box.IsFly);
    const float y = box.transform().position().y;
    EXPECT_LE(y, -300);
    EXPECT_GT(y, -310);
    EXPECT_FALSE(Child(box, 0).activeSelf());
    engine::GameObject* puff = world->Find("ConstructPuff(Clone)");
    ASSERT_NE(puff, nullptr);
    EXPECT_FLOAT_EQ(puff->transform().position().y, y + 20);
    Frames(5);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
}

// Landed, the box blinks (crate and icon together) from 20 s and goes at 24 s with the break
// sound and a second puff.
TEST_F(DropBox, BlinksFromTwentySecondsAndGoesAtTwentyFour) {
    DropBoxScr& box = Landed({300, -280, 0});
    Seconds(19.9f);
    EXPECT_TRUE(Shown(box.gameObject()));
    EXPECT_TRUE(Shown(Child(box, 1)));
    Seconds(0.15f);
    EXPECT_FALSE(Shown(box.gameObject()));
    EXPECT_FALSE(Shown(Child(box, 1)));
    Seconds(0.15f);
    EXPECT_TRUE(Shown(box.gameObject()));
    Seconds(3.75f);
    ASSERT_EQ(Count("DropBox(Clone)"), 1u);
    EXPECT_FALSE(Heard(SoundList::Break));
    Seconds(0.1f);
    EXPECT_EQ(Count("DropBox(Clone)"), 0u);
    EXPECT_TRUE(Heard(SoundList::Break));
    EXPECT_EQ(Count("ConstructPuff(Clone)"), 2u) << "landing and expiry";
}

// Collected, the box goes with a puff and its content icon pops out at twice its size and with
// its turn, once, even when it is also collected again or expires in the same frame.
TEST_F(DropBox, CollectedItsIconPopsOutAtTwiceItsSize) {
    DropBoxScr& box = Landed({300, -280, 0});
    box.Destroy();
    box.Destroy();
    box.SelfDestroy();
    Frames(1);
    EXPECT_EQ(Count("DropBox(Clone)"), 0u);
    EXPECT_FALSE(Heard(SoundList::Break));
    EXPECT_EQ(Count("ConstructPuff(Clone)"), 2u) << "landing and collection";
    engine::GameObject* icon = world->Find("DropBoxIcon(Clone)");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sprite.name, "WeaponUzi");
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(icon->transform().localScale().y, 1.5f);
    EXPECT_NEAR(icon->transform().rotation(), 10, 1e-4);
    EXPECT_FLOAT_EQ(icon->transform().position().y, -260);
}

class DroppedBoxes : public DropBox {
protected:
    void SetUp() override { Open("DropBoxLevel"); }
};

// The wave manager weighs the box templates of a drop by their own Chance: a template of weight 0
// never comes down while the other keeps coming every 5 to 8 s and falls from 1400.
TEST_F(DroppedBoxes, TheWaveManagerWeighsTemplatesByTheirChance) {
    float highest = -1000;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        for (DropBoxScr* box : world->FindObjectsOfType<DropBoxScr>())
            highest = std::max(highest, box->transform().position().y);
    }
    EXPECT_EQ(Count("DropBoxUnlikely(Clone)"), 0u);
    EXPECT_GE(Count("DropBoxDud(Clone)"), 3u);
    EXPECT_LE(highest, 1400);
    EXPECT_GT(highest, 1300);
}

} // namespace
} // namespace holdout
