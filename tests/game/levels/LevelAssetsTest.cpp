// Every data file the game ships must load: a template, scene, picture, skeleton or sound that
// only fails when a level first needs it would stop that level in front of the player.
#include "engine/core/Asset.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/game/levels/LevelWorld.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How high above a hero's feet its bullets fly.
constexpr float kGunHeight = 67;

// The names (file names without ".json") of the packaged files in assets/<folder>.
std::vector<std::string> Packaged(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(fs::path(HOLDOUT_SOURCE_DIR "/assets") / folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The packaged data alone: no fixture may stand in for a missing file.
class LevelAssets : public test::LevelWorld {};

TEST_F(LevelAssets, EveryTemplateLoads) {
    auto names = Packaged("templates");
    ASSERT_FALSE(names.empty());
    for (auto& name : names) {
        try {
            engine::TemplateStore::Get().Load(name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
}

TEST_F(LevelAssets, EveryPictureSkeletonAndSoundLoads) {
    for (const char* kind : {"sprites", "skeletons", "sounds"})
        for (auto& name : Packaged(kind)) {
            try {
                engine::AssetRegistry::Get().Load(kind, name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << kind << "/" << name << ": " << e.what();
            }
        }
}

TEST_F(LevelAssets, EverySceneLoadsAndTheSceneListNamesOnlyScenesThatExist) {
    auto names = Packaged("scenes");
    names.erase(std::remove(names.begin(), names.end(), "scenes"), names.end());
    for (auto& name : names) {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        if (auto error = world->LoadSceneNow(name)) ADD_FAILURE() << *error;
        Frames(2);
    }
    for (auto& listed : engine::SceneFiles::ReadSceneList())
        EXPECT_NE(std::find(names.begin(), names.end(), listed), names.end())
            << listed << " is listed but has no file";
}

// The behaviours reach parts of their objects by child position and find them by tag or layer, so
// the templates must be built the way they read them.
TEST_F(LevelAssets, TemplatesAreLaidOutTheWayTheirBehavioursReadThem) {
    auto load = [](const std::string& name) -> engine::GameObject& {
        return engine::TemplateStore::Get().Load(name);
    };
    auto child = [](engine::GameObject& o, int i) -> engine::GameObject* {
        return i < o.transform().childCount() ? &o.transform().GetChild(i)->gameObject() : nullptr;
    };
    for (const char* hero : {"Hero1Obj", "BotObj"}) {
        SCOPED_TRACE(hero);
        engine::GameObject& h = load(hero);
        EXPECT_EQ(h.tag(), "Heroes");
        // One child, the overhead group: a second one would count as a carried preview.
        ASSERT_EQ(h.transform().childCount(), 1);
        engine::GameObject* overhead = child(h, 0);
        ASSERT_TRUE(child(*overhead, 0) && child(*overhead, 1));
        EXPECT_NE(child(*overhead, 0)->GetComponent<engine::TextMesh>(), nullptr) << "ammo label";
        EXPECT_NE(child(*overhead, 1)->GetComponent<engine::SpriteRenderer>(), nullptr) << "player marker";
    }
    for (const char* zombie : {"ZombieWalker", "ZombieRunner", "ZombieBig", "ZombieCrawler", "ZombieBloater",
                               "ZombieSpitter", "ZombieBrood", "ZombieHatchling", "ZombieWrecker"}) {
        SCOPED_TRACE(zombie);
        engine::GameObject& z = load(zombie);
        EXPECT_EQ(z.tag(), "Zombies");
        EXPECT_EQ(z.layer(), engine::LayerMask::NameToLayer("Zombies"));
        EXPECT_NE(z.GetComponent<engine::Collider2D>(), nullptr) << "the walker needs its own collider";
        // Bullets hit the box on a child and take its parent for the zombie; they fly at the height
        // of the heroes' guns, so the box must reach above it however small the figure is drawn.
        bool hitBox = false;
        for (int i = 0; i < z.transform().childCount(); ++i) {
            engine::GameObject& c = *child(z, i);
            auto* box = c.GetComponent<engine::BoxCollider2D>();
            if (c.layer() != engine::LayerMask::NameToLayer("ZombieHit") || !box) continue;
            hitBox = true;
            float scale = z.transform().localScale().y * c.transform().localScale().y;
            EXPECT_LE((box->offset.y - box->size.y / 2) * scale, 0.5f);
            EXPECT_GE((box->offset.y + box->size.y / 2) * scale, kGunHeight + 15);
        }
        EXPECT_TRUE(hitBox);
    }
    for (const char* item : {"Barricade0", "Barricade1", "Barricade2", "Turret", "Factory"})
        EXPECT_EQ(load(item).tag(), "Items") << item;
    engine::GameObject* gun = child(load("Turret"), 0);
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(gun->transform().childCount(), 2) << "the muzzles for facing right and left";
}

} // namespace
