#pragma once

#include "engine/core/Asset.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/BulletScr.h"
#include "game/heroes/CameraMove.h"
#include "game/heroes/HeroScr.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// The "BulletField_Game_level" scene (tests/fixtures/heroes): the controller (sound off), the
// scheduler, "Main Camera" with its (idle) camera behaviour and a bare "BloodFloor". Templates to
// place: "BulletShot" (a bullet showing the rifle image, its grenade explosion "BoomGrenade" and
// heal flash "BulletHealFlash"), "BulletZombie" (an inert zombie of 100 health, skeleton order 7,
// hit on a 40 x 40 child box), "BulletHero" (an inert hero on a 60 x 120 box), "BoomCrate" (a
// placed item of 100 health), "BoomZombieBlast" and "TurretGun". The level counts as a level, so
// the controller lists the zombies and items every frame.
class BulletField : public GameWorld {
protected:
    BulletField() : GameWorld("combat") {}

    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures/heroes", HOLDOUT_SOURCE_DIR "/tests/fixtures/shell"});
        engine::PhysicsSettings::Get().LoadFromData();
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow("BulletField_Game_level");
        ASSERT_FALSE(error) << *error;
    }

    engine::GameObject& Place(const std::string& name, engine::Vec3 position, float rotation = 0) {
        return *world->Instantiate(engine::TemplateStore::Get().Load(name), position, rotation);
    }
    static engine::Asset<engine::Sprite> Picture(const std::string& name) {
        return engine::AssetRegistry::Get().LoadAs<engine::Sprite>(name);
    }

    // A zombie that bleeds: a "BulletSplash" splash, the packaged blood drop, two drop pictures
    // and two stains, painted on "BloodFloor".
    holdout::ZombieScr& Zombie(engine::Vec3 position, float hp = 100) {
        auto& zombie = *Place("BulletZombie", position).GetComponent<holdout::ZombieScr>();
        zombie.Hp = hp;
        zombie.Blood = &engine::TemplateStore::Get().Load("BulletSplash");
        zombie.BloodObj = &engine::TemplateStore::Get().Load("BloodDrop");
        zombie.BloodSprs = {Picture("BloodDrop"), Picture("BulletRevolver")};
        zombie.BloodOnFloor = {Picture("BloodSplat"), Picture("BulletRifle")};
        zombie.BloodFloor = &world->Find("BloodFloor")->transform();
        return zombie;
    }
    holdout::HeroScr& Hero(const std::string& name, engine::Vec3 position, float hp, float maxHp = 100) {
        engine::GameObject& object = Place("BulletHero", position);
        object.SetName(name);
        auto& hero = *object.GetComponent<holdout::HeroScr>();
        hero.Hp = hp;
        hero.MaxHp = maxHp;
        return hero;
    }
    // A bullet showing image `image` of its list (0 Revolver, 5 grenade).
    holdout::BulletScr& Bullet(engine::Vec3 position, float angle = 0, size_t image = 1) {
        engine::GameObject& object = Place("BulletShot", position, angle);
        auto& bullet = *object.GetComponent<holdout::BulletScr>();
        object.GetComponent<engine::SpriteRenderer>()->sprite = bullet.BulletsSprites.at(image);
        return bullet;
    }
    holdout::CameraMove& camera() { return *world->Find("Main Camera")->GetComponent<holdout::CameraMove>(); }
    size_t Count(const std::string& name) const { return world->CountWithName(name); }
};

} // namespace test
