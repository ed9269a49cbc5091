#pragma once

#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A TrueType face with glyphs baked on demand, per pixel size, into one glyph texture (white,
// coverage in alpha). The texture also keeps a small white block, so plain colour quads of the
// interface batch with text.
class Font {
public:
    struct Glyph {
        float advance = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // bitmap box from the pen, y downwards
        Vec2 uvMin, uvMax;
    };

    // DejaVu Sans from the build's fonts/ folder, the data directory or the system; a font that
    // cannot be found gives empty glyphs (text is invisible but nothing fails).
    static Font& Default();
    explicit Font(std::vector<unsigned char> ttf);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return loaded_; }
    Glyph GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t a, char32_t b, int pixelSize) const;
    float Ascent(int pixelSize) const;
    float LineHeight(int pixelSize) const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Vec2 whiteUv() const { return {1.5f / kTextureSize, 1.5f / kTextureSize}; }

private:
    static constexpr int kTextureSize = 1024;
    struct Face;
    float Scale(int pixelSize) const;
    void ResetAtlas();

    std::vector<unsigned char> ttf_;
    std::unique_ptr<Face> face_;
    bool loaded_ = false;
    std::shared_ptr<Texture> texture_;
    ShelfPacker packer_{kTextureSize, kTextureSize};
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
};

} // namespace engine
