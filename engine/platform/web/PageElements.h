#pragma once

namespace engine {

// The elements of the game's page (web/index.html) the backend works with: the canvas drawn to
// and read input from, and the stage around it that goes full screen.
constexpr const char* kCanvasElement = "#canvas";
constexpr const char* kStageElement = "#stage";

} // namespace engine
