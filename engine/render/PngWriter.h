#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Screenshots and texture dumps as PNG files.
class PngWriter {
public:
    // RGBA8 pixels, top row first. Returns false when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    static bool Write(const std::string& path, const Texture& texture);
};

} // namespace engine
