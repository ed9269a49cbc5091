#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
// Byte value / 255, divided once per value instead of four times per pixel; the same quotients.
inline constexpr std::array<float, 256> kByteToFloat = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
    return table;
}();

// Clamps to 0..1 and rounds v * 255 half away from zero, as lround does, without the library call:
// taking off the whole part of a float below 256 is exact, so the comparison with one half is too.
inline uint8_t ToByte(float v) {
    float x = Clamp(v, 0, 1) * 255.0f;
    if (!(x >= 0)) return 0; // not a number
    int whole = static_cast<int>(x);
    return static_cast<uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}
} // namespace detail

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c) {
        return {detail::ToByte(c.r), detail::ToByte(c.g), detail::ToByte(c.b), detail::ToByte(c.a)};
    }
    Color ToColor() const {
        return {detail::kByteToFloat[r], detail::kByteToFloat[g], detail::kByteToFloat[b],
                detail::kByteToFloat[a]};
    }
};

// Pixels kept on the CPU (RGBA8, straight alpha, row 0 at the bottom), so that painting and reading
// back work without a graphics device. Every write bumps the version; the renderer uploads a texture
// whose version changed before it draws with it.
class Texture {
public:
    Texture(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba8 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel32(int x, int y, Rgba8 c);
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Rgba8::From(c)); }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    // Replaces every pixel; the size must match (returns false otherwise).
    bool SetPixels32(const std::vector<Rgba8>& pixels);
    void Fill(Rgba8 c);
    // Copies a block of another texture to (dx, dy), clipped to both.
    void CopyBlock(const Texture& source, int sx, int sy, int w, int h, int dx, int dy);
    // Direct access for bulk writers (rasterisers); call MarkChanged() when done, or
    // MarkRowsChanged with the rows written when they are few.
    Rgba8* data() { return pixels_.data(); }
    void MarkChanged() { MarkRowsChanged(0, height_); }
    void MarkRowsChanged(int firstRow, int endRow);

    // Rows [first, end) of the picture.
    struct Rows {
        int first = 0, end = 0;
        bool operator==(const Rows&) const = default;
    };
    // The rows written since `version`, as far as the texture knows: exactly when `version` is
    // the one last noted as uploaded, all of them otherwise. A graphics device then needs only
    // those rows again (a sprite added to an atlas page, a decal painted on a floor).
    Rows RowsChangedSince(uint64_t version) const;
    // The device's copy is this version now: changes are counted from here on.
    void NoteUploaded() const;

    static std::shared_ptr<Texture> Create(int width, int height, Rgba8 fill = {}) {
        return std::make_shared<Texture>(width, height, fill);
    }

private:
    int width_, height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<Rgba8> pixels_;
    // What changed after the version last uploaded (kept by the uploader, hence mutable).
    mutable uint64_t uploadedVersion_ = ~uint64_t{0}; // never
    mutable Rows changed_;
};

} // namespace engine
