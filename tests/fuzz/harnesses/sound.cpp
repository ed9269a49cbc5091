// A sound description read and synthesised, as the first use of "@sounds/Name" does.
#include "engine/audio/SoundLoader.h"
#include "engine/core/Reflection.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(sound) {
    holdout::fuzz::WriteData("sounds/FuzzSound.json", input);
    try {
        engine::LoadSoundClip("FuzzSound");
    } catch (const engine::LoadError&) {
    }
}
