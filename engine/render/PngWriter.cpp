/*
 * Checks a pixel buffer's size and hands it to stb_image_write as four-channel PNG data; the
 * texture overload first copies its pixels into such a buffer.
 */
#include "engine/render/PngWriter.h"

#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening before the multiplication keeps large sizes from overflowing int. A buffer longer
    // than needed is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool PngWriter::Write(const std::string& path, const Texture& texture) {
    std::vector<uint8_t> rgba(static_cast<size_t>(texture.width()) * texture.height() * 4);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            // Rows are flipped to put the top first: at height 4, output row 0 reads texture row
            // 3.
            Rgba8 p = texture.GetPixel32(x, texture.height() - 1 - y);
            uint8_t* o = &rgba[(static_cast<size_t>(y) * texture.width() + x) * 4];
            o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = p.a;
        }
    return Write(path, texture.width(), texture.height(), rgba);
}

} // namespace engine
