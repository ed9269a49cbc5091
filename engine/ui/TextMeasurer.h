#pragma once

namespace engine {

// Glyph metrics for laying out labels. The renderer supplies one backed by the real font; the
// fallback keeps layout and hit tests meaningful without a font (headless runs, tests).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Horizontal advance of a code point at a font size (pixels per em).
    virtual float Advance(char32_t codePoint, float fontSize) const = 0;
    // Distance from one baseline to the next.
    virtual float LineHeight(float fontSize) const = 0;
    // Height of the tallest glyphs above the baseline.
    virtual float Ascent(float fontSize) const = 0;
};

// Every glyph 0.55 em wide, lines 1.2 em apart: close to DejaVu Sans on average.
class FallbackTextMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t, float fontSize) const override { return 0.55f * fontSize; }
    float LineHeight(float fontSize) const override { return 1.2f * fontSize; }
    float Ascent(float fontSize) const override { return 0.8f * fontSize; }
};

} // namespace engine
