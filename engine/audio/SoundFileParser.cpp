/*
 * Turns the JSON of one sound file into a SoundDescription, stopping at the first field that is
 * missing, of the wrong type, out of range or unknown. Each object gets its own ParamReader, whose
 * path grows with the nesting, and its parser calls CheckAllUsed once the fields are read. An
 * effect goes through ParseLayers alone. Music goes through ParseMusic, which reads instruments
 * before tracks because ParseTrack looks its instrument up by name. Instruments share ParseLayers
 * with effects, and a flag tells ParseTone whether a note will supply pitch and length.
 */
#include "engine/audio/SoundFileParser.h"

#include "engine/audio/NotePattern.h"
#include "engine/audio/ParamReader.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {

// Longest sound effect and longest piece, so a typo cannot ask for gigabytes.
constexpr float kMaxEffectSeconds = 10;
constexpr double kMaxMusicSeconds = 300;

// Takes the caller's reader by reference, so that "type" counts as used there when ParseFilter
// checks for unknown fields.
FilterKind ParseFilterKind(ParamReader& r) {
    std::string type = r.Text("type", "lowpass");
    if (type == "lowpass") return FilterKind::LowPass;
    if (type == "highpass") return FilterKind::HighPass;
    if (type == "bandpass") return FilterKind::BandPass;
    r.Fail("type", "unknown filter \"" + type + "\" (expected lowpass, highpass or bandpass)");
}

Envelope ParseEnvelope(ParamReader r) {
    Envelope e;
    e.attack = r.Number("attack", e.attack, 0, kMaxEffectSeconds);
    e.decay = r.Number("decay", e.decay, 0, kMaxEffectSeconds);
    e.sustain = r.Number("sustain", e.sustain, 0, 1);
    e.release = r.Number("release", e.release, 0, kMaxEffectSeconds);
    r.CheckAllUsed();
    return e;
}

FilterSettings ParseFilter(ParamReader r) {
    FilterSettings f;
    f.kind = ParseFilterKind(r);
    f.cutoff = r.RequiredNumber("cutoff", 20, 20000);
    // The fallback 0 lies outside the range on purpose: leaving the field out keeps the cutoff
    // steady, while a written 0 is refused.
    f.cutoffEnd = r.Number("cutoffEnd", 0, 20, 20000);
    f.q = r.Number("q", f.q, 0.1f, 30);
    r.CheckAllUsed();
    return f;
}

// `inInstrument`: the note gives pitch and length, so the tone has no duration and may leave
// its frequency out.
Tone ParseTone(ParamReader r, bool inInstrument, uint32_t defaultSeed) {
    Tone t;
    // ParseWaveform sees only the text, so its error is thrown again with the field's path in
    // front.
    try {
        t.wave = ParseWaveform(r.Text("wave", ""));
    } catch (const LoadError& e) {
        r.Fail("wave", r.Has("wave") ? e.what() : "is missing (sine, square, triangle, saw or noise)");
    }
    t.frequency = r.Number("frequency", 0, 0, 20000);
    // No note supplies a pitch for an effect, so its tones need their own, except noise. The range
    // above lets 0 through for instruments, hence the separate test.
    if (!inInstrument && t.wave != Waveform::Noise && t.frequency <= 0)
        r.Fail("frequency", r.Has("frequency") ? "must be above 0" : "is missing");
    t.ratio = r.Number("ratio", 1, 0.01f, 16);
    t.sweep = r.Number("sweep", 1, 0.01f, 100);
    t.sweepTime = r.Number("sweepTime", 0, 0, kMaxEffectSeconds);
    t.duty = r.Number("duty", t.duty, 0.05f, 0.95f);
    t.vibratoRate = r.Number("vibratoRate", 0, 0, 100);
    t.vibratoDepth = r.Number("vibratoDepth", 0, 0, 12);
    // In an instrument the field is never taken, so a "duration" written there fails below as an
    // unknown field.
    if (!inInstrument) t.duration = r.RequiredNumber("duration", 0.001f, kMaxEffectSeconds);
    t.delay = r.Number("delay", 0, 0, kMaxEffectSeconds);
    t.volume = r.Number("volume", 1, 0, 10);
    t.drive = r.Number("drive", 0, 0, 50);
    // Without the object the tone keeps the defaults of Envelope; a partly filled one changes only
    // the fields it names.
    if (r.Has("envelope")) t.envelope = ParseEnvelope(r.Object("envelope"));
    if (r.Has("filter")) t.filter = ParseFilter(r.Object("filter"));
    // The default is the layer's place counted from 1, so layers of one sound differ in seed
    // unless the file says otherwise. The upper limit fits in an int, so the casts keep the value.
    t.seed = static_cast<uint32_t>(r.Integer("seed", static_cast<int>(defaultSeed), 1, 1 << 30));
    r.CheckAllUsed();
    return t;
}

std::vector<Tone> ParseLayers(ParamReader& r, bool inInstrument) {
    const Json* layers = r.Take("layers");
    if (!layers) r.Fail("layers", "is missing");
    if (!layers->is_array() || layers->empty())
        r.Fail("layers", "expected a list of one or more tones [{...}], found " + DescribeJson(*layers));
    std::vector<Tone> out;
    // The index becomes part of the path, so an error in the second tone of an effect starts with
    // "layers[1]".
    for (size_t i = 0; i < layers->size(); ++i)
        out.push_back(ParseTone(ParamReader((*layers)[i], r.PathOf("layers[" + std::to_string(i) + "]")),
                                inInstrument, static_cast<uint32_t>(i + 1)));
    return out;
}

