#pragma once

#include <cmath>
#include <cstddef>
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

// One running oscillator. Square and saw are band-limited (polyBLEP) so high notes stay clean;
// noise is sample-and-hold at the frequency given (white when it is 0 or above the sample rate).
class Oscillator {
public:
    Oscillator(Waveform wave, float duty, uint32_t seed);
    // The next `count` samples in [-1, 1]; steps[i] is the frequency of sample i divided by the
    // sample rate. Whole blocks at a time: the synthesiser spends most of its time here.
    void Fill(const float* steps, float* out, size_t count);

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
