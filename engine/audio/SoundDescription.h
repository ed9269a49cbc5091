#pragma once

#include "engine/audio/BiquadFilter.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Waveform.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a sound file asks for, checked and ready for the synthesiser. docs/sounds.md describes
// the file format field by field.

struct FilterSettings {
    FilterKind kind = FilterKind::None;
    float cutoff = 1000; // Hz at the start
    float cutoffEnd = 0; // Hz at the end of the tone's gate; 0 keeps the start value
    float q = 0.707f;
};

// One layer of a sound effect, or one layer of an instrument.
struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 0;    // Hz; in an instrument 0 takes the note's pitch
    float ratio = 1;        // multiplies the frequency (an octave layer has 2)
    float sweep = 1;        // the frequency is multiplied by this over the sweep time
    float sweepTime = 0;    // seconds; 0 sweeps over the whole gate
    float duty = 0.5f;      // square waves
    float vibratoRate = 0;  // Hz
    float vibratoDepth = 0; // semitones
    float duration = 0;     // gate in seconds (effects; a note's length sets it in music)
    float delay = 0;        // seconds after the start of the sound or note
    float volume = 1;
    float drive = 0; // soft saturation: 0 clean, a few units crunchy
    Envelope envelope;
    FilterSettings filter;
    uint32_t seed = 1;

    float tail() const { return delay + envelope.release; }
};

struct Instrument {
    std::vector<Tone> layers;
    float volume = 1;
    float gate = 0.9f; // held fraction of each note's length
};

struct NoteEvent {
    int step = 0;
    int length = 1;      // steps
    float frequency = 0; // Hz; 0 plays the instrument at its own fixed pitch ("x")
};

struct MusicTrack {
    std::string instrument;
    float volume = 1;
    int steps = 0; // pattern length; the pattern repeats to the end of the piece
    std::vector<NoteEvent> notes;
};

struct Music {
    float tempo = 120; // beats per minute
    int stepsPerBeat = 4;
    bool loop = true;
    std::map<std::string, Instrument> instruments;
    std::vector<MusicTrack> tracks;

    double stepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
};

struct SoundDescription {
    int sampleRate = 22050;
    float volume = 1;
    std::vector<Tone> layers;   // a sound effect
    std::optional<Music> music; // or a piece of music
};

} // namespace engine
