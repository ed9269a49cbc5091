#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace holdout {

// A layer of scenery that follows the camera sideways by a share of its movement, so that what is
// far away slides by slower than the street: 0 stays with the street, 1 stays with the camera.
// The layer is laid out as seen from the camera where the scene puts it.
class ParallaxScr : public engine::Behaviour {
public:
    float Factor = 0.5f;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> camera_;
    engine::Vec3 origin_;
    float cameraOriginX_ = 0;
};

} // namespace holdout
