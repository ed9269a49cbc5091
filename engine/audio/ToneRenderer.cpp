/*
 * Adds one tone to a mix buffer in blocks of up to 32 samples. RenderTone turns the tone's times
 * and frequencies into sample counts and factors, then passes each block through oscillator,
 * saturation, filter and envelope. Pitch step, vibrato phase, cutoff and envelope level carry over
 * between blocks, so these have to be made in order.
 */
#include "engine/audio/ToneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Samples rendered per pass; the filter's cutoff follows its sweep once per block (1.5 ms).
constexpr size_t kBlock = 32;
// The envelope is evaluated this often and followed in straight lines between: a fraction of a
// millisecond, far below what the ear resolves, and it keeps long music cheap to render.
constexpr size_t kEnvelopeStep = 8;

// A smooth saturation curve close to tanh, without its cost.
float SoftClip(float x) {
    // The fraction reaches exactly 1 at 3 (3 * 36 / 108), so the cut-offs join it without a jump.
    if (x <= -3.0f) return -1.0f;
    if (x >= 3.0f) return 1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
} // namespace

void RenderTone(const Tone& tone, const ToneStrike& strike, int sampleRate, std::vector<float>& mix) {
    const float sr = static_cast<float>(sampleRate);
    const float invSr = 1.0f / sr;
    const float gate = strike.gate;
    const size_t count = static_cast<size_t>((gate + tone.envelope.release) * sr);
    const size_t offset = strike.start + static_cast<size_t>(tone.delay * sr);
    const float gain = tone.volume * strike.gain;

    // Cycles per sample: 480 Hz at 48000 Hz with ratio 1 is 0.01.
    float step = (tone.frequency > 0 ? tone.frequency : strike.pitch) * tone.ratio * invSr;
    const float sweepTime = tone.sweepTime > 0 ? tone.sweepTime : std::max(gate, invSr);
    const size_t sweepSamples = static_cast<size_t>(sweepTime * sr);
    // Applied once per sample, this completes the sweep after sweepSamples: 0.5 over 100 samples
    // takes about 0.9931 each. The lower bound of 1 prevents a division by zero.
    const float sweepStep =
        std::pow(tone.sweep, 1.0f / std::max<float>(1.0f, static_cast<float>(sweepSamples)));
    // A depth of 1 swings the pitch about 5.8% either way, the straight-line form of a semitone.
    const float vibratoScale = tone.vibratoDepth * std::numbers::ln2_v<float> / 12.0f;
    const float vibratoStep = tone.vibratoRate * invSr;
    float vibratoPhase = 0;
    const float drive = 1.0f + tone.drive;
    // Brings an input of 1 back to 1 after the saturation, whatever the drive.
    const float driveNorm = 1.0f / SoftClip(drive);

    Oscillator osc(tone.wave, tone.duty, tone.seed);
    BiquadFilter filter(tone.filter.kind, tone.filter.q);
    const bool filterSweeps = tone.filter.cutoffEnd > 0 && tone.filter.cutoffEnd != tone.filter.cutoff;
    // The cutoff moves by the same factor every block until the end of the gate.
    const size_t cutoffBlocks = std::max<size_t>(1, static_cast<size_t>(gate * sr) / kBlock);
    const float cutoffStep = filterSweeps ? std::pow(tone.filter.cutoffEnd / tone.filter.cutoff,
                                                     1.0f / static_cast<float>(cutoffBlocks))
                                          : 1.0f;
    float cutoff = tone.filter.cutoff;
    filter.SetCutoff(cutoff, sr);
    float level = tone.envelope.Level(0, gate) * gain;

    float steps[kBlock];
    float block[kBlock];
    for (size_t base = 0; base < count && offset + base < mix.size(); base += kBlock) {
        const size_t n = std::min(kBlock, count - base);
        const float t0 = static_cast<float>(base) * invSr;
        // The first block keeps the starting cutoff; after cutoffBlocks steps the cutoff rests at
        // its end value through the release.
        if (filterSweeps && base > 0 && base / kBlock <= cutoffBlocks)
            filter.SetCutoff(cutoff *= cutoffStep, sr);

        for (size_t i = 0; i < n; ++i) {
            float s = step;
            if (vibratoScale != 0) {
                s *= 1.0f + vibratoScale * FastSine(vibratoPhase);
                vibratoPhase += vibratoStep;
                if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
            }
            steps[i] = s;
            if (base + i < sweepSamples) step *= sweepStep;
        }
        osc.Fill(steps, block, n);
        if (tone.drive > 0)
            for (size_t i = 0; i < n; ++i) block[i] = SoftClip(block[i] * drive) * driveNorm;
        if (tone.filter.kind != FilterKind::None)
            for (size_t i = 0; i < n; ++i) block[i] = filter.Process(block[i]);
        for (size_t k = 0; k < n; k += kEnvelopeStep) {
            // The end of one stretch is the start of the next, across blocks too, so the gain has
            // no steps in it.
            const float next =
                tone.envelope.Level(t0 + static_cast<float>(k + kEnvelopeStep) * invSr, gate) * gain;
            const float slope = (next - level) / kEnvelopeStep;
            const size_t end = std::min(n, k + kEnvelopeStep);
            for (size_t i = k; i < end; ++i) block[i] *= level + slope * static_cast<float>(i - k);
            level = next;
        }

        const size_t at = offset + base;
        // The loop condition keeps at below mix.size(), so this unsigned subtraction cannot wrap.
        const size_t fit = std::min(n, mix.size() - at);
        for (size_t i = 0; i < fit; ++i) mix[at + i] += block[i];
    }
}

} // namespace engine
