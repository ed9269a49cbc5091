#include "engine/audio/Waveform.h"

#include "engine/core/Reflection.h"

namespace engine {

Waveform ParseWaveform(const std::string& text) {
    if (text == "sine") return Waveform::Sine;
    if (text == "square") return Waveform::Square;
    if (text == "triangle") return Waveform::Triangle;
    if (text == "saw") return Waveform::Saw;
    if (text == "noise") return Waveform::Noise;
    throw LoadError("unknown wave \"" + text + "\" (expected sine, square, triangle, saw or noise)");
}

Oscillator::Oscillator(Waveform wave, float duty, uint32_t seed)
    : wave_(wave), duty_(duty), noiseState_(seed == 0 ? 0x9e3779b9u : seed) {
    if (wave_ == Waveform::Noise) held_ = NextNoiseValue();
}

} // namespace engine
