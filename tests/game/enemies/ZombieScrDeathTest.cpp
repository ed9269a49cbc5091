#include "tests/game/enemies/ZombieField.h"

#include <string>
#include <vector>

namespace test {
namespace {

using engine::Vec3;
using holdout::ZombieScr;

TEST_F(ZombieField, AtZeroHealthItLeavesItsRemainsFacingItsWayAndPaysBothPurses) {
    hero(2).isDie = true; // hero 1 stands to the right: the zombie is flipped
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    engine::Ref<engine::GameObject> body(&zombie.gameObject());
    Frames(2);
    ASSERT_TRUE(Skeleton(zombie).flipX);
    Vec3 at = zombie.transform().position();
    zombie.Hp = 0;
    Frames(1);
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(controller().Money, 3);
    EXPECT_EQ(controller().Money2, 3);
    EXPECT_EQ(manager().KilledZombies, 1);
    engine::GameObject* remains = world->Find("Remains(Clone)");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform().position(), at);
    EXPECT_TRUE(remains->GetComponent<engine::SkeletonAnimation>()->flipX);
    EXPECT_EQ(world->Find("Puddle(Clone)"), nullptr) << "an ordinary zombie leaves no extra";
}

// However the zombie goes (here removed by hand), its destruction counts the kill and drops its
// extra, unless the pause window is open or the level is over.
struct GoneCase {
    const char* what;
    int type;
    bool paused, won, lost;
    int kills;
    bool extra;
    float extraY;
};

TEST_F(ZombieField, ItsDestructionCountsTheKillAndDropsTheExtraOnlyWhileTheLevelRuns) {
    hero(1).isDie = true; // the zombie idles where it is put
    hero(2).isDie = true;
    for (GoneCase c : std::vector<GoneCase>{{"ordinary", 1, false, false, false, 1, false, 0},
                                            {"burster", 8, false, false, false, 1, true, -200},
                                            {"second burster", 18, false, false, false, 1, true, -200},
                                            {"drops above", 15, false, false, false, 1, true, -150},
                                            {"paused", 8, true, false, false, 0, false, 0},
                                            {"won", 15, false, true, false, 0, false, 0},
                                            {"lost", 8, false, false, true, 0, false, 0}}) {
        SCOPED_TRACE(c.what);
        manager().KilledZombies = 0;
        manager().isWin = c.won;
        manager().isDef = c.lost;
        if (c.paused) OpenPauseWindow();
        ZombieScr& zombie = PlaceZombie({1000, -200, 0});
        zombie.TypeZombie = static_cast<uint8_t>(c.type);
        Frames(1);
        Remove(zombie);
        EXPECT_EQ(manager().KilledZombies, c.kills);
        engine::GameObject* extra = world->Find("Puddle(Clone)");
        ASSERT_EQ(extra != nullptr, c.extra);
        if (extra) {
            EXPECT_EQ(extra->transform().position(), (Vec3{1000, c.extraY, 0}));
            world->Destroy(extra);
        }
        if (engine::GameObject* window = world->Find("WindowPauseObj(Clone)")) world->Destroy(window);
        Frames(1);
    }
}

// The death is the zombie's own frame, which the pause holds: a zombie brought to zero health while
// paused dies when the pause ends, and pays and counts then.
TEST_F(ZombieField, AZombieKilledWhilePausedDiesPaysAndCountsWhenThePauseEnds) {
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    Frames(1);
    OpenPauseWindow();
    zombie.Hp = 0;
    Frames(30);
    EXPECT_EQ(world->CountWithTag("Zombies"), 1u);
    EXPECT_EQ(controller().Money, 0);
    world->Destroy(world->Find("WindowPauseObj(Clone)"));
    Frames(3);
    EXPECT_EQ(world->CountWithTag("Zombies"), 0u);
    EXPECT_EQ(controller().Money, 3);
    EXPECT_EQ(controller().Money2, 3);
    EXPECT_EQ(manager().KilledZombies, 1);
}

TEST_F(ZombieField, AZombieGoingWithItsSceneLeavesNothingInTheNextOne) {
    Write("scenes/Next_level.json", R"({ "objects": [ { "name": "Empty" } ] })");
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    zombie.TypeZombie = 8;
    Frames(1);
    auto error = world->LoadSceneNow("Next_level");
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(world->Find("Puddle(Clone)"), nullptr);
}

struct SkinCase {
    std::vector<std::string> skins;
    uint32_t bits;
    const char* worn; // nullptr: the skeleton lacks it and the zombie keeps its own
};

// A random skin of the list, worn by the remains too; a skin the skeleton lacks is reported and
// neither the set-up nor the death stops for it.
TEST_F(ZombieField, AZombieWearsARandomSkinOfItsListAndItsRemainsWearItToo) {
    hero(1).isDie = true;
    hero(2).isDie = true;
    for (const SkinCase& c : std::vector<SkinCase>{{{"Grey", "Rotten"}, 0u, "Grey"},
                                                   {{"Grey", "Rotten"}, 0xFFFFFFFFu, "Rotten"},
                                                   {{"Shiny"}, 0u, nullptr}}) {
        SCOPED_TRACE(c.skins.back() + std::to_string(c.bits));
        world->random().SetBitSource([bits = c.bits] { return bits; });
        controller().Money = 0;
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.isHaveScines = true;
        zombie.RandomScins = c.skins;
        Frames(1);
        std::string own = Skeleton(zombie).skinName();
        if (c.worn)
            EXPECT_EQ(own, c.worn);
        else
            EXPECT_TRUE(LogMentions("has no skin 'Shiny'"));
        EXPECT_EQ(zombie.SqrZombiesDistance, 100) << "the set-up went on";
        zombie.Hp = 0;
        Frames(1);
        EXPECT_EQ(controller().Money, 3);
        engine::GameObject* remains = world->Find("Remains(Clone)");
        ASSERT_NE(remains, nullptr);
        EXPECT_EQ(remains->GetComponent<engine::SkeletonAnimation>()->skinName(), c.worn ? c.worn : own);
        world->Destroy(remains);
        Frames(1);
    }
}

} // namespace
} // namespace test
