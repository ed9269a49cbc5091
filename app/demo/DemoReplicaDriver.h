#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace holdout {

// The replica sample scene's stand-in for the other device: it writes the targets, facing and
// hit flashes a server would send. Zombie replicas of each kind in Templates walk at the hero
// replica in short steps (gliding) and now and then are thrown back (a jump); every Lifetime
// seconds the oldest falls and one of its kind enters from the right. The hero replica paces.
class DemoReplicaDriver final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Templates;
    engine::Ref<engine::GameObject> Hero;
    float Step = 24;
    float Throw = 160;
    float Lifetime = 9;
    float EnterX = 1150;
    float StopX = 740;

    void Start() override;
    void March();
    void Leap();
    void Flash();
    void Unflash();
    void Renew();

private:
    engine::GameObject* Enter(const engine::GameObject& kind, float x);
    std::vector<engine::Ref<engine::GameObject>> walkers_;
    size_t next_ = 0;
    bool heroOut_ = false;
};

} // namespace holdout
