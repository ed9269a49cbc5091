/*
 * Keeps a running average of the frame time and writes its inverse to the Text on the same object.
 */
#include "game/economy/ShowFps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <cmath>

namespace holdout {

HOLDOUT_REFLECT(ShowFps) {
    type.Field("deltaTime", &ShowFps::deltaTime);
    type.Field("fps", &ShowFps::fps);
}

namespace {
constexpr float kSmoothing = 0.1f;
} // namespace

void ShowFps::Start() {
    label_ = gameObject().GetComponent<engine::Text>();
}

void ShowFps::Update() {
    // From an average of 0.020, a frame of 0.030 moves it to 0.021, so 50 becomes 48.
    deltaTime += (world().time().deltaTime - deltaTime) * kSmoothing;
    // Avoids dividing by zero while no time has passed.
    if (deltaTime <= 0) return;
    fps = 1 / deltaTime;
    if (label_) label_->text = std::to_string(static_cast<long long>(std::lround(fps)));
}

} // namespace holdout
