/*
 * Turns small JSON sound descriptions into samples and measures the result: length, loudness,
 * pitch and repeatability. The text goes through ParseSoundFile and then Synthesize, as Make
 * shows, so a fault in either step can fail these tests. Expected values are worked out from the
 * numbers in the JSON, with tolerances where the waveform itself sets the result. The last test
 * looks at note names and note patterns directly.
 */
#include "engine/audio/NotePattern.h"
#include "engine/audio/SoundFileParser.h"
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

SoundClip Make(const char* json) {
    return Synthesize(ParseSoundFile(Json::parse(json)), "Test");
}

int Peak(const SoundClip& c) {
    int peak = 0;
    // Widening to int first lets -32768 count as 32768, which an int16_t could not hold.
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Sign changes in [from, to) seconds: twice the frequency per second for a clean tone.
int Crossings(const SoundClip& c, double from, double to) {
    int n = 0;
    size_t a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
    // Zero counts as positive, so a wave that only touches zero from above adds nothing. Pairs
    // start at a + 1, which keeps both samples inside the range.
    for (size_t i = a + 1; i < b; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return n;
}

TEST(Synthesis, EffectLastsItsLongestLayer) {
    struct Case {
        const char* json;
        int sampleRate;
        double seconds;
    };
    // The first case lasts 0.2 s plus a release of 0.1 s, or 6615 samples at the default rate of
    // 22050. In the second the delayed noise ends last, at 0.25 + 0.1 = 0.35 s, or 15435 samples
    // at 44100, and the short saw has no say.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.2, "envelope": {"release": 0.1}}]})",
         22050, 0.3},
        {R"({"sampleRate": 44100, "layers": [{"wave": "noise", "duration": 0.1, "delay": 0.25, "envelope": {"release": 0}},
            {"wave": "saw", "frequency": 100, "duration": 0.05}]})",
         44100, 0.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SoundClip clip = Make(c.json);
        EXPECT_EQ(clip.sampleRate, c.sampleRate);
        // Rounded, because a product just below a whole number would lose a sample if it were cut
        // off.
        EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::lround(c.seconds * c.sampleRate)));
        EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(clip.samples.size()) / c.sampleRate);
    }
}

TEST(Synthesis, MusicLastsItsLongestTrackAndOnlyATuneKeepsItsTail) {
    // This text is used as a printf format with one %s for the loop flag, so it must hold no other
    // percent sign. The first track has 8 steps and the second 16, since bar lines are not steps.
    const char* music = R"({"music": {"tempo": 120, "stepsPerBeat": 4, "loop": %s,
        "instruments": {"i": {"layers": [{"wave": "triangle", "envelope": {"release": 0.5}}]}},
        "tracks": [{"instrument": "i", "notes": "C4 - . E4 | G4 . . ."}, {"instrument": "i", "notes": "C3 - - - - - - - | . . . . . . . ."}]}})";
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, music, "true");
    SoundClip loop = Make(buffer);
    EXPECT_TRUE(loop.seamlessLoop);
    EXPECT_DOUBLE_EQ(loop.length(), 2.0); // 16 steps of an eighth of a second
    std::snprintf(buffer, sizeof buffer, music, "false");
    SoundClip tune = Make(buffer);
    EXPECT_FALSE(tune.seamlessLoop);
    // The release of 0.5 s is added to the full 2.0 s of the longest track, even though its last
    // note ends halfway through.
    EXPECT_DOUBLE_EQ(tune.length(), 2.5);
}

TEST(Synthesis, LoopingMusicCarriesItsLastTailRoundToTheStart) {
    const char* json = R"({"music": {"tempo": 120, "loop": true,
        "instruments": {"i": {"layers": [{"wave": "sine", "envelope": {"release": 0.3}}]}},
        "tracks": [{"instrument": "i", "notes": ". . . . . . . A4"}]}})";
    // The only note is on the last step, so the start of the loop would be silent if the 0.3 s
    // release were cut off at the end.
    SoundClip clip = Make(json);
    // Copies just the first tenth of a second into a clip of its own, so Peak sees nothing of the
    // note itself.
    EXPECT_GT(Peak(SoundClip{.sampleRate = clip.sampleRate,
                             .samples = {clip.samples.begin(), clip.samples.begin() + clip.sampleRate / 10}}),
              1000);
}

