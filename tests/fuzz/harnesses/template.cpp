// A template file built, copied into a world and run for a few frames.
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/TemplateStore.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(template) {
    holdout::fuzz::WriteData("templates/FuzzTemplate.json", input);
    engine::TemplateStore::Get().Clear();
    engine::World world;
    world.random().Seed(1);
    try {
        world.Instantiate(engine::TemplateStore::Get().Load("FuzzTemplate"));
    } catch (const engine::LoadError&) {
        return;
    }
    for (int frame = 0; frame < 5; ++frame) world.Frame(1.0f / 30);
    engine::TemplateStore::Get().Clear();
}
