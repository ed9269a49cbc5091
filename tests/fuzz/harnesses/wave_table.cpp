// A level's wave table read as the wave manager reads it; a table it accepts is then played in a
// level (the packaged base level, no heroes) for some seconds, so its counts reach the spawn points.
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "game/waves/WaveTable.h"
#include "tests/fuzz/FuzzHarness.h"

namespace {
constexpr const char* kLevel = R"({"extends": "LevelBase", "objects": [{"name": "GameManager", "components": [
    {"type": "GameManagerScr", "WavesFileName": "FuzzWaves", "TimeToWave": 1}]}]})";
}

HOLDOUT_FUZZ_HARNESS(wave_table) {
    holdout::fuzz::WriteData("Resources/FuzzWaves.ini", input);
    if (holdout::WaveTable::Read("FuzzWaves").error) return;
    holdout::fuzz::WriteData("scenes/FuzzWaves_Game_level.json", kLevel);
    engine::TemplateStore::Get().Clear();
    engine::SceneFiles scenes;
    engine::World world;
    world.random().Seed(1);
    world.SetSceneBuilder(&scenes);
    if (world.LoadSceneNow("FuzzWaves_Game_level")) return;
    for (int frame = 0; frame < 100; ++frame) world.Frame(0.1f);
}
