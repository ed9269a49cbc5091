#pragma once

#include "engine/core/World.h"

#include <string>

namespace holdout {

// The window a level shows when its data cannot run it: the problem in words and one button back
// to level selection. Built in code, so that it shows even when the level's templates are what is
// broken.
class LevelErrorWindow {
public:
    LevelErrorWindow() = delete;
    static engine::GameObject* Show(engine::World& world, const std::string& message);
};

} // namespace holdout
