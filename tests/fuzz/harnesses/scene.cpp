// A scene file loaded into a world (its "extends", templates and references resolved) and run for a
// few frames, as `holdout sim --data` would run a designer's scene.
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(scene) {
    holdout::fuzz::WriteData("scenes/FuzzScene.json", input);
    engine::TemplateStore::Get().Clear();
    engine::SceneFiles scenes;
    engine::World world;
    world.random().Seed(1);
    world.SetSceneBuilder(&scenes);
    if (world.LoadSceneNow("FuzzScene")) return; // refused with a message: what a bad file should get
    for (int frame = 0; frame < 5; ++frame) world.Frame(1.0f / 30);
}
