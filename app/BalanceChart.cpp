/*
 * Builds a bar chart of win percentages as a list of vector shapes and a list of texts, then turns
 * both into one PNG. The drawing function lays out grid, bars, target marks and legend in pixels
 * from the lower left corner. Saving rasterizes the shapes first, blends the glyphs over them and
 * hands the rows to the PNG writer from the top down. Later shapes cover earlier ones, so the
 * order of the calls matters.
 */
#include "app/BalanceChart.h"

#include "engine/render/Font.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Utf8.h"
#include "engine/render/VectorRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace holdout {

namespace {

constexpr int kWidth = 1100, kHeight = 560;
// The plot area, in pixels from the lower left.
constexpr float kLeft = 80, kRight = 1070, kBottom = 70, kTop = 470;

const engine::Color kBackground{0.07f, 0.08f, 0.13f, 1};
const engine::Color kPlot{0.11f, 0.13f, 0.2f, 1};
const engine::Color kGrid{0.25f, 0.28f, 0.38f, 1};
const engine::Color kText{0.9f, 0.92f, 0.96f, 1};
const engine::Color kWithout{0.35f, 0.62f, 0.95f, 1};
const engine::Color kWith{0.98f, 0.66f, 0.22f, 1};
const engine::Color kTarget{0.5f, 0.95f, 0.55f, 1};

// Shapes first, then the words over them.
class Picture {
public:
    void Box(float x0, float y0, float x1, float y1, engine::Color color, float radius = 0) {
        engine::VectorShape shape;
        shape.contours.push_back(engine::VectorShape::Rectangle({x0, y0}, {x1, y1}, radius, 1));
        shape.fill = engine::Paint{color};
        shapes_.push_back(std::move(shape));
    }
    void Frame(float x0, float y0, float x1, float y1, engine::Color color, float width) {
        engine::VectorShape shape;
        shape.contours.push_back(engine::VectorShape::Rectangle({x0, y0}, {x1, y1}, 0, 1));
        shape.outline = engine::Paint{color};
        shape.outlineWidth = width;
        shapes_.push_back(std::move(shape));
    }
    // Text with its left end (or centre, or right end) at x and its baseline at y.
    void Text(const std::string& text, float x, float y, int size, engine::Color color, float align = 0) {
        words_.push_back({text, x, y, size, color, align});
    }
    bool Save(const std::string& file) const;

private:
    struct Words {
        std::string text;
        float x, y;
        int size;
        engine::Color color;
        float align; // 0 left, 0.5 centre, 1 right
    };
    static void Write(engine::VectorRasterizer::Image& image, const Words& words);

    std::vector<engine::VectorShape> shapes_;
    std::vector<Words> words_;
};

// Blends one text into the rasterized picture, glyph by glyph, from the font's texture. Without a
// loaded font it does nothing, so the chart is still saved, but without words.
void Picture::Write(engine::VectorRasterizer::Image& image, const Words& w) {
    engine::Font& font = engine::Font::Default();
    if (!font.loaded()) return;
    std::u32string text = engine::DecodeUtf8(w.text);
    // The width has to be known before the first glyph is placed, because centred and
    // right-aligned texts start left of x. A text 40 pixels wide at x = 100 with align 0.5 starts
    // at 80.
    float width = 0;
    for (char32_t c : text) width += font.GetGlyph(c, w.size).advance;
    float pen = w.x - width * w.align;
    const engine::Texture& glyphs = *font.texture();
    for (char32_t c : text) {
        engine::Font::Glyph g = font.GetGlyph(c, w.size);
        // The texture coordinates are fractions of the atlas. Rounding matters because a product
        // such as 36.9999 would be cut to the texel before.
        int gx = static_cast<int>(std::lround(g.uvMin.x * glyphs.width()));
        int gy = static_cast<int>(std::lround(g.uvMin.y * glyphs.height()));
        int gw = g.x1 - g.x0, gh = g.y1 - g.y0;
        for (int row = 0; row < gh; ++row)
            for (int col = 0; col < gw; ++col) {
                // `row` counts down from the glyph's top while the atlas is read from the glyph's
                // last row backwards, so row 0 takes texel row gy + gh - 1.
                float coverage = glyphs.GetPixel(gx + col, gy + gh - 1 - row).a;
                int px = static_cast<int>(pen) + g.x0 + col;
                // Glyph offsets grow downwards and the picture's rows grow upwards, hence the
                // subtraction from the baseline.
                int py = static_cast<int>(w.y) - (g.y0 + row);
                // Pixels outside the picture are dropped here, so a long text is clipped at the
                // edge instead of writing past the buffer.
                if (coverage <= 0 || px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                engine::Rgba8& dst = image.pixels[static_cast<size_t>(py) * image.width + px];
                engine::Color under = dst.ToColor();
                float a = coverage * w.color.a;
                // Moves the colour under the glyph towards the text colour by the coverage: at 0.5
                // the pixel ends halfway between the two. The result is opaque.
                dst = engine::Rgba8::From({under.r + (w.color.r - under.r) * a,
                                           under.g + (w.color.g - under.g) * a,
                                           under.b + (w.color.b - under.b) * a, 1});
            }
        pen += g.advance;
    }
}

bool Picture::Save(const std::string& file) const {
    // Scale 1 makes one unit of the layout one pixel, which the texts rely on, since they are
    // placed in pixels of the finished image.
    engine::VectorRasterizer::Image image = engine::VectorRasterizer::Rasterize(
        shapes_, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, 1);
    for (const Words& words : words_) Write(image, words);
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(image.width) * image.height * 4);
    // The painter's row 0 is the bottom one and a PNG starts at the top, so the rows go out in
    // reverse.
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Rgba8& p = image.pixels[static_cast<size_t>(y) * image.width + x];
            rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
        }
    return engine::PngWriter::Write(file, image.width, image.height, rgba);
}

