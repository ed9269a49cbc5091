#pragma once

namespace engine {

enum class FilterKind { None, LowPass, HighPass, BandPass };

// A second-order filter (the usual "cookbook" biquad). The cutoff may change while it runs.
class BiquadFilter {
public:
    BiquadFilter(FilterKind kind, float q) : kind_(kind), q_(q) {}
    void SetCutoff(float hz, float sampleRate);
    float Process(float x) {
        if (kind_ == FilterKind::None) return x;
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    FilterKind kind_;
    float q_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace engine
