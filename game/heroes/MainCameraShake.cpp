/*
 * Looks the camera up by name on every call, so no reference to it is kept between shakes.
 */
#include "game/heroes/MainCameraShake.h"

#include "engine/core/World.h"
#include "game/heroes/CameraMove.h"

namespace holdout {

void ShakeMainCamera(engine::World& world, float power) {
    engine::GameObject* camera = world.Find("Main Camera");
    if (auto* move = camera ? camera->GetComponent<CameraMove>() : nullptr) move->Shake(power);
}

} // namespace holdout
