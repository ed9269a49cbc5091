/*
 * Paints vector shapes into a pixel image on the CPU. Each fill or outline goes through
 * PaintContours, which scales its contours to pixels, turns them into coverage over their bounding
 * box and blends the paint into a float canvas. The canvas and its single mask serve every paint
 * of a call, and later shapes cover earlier ones. A last pass divides alpha back out and converts
 * to Rgba8.
 */
#include "engine/render/VectorRasterizer.h"

#include "engine/render/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Colour already multiplied by its alpha, so blending needs no division until the final
// conversion.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Canvas {
    int width, height;
    float ppu;
    std::vector<Premultiplied> pixels;
    CoverageRasterizer mask;
};

// A bound in pixels, cut to just outside the canvas before it becomes a whole number (NaN counts
// as outside on the low side).
int PixelWithin(float v, int size) {
    // Converting a float beyond the range of int is undefined, hence the cut first. For size 100,
    // 250.7 gives 101 and -40 gives -1.
    if (!(v > -1.0f)) return -1;
    return v < static_cast<float>(size) + 1 ? static_cast<int>(v) : size + 1;
}

// Rasterises contours (sprite units) over their bounding box and blends the paint through them.
void PaintContours(Canvas& c, const std::vector<std::vector<Vec2>>& contours, const Paint& paint) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& contour : contours)
        for (Vec2 p : contour) {
            minX = std::min(minX, p.x * c.ppu), maxX = std::max(maxX, p.x * c.ppu);
            minY = std::min(minY, p.y * c.ppu), maxY = std::max(maxY, p.y * c.ppu);
        }
    // The box gets a pixel of margin on each side, then is cut to the canvas. A shape from 10.4 to
    // 20.2 pixels gives x0 = 9 and x1 = 22, with x1 exclusive.
    int x0 = std::max(0, PixelWithin(std::floor(minX), c.width) - 1);
    int y0 = std::max(0, PixelWithin(std::floor(minY), c.height) - 1);
    int x1 = std::min(c.width, PixelWithin(std::ceil(maxX), c.width) + 1);
    int y1 = std::min(c.height, PixelWithin(std::ceil(maxY), c.height) + 1);
    // Contours without points also end here: the untouched 1e30 bounds give x0 = width and x1 = 0.
    if (x1 <= x0 || y1 <= y0) return;
    int w = x1 - x0, h = y1 - y0;
    c.mask.Reset(w, h);
    std::vector<Vec2> local;
    for (auto& contour : contours) {
        // Points are shifted so that the box's corner is the origin, which is why coverage is
        // indexed by w and not by the canvas width.
        local.clear();
        for (Vec2 p : contour)
            local.push_back({p.x * c.ppu - static_cast<float>(x0), p.y * c.ppu - static_cast<float>(y0)});
        c.mask.AddContour(local);
    }
    const std::vector<float>& coverage = c.mask.Resolve();
    const bool gradient = paint.isGradient();
    Color solid = paint.color;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cov = coverage[static_cast<size_t>(y) * w + x];
            if (cov <= 0) continue;
            // A gradient is sampled at the pixel's centre, converted back to sprite units.
            Color col = gradient ? paint.At({(static_cast<float>(x0 + x) + 0.5f) / c.ppu,
                                             (static_cast<float>(y0 + y) + 0.5f) / c.ppu})
                                 : solid;
            float a = col.a * cov;
            Premultiplied& d = c.pixels[static_cast<size_t>(y0 + y) * c.width + x0 + x];
            // Source-over blending. Opaque white at coverage 0.5 on an empty pixel stores 0.5 in
            // all four channels; dividing by alpha at the end restores white at alpha 0.5.
            d.r = col.r * a + d.r * (1 - a);
            d.g = col.g * a + d.g * (1 - a);
            d.b = col.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
}
} // namespace

VectorRasterizer::Image VectorRasterizer::Rasterize(const std::vector<VectorShape>& shapes, Vec2 size,
                                                    float ppu) {
    // Part pixels round up, so 2.5 units at 3 pixels per unit give 8, and a zero size still gives
    // one pixel.
    Canvas c{std::max(1, static_cast<int>(std::ceil(size.x * ppu))),
             std::max(1, static_cast<int>(std::ceil(size.y * ppu))),
             ppu,
             {},
             {}};
    c.pixels.resize(static_cast<size_t>(c.width) * c.height);
    for (const VectorShape& s : shapes) {
        if (s.fill) PaintContours(c, s.contours, *s.fill);
        if (s.outline && s.outlineWidth > 0) {
            // The ring between the contour pushed out and pulled in by half the width.
            std::vector<std::vector<Vec2>> ring;
            for (auto& contour : s.contours) {
                if (contour.size() < 3) continue;
                ring.push_back(VectorShape::Offset(contour, s.outlineWidth * 0.5f));
                auto inner = VectorShape::Offset(contour, -s.outlineWidth * 0.5f);
                // Offset returns counter-clockwise contours, so the inner one is turned round; the
                // two windings then cancel inside the hole.
                std::reverse(inner.begin(), inner.end());
                ring.push_back(std::move(inner));
            }
            PaintContours(c, ring, *s.outline);
        }
    }
    Image image{c.width, c.height, std::vector<Rgba8>(c.pixels.size())};
    for (size_t i = 0; i < c.pixels.size(); ++i) {
        const Premultiplied& p = c.pixels[i];
        // Unpainted pixels keep the value-initialised Rgba8, and the division by zero is avoided.
        if (p.a <= 0) continue;
        image.pixels[i] = Rgba8::From({p.r / p.a, p.g / p.a, p.b / p.a, p.a});
    }
    return image;
}

} // namespace engine
