// The whole level list of the packaged game: every level it names loads with data its behaviours
// can read, every kind of zombie comes in some level, first in one that says so at its start, and
// every level plays to a result headless.
#include "engine/render/RenderSystem.h"
#include "game/economy/LevelNoticeScr.h"
#include "game/economy/LevelsBtScr.h"
#include "game/enemies/ZombieScr.h"
#include "game/heroes/DropBoxScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/waves/GameManagerScr.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/game/levels/LevelWorld.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using holdout::GameManagerScr;
using holdout::SpawnPointScr;

// The kinds of zombie that come into the levels (the hatchlings only out of a broodmother's sac).
const std::vector<std::string> kKinds = {"ZombieWalker",  "ZombieRunner",  "ZombieBig",   "ZombieCrawler",
                                         "ZombieBloater", "ZombieSpitter", "ZombieBrood", "ZombieWrecker"};

class LevelList : public test::LevelWorld {
protected:
    // The list as the level-selection screen holds it.
    std::vector<holdout::LevelStruct> ReadList() {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        if (auto error = world->LoadSceneNow("Main_level")) ADD_FAILURE() << *error;
        world->Frame(0);
        if (auto error = world->LoadSceneNow("Levels_level")) ADD_FAILURE() << *error;
        Frames(1);
        auto* screen = Object("LevelsBt").GetComponent<holdout::LevelsBtScr>();
        return screen ? screen->LevelList : std::vector<holdout::LevelStruct>{};
    }
    GameManagerScr& manager() { return *Object("GameManager").GetComponent<GameManagerScr>(); }
    std::string Text(const std::string& section, int number) {
        return holdout::ini_get::LanguageText(controller().language.get(), section, std::to_string(number));
    }
    // Which kind each spawn entry of the level brings, with the first wave it comes in (0: never).
    std::map<std::string, int> KindsByFirstWave() {
        std::map<std::string, int> first;
        GameManagerScr& waves = manager();
        const std::vector<int>* rows[] = {&waves.Zomb1ToSpawn, &waves.Zomb2ToSpawn, &waves.Zomb3ToSpawn,
                                          &waves.Zomb4ToSpawn, &waves.Zomb5ToSpawn};
        for (int w = 1; w <= waves.MaxWaves; ++w)
            for (int p = 0; p < waves.CountSpawnPoints[static_cast<size_t>(w - 1)]; ++p) {
                auto* point = waves.SpawnPoints[static_cast<size_t>(p)]->GetComponent<SpawnPointScr>();
                for (size_t e = 0; e < 5; ++e) {
                    if ((*rows[e])[static_cast<size_t>(w - 1)] <= 0) continue;
                    std::string kind = point->SpawnObjects[e].ObjToSpawn->name();
                    if (!first.count(kind)) first[kind] = w;
                }
            }
        return first;
    }
    // The level's wave table cut to its first `waves` waves, as a copy laid over the packaged one.
    void ShortenWaveTable(int waves) {
        GameManagerScr& m = manager();
        const std::pair<const char*, const std::vector<int>*> rows[] = {
            {"MaxObjects", &m.MaxObjects},
            {"MaxDifficul", &m.MaxDifficul},
            {"CountSpawnPoints", &m.CountSpawnPoints},
            {"Zomb1ToSpawn", &m.Zomb1ToSpawn},
            {"Zomb2ToSpawn", &m.Zomb2ToSpawn},
            {"Zomb3ToSpawn", &m.Zomb3ToSpawn},
            {"Zomb4ToSpawn", &m.Zomb4ToSpawn},
            {"Zomb5ToSpawn", &m.Zomb5ToSpawn}};
        std::ostringstream table;
        for (auto& [name, row] : rows) {
            table << "[" << name << "_" << waves << "]\n";
            for (int w = 1; w <= waves; ++w)
                table << "y" << w << " = " << (*row)[static_cast<size_t>(w - 1)] << "\n";
        }
        Write("Resources/" + m.WavesFileName + ".ini", table.str());
    }
};

