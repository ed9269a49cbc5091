// layers.json read from the data directory, as at the first collider, then a few questions asked
// of what it set.
#include "engine/core/Layers.h"

#include "engine/physics/PhysicsSettings.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(layers) {
    holdout::fuzz::WriteData("layers.json", input);
    auto& settings = engine::PhysicsSettings::Get();
    settings.Reset();
    settings.LoadFromData();
    for (int layer = -1; layer <= engine::Layers::kCount; ++layer) (void)settings.TouchedBy(layer);
}
