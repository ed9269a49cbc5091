// The player's controls.json, read as the window does at start.
#include "engine/input/ControlsFile.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(controls) {
    engine::ControlsFile::Load(holdout::fuzz::WriteData("controls.json", input));
}
