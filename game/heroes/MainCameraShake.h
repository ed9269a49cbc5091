#pragma once

namespace engine {
class World;
}

namespace holdout {

// Shakes the level camera ("Main Camera" with its CameraMove) with the given strength; a scene
// without it does not shake.
void ShakeMainCamera(engine::World& world, float power);

} // namespace holdout
