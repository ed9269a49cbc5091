#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/NullGpuDevice.h"

// Installs a fresh null device and a 1280x720 screen for one test.
struct NullDeviceScope {
    engine::NullGpuDevice device;
    NullDeviceScope() {
        engine::Graphics::SetDevice(&device);
        engine::Graphics::SetScreenSize({1280, 720});
    }
    ~NullDeviceScope() { engine::Graphics::SetDevice(nullptr); }
};
