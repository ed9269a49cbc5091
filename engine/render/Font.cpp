/*
 * Bakes TrueType glyphs into one square texture the first time a codepoint and pixel size are
 * asked for, and answers later requests from a map. GetGlyph measures the glyph with stb_truetype,
 * takes a spot from the packer, writes the coverage into the texture's alpha and records the uv
 * box. The map, the packer and the texture describe the same atlas, so ResetAtlas clears them
 * together. The metric methods read the face directly and fall back to plain numbers when no font
 * is loaded.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

// stbtt_fontinfo keeps a pointer into the font's bytes, not a copy, so ttf_ must stay alive and
// unchanged as long as the face is used.
struct Font::Face {
    stbtt_fontinfo info;
};

namespace {
std::vector<unsigned char> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first candidate that is a regular file wins; later ones are not tried even if its contents
// then fail to load.
std::vector<unsigned char> FindDefaultFace() {
    const std::string file = "DejaVuSans.ttf";
    std::vector<std::filesystem::path> candidates;
    if (auto p = DataPaths::Get().Find("fonts/" + file)) candidates.push_back(*p);
    candidates.push_back(std::filesystem::path(HOLDOUT_BUILD_FONTS_DIR) / file);
    candidates.push_back(HOLDOUT_SYSTEM_FONT);
    for (auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return ReadBytes(c);
    }
    Log::WarningOnce("font-missing", "fonts/" + file + " was not found; text will not be drawn");
    return {};
}
} // namespace

Font& Font::Default() {
    static Font font(FindDefaultFace());
    return font;
}

Font::Font(std::vector<unsigned char> ttf) : ttf_(std::move(ttf)), face_(std::make_unique<Face>()) {
    // stb gets a pointer without a length, so empty data has to be ruled out before the call.
    loaded_ = !ttf_.empty() &&
              stbtt_InitFont(&face_->info, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0)) != 0;
    if (!ttf_.empty() && !loaded_)
        Log::WarningOnce("font-broken", "the font file could not be read; text will not be drawn");
    // Made even without a font, because plain colour quads still need the white block.
    texture_ = Texture::Create(kTextureSize, kTextureSize, {255, 255, 255, 0});
    ResetAtlas();
}

// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

void Font::ResetAtlas() {
    glyphs_.clear();
    packer_.Reset();
    texture_->Fill({255, 255, 255, 0});
    // Must be the first insert after the reset: the loop below paints texels 0 to 3 of the corner,
    // and whiteUv() points at the centre of texel 1, which has white neighbours on all sides.
    packer_.Insert(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture_->SetPixel32(x, y, {255, 255, 255, 255});
}

// Pixels per font unit. If ascent minus descent is 2400 units, 24 pixels give 0.01.
float Font::Scale(int pixelSize) const {
    return loaded_ ? stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelSize)) : 0;
}

float Font::Ascent(int pixelSize) const {
    if (!loaded_) return static_cast<float>(pixelSize) * 0.8f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * Scale(pixelSize);
}

float Font::LineHeight(int pixelSize) const {
    if (!loaded_) return static_cast<float>(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    // stb reports descent as a negative number, so subtracting it adds: 1900 - (-500) + 100 is
    // 2500 units, or 25 pixels at a scale of 0.01.
    return static_cast<float>(ascent - descent + gap) * Scale(pixelSize);
}

float Font::Kerning(char32_t a, char32_t b, int pixelSize) const {
    if (!loaded_) return 0;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(a), static_cast<int>(b))) *
           Scale(pixelSize);
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize) {
    auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    if (loaded_ && pixelSize > 0) {
        float scale = Scale(pixelSize);
        int cp = static_cast<int>(codepoint);
        // Index 0 means the face lacks the character, so the replacement character U+FFFD is drawn
        // instead.
        if (stbtt_FindGlyphIndex(&face_->info, cp) == 0) cp = 0xFFFD;
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&face_->info, cp, &advance, &lsb);
        g.advance = static_cast<float>(advance) * scale;
        stbtt_GetCodepointBitmapBox(&face_->info, cp, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
        int w = g.x1 - g.x0, h = g.y1 - g.y0;
        // A space has an empty box: it keeps its advance and takes no room in the atlas.
        if (w > 0 && h > 0) {
            // The extra two pixels leave a clear border of one on each side, so filtered sampling
            // does not pick up a neighbouring glyph.
            auto spot = packer_.Insert(w + 2, h + 2);
            if (!spot) {
                // A full glyph texture starts over; text drawn this frame may flicker once.
                Log::WarningOnce("glyphs-full", "the glyph texture is full; it is rebuilt");
                ResetAtlas();
                // The atlas now holds just the white block, so a second failure means the glyph
                // itself does not fit.
                spot = packer_.Insert(w + 2, h + 2);
            }
            if (spot) {
                std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
                stbtt_MakeCodepointBitmap(&face_->info, bitmap.data(), w, h, w, scale, scale, cp);
                Rgba8* px = texture_->data();
                // The bitmap's rows run downwards; the texture's row 0 is at the bottom.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // With h = 10 and spot->y = 20, bitmap row 0 goes to texture row 30 and
                        // row 9 to row 21.
                        int tx = spot->x + 1 + x, ty = spot->y + 1 + (h - 1 - y);
                        px[static_cast<size_t>(ty) * kTextureSize + tx].a =
                            bitmap[static_cast<size_t>(y) * w + x];
                    }
                texture_->MarkRowsChanged(spot->y + 1, spot->y + 1 + h);
                g.uvMin = {static_cast<float>(spot->x + 1) / kTextureSize,
                           static_cast<float>(spot->y + 1) / kTextureSize};
                g.uvMax = {static_cast<float>(spot->x + 1 + w) / kTextureSize,
                           static_cast<float>(spot->y + 1 + h) / kTextureSize};
            } else {
                g.x1 = g.x0, g.y1 = g.y0; // too big for the texture: advance only
            }
        }
    }
    // Stored under the codepoint asked for, not its replacement, so a missing character is looked
    // up in the face once per size until the atlas is reset.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace engine
