#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
    static std::vector<std::shared_ptr<RenderTexture>> pool;
    return pool;
}
constexpr size_t kMaxPooled = 8;
} // namespace

RenderTexture::RenderTexture(int width, int height) : texture_(Texture::Create(width, height)) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
    auto& pool = Pool();
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i]->width() == width && pool[i]->height() == height) {
            auto t = pool[i];
            pool.erase(pool.begin() + static_cast<long>(i));
            return t;
        }
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    if (!target) return;
    auto& pool = Pool();
    if (std::find(pool.begin(), pool.end(), target) != pool.end()) return;
    pool.push_back(target);
    if (pool.size() > kMaxPooled) pool.erase(pool.begin());
}

size_t RenderTexture::pooledCount() {
    return Pool().size();
}

void RenderTexture::Clear(Color c) {
    texture_->Fill(Rgba8::From(c));
}

void RenderTexture::CopyFrom(const Texture& source) {
    Texture& t = *texture_;
    if (source.width() == t.width() && source.height() == t.height()) {
        t.SetPixels32(source.pixels());
        return;
    }
    Rgba8* out = t.data();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            out[static_cast<size_t>(y) * t.width() + x] = source.GetPixel32(
                x * source.width() / std::max(t.width(), 1), y * source.height() / std::max(t.height(), 1));
    t.MarkChanged();
}

namespace {
// Straight-alpha "over", in floats, rounded back to bytes.
Rgba8 BlendOver(Color s, Rgba8 dest) {
    Color d = dest.ToColor();
    float a = s.a + d.a * (1 - s.a);
    Color o{0, 0, 0, a};
    if (a > 0) {
        o.r = (s.r * s.a + d.r * d.a * (1 - s.a)) / a;
        o.g = (s.g * s.a + d.g * d.a * (1 - s.a)) / a;
        o.b = (s.b * s.a + d.b * d.a * (1 - s.a)) / a;
    }
    return Rgba8::From(o);
}

// Blends of untinted pixels already worked out. Decals are a few pictures painted over and over
// the same paint, so the same pairs come back again and again; a slot keeps the last pair that
// hashed to it. The key of an opaque source never occurs (those blends take no floats), so it
// marks an empty slot.
class BlendMemo {
public:
    Rgba8 Over(Rgba8 s, Rgba8 dest) {
        const uint64_t key = Key(s) << 32 | Key(dest);
        Slot& slot = slots_[static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits))];
        if (slot.key != key) slot = {key, BlendOver(s.ToColor(), dest)};
        return slot.blended;
    }

private:
    static constexpr int kBits = 15;
    static uint64_t Key(Rgba8 c) {
        return uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24;
    }
    struct Slot {
        uint64_t key = ~uint64_t{0};
        Rgba8 blended;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(size_t{1} << kBits);
};

// The same blend of an untinted source pixel. An opaque source, or any source over a transparent
// pixel, comes out as the source itself (the float sums are exact there and round back to the
// same bytes); only half-covered pixels over paint need the floats, and those are remembered.
void BlendOver(Rgba8 s, Rgba8& dest) {
    if (s.a == 0) return;
    if (s.a == 255 || dest.a == 0) {
        dest = s;
        return;
    }
    thread_local BlendMemo memo;
    dest = memo.Over(s, dest);
}
} // namespace

void RenderTexture::DrawTexture(RectF r, const Texture& source, Color tint) {
    Texture& t = *texture_;
    if (r.width <= 0 || r.height <= 0 || source.width() == 0 || source.height() == 0) return;
    // Pixel centres inside the rectangle, in top-down rows.
    int x0 = std::max(0, static_cast<int>(std::ceil(r.x - 0.5f)));
    int x1 = std::min(t.width(), static_cast<int>(std::ceil(r.xMax() - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::ceil(r.y - 0.5f)));
    int y1 = std::min(t.height(), static_cast<int>(std::ceil(r.yMax() - 0.5f)));
    if (x0 >= x1 || y0 >= y1) {
        t.MarkChanged();
        return;
    }
    // The source column of each target column is the same in every row; -1 reads as transparent.
    std::vector<int> sourceColumns(static_cast<size_t>(x1 - x0));
    for (int col = x0; col < x1; ++col) {
        float u = (col + 0.5f - r.x) / r.width;
        int sx = std::min(source.width() - 1, static_cast<int>(u * source.width()));
        sourceColumns[static_cast<size_t>(col - x0)] = sx >= 0 ? sx : -1;
    }
    const bool untinted = tint == Color::White();
    Rgba8* out = t.data();
    for (int row = y0; row < y1; ++row) {
        // The source's top row lands at the rectangle's top.
        float v = (row + 0.5f - r.y) / r.height;
        int sy = source.height() - 1 - std::min(source.height() - 1, static_cast<int>(v * source.height()));
        if (sy < 0 || sy >= source.height()) continue; // a transparent row paints nothing
        const Rgba8* from = source.pixels().data() + static_cast<size_t>(sy) * source.width();
        Rgba8* dest = out + static_cast<size_t>(t.height() - 1 - row) * t.width();
        for (int col = x0; col < x1; ++col) {
            int sx = sourceColumns[static_cast<size_t>(col - x0)];
            if (sx < 0) continue;
            Rgba8 s8 = from[sx];
            if (untinted) {
                BlendOver(s8, dest[col]);
                continue;
            }
            Color s = s8.ToColor() * tint;
            if (s.a > 0) dest[col] = BlendOver(s, dest[col]);
        }
    }
    t.MarkChanged();
}

void RenderTexture::ReadPixels(RectF r, Texture& dest, int destX, int destY) const {
    const Texture& t = *texture_;
    int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // The columns inside both textures, the same for every row.
    int colFrom = std::max({0, -x0, -destX});
    int colTo = std::min({w, t.width() - x0, dest.width() - destX});
    // Top-down rows of the target, counted from the bottom in the destination.
    for (int row = 0; row < h && colFrom < colTo; ++row) {
        int srcY = t.height() - 1 - (y0 + row);
        int dy = destY + h - 1 - row;
        if (srcY < 0 || srcY >= t.height() || dy < 0 || dy >= dest.height()) continue;
        const Rgba8* from = t.pixels().data() + static_cast<size_t>(srcY) * t.width();
        Rgba8* to = dest.data() + static_cast<size_t>(dy) * dest.width();
        std::copy(from + x0 + colFrom, from + x0 + colTo, to + destX + colFrom);
    }
    dest.MarkRowsChanged(destY, destY + h);
}

} // namespace engine