// Maps a percentage to a y in the plot area: 0 gives 70, 50 gives 270 and 100 gives 470.
float Height(double percent) {
    return kBottom + static_cast<float>(percent / 100.0) * (kTop - kBottom);
}

} // namespace

bool DrawBalanceChart(const std::vector<BalanceRow>& rows, int lastLevel, const std::string& subtitle,
                      const std::string& file) {
    Picture picture;
    picture.Box(0, 0, kWidth, kHeight, kBackground);
    picture.Box(kLeft, kBottom, kRight, kTop, kPlot);
    for (int percent = 0; percent <= 100; percent += 20) {
        picture.Box(kLeft, Height(percent) - 0.5f, kRight, Height(percent) + 0.5f, kGrid);
        picture.Text(std::to_string(percent) + " %", kLeft - 10, Height(percent) - 5, 14, kText, 1);
    }
    // The axis runs from 1 to the highest level measured. Levels left out in between keep an empty
    // slot: with 1, 2, 3 and 7 measured there are seven slots.
    int levels = 0;
    bool both[2] = {false, false};
    for (const BalanceRow& row : rows) {
        levels = std::max(levels, row.level);
        // Indexed by the flag itself: [0] is set by rows without upgrades, [1] by rows with them.
        both[row.upgrades] = true;
    }
    // Without rows this keeps the division below from dividing by zero; an empty plot with one
    // slot is drawn.
    levels = std::max(levels, 1);
    const float slot = (kRight - kLeft) / static_cast<float>(levels);
    const int series = both[0] + both[1];
    // The bars of a level share 70 % of its slot. With 10 levels a slot is 99 pixels wide, so two
    // configurations get about 34.7 pixels each and a single one about 69.3.
    const float bar = slot * 0.7f / static_cast<float>(std::max(series, 1));
    for (int level = 1; level <= levels; ++level) {
        const float left = kLeft + slot * static_cast<float>(level - 1) + slot * 0.15f;
        picture.Text(std::to_string(level), left + slot * 0.35f, kBottom - 22, 16, kText, 0.5f);
        // Counts just the configurations that were measured, so a lone one starts at the left edge
        // of the group whichever it is.
        int place = 0;
        for (bool upgrades : {false, true}) {
            if (!both[upgrades]) continue;
            const float x0 = left + bar * static_cast<float>(place++);
            for (const BalanceRow& row : rows) {
                if (row.upgrades != upgrades || row.level != level) continue;
                // At least one pixel high, so that a level never won still shows a sliver and can
                // be told from one that was not measured.
                picture.Box(x0 + 2, kBottom, x0 + bar - 2, std::max(Height(row.winPercent), kBottom + 1),
                            upgrades ? kWith : kWithout, 2);
                char label[16];
                std::snprintf(label, sizeof label, "%.0f", row.winPercent);
                picture.Text(label, x0 + bar / 2, Height(row.winPercent) + 6, 13, kText, 0.5f);
            }
        }
    }
    // The marks: the first level won at least 80 % of the time without help, the last level of the
    // list 20 to 40 % without and at least 70 % with everything bought.
    auto shown = [&](int level, bool upgrades) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const BalanceRow& r) { return r.level == level && r.upgrades == upgrades; });
    };
    // The marks cover 84 % of the slot, from 8 % on, and so stick out a little on both sides of
    // the bars, which cover the 70 % from 15 % on.
    auto slotLeft = [&](int level) { return kLeft + slot * static_cast<float>(level - 1) + slot * 0.08f; };
    if (shown(1, false))
        picture.Box(slotLeft(1), Height(80) - 1.5f, slotLeft(1) + slot * 0.84f, Height(80) + 1.5f, kTarget);
    if (shown(lastLevel, false))
        picture.Frame(slotLeft(lastLevel), Height(20), slotLeft(lastLevel) + slot * 0.84f, Height(40),
                      kTarget, 2);
    if (shown(lastLevel, true))
        picture.Box(slotLeft(lastLevel), Height(70) - 1.5f, slotLeft(lastLevel) + slot * 0.84f,
                    Height(70) + 1.5f, kTarget);

    picture.Text("Levels won on the autopilot", kLeft, kHeight - 34, 24, kText);
    picture.Text(subtitle, kLeft, kHeight - 60, 15, kText);
    float legend = kRight - 520;
    picture.Box(legend, kHeight - 46, legend + 18, kHeight - 30, kWithout, 2);
    picture.Text(ConfigurationName(false), legend + 26, kHeight - 44, 15, kText);
    picture.Box(legend + 220, kHeight - 46, legend + 238, kHeight - 30, kWith, 2);
    picture.Text(ConfigurationName(true), legend + 246, kHeight - 44, 15, kText);
    picture.Box(legend + 440, kHeight - 40, legend + 458, kHeight - 36, kTarget);
    picture.Text("target", legend + 466, kHeight - 44, 15, kText);
    picture.Text("level", (kLeft + kRight) / 2, 16, 15, kText, 0.5f);
    return picture.Save(file);
}

} // namespace holdout
