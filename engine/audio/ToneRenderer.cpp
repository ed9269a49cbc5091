#include "engine/audio/ToneRenderer.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Filter coefficients are recomputed this often (in samples) while the cutoff sweeps.
constexpr size_t kFilterUpdate = 32;
// The envelope is evaluated this often and followed in straight lines between: a fraction of a
// millisecond, far below what the ear resolves, and it keeps long music cheap to render.
constexpr size_t kEnvelopeUpdate = 8;
} // namespace

void RenderTone(const Tone& tone, const ToneStrike& strike, int sampleRate, std::vector<float>& mix) {
    if (mix.empty()) return;
    const float sr = static_cast<float>(sampleRate);
    const float invSr = 1.0f / sr;
    const float gate = strike.gate;
    const size_t count = static_cast<size_t>((gate + tone.envelope.release) * sr);
    const size_t offset = strike.start + static_cast<size_t>(tone.delay * sr);
    const float gain = tone.volume * strike.gain;

    float step = (tone.frequency > 0 ? tone.frequency : strike.pitch) * tone.ratio * invSr;
    const float sweepTime = tone.sweepTime > 0 ? tone.sweepTime : std::max(gate, invSr);
    const size_t sweepSamples = static_cast<size_t>(sweepTime * sr);
    const float sweepStep =
        std::pow(tone.sweep, 1.0f / std::max<float>(1.0f, static_cast<float>(sweepSamples)));
    const float vibratoScale = tone.vibratoDepth * std::numbers::ln2_v<float> / 12.0f;
    const float vibratoStep = tone.vibratoRate * invSr;
    float vibratoPhase = 0;
    const float driveNorm = tone.drive > 0 ? 1.0f / std::tanh(1.0f + tone.drive) : 1.0f;

    Oscillator osc(tone.wave, tone.duty, tone.seed);
    BiquadFilter filter(tone.filter.kind, tone.filter.q);
    const bool filterSweeps = tone.filter.cutoffEnd > 0 && tone.filter.cutoffEnd != tone.filter.cutoff;
    const float cutoffRatio = filterSweeps ? tone.filter.cutoffEnd / tone.filter.cutoff : 1.0f;
    const float invGate = 1.0f / std::max(gate, 1e-4f);
    filter.SetCutoff(tone.filter.cutoff, sr);

    float level = tone.envelope.Level(0, gate);
    float levelStep = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i % kEnvelopeUpdate == 0) {
            const float t = static_cast<float>(i) * invSr;
            const float next = tone.envelope.Level(t + kEnvelopeUpdate * invSr, gate);
            level = tone.envelope.Level(t, gate);
            levelStep = (next - level) / kEnvelopeUpdate;
            if (filterSweeps && i % kFilterUpdate == 0)
                filter.SetCutoff(tone.filter.cutoff * std::pow(cutoffRatio, std::min(t * invGate, 1.0f)), sr);
        }
        float s = step;
        if (vibratoScale != 0) {
            s *= 1.0f + vibratoScale * FastSine(vibratoPhase);
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
        }
        float v = osc.Next(s);
        if (i < sweepSamples) step *= sweepStep;
        if (tone.drive > 0) v = std::tanh(v * (1.0f + tone.drive)) * driveNorm;
        v = filter.Process(v) * level * gain;
        level += levelStep;

        const size_t at = offset + i;
        if (at >= mix.size()) break;
        mix[at] += v;
    }
}

} // namespace engine
