#include "engine/audio/Synthesizer.h"

#include "engine/audio/ToneRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

// Loudest sample of a mix before its volume is applied, leaving a little headroom.
constexpr float kPeak = 0.95f;

size_t Samples(double seconds, int sampleRate) {
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

std::vector<float> RenderEffect(const SoundDescription& d) {
    double length = 0;
    for (auto& t : d.layers) length = std::max<double>(length, t.delay + t.duration + t.envelope.release);
    std::vector<float> mix(std::max<size_t>(1, Samples(length, d.sampleRate)), 0.0f);
    for (auto& t : d.layers) RenderTone(t, {.gate = t.duration}, d.sampleRate, mix);
    return mix;
}

// One note of an instrument, all its layers, from its first sample to the end of its release.
std::vector<float> RenderNote(const Instrument& instrument, float pitch, float gate, int sampleRate) {
    double length = 0;
    for (auto& layer : instrument.layers) length = std::max<double>(length, gate + layer.tail());
    std::vector<float> note(Samples(length, sampleRate) + 1, 0.0f);
    for (auto& layer : instrument.layers)
        RenderTone(layer, {.pitch = pitch, .gate = gate, .gain = instrument.volume}, sampleRate, note);
    return note;
}

std::vector<float> RenderMusic(const Music& m, int sampleRate) {
    int steps = 0;
    for (auto& track : m.tracks) steps = std::max(steps, track.steps);
    const double step = m.stepSeconds();
    // A loop ends exactly after its last step (release tails wrap round to the start); a tune
    // that plays once keeps its last notes' tails.
    double tail = 0;
    if (!m.loop)
        for (auto& [name, instrument] : m.instruments)
            for (auto& layer : instrument.layers) tail = std::max<double>(tail, layer.tail());
    std::vector<float> mix(std::max<size_t>(1, Samples(steps * step + tail, sampleRate)), 0.0f);

    // Patterns repeat, so the same note of the same instrument comes back again and again: each
    // is rendered once and mixed in wherever it is played.
    std::map<std::tuple<const Instrument*, float, int>, std::vector<float>> rendered;
    for (auto& track : m.tracks) {
        const Instrument& instrument = m.instruments.at(track.instrument);
        for (int repeat = 0; repeat * track.steps < steps; ++repeat)
            for (auto& event : track.notes) {
                const int at = repeat * track.steps + event.step;
                if (at >= steps) break;
                auto& note = rendered[{&instrument, event.frequency, event.length}];
                if (note.empty())
                    note = RenderNote(instrument, event.frequency,
                                      static_cast<float>(event.length * step * instrument.gate), sampleRate);
                // A loop's last notes run on past its end into its beginning.
                size_t to = Samples(at * step, sampleRate) % mix.size();
                for (size_t from = 0; from < note.size(); to = 0) {
                    const size_t n = std::min(note.size() - from, mix.size() - to);
                    for (size_t i = 0; i < n; ++i) mix[to + i] += note[from + i] * track.volume;
                    from += n;
                    if (!m.loop) break;
                }
            }
    }
    return mix;
}

} // namespace

SoundClip Synthesize(const SoundDescription& d, const std::string& name) {
    std::vector<float> mix = d.music ? RenderMusic(*d.music, d.sampleRate) : RenderEffect(d);
    // Scaled down as a whole when the layers add up past full scale, never clipped; then the
    // file's own volume sets how loud it is beside the other sounds.
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    const float scale = (peak > kPeak ? kPeak / peak : 1.0f) * d.volume * 32767.0f;

    SoundClip clip;
    clip.name = name;
    clip.sampleRate = d.sampleRate;
    clip.seamlessLoop = d.music && d.music->loop;
    clip.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const float v = std::clamp(mix[i] * scale, -32767.0f, 32767.0f);
        clip.samples[i] = static_cast<int16_t>(v < 0 ? v - 0.5f : v + 0.5f); // rounded to nearest
    }
    return clip;
}

} // namespace engine
