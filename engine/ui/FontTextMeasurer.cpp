/*
 * Reads font metrics at size 64 and scales them linearly, so an advance of 32 becomes 8 at size
 * 16.
 */
#include "engine/ui/FontTextMeasurer.h"

#include "engine/render/Font.h"

namespace engine {

namespace {
constexpr int kReferenceSize = 64;
}

float FontTextMeasurer::Advance(char32_t codePoint, float fontSize) const {
    // Multiplying by the float size first keeps the integer constant from truncating the division.
    return font_.GetGlyph(codePoint, kReferenceSize).advance * fontSize / kReferenceSize;
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    return font_.LineHeight(kReferenceSize) * fontSize / kReferenceSize;
}

float FontTextMeasurer::Ascent(float fontSize) const {
    return font_.Ascent(kReferenceSize) * fontSize / kReferenceSize;
}

} // namespace engine
