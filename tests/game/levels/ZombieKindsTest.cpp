// Each packaged kind of zombie with rules of its own, in a small field ("Kinds_Game_level"): the
// controller, the scheduler, a switched-off wave manager counting through one spawn point, and two
// heroes whose behaviours are switched off (the tests set their health and deaths). Random draws
// give their lower bound, so every zombie keeps the speed and reach of its template.
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/HurtZoneScr.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/HeroScr.h"
#include "game/heroes/ItemScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/support/GameWorld.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using engine::Vec3;
using holdout::ZombieScr;

// Every test gets its own world with the level freshly loaded, so health, kills and counts start
// afresh. The helpers look objects up by name at each call and dereference what they find at once,
// so they fit only names that the level or the packaged templates contain.
class ZombieKinds : public GameWorld {
protected:
    ZombieKinds() : GameWorld("kinds") {}
    // The order matters: the physics settings are read from the data directory chosen just before,
    // and the scene builder and the fixed random bits are in place before the level loads, so
    // draws made during loading are fixed too.
    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/levels"});
        engine::PhysicsSettings::Get().LoadFromData();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        world->random().SetBitSource([] { return 0u; });
        auto error = world->LoadSceneNow("Kinds_Game_level");
        ASSERT_FALSE(error) << *error;
    }

    engine::GameObject& Place(const std::string& name, Vec3 position) {
        return *world->Instantiate(engine::TemplateStore::Get().Load(name), position, 0);
    }
    ZombieScr& PlaceZombie(const std::string& kind, Vec3 position) {
        return *Place(kind, position).GetComponent<ZombieScr>();
    }
    holdout::HeroScr& hero(int number) {
        return *world->Find("Hero" + std::to_string(number) + "Obj")->GetComponent<holdout::HeroScr>();
    }
    void MoveHero(int number, Vec3 to) { hero(number).transform().SetPosition(to); }
    holdout::GameManagerScr& manager() {
        return *world->Find("GameManager")->GetComponent<holdout::GameManagerScr>();
    }
    int OwedAndAlive() {
        return world->Find("SpawnLeft")->GetComponent<holdout::SpawnPointScr>()->ZombiesNow;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Runs up to `limit` seconds until `done` holds.
    bool RunUntil(float limit, const std::function<bool()>& done) {
        // The condition is tried before each frame, so one that already holds costs no time, and
        // once more after the loop, to see what the last frame did. A limit of 2 gives at most 120
        // frames and 121 tries.
        for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
            if (done()) return true;
            world->Frame(1.0f / 60);
        }
        return done();
    }
};

TEST_F(ZombieKinds, TheBloaterDiesOfItsOwnBlowAndItsBlastHurtsTheHeroAndTheBarricadeBesideIt) {
    hero(2).isDie = true;
    holdout::ItemScr& barricade = *Place("Barricade0", {260, -110, 0}).GetComponent<holdout::ItemScr>();
    ZombieScr& bloater = PlaceZombie("ZombieBloater", {200, -200, 0});
    // The Ref reads as null once the object is destroyed, so the loop can watch for the death
    // without touching the zombie reference, which is dangling by then.
    engine::Ref<engine::GameObject> body(&bloater.gameObject());
    ASSERT_TRUE(RunUntil(10, [&] { return body == nullptr; })) << "it never struck";
    EXPECT_EQ(manager().KilledZombies, 1);
    EXPECT_EQ(controller().Money, 6);
    Seconds(1);
    EXPECT_LT(hero(1).Hp, 100 - 4) << "more than the blow alone: the blast";
    EXPECT_GT(hero(1).DmgPowerGet.x, 0) << "thrown away from the blast";
    EXPECT_LT(barricade.Hp, barricade.MaxHp);
    EXPECT_EQ(world->Find("BloaterBlast(Clone)"), nullptr) << "the blast is over";
}

TEST_F(ZombieKinds, ABloaterShotDeadFarFromEveryoneBurstsHarmlessly) {
    ZombieScr& bloater = PlaceZombie("ZombieBloater", {-100, -200, 0});
    Frames(2);
    // Death is brought about by setting the health to zero, and the frames that follow act on it.
    // The blast must be looked for right after them, as it is gone a second later.
    bloater.Hp = 0;
    Frames(2);
    EXPECT_NE(world->Find("BloaterBlast(Clone)"), nullptr);
    Seconds(1);
    EXPECT_EQ(hero(1).Hp, 100);
    EXPECT_EQ(hero(2).Hp, 100);
}

