#pragma once

namespace engine {

// Where the picture goes in a window of another shape: the largest rectangle of the picture's
// proportions, centred, with bars on the two sides (or above and below) it leaves free.
struct PictureArea {
    int left = 0, top = 0; // from the window's top-left corner
    int width = 0, height = 0;

    // The same rectangle's bottom edge, from the window's lower edge (as GL counts).
    int bottom(int windowHeight) const { return windowHeight - top - height; }
};

PictureArea Letterbox(int windowWidth, int windowHeight, float aspect);

} // namespace engine
