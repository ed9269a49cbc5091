/*
 * Fits a picture's proportions into a window, trying the full height first and the full width if
 * that is too wide.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PictureArea Letterbox(int windowWidth, int windowHeight, float aspect) {
    PictureArea area{0, 0, windowWidth, windowHeight};
    if (windowWidth <= 0 || windowHeight <= 0 || aspect <= 0) return area;
    const int fitWidth = static_cast<int>(std::lround(windowHeight * aspect));
    // A 1000x500 window at aspect 1.5 gives fitWidth 750, so left becomes 125.
    if (fitWidth < windowWidth) {
        area.width = std::max(1, fitWidth);
        area.left = (windowWidth - area.width) / 2;
    } else {
        area.height = std::max(1, static_cast<int>(std::lround(windowWidth / aspect)));
        area.top = (windowHeight - area.height) / 2;
    }
    return area;
}

} // namespace engine
