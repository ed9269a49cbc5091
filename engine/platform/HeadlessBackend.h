#pragma once

#include "engine/platform/Backend.h"
#include "engine/render/NullGpuDevice.h"

namespace engine {

// No window and no drawing: the null device keeps count of what would be drawn, and time only
// moves when the caller says so.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(ScreenSize size = {}) : size_(size) {}

    bool PollEvents() override { return true; }
    ScreenSize framebufferSize() const override { return size_; }
    GpuDevice& device() override { return device_; }
    void Present() override {}
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    NullGpuDevice& nullDevice() { return device_; }

private:
    ScreenSize size_;
    NullGpuDevice device_;
    double now_ = 0;
};

} // namespace engine