TEST(Synthesis, PitchAndSweepAreHeard) {
    SoundClip steady = Make(
        R"({"layers": [{"wave": "sine", "frequency": 441, "duration": 1, "envelope": {"attack": 0, "release": 0}}]})");
    // 441 Hz crosses zero 882 times in a second; the margin of 3 covers the two ends. Attack and
    // release are 0 so that the clip is exactly one second of even tone.
    EXPECT_NEAR(Crossings(steady, 0, 1), 882, 3);
    SoundClip falling = Make(R"({"layers": [{"wave": "square", "frequency": 800, "sweep": 0.25, "duration": 1,
                                 "envelope": {"attack": 0, "release": 0}}]})");
    // Two windows of equal length are compared, so more than twice the crossings means that the
    // pitch fell by over an octave.
    EXPECT_GT(Crossings(falling, 0, 0.2), 2 * Crossings(falling, 0.8, 1.0));
}

TEST(Synthesis, LoudMixesAreScaledNotClipped) {
    SoundClip loud = Make(R"({"layers": [
        {"wave": "square", "frequency": 200, "duration": 0.3, "volume": 10},
        {"wave": "saw", "frequency": 300, "duration": 0.3, "volume": 10},
        {"wave": "noise", "duration": 0.3, "volume": 10}]})");
    int peak = Peak(loud);
    EXPECT_LE(peak, 32767);
    EXPECT_GT(peak, 30000);
    // A clipped mix sits flat at its peak for many samples; a scaled one touches it a few times.
    long atPeak = std::count_if(loud.samples.begin(), loud.samples.end(),
                                [&](int16_t s) { return std::abs(static_cast<int>(s)) >= peak - 1; });
    EXPECT_LT(atPeak, 20);
    SoundClip quiet =
        Make(R"({"layers": [{"wave": "sine", "frequency": 300, "duration": 0.3, "volume": 0.25}]})");
    // A quarter of full scale is about 8192. Scaling may only bring a mix down; raising this one
    // to full level would undo the volume given in the file.
    EXPECT_NEAR(Peak(quiet), 0.25 * 32767, 100); // quiet stays quiet
}

TEST(Synthesis, SameFileSameSamplesAndSeedsChangeNoise) {
    // The two texts differ only in the seed of the noise layer, so a difference in samples can
    // come from nothing else.
    const char* a =
        R"({"layers": [{"wave": "noise", "duration": 0.2, "seed": 5, "filter": {"type": "bandpass", "cutoff": 900}},
                                   {"wave": "saw", "frequency": 90, "sweep": 0.5, "vibratoRate": 6, "vibratoDepth": 1, "duration": 0.2}]})";
    const char* b =
        R"({"layers": [{"wave": "noise", "duration": 0.2, "seed": 6, "filter": {"type": "bandpass", "cutoff": 900}},
                                   {"wave": "saw", "frequency": 90, "sweep": 0.5, "vibratoRate": 6, "vibratoDepth": 1, "duration": 0.2}]})";
    // Each call parses and synthesizes anew, so state carried over from one run to the next would
    // show up here.
    EXPECT_EQ(Make(a).samples, Make(a).samples);
    EXPECT_NE(Make(a).samples, Make(b).samples);
}

TEST(Synthesis, NoteNames) {
    EXPECT_FLOAT_EQ(*NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(*NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_FLOAT_EQ(*NoteFrequency("A#3"), *NoteFrequency("Bb3"));
    EXPECT_NEAR(*NoteFrequency("A0"), 27.5f, 0.001f);
    // Covers a letter outside A to G, a missing octave, a two-digit octave, a lower-case letter
    // and an empty name.
    for (const char* bad : {"H4", "C", "C44", "c4", "C#", "Cx4", ""}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
    // Seven steps, as the bar line is skipped. C4 with two holds has length 3, the x falls on step
    // 4 counted from 0 and has frequency 0 for want of a pitch, and E4 with one hold has length 2.
    NotePattern p = ParseNotePattern("C4 - - . | x E4 -");
    EXPECT_EQ(p.steps, 7);
    ASSERT_EQ(p.notes.size(), 3u);
    EXPECT_EQ(p.notes[0].length, 3);
    EXPECT_EQ(p.notes[1].step, 4);
    EXPECT_EQ(p.notes[1].frequency, 0.0f);
    EXPECT_EQ(p.notes[2].length, 2);
}

} // namespace
} // namespace engine
