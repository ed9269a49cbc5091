#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

// The game's icon, painted from the packaged picture "sprites/AppIcon.json" at `size` x `size`
// pixels: RGBA, top row first, as window systems and PNG files take it. Nothing (and `error`
// says why) when the picture cannot be found or read.
std::optional<std::vector<uint8_t>> PaintAppIcon(int size, std::string& error);

} // namespace holdout
