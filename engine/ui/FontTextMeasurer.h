#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine {

class Font;

// Label metrics from the face the renderer draws with, so layout and hit tests agree with what
// is shown. Metrics are taken at one reference size and scaled, as the face's outlines are.
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(Font& font) : font_(font) {}
    float Advance(char32_t codePoint, float fontSize) const override;
    float LineHeight(float fontSize) const override;
    float Ascent(float fontSize) const override;

private:
    Font& font_;
};

} // namespace engine
