#pragma once

// Runs `holdout play` on a scene under a private Xvfb server with Mesa's software renderer and
// reads back the screenshot it writes, for tests that check what a player would see.
#include "engine/platform/VirtualDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace test {

struct Pixel {
    int r, g, b;
};

struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // Row 0 is the top of the screen.
    Pixel At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(Pixel p, int r, int g, int b, int tolerance = 6) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }
};

// Why a screenshot cannot be taken here, or nothing when it can.
inline std::optional<std::string> ScreenshotUnavailable() {
    if (!engine::VirtualDisplay::Available())
        return "Xvfb is not installed (Debian package xvfb); the screenshot test needs it";
    return std::nullopt;
}

// Draws `frames` frames of `scene` (with `dataDir` searched before the packaged data, and `options`
// added to the command line) and returns the last one; `error` says what went wrong when the
// result is empty.
inline std::optional<Screenshot> TakeScreenshot(const std::string& dataDir, const std::string& scene,
                                                int frames, std::string& error,
                                                const std::string& options = "") {
    engine::VirtualDisplay display;
    if (!display.Start()) {
        error = "Xvfb did not start";
        return std::nullopt;
    }
    namespace fs = std::filesystem;
    fs::path out =
        fs::temp_directory_path() / ("holdout-shot-" + std::to_string(::getpid()) + "-" + scene + ".png");
    fs::remove(out);
    // The GL driver keeps some allocations until the process ends; the sanitizer build would call
    // them leaks of ours, so leak checking is off for this one child.
    std::string command =
        "DISPLAY=" + display.name() +
        " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 HOLDOUT_DATA=" HOLDOUT_SOURCE_DIR
        "/assets " HOLDOUT_BINARY_DIR "/app/holdout play --data " +
        dataDir + " --scene " + scene + " --frames " + std::to_string(frames) + " --screenshot " +
        out.string() + " " + options;
    if (std::system(command.c_str()) != 0) {
        error = "failed: " + command;
        return std::nullopt;
    }
    Screenshot shot;
    int channels = 0;
    unsigned char* data = stbi_load(out.string().c_str(), &shot.width, &shot.height, &channels, 4);
    fs::remove(out);
    if (!data) {
        error = "no readable screenshot from: " + command;
        return std::nullopt;
    }
    shot.rgba.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    return shot;
}

} // namespace test
