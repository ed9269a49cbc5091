/*
 * Pushes the drop once in Start, then compares its height with FloorY on each frame. Side is read
 * only at the start, while FloorY and BloodFloor matter until the drop lands.
 */
#include "game/heroes/PoletScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/DecalPixels.h"
#include "game/presentation/PaintTest.h"

namespace holdout {

HOLDOUT_REFLECT(PoletScr) {
    type.Field("FloorY", &PoletScr::FloorY);
    type.Field("_sprite", &PoletScr::_sprite);
    type.Field("BloodFloor", &PoletScr::BloodFloor);
    type.Field("Side", &PoletScr::Side);
}

// Thrown with Side -1 the sideways push still leans right: -150 to 199.
void PoletScr::Start() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        // Side 1 draws from 150 to 199, a sideways force of 15000 to 19900.
        const int r = world().random().Range(Side * 150, 200);
        body->AddForce({static_cast<float>(r) * 100.0f, 10000.0f});
    }
    _transform = &transform();
}

void PoletScr::Update() {
    const engine::Vec3 p = transform().position();
    if (p.y >= FloorY) return;
    // The object stays until the end of the frame, so the stain can still be drawn below.
    world().Destroy(&gameObject());
    if (!BloodFloor) return;
    if (auto* painter = BloodFloor->gameObject().GetComponent<PaintTest>())
        painter->DrawDecal(p, DecalPixels::Of(_sprite));
}

} // namespace holdout
