#include "game/shell/SparkleAt.h"

#include "engine/core/World.h"

namespace holdout {

void SparkleAt(const engine::GameObject& effect, engine::Vec3 position) {
    engine::World& world = engine::World::Current();
    engine::GameObject* sparkle = world.Instantiate(effect, position, 0);
    if (engine::GameObject* canvas = world.Find("Canvas"))
        sparkle->transform().SetParent(&canvas->transform());
    // An interface element places itself from its layout when it is made; set afresh, the
    // position counts as a move of it.
    sparkle->transform().SetPosition(position);
}

} // namespace holdout
