#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace holdout {

// What the controller asks of the level-selection screen on "LevelsBt": the scene that plays
// the level at a given index of its list. The screen is built on the shell, so the controller
// knows it through this base.
class LevelSelectionBase : public engine::Behaviour {
public:
    // Nothing when the list has no such entry.
    virtual std::optional<std::string> LevelSceneName(int index) const = 0;
};

} // namespace holdout
