#include "game/presentation/ParallaxScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace holdout {

HOLDOUT_REFLECT(ParallaxScr) {
    type.Field("Factor", &ParallaxScr::Factor);
}

void ParallaxScr::Start() {
    origin_ = transform().localPosition();
    if (engine::GameObject* camera = world().Find("Main Camera")) {
        camera_ = &camera->transform();
        cameraOriginX_ = camera_->position().x;
    }
}

// After the camera has moved in its Update, so the layer never lags a frame behind it.
void ParallaxScr::LateUpdate() {
    if (!camera_) return;
    engine::Vec3 at = origin_;
    at.x += (camera_->position().x - cameraOriginX_) * Factor;
    transform().SetLocalPosition(at);
}

} // namespace holdout
