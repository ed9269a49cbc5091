/*
 * Drives hero and zombie replicas by writing their targets and flags directly, then runs frames
 * and reads back position, animation, tint, sound and what a fallen one leaves behind. The fixture
 * starts with each replica on its own target and one frame already run, so zombie replicas are
 * still in their first second unless a test waits. Money and sounds live in the shared controller,
 * which is why expected sums are carried along from one fall to the next.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/data/StateDump.h"
#include "engine/data/TemplateStore.h"
#include "game/heroes/HeroScr.h"
#include "game/shell/SoundList.h"
#include "game/toolkit/UniScrs.h"
#include "tests/game/twodevice/ReplicaWorld.h"

#include <cmath>

namespace test {
namespace {

using engine::Vec3;

class Replicas : public ReplicaWorld {};

// One frame from 40 units away covers 15 x 1/60 = a quarter of the way; from 60 it lands at once.
TEST_F(Replicas, GlideUnderFiftyUnitsAndJumpBeyond) {
    Seconds(1.1f); // a zombie replica glides only once it has stood a second
    struct Case {
        const char* name;
        float distance;
    } cases[] = {{"Walker", 40}, {"Walker", 60}, {"Hero1BObj", 40}, {"Hero1BObj", 60}};
    for (const Case& c : cases) {
        const Vec3 from = at(c.name);
        // Measured from where the replica stands now, since the earlier case has moved it. The
        // second Walker case starts 40 units to the right of the first.
        const Vec3 target = from + Vec3{c.distance, 0, 0};
        if (std::string(c.name) == "Hero1BObj")
            hero().target = target;
        else
            zombie(c.name).target = target;
        Frames(1);
        const float moved = at(c.name).x - from.x;
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.distance));
        EXPECT_NEAR(moved, c.distance < 50 ? c.distance * 0.25f : c.distance, 1e-3f);
        Frames(60); // reach the target before the next case
    }
}

TEST_F(Replicas, AZombieReplicaJumpsUntilItHasStoodASecond) {
    // 40 units is a distance an older replica would glide over. Only two frames have run by the
    // check, so this one must land at once.
    zombie("Big").target = at("Big") + Vec3{0, 40, 0};
    Frames(1);
    EXPECT_EQ(at("Big"), zombie("Big").target) << "no glide in its first second";
    EXPECT_FALSE(zombie("Big").isStartPos);
    // With the two frames before, 62 have now run, just past the 60 that make a second.
    Seconds(1);
    EXPECT_TRUE(zombie("Big").isStartPos);
}

TEST_F(Replicas, WalkWhileTheTargetDiffersAndStandWhenAnAnimationEnds) {
    holdout::ZombieBScr& walker = zombie();
    EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Walker")), "Idle");
    // The walker is still in its first second and lands on the target in this frame, yet the walk
    // starts and plays on until its cycle ends.
    walker.target = at("Walker") + Vec3{-30, 0, 0};
    walker.isFlipX = true;
    Frames(1);
    EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Walker")), "Walk");
    EXPECT_TRUE(holdout::UniScrs::GetAnimFlipX(world->Find("Walker")))
        << "facing follows isFlipX every frame";
    Seconds(2);
    EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Walker")), "Idle") << "the cycle ended on the spot";

    holdout::HeroBScr& figure = hero();
    figure.target = at("Hero1BObj") + Vec3{20, 0, 0};
    // Set by hand, with no shot fired; the end of the running animation has to clear it.
    figure.isShooting = true;
    Frames(1);
    EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Hero1BObj")), "Walk");
    Seconds(2);
    EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Hero1BObj")), "Stand");
    EXPECT_FALSE(figure.isShooting) << "an ended animation ends the shooting";
}

TEST_F(Replicas, AFallenHeroReplicaPlaysDieAndLeavesItsGraveWithTheSpell) {
    for (bool spell : {false, true}) {
        // A new scene for each round, because the hero of the first round stays down and a grave
        // would spoil the next count.
        SetUp();
        hero().Spells[0] = spell;
        hero().isDie = true;
        Frames(1);
        EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Hero1BObj")), "Die");
        EXPECT_EQ(world->CountWithName("HeroGrave(Clone)"), spell ? 1u : 0u);
        // The hero remains dead for 180 frames, so a grave made on every frame of that state would
        // show in the count.
        Seconds(3);
        EXPECT_EQ(holdout::UniScrs::GetAnimName(world->Find("Hero1BObj")), "Die") << "it stays down";
        EXPECT_EQ(world->CountWithName("HeroGrave(Clone)"), spell ? 1u : 0u) << "one grave";
    }
}

TEST_F(Replicas, HitFlashTintsOnlyOnAChange) {
    holdout::ZombieBScr& walker = zombie();
    auto tint = [&] { return holdout::UniScrs::Figure(world->Find("Walker")).color; };
    walker.SetMig(true);
    EXPECT_TRUE(walker.Mig);
    EXPECT_EQ(tint(), (engine::Color{1, 0.2f, 0.2f, 1}));
    // Blue serves as a marker. If the repeated call wrote its tint again, the figure would turn
    // red and the marker would be lost.
    holdout::UniScrs::SetAnimColor(world->Find("Walker"), 0, 0, 1, 1);
    walker.SetMig(true);
    EXPECT_EQ(tint(), (engine::Color{0, 0, 1, 1})) << "no change, no tint";
    // A real change writes white, and does not bring back the colour that was there before.
    walker.SetMig(false);
    EXPECT_EQ(tint(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(Replicas, CriesOneOfTheFourCriesNowAndThen) {
    holdout::ZombieBScr& walker = zombie();
    // Removes the cry already scheduled. Whatever is pending at the end must then have been
    // scheduled by the direct call below.
    walker.CancelInvoke("ZombieCry");
    walker.ZombieCry();
    ASSERT_TRUE(walker.CryClip);
    EXPECT_TRUE(world->RequireSystem<engine::AudioSystem>().IsPlayingAsSound(walker.CryClip));
    const auto& sounds = controller().Sounds;
    bool isCry = false;
    // The four cries lie side by side in the sound list, starting at the ZombieCry index.
    for (int i = holdout::SoundList::ZombieCry; i < holdout::SoundList::ZombieCry + 4; ++i)
        isCry = isCry || sounds[static_cast<size_t>(i)] == walker.CryClip;
    EXPECT_TRUE(isCry);
    EXPECT_TRUE(walker.IsInvoking("ZombieCry")) << "the next cry is on its way";
}

TEST_F(Replicas, TheAttackAnimationsBlowLandsOnAHeroInReach) {
    engine::GameObject* human =
        world->Instantiate(engine::TemplateStore::Get().Load("Hero1Obj"), at("Walker"), 0);
    // Instantiated objects get "(Clone)" added to their name, so the plain name has to be set
    // again.
    human->SetName("Hero1Obj");
    Frames(1);
    holdout::ZombieBScr& walker = zombie();
    walker.Heroes = {human};
    auto* struck = human->GetComponent<holdout::HeroScr>();
    const float before = struck->Hp;
    controller().isMultiplayer = true;
    controller().isPaused = true; // a replica shows its blows also while paused
    holdout::UniScrs::SetAnim(world->Find("Walker"), "Attack", false, 1);
    Seconds(0.6f);
    // Exactly one Dmg is gone after 36 frames: the blow falls once within the animation, and not
    // on each frame in reach.
    EXPECT_EQ(struck->Hp, before - walker.Dmg);
    EXPECT_TRUE(struck->isMig) << "the hit flash";
}

// The remains table over every kind, then each kind of the sample scene falling.
TEST(ReplicaRemains, EntryOfZombiesBByKind) {
    // The position in the table is the kind: 2 gives 4, 7 gives 18 and 16 gives 49. Kind 0 and
    // kinds 26 to 30 fall back to entry 1.
    const int expected[31] = {1,  1,  4,  6,  8,  10, 16, 18, 20, 22, 24, 31, 32, 33, 34, 35,
                              49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 1,  1,  1,  1,  1};
    for (int type = 0; type <= 30; ++type) {
        EXPECT_EQ(holdout::ZombieBScr::RemainsIndex(type), expected[type]) << "kind " << type;
        EXPECT_EQ(holdout::ZombieBScr::RemainsWearSkin(type), type == 1 || type == 16) << "kind " << type;
    }
}

TEST_F(Replicas, FallingLeavesTheRemainsOfItsKindACoinAndTheMoney) {
    struct Case {
        const char* name;
        const char* remains;
        const char* skin;
    } cases[] = {{"Walker", "ZombieWalkerDie(Clone)", "Rotten"},
                 {"Big", "ZombieBigDie(Clone)", nullptr},
                 {"Runner", "ZombieRunnerDie(Clone)", nullptr}};
    float money = controller().Money;
    for (const Case& c : cases) {
        holdout::ZombieBScr& replica = zombie(c.name);
        replica.isFlipX = true;
        // One frame carries isFlipX over to the figure, so the replica really faces that way
        // before it falls.
        Frames(1);
        const Vec3 where = at(c.name);
        const int cost = replica.Cost;
        // The remains and the money are there as soon as the call returns, while the replica
        // itself goes with the next frame. Its fields can therefore still be read below.
        replica._Destroy();
        ASSERT_TRUE(replica.Trup) << c.name;
        EXPECT_EQ(replica.Trup->name(), c.remains);
        EXPECT_EQ(replica.Trup->transform().position(), where);
        EXPECT_TRUE(holdout::UniScrs::GetAnimFlipX(replica.Trup)) << "the remains keep the replica's facing";
        if (c.skin) {
            EXPECT_EQ(holdout::UniScrs::GetSkin(replica.Trup), c.skin) << "kind 1 wears the replica's skin";
        }
        money += static_cast<float>(cost);
        EXPECT_EQ(controller().Money, money) << "only the first purse";
        Frames(1);
        EXPECT_EQ(world->Find(c.name), nullptr);
    }
    EXPECT_EQ(world->CountWithName("CoinRise(Clone)"), 3u);
    EXPECT_EQ(controller().Money2, 0);
}

TEST_F(Replicas, BurstingKindsLeaveTheirExtraWhereTheyFell) {
    engine::GameObject* mark = world->CreateObject("Mark");
    for (int type : {8, 18, 7}) {
        engine::GameObject* body = world->Instantiate(*world->Find("Runner"), {500, -300, 0}, 0);
        // Lets the copy start as a Runner before its kind and its extra object are overwritten.
        Frames(1);
        auto* replica = body->GetComponent<holdout::ZombieBScr>();
        replica->TypeZombie = static_cast<uint8_t>(type);
        replica->DopObjs = {mark};
        replica->_Destroy();
        Frames(1);
    }
    EXPECT_EQ(world->CountWithName("Mark(Clone)"), 2u) << "kinds 8 and 18 only";
    // 18 is an entry of the list here and not a kind: kind 7 looks up entry 18, while kind 18
    // looks up entry 51.
    EXPECT_TRUE(LogMentions("ZombiesB has no entry 18")) << "kind 7's remains are not in the scene's list";
}

TEST_F(Replicas, TheDumpShowsTheirFields) {
    const auto state = engine::StateDump::Capture(*world);
    const std::string text = state.dump();
    // The quotes belong to the search, so a longer field name that contains one of these does not
    // count.
    for (const char* field : {"\"ZombieBScr\"", "\"isStartPos\"", "\"TypeZombie\"", "\"HeroBScr\"",
                              "\"GetWeaponsLevelsArray\"", "\"Spells\""})
        EXPECT_NE(text.find(field), std::string::npos) << field;
}

} // namespace
} // namespace test
