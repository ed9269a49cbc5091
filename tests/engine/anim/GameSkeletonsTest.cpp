/*
 * Checks the skeletons of the heroes and the zombie for the skins, animations, events and pictures
 * that are looked up by name. Each is loaded by name through the asset registry, so a file that
 * does not load fails its test as well. Only the zombie's attack is actually played; the rest
 * inspects the loaded data or a skeleton in its setup pose.
 */
#include "AnimFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/data/DataPaths.h"

#include <gtest/gtest.h>

namespace {

class GameSkeletons : public test::AnimFixture {};

// Every look of a hero carries every weapon and every move the hero and its shooting call for.
TEST_F(GameSkeletons, HeroesHaveTheirWeaponsAndMoves) {
    for (const char* name : {"Hero", "Hero2", "Hero3", "Hero4"}) {
        auto data = Probe(name).data;
        for (const char* anim : {"Stand", "Walk", "Die", "Shoot_Revolver", "Shoot_Drobovik", "Shoot_Avtomat",
                                 "Shoot_RPD", "Shoot_Granatamet"})
            EXPECT_NE(data->FindAnimation(anim), nullptr) << name << " " << anim;
        for (const char* skin : {"Revolver", "Uzi", "Drobovik", "Avtomat", "RPD", "Granatamet"}) {
            engine::Skeleton skeleton(data);
            // The skin goes first, because the setup pose then takes the weapon slot's attachment
            // from it. A new skeleton for each skin keeps the previous weapon from showing
            // through.
            skeleton.SetSkin(skin);
            skeleton.SetSlotsToSetupPose();
            const engine::Slot* weapon = skeleton.FindSlot("weapon");
            ASSERT_NE(weapon, nullptr);
            ASSERT_NE(weapon->attachment, nullptr) << name << " " << skin;
            // The attachment holds an index into the data's sprite names; the skin Uzi, for
            // instance, must lead to WeaponUzi.
            EXPECT_EQ(data->spriteNames[weapon->attachment->sprite], std::string("Weapon") + skin);
        }
    }
}

TEST_F(GameSkeletons, ZombieStrikesAtTheBlow) {
    auto data = Probe("Zombie").data;
    EXPECT_GE(data->skins.size(), 3u); // the default look and at least two more
    engine::AnimationState state(data);
    std::vector<float> blows;
    state.AddEventHandler([&](engine::TrackEntry& entry, const engine::Event& e) {
        if (e.data == data->FindEvent("Attack")) blows.push_back(entry.TrackTime());
    });
    state.SetAnimation(0, "Attack", false);
    // Steps at 60 frames a second and stops when the attack completes or after one second, so the
    // blow has to fall within that second.
    for (int frame = 0; frame < 60 && !state.GetCurrent(0)->IsComplete(); ++frame) state.Update(1.0f / 60);
    EXPECT_EQ(blows.size(), 1u);
    for (const char* anim : {"Idle", "Walk", "Attack", "Hit", "Die"})
        EXPECT_NE(data->FindAnimation(anim), nullptr);
}

TEST_F(GameSkeletons, EveryPictureHasASpriteFile) {
    // Names of pictures drawn inside a skeleton are also listed in spriteNames, so such a picture
    // would need a sprite file here too.
    for (const char* name : {"Hero", "Hero2", "Hero3", "Hero4", "Zombie"})
        for (const std::string& sprite : Probe(name)->spriteNames)
            EXPECT_TRUE(engine::DataPaths::Get().Find("sprites/" + sprite + ".json"))
                << name << ": " << sprite;
}

} // namespace
