/*
 * Turns a cutoff into the coefficients that Process applies to each sample, leaving the stored
 * past samples alone.
 */
#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void BiquadFilter::SetCutoff(float hz, float sampleRate) {
    if (kind_ == FilterKind::None) return;
    // The ceiling stays below half the sample rate, which the formulas cannot pass: 9922.5 Hz at a
    // rate of 22050.
    float f = std::clamp(hz, 20.0f, sampleRate * 0.45f);
    float w0 = 2.0f * std::numbers::pi_v<float> * f / sampleRate;
    float cw = std::cos(w0);
    float alpha = std::sin(w0) / (2.0f * q_);
    float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
    case FilterKind::LowPass:
        b0 = (1.0f - cw) * 0.5f;
        b1 = 1.0f - cw;
        b2 = b0;
        break;
    case FilterKind::HighPass:
        b0 = (1.0f + cw) * 0.5f;
        b1 = -(1.0f + cw);
        b2 = b0;
        break;
    case FilterKind::BandPass: // peak gain 1 at the centre
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    case FilterKind::None:
        return;
    }
    // Dividing by a0 scales the output's own coefficient to 1, so Process needs no a0.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

} // namespace engine