TEST_F(LevelList, EveryLevelHasReadableDataAndTheListIsPricedInOrder) {
    std::vector<holdout::LevelStruct> list = ReadList();
    ASSERT_EQ(list.size(), 10u) << "the stored array of open levels has room for ten";
    int price = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const holdout::LevelStruct& level = list[i];
        SCOPED_TRACE(level.LevelName);
        EXPECT_EQ(level.LevelName, "Game_level" + std::to_string(i + 1));
        EXPECT_TRUE(level.LevelSprite) << "a picture on the level button";
        EXPECT_EQ(level.Cost == 0, i == 0) << "only the first level is free";
        EXPECT_GE(level.Cost, price) << "each level costs at least as much as the one before";
        price = level.Cost;
        for (const char* language : {"en", "ru"}) {
            std::string title = Text(language, level.LangTextIndex);
            EXPECT_NE(title.find(std::to_string(i + 1)), std::string::npos) << language << ": " << title;
        }

        EnterLevel(level.LevelName);
        Frames(1);
        GameManagerScr& waves = manager();
        ASSERT_GE(waves.MaxWaves, 8) << "the wave table " << waves.WavesFileName << " was read";
        EXPECT_LE(waves.MaxWaves, 15);
        for (int w = 0; w < waves.MaxWaves; ++w) {
            int points = waves.CountSpawnPoints[static_cast<size_t>(w)];
            EXPECT_GE(points, 1) << "wave " << w + 1;
            ASSERT_LE(points, static_cast<int>(waves.SpawnPoints.size())) << "wave " << w + 1;
        }
        for (const auto& point : waves.SpawnPoints) {
            ASSERT_TRUE(point);
            auto* spawn = point->GetComponent<SpawnPointScr>();
            ASSERT_TRUE(spawn) << point->name();
            ASSERT_EQ(spawn->SpawnObjects.size(), 5u) << point->name() << ": an entry for each wave row";
            for (const auto& entry : spawn->SpawnObjects) {
                ASSERT_TRUE(entry.ObjToSpawn) << point->name();
                EXPECT_NE(entry.ObjToSpawn->GetComponent<holdout::ZombieScr>(), nullptr)
                    << entry.ObjToSpawn->name();
                EXPECT_GT(entry.Difficul, 0);
                EXPECT_GT(entry.Chance, 0);
            }
        }
        EXPECT_FALSE(waves.DropBoxesList.empty());
        for (const auto& drop : waves.DropBoxesList) {
            ASSERT_TRUE(drop.DropBxObj);
            EXPECT_NE(drop.DropBxObj->GetComponent<holdout::DropBoxScr>(), nullptr) << drop.DropBxObj->name();
            EXPECT_LE(drop.BeginWave, drop.EndWave);
            EXPECT_LE(drop.BeginWave, waves.MaxWaves);
        }
        for (auto& entry : engine::Log::Recent())
            EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    }
}

// A kind first met in a level is met in a wave after the first, and that level opens with a word
// to the player about what is coming.
TEST_F(LevelList, EveryKindComesInSomeLevelFirstInOneThatSaysSo) {
    std::vector<holdout::LevelStruct> list = ReadList();
    std::set<std::string> met;
    for (const holdout::LevelStruct& level : list) {
        SCOPED_TRACE(level.LevelName);
        EnterLevel(level.LevelName);
        Frames(1);
        engine::GameObject* notice = world->Find("LevelNotice");
        for (auto& [kind, wave] : KindsByFirstWave()) {
            if (met.count(kind)) continue;
            met.insert(kind);
            if (&level == &list.front()) continue;
            EXPECT_GE(wave, 2) << kind << " should not open the level it is new in";
            ASSERT_NE(notice, nullptr) << kind << " is new here";
            EXPECT_NE(notice->GetComponent<holdout::LevelNoticeScr>(), nullptr);
        }
    }
    for (const std::string& kind : kKinds) EXPECT_TRUE(met.count(kind)) << kind << " comes in no level";
}

// Each level's own scenery, spawn entries and drop boxes over its first two waves, so that every
// level plays from its countdown to a result in a few simulated minutes.
TEST_F(LevelList, EveryLevelPlaysToAResultHeadless) {
    std::vector<holdout::LevelStruct> list = ReadList();
    for (const holdout::LevelStruct& level : list) {
        SCOPED_TRACE(level.LevelName);
        EnterLevel(level.LevelName);
        Frames(1);
        ShortenWaveTable(2);
        EnterLevel(level.LevelName);
        world->RequireSystem<engine::RenderSystem>().SetDrawing(false);
        Frames(1);
        ASSERT_EQ(manager().MaxWaves, 2);
        bool decided = false;
        for (int frame = 0; frame < 400 * 60 && !decided; ++frame) {
            world->Frame(1.0f / 60);
            decided = manager().isWin || manager().isDef;
        }
        EXPECT_TRUE(decided) << "still in wave " << manager().CurrentWave << " with "
                             << world->CountWithTag("Zombies") << " zombies";
        EXPECT_GT(manager().KilledZombies + (manager().isDef ? 1 : 0), 0);
    }
}

} // namespace
