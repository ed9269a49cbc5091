#include "engine/audio/AudioSystem.h"
#include "tests/game/enemies/ZombieField.h"

#include <functional>
#include <vector>

namespace test {
namespace {

using holdout::ZombieScr;

// The fixture skeleton has no casting animation of its own, so the caster casts with "Attack",
// whose "Attack" event then both strikes (nobody is near) and casts.
struct CastCase {
    int type;
    int spellsDone;
    bool casts;
};

TEST_F(ZombieField, TheCasterCastsInFrontOfItselfWhileWalkingUpToItsLimit) {
    hero(2).isDie = true; // hero 1 stands far to the right: the caster faces right, flipped
    hero(1).transform().SetPosition({1500, -200, 0});
    for (CastCase c : std::vector<CastCase>{{14, 0, true}, {14, 2, true}, {14, 3, false}, {1, 0, false}}) {
        SCOPED_TRACE(c.type * 10 + c.spellsDone);
        ZombieScr& zombie = PlaceZombie({0, -200, 0});
        zombie.TypeZombie = static_cast<uint8_t>(c.type);
        zombie.SpellAnim = "Attack";
        zombie.SpellCount = c.spellsDone;
        Frames(2);
        ASSERT_EQ(Anim(zombie), "Walk");
        zombie.SpellDo();
        EXPECT_EQ(Anim(zombie), c.casts ? "Attack" : "Walk");
        Seconds(0.5f);
        EXPECT_EQ(zombie.SpellCount, c.spellsDone + (c.casts ? 1 : 0));
        engine::GameObject* spell = world->Find("Puddle(Clone)");
        ASSERT_EQ(spell != nullptr, c.casts);
        if (spell) {
            EXPECT_NEAR(spell->transform().position().x, zombie.transform().position().x + 150, 8);
            EXPECT_EQ(spell->transform().position().y, -200);
            EXPECT_EQ(spell->transform().localScale().x, -1) << "mirrored like the caster";
            world->Destroy(spell);
        }
        EXPECT_TRUE(zombie.IsInvoking("SpellDo")) << "it keeps trying";
        Remove(zombie);
    }
}

class ZombieSounds : public ZombieField {
protected:
    void SetUp() override {
        ZombieField::SetUp();
        StartLevel("Zombie_Sound_Game_level");
    }
    bool Playing(int index) {
        return world->RequireSystem<engine::AudioSystem>().IsPlayingAsSound(controller().Sounds[index]);
    }
    // Runs frames until `heard` holds, at most `seconds` long.
    bool HeardWithin(float seconds, const std::function<bool()>& heard) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            if (heard()) return true;
        }
        return false;
    }
};

// Lower-bound draws: the first blow sound is 22, the first cry 14 after 5 s, the death 10.
TEST_F(ZombieSounds, AttackBlowCryAndDeathEachPlayTheirSound) {
    hero(2).isDie = true;
    hero(1).transform().SetPosition({40, -200, 0});
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    Frames(1);
    EXPECT_TRUE(Playing(24)) << "the growl of the attack's start";
    EXPECT_TRUE(HeardWithin(0.6f, [&] { return Playing(22); })) << "the blow";
    EXPECT_TRUE(HeardWithin(5, [&] { return Playing(14); })) << "a cry";
    EXPECT_EQ(zombie.CryClip, controller().Sounds[14]);
    zombie.Hp = 0;
    Frames(1);
    EXPECT_TRUE(Playing(10)) << "the death";
}

// A kind with a voice of its own cries and dies with it instead of the common sounds.
TEST_F(ZombieSounds, AKindWithItsOwnVoiceCriesAndDiesWithIt) {
    hero(1).isDie = true;
    hero(2).isDie = true;
    ZombieScr& zombie = PlaceZombie({0, -200, 0});
    auto& assets = engine::AssetRegistry::Get();
    auto cry = assets.LoadAs<engine::SoundClip>("ShellClick");
    auto death = assets.LoadAs<engine::SoundClip>("ShellPurchase");
    zombie.CrySounds = {cry};
    zombie.DeathSounds = {death};
    auto& audio = world->RequireSystem<engine::AudioSystem>();
    EXPECT_TRUE(HeardWithin(6, [&] { return audio.IsPlayingAsSound(cry); })) << "its cry";
    EXPECT_EQ(zombie.CryClip, cry);
    EXPECT_FALSE(Playing(14));
    zombie.Hp = 0;
    Frames(1);
    EXPECT_TRUE(audio.IsPlayingAsSound(death)) << "its death";
    EXPECT_FALSE(Playing(10));
}

} // namespace
} // namespace test
