#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// The wave named in a sound file; throws LoadError naming the choices.
Waveform ParseWaveform(const std::string& text);

// sin(2π·phase) for a phase in [0, 1), to about 1e-4: plenty for sound, and several times faster
// than std::sin, which the music spends most of its synthesis time in.
inline float FastSine(float phase) {
    float x = phase < 0.5f ? phase : phase - 1.0f; // [-0.5, 0.5)
    if (x > 0.25f)
        x = 0.5f - x; // fold onto the quarter around 0
    else if (x < -0.25f)
        x = -0.5f - x;
    float y = 2.0f * std::numbers::pi_v<float> * x;
    float y2 = y * y;
    return y * (1.0f - y2 / 6.0f * (1.0f - y2 / 20.0f * (1.0f - y2 / 42.0f)));
}

// Smooths the jump of a wave at phase 0 over one sample either side.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One running oscillator. Square and saw are band-limited (polyBLEP) so high notes stay clean;
// noise is sample-and-hold at the frequency given (white when it is 0 or above the sample rate).
class Oscillator {
public:
    Oscillator(Waveform wave, float duty, uint32_t seed);
    // The next sample in [-1, 1]; `step` is the frequency divided by the sample rate.
    // Inline: the synthesiser calls it for every sample of every tone.
    float Next(float step) {
        float dt = std::fabs(step);
        float p = phase_;
        phase_ += dt;
        bool wrapped = phase_ >= 1.0f;
        if (wrapped) phase_ -= std::floor(phase_);
        dt = std::min(dt, 0.5f);
        switch (wave_) {
        case Waveform::Sine:
            return FastSine(p);
        case Waveform::Square: {
            float v = p < duty_ ? 1.0f : -1.0f;
            float q = p - duty_;
            if (q < 0) q += 1.0f;
            return v + PolyBlep(p, dt) - PolyBlep(q, dt);
        }
        case Waveform::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Waveform::Saw:
            return 2.0f * p - 1.0f - PolyBlep(p, dt);
        case Waveform::Noise:
            if (step <= 0 || step >= 1.0f) return NextNoiseValue();
            if (wrapped) held_ = NextNoiseValue();
            return held_;
        }
        return 0.0f;
    }

private:
    float NextNoiseValue() {
        // xorshift32: the same seed gives the same noise on every machine.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
    }

    Waveform wave_;
    float duty_;
    uint32_t noiseState_;
    float phase_ = 0;
    float held_ = 0;
};

} // namespace engine