Instrument ParseInstrument(ParamReader r) {
    Instrument in;
    in.layers = ParseLayers(r, true);
    in.volume = r.Number("volume", 1, 0, 10);
    // A gate of 0 is refused, so a note is held for at least a twentieth of its length.
    in.gate = r.Number("gate", in.gate, 0.05f, 1);
    r.CheckAllUsed();
    return in;
}

// Accepts one text or a list of texts, usually one per bar, and returns a single text for
// ParseNotePattern.
std::string JoinedNotes(ParamReader& r) {
    const Json* notes = r.Take("notes");
    if (!notes) r.Fail("notes", "is missing");
    if (notes->is_string()) return notes->get<std::string>();
    std::string text;
    if (notes->is_array())
        for (auto& bar : *notes) {
            if (!bar.is_string()) r.Fail("notes", "expected texts of notes, found " + DescribeJson(bar));
            // The space keeps the last note of one text apart from the first of the next; "C4" and
            // "E4" would otherwise run together as "C4E4".
            text += bar.get<std::string>() + " ";
        }
    else
        r.Fail("notes", "expected a text of notes or a list of them, found " + DescribeJson(*notes));
    return text;
}

// `music` is still being filled at this point: its instruments must be complete, but its tracks
// are not.
MusicTrack ParseTrack(ParamReader r, const Music& music) {
    MusicTrack track;
    track.instrument = r.Text("instrument", "");
    auto instrument = music.instruments.find(track.instrument);
    if (instrument == music.instruments.end())
        r.Fail("instrument",
               track.instrument.empty() ? "is missing" : "no instrument \"" + track.instrument + "\"");
    track.volume = r.Number("volume", 1, 0, 10);
    NotePattern pattern;
    try {
        pattern = ParseNotePattern(JoinedNotes(r));
    } catch (const LoadError& e) {
        r.Fail("notes", e.what());
    }
    // "x" brings no pitch, so every layer must have its own or be noise. Noise with a 180 Hz sine
    // passes; adding a sine with no frequency makes "x" an error, though named notes still work.
    bool fixedPitch = true;
    for (auto& layer : instrument->second.layers)
        fixedPitch &= layer.frequency > 0 || layer.wave == Waveform::Noise;
    for (auto& n : pattern.notes)
        if (n.frequency == 0 && !fixedPitch)
            r.Fail("notes",
                   "step " + std::to_string(n.step + 1) +
                       ": \"x\" needs an instrument whose tones (other than noise) all have a frequency");
    track.steps = pattern.steps;
    track.notes = std::move(pattern.notes);
    r.CheckAllUsed();
    return track;
}

Music ParseMusic(ParamReader r) {
    Music m;
    m.tempo = r.Number("tempo", m.tempo, 20, 400);
    m.stepsPerBeat = r.Integer("stepsPerBeat", m.stepsPerBeat, 1, 16);
    m.loop = r.Flag("loop", true);
    const Json* instruments = r.Take("instruments");
    if (!instruments || !instruments->is_object() || instruments->empty())
        r.Fail("instruments", "expected an object naming one or more instruments {\"bass\": {...}}");
    // The instrument's name goes into the path, as in "music.instruments.bass.gate".
    for (auto& [name, value] : instruments->items())
        m.instruments[name] = ParseInstrument(ParamReader(value, r.PathOf("instruments." + name)));
    const Json* tracks = r.Take("tracks");
    if (!tracks) r.Fail("tracks", "is missing");
    if (!tracks->is_array() || tracks->empty())
        r.Fail("tracks", "expected a list of one or more tracks [{...}]");
    // The longest pattern sets the length of the piece, since shorter ones repeat until its end.
    int longest = 0;
    for (size_t i = 0; i < tracks->size(); ++i) {
        m.tracks.push_back(
            ParseTrack(ParamReader((*tracks)[i], r.PathOf("tracks[" + std::to_string(i) + "]")), m));
        longest = std::max(longest, m.tracks.back().steps);
    }
    // At tempo 120 with 4 steps per beat a step lasts 60 / 480 = 0.125 s, so 2400 steps just fit
    // and 2401 are refused. The lower limits on both values keep the division away from zero.
    if (longest * m.stepSeconds() > kMaxMusicSeconds)
        r.Fail("tracks",
               "the piece would last more than " + std::to_string(static_cast<int>(kMaxMusicSeconds)) + " s");
    r.CheckAllUsed();
    return m;
}

} // namespace

SoundDescription ParseSoundFile(const Json& json) {
    ParamReader r(json, "");
    SoundDescription d;
    d.sampleRate = r.Integer("sampleRate", d.sampleRate, 8000, 48000);
    d.volume = r.Number("volume", 1, 0, 1);
    // The two are equal when both fields are there or neither is; both cases are errors.
    if (r.Has("music") == r.Has("layers"))
        throw LoadError("a sound file has either \"layers\" (a sound effect) or \"music\" (note patterns)");
    if (r.Has("music"))
        d.music = ParseMusic(r.Object("music"));
    else
        d.layers = ParseLayers(r, false);
    r.CheckAllUsed();
    return d;
}

} // namespace engine
