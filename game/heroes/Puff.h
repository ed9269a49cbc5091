#pragma once

#include "engine/core/Math.h"

namespace holdout {

class GeneralScr;

// The puff of the controller's first particle template (ParticlesObj[0]) that marks a placed
// item, a preview or a drop box appearing and going. Nothing shows without a controller or
// template.
void CreatePuff(const GeneralScr* general, engine::Vec3 at);

} // namespace holdout
