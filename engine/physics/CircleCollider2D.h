#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle centred on the offset; the larger of the X and Y scales stretches it.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    Shape2D WorldShape() const override;
};

} // namespace engine