TEST_F(ZombieKinds, TheSpittersAcidLandsAheadOfItAndStingsOnlyTheHeroStandingInItUntilItDriesUp) {
    hero(2).isDie = true;
    ZombieScr& spitter = PlaceZombie("ZombieSpitter", {-200, -200, 0});
    Frames(2);
    // Starts the spell animation by hand rather than waiting for the spitter to choose it; the
    // pool must then appear within two seconds.
    holdout::UniScrs::SetAnim(engine::Ref<engine::GameObject>(&spitter.gameObject()), spitter.SpellAnim,
                              false, 1);
    engine::GameObject* pool = nullptr;
    ASSERT_TRUE(RunUntil(2, [&] { return (pool = world->Find("AcidPool(Clone)")) != nullptr; }));
    EXPECT_EQ(spitter.SpellCount, 1);
    Vec3 at = pool->transform().position();
    EXPECT_NEAR(at.x - spitter.transform().position().x, 150, 1) << "ahead of it, towards the hero";
    // With the spitter gone, any health the heroes lose comes from the pool. Hero 2, dead until
    // now so that hero 1 was the only living target, is revived to stand 75 units from the pool's
    // position.
    world->Destroy(&spitter.gameObject());
    hero(2).isDie = false;
    MoveHero(1, at);
    MoveHero(2, at + Vec3{75, 0, 0});
    auto& acid = *pool->GetComponent<holdout::HurtZoneScr>();
    // Stings are counted as whole intervals completed, so the check holds wherever in an interval
    // the wait began. With an Interval of 0.5, say, an age going from 0.3 to 2.3 gives floor(4.6)
    // - floor(0.6) = 4 stings and 12 health lost.
    float stingsBefore = std::floor(acid.Age / acid.Interval);
    Seconds(2.0f);
    float stings = std::floor(acid.Age / acid.Interval) - stingsBefore;
    EXPECT_EQ(hero(1).Hp, 100 - 3 * stings);
    EXPECT_GE(stings, 3);
    EXPECT_EQ(hero(2).Hp, 100) << "a step beside the acid is safe";
    Seconds(6);
    EXPECT_EQ(world->Find("AcidPool(Clone)"), nullptr) << "dried up";
}

TEST_F(ZombieKinds, TheBroodmothersSacRaisesThreeHatchlingsAndTheWaveWaitsForThem) {
    hero(1).isDie = true;
    hero(2).isDie = true;
    ZombieScr& brood = PlaceZombie("ZombieBrood", {0, -200, 0});
    Frames(2);
    EXPECT_EQ(OwedAndAlive(), 0) << "placed by hand, not by the spawn point";
    brood.Hp = 0;
    Frames(2);
    engine::GameObject* sac = world->Find("BroodSac(Clone)");
    ASSERT_NE(sac, nullptr);
    EXPECT_EQ(sac->transform().position(), (Vec3{0, -150, 0}));
    EXPECT_EQ(OwedAndAlive(), 1) << "the sac keeps the wave going";
    Seconds(2);
    EXPECT_EQ(world->Find("BroodSac(Clone)"), nullptr);
    std::vector<ZombieScr*> hatchlings;
    for (ZombieScr* z : world->FindObjectsOfType<ZombieScr>())
        if (z->gameObject().name() == "ZombieHatchling(Clone)") hatchlings.push_back(z);
    ASSERT_EQ(hatchlings.size(), 3u);
    // The count has moved from the one sac to its three hatchlings, so the wave is not over when
    // the sac vanishes.
    EXPECT_EQ(OwedAndAlive(), 3);
    for (ZombieScr* z : hatchlings) z->Hp = 0;
    Frames(3); // the spawn point counts before it forgets the gone
    EXPECT_EQ(world->CountWithTag("Zombies"), 0u);
    EXPECT_EQ(OwedAndAlive(), 0);
    // One for the brood and three for the hatchlings; the sac adds none.
    EXPECT_EQ(manager().KilledZombies, 4);
}

// A walker finds its way round a barricade; the crawler goes straight on under it.
TEST_F(ZombieKinds, TheCrawlerCrawlsStraightUnderABarricadeThatAWalkerMustGoRound) {
    hero(2).isDie = true;
    Place("Barricade1", {120, -200, 0});
    for (const char* kind : {"ZombieCrawler", "ZombieWalker"}) {
        SCOPED_TRACE(kind);
        ZombieScr& zombie = PlaceZombie(kind, {0, -200, 0});
        engine::Ref<engine::GameObject> body(&zombie.gameObject());
        float sideways = 0;
        ASSERT_TRUE(RunUntil(8, [&] {
            // Keeps the largest distance from the starting row y -200, since a walker may be back
            // on it by the time it passes x 200.
            sideways = std::max(sideways, std::fabs(zombie.transform().position().y + 200));
            return zombie.transform().position().x > 200;
        })) << "never got past the barricade";
        bool crawler = std::string(kind) == "ZombieCrawler";
        // One check serves both kinds: the crawler must stay within 2 units of its row, and the
        // walker must leave it by 2 or more.
        EXPECT_EQ(sideways < 2, crawler) << sideways;
        world->Destroy(body.get());
        Frames(1);
    }
}

TEST_F(ZombieKinds, TheWreckerBreaksBarricadesWithThreeTimesItsBlow) {
    hero(2).isDie = true;
    for (const char* kind : {"ZombieWalker", "ZombieWrecker"}) {
        SCOPED_TRACE(kind);
        holdout::ItemScr& barricade = *Place("Barricade2", {120, -200, 0}).GetComponent<holdout::ItemScr>();
        ZombieScr& zombie = PlaceZombie(kind, {0, -200, 0});
        // Stops in the first frame that shows damage, so the loss measured is that of a single
        // blow: with a Dmg of 4 it would be 4 for the walker and 12 for the wrecker.
        ASSERT_TRUE(RunUntil(10, [&] { return barricade.Hp < barricade.MaxHp; })) << "never struck it";
        float expected = zombie.Dmg * (zombie.TypeZombie == ZombieScr::kWreckerType ? 3 : 1);
        EXPECT_EQ(barricade.MaxHp - barricade.Hp, expected);
        world->Destroy(&zombie.gameObject());
        world->Destroy(&barricade.gameObject());
        Frames(1);
    }
}

} // namespace
} // namespace test
