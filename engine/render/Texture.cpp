/*
 * Keeps pixels in CPU memory and tracks which rows an uploader still has to send. Writes end in
 * MarkRowsChanged, which raises the version and widens the pending range; NoteUploaded empties
 * that range once the device has caught up.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t gNextTextureId = 1;
} // namespace

// Negative sizes become 0. The pixel count uses the clamped members, which are declared, and so
// initialised, before pixels_.
Texture::Texture(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(gNextTextureId++),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Rgba8 Texture::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    MarkRowsChanged(y, y + 1);
}

bool Texture::SetPixels32(const std::vector<Rgba8>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = pixels;
    MarkChanged();
    return true;
}

void Texture::Fill(Rgba8 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
    MarkChanged();
}

void Texture::CopyBlock(const Texture& source, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
        int syy = sy + y, dyy = dy + y;
        if (syy < 0 || syy >= source.height_ || dyy < 0 || dyy >= height_) continue;
        for (int x = 0; x < w; ++x) {
            int sxx = sx + x, dxx = dx + x;
            if (sxx < 0 || sxx >= source.width_ || dxx < 0 || dxx >= width_) continue;
            pixels_[static_cast<size_t>(dyy) * width_ + dxx] =
                source.pixels_[static_cast<size_t>(syy) * source.width_ + sxx];
        }
    }
    // The range may reach outside the texture after clipping; MarkRowsChanged clamps it.
    MarkRowsChanged(dy, dy + h);
}

// One range covers all pending writes, so rows 2..4 and then 10..12 give 2..12, untouched rows
// included. The version rises even when no row is left after clamping.
void Texture::MarkRowsChanged(int firstRow, int endRow) {
    ++version_;
    firstRow = std::clamp(firstRow, 0, height_);
    endRow = std::clamp(endRow, firstRow, height_);
    if (changed_.first == changed_.end)
        changed_ = {firstRow, endRow};
    else if (firstRow < endRow)
        changed_ = {std::min(changed_.first, firstRow), std::max(changed_.end, endRow)};
}

Texture::Rows Texture::RowsChangedSince(uint64_t version) const {
    return version == uploadedVersion_ ? changed_ : Rows{0, height_};
}

void Texture::NoteUploaded() const {
    uploadedVersion_ = version_;
    changed_ = {};
}

} // namespace engine
