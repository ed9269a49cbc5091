/*
 * Holds the current device and screen size for the whole process. The device is borrowed, so its
 * owner must install another or null before destroying it.
 */
#include "engine/render/Graphics.h"

#include "engine/render/NullGpuDevice.h"

namespace engine {

namespace {
NullGpuDevice& NullDevice() {
    static NullGpuDevice device;
    return device;
}
GpuDevice* gDevice = nullptr;
ScreenSize gScreen;
} // namespace

GpuDevice& Graphics::device() {
    return gDevice ? *gDevice : NullDevice();
}
void Graphics::SetDevice(GpuDevice* device) {
    gDevice = device;
}
ScreenSize Graphics::screenSize() {
    return gScreen;
}
void Graphics::SetScreenSize(ScreenSize size) {
    // A size without area is ignored and the last usable one stays.
    if (size.width > 0 && size.height > 0) gScreen = size;
}

} // namespace engine
