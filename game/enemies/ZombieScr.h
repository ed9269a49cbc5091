#pragma once

#include "game/presentation/OverridableBehaviour.h"

#include <cstdint>
#include <string>

namespace holdout {

// The brain of one zombie. So far it holds what its walker reads: the kind, which decides
// whether contacts push it, and the animation a contact starts.
class ZombieScr : public ScheduledBehaviour<ZombieScr> {
public:
    // The kind that stands its ground: contacts neither push it nor make it attack.
    static constexpr uint8_t kUnpushableType = 17;

    uint8_t TypeZombie = 1;
    std::string AttackAnim;
};

} // namespace holdout
