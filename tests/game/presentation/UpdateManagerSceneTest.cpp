#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "game/presentation/UpdateManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace holdout {
namespace {

std::vector<std::string> walked;

class SceneWalker : public ScheduledBehaviour<SceneWalker> {
public:
    void UpdateMe() override { walked.push_back(gameObject().name()); }
};

HOLDOUT_REFLECT(SceneWalker) {}

// The manager is built with its scene, before any object of it wakes: a walker placed above the
// manager in the file registers all the same.
TEST(SchedulerInAScene, RegistersEveryWalkerWhereverTheManagerStandsInTheFile) {
    engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
    engine::SceneFiles files;
    engine::World world;
    world.SetSceneBuilder(&files);
    ASSERT_FALSE(world.LoadSceneNow("SchedulerLevel"));
    engine::DataPaths::Get().ClearOverlays();

    walked.clear();
    world.Frame(0.016f);
    EXPECT_EQ(walked, (std::vector<std::string>{"EarlyZombie", "LateZombie"}));
    EXPECT_EQ(UpdateManager::instance->regularUpdateArrayCount, 2);
}

} // namespace
} // namespace holdout
