/*
 * Turns a step per sample, in cycles, into samples of one of five waves. Fill picks the wave and
 * hands its formula to Run, which moves the phase on. Phase, noise state and held noise value
 * outlive the call, so successive blocks join up when filled in order.
 */
#include "engine/audio/Waveform.h"

#include "engine/core/Reflection.h"

#include <algorithm>

namespace engine {

namespace {
// Smooths the jump of a wave at phase 0 over one sample either side.
float PolyBlep(float t, float dt) {
    // t = 0 gives -1 and t just below 1 gives nearly 1, which puts the wave halfway through its
    // jump. With dt = 0 neither branch is taken, so nothing is divided by zero.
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

// Advances the phase sample by sample and lets `shape` turn it into the wave; one loop per
// wave, so the choice of wave is made once per block.
template <class Shape> void Run(float& phase, const float* steps, float* out, size_t count, Shape shape) {
    for (size_t i = 0; i < count; ++i) {
        const float dt = std::fabs(steps[i]);
        const float p = phase;
        phase += dt;
        const bool wrapped = phase >= 1.0f;
        // A step may exceed 1, so whole cycles are dropped rather than just one.
        if (wrapped) phase -= std::floor(phase);
        out[i] = shape(p, std::min(dt, 0.5f), wrapped, steps[i]);
    }
}
} // namespace

Waveform ParseWaveform(const std::string& text) {
    if (text == "sine") return Waveform::Sine;
    if (text == "square") return Waveform::Square;
    if (text == "triangle") return Waveform::Triangle;
    if (text == "saw") return Waveform::Saw;
    if (text == "noise") return Waveform::Noise;
    throw LoadError("unknown wave \"" + text + "\" (expected sine, square, triangle, saw or noise)");
}

// Xorshift never leaves a state of zero, so seed 0 is replaced by a fixed one.
Oscillator::Oscillator(Waveform wave, float duty, uint32_t seed)
    : wave_(wave), duty_(duty), noiseState_(seed == 0 ? 0x9e3779b9u : seed) {
    if (wave_ == Waveform::Noise) held_ = NextNoiseValue();
}

void Oscillator::Fill(const float* steps, float* out, size_t count) {
    switch (wave_) {
    case Waveform::Sine:
        Run(phase_, steps, out, count, [](float p, float, bool, float) { return FastSine(p); });
        break;
    case Waveform::Square:
        Run(phase_, steps, out, count, [duty = duty_](float p, float dt, bool, float) {
            // Phase counted from the falling edge: with duty 0.25, p = 0.1 gives q = 0.85.
            float q = p - duty;
            if (q < 0) q += 1.0f;
            return (p < duty ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(q, dt);
        });
        break;
    case Waveform::Triangle:
        Run(phase_, steps, out, count,
            [](float p, float, bool, float) { return 4.0f * std::fabs(p - 0.5f) - 1.0f; });
        break;
    case Waveform::Saw:
        Run(phase_, steps, out, count,
            [](float p, float dt, bool, float) { return 2.0f * p - 1.0f - PolyBlep(p, dt); });
        break;
    case Waveform::Noise:
        Run(phase_, steps, out, count, [this](float, float, bool wrapped, float step) {
            // A step of 0.25 draws a new value every fourth sample.
            if (step <= 0 || step >= 1.0f) return NextNoiseValue();
            if (wrapped) held_ = NextNoiseValue();
            return held_;
        });
        break;
    }
}

} // namespace engine
