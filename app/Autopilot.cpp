#include "app/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/heroes/BotControlScr.h"
#include "game/heroes/HeroScr.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {
// Enough sideways push to turn the hero towards a zombie without walking it off its line.
constexpr float kTurnPush = 0.05f;
} // namespace

void Autopilot::Steer(engine::World& world) const {
    engine::GameObject* hero = world.Find("Hero1Obj");
    auto* scr = hero ? hero->GetComponent<HeroScr>() : nullptr;
    if (!scr) return;
    auto* partner = hero->GetComponent<BotControlScr>();
    if (!partner) {
        // It decides from its first frame on; a hero that is not a bot keeps its own steering.
        partner = hero->AddComponent<BotControlScr>();
        return;
    }
    if (!partner->_HeroScr) return;

    const engine::Vec3 at = hero->transform().position();
    const BotStep step = partner->Decide();
    engine::Vec2 stick = step.Heading(at);
    // The stick moves the hero WalkSpeed units a frame at full push; the partner walks at
    // step.speed units a second, and never past its goal.
    const float fullPushPerSecond =
        scr->WalkSpeed / std::max(scr->ZombiesToSlowSpeed, 1.0f) / world.time().deltaTime;
    if (fullPushPerSecond > 0) {
        const float wanted = std::min(step.speed, (step.goal - at).xy().Length() / world.time().deltaTime);
        stick = stick * std::clamp(wanted / fullPushPerSecond, 0.0f, 1.0f);
    }
    if (step.faceX && std::abs(stick.x) < kTurnPush) {
        const bool faceRight = *step.faceX > at.x;
        if (faceRight != scr->IsRight || stick.y != 0) stick.x = faceRight ? kTurnPush : -kTurnPush;
    }
    world.RequireSystem<engine::InputSystem>().SetVirtualStick(1, stick);
}

} // namespace holdout
