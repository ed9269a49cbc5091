#pragma once

#include "engine/render/GpuDevice.h"
#include "engine/render/Graphics.h"

namespace engine {

// Where frames go: a desktop window with a GL ES context, or nothing at all (tests, `sim`).
class Backend {
public:
    virtual ~Backend() = default;
    // Handles window and input events; false once the player closed the window.
    virtual bool PollEvents() = 0;
    virtual ScreenSize framebufferSize() const = 0;
    // The part of the framebuffer the game draws in: all of it, unless the window is of other
    // proportions than the picture and shows it letterboxed.
    virtual ScreenSize pictureSize() const { return framebufferSize(); }
    virtual GpuDevice& device() = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Seconds from some fixed start.
    virtual double Now() const = 0;
};

} // namespace engine
