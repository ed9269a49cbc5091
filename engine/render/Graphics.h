#pragma once

#include "engine/render/GpuDevice.h"

namespace engine {

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

// The device and screen the renderer draws to. A backend (desktop window, headless) installs its
// device; without one a null device is used, so drawing code runs anywhere.
class Graphics {
public:
    static GpuDevice& device();
    static void SetDevice(GpuDevice* device); // null restores the null device
    static ScreenSize screenSize();
    static void SetScreenSize(ScreenSize size);
};

} // namespace engine
