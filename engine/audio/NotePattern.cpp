/*
 * Turns note text into timed events: ParseNotePattern splits it at white space, counts steps, and
 * asks NoteFrequency about each token that is not a special sign.
 */
#include "engine/audio/NotePattern.h"

#include "engine/core/Reflection.h"

#include <cmath>
#include <sstream>

namespace engine {

std::optional<float> NoteFrequency(const std::string& name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must be left, so "C", "C#" and "C10" are all refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    // C4 gives 12 * 5 + 0 = 60, and A4 gives 69, the reference for 440 Hz. Cb4 gives 59, the same
    // as B3.
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

NotePattern ParseNotePattern(const std::string& text) {
    NotePattern pattern;
    std::istringstream in(text);
    std::string token;
    bool holding = false; // the last step was part of a note
    while (in >> token) {
        if (token == "|") continue;
        if (token == "-") {
            // After a rest or at the start there is no note to lengthen, so "-" only takes up a
            // step. "C4 - . E4" gives a note at step 0 of length 2 and one at step 3.
            if (holding) ++pattern.notes.back().length;
        } else if (token == ".") {
            holding = false;
        } else if (token == "x") {
            pattern.notes.push_back({pattern.steps, 1, 0});
            holding = true;
        } else if (auto hz = NoteFrequency(token)) {
            pattern.notes.push_back({pattern.steps, 1, *hz});
            holding = true;
        } else {
            throw LoadError("step " + std::to_string(pattern.steps + 1) + ": \"" + token +
                            "\" is not a note (like C4, F#3, Bb2), \"x\", \"-\", \".\" or \"|\"");
        }
        ++pattern.steps;
    }
    if (pattern.steps == 0) throw LoadError("has no steps");
    return pattern;
}

} // namespace engine
