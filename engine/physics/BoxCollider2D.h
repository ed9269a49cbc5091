#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    Shape2D WorldShape() const override;
};

} // namespace engine
