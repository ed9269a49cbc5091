#pragma once

#include "engine/audio/SoundDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One track's steps as written in a music file, separated by spaces: a note ("C4", "F#3",
// "Bb2") starts a note, "-" holds the one before for another step, "." is a rest, "x" strikes
// an instrument of fixed pitch (drums), "|" marks a bar and takes no time.
struct NotePattern {
    int steps = 0;
    std::vector<NoteEvent> notes;
};

// Throws LoadError naming the step and the token.
NotePattern ParseNotePattern(const std::string& text);

// Hz of a note name in equal temperament (A4 = 440); nothing when the text is not a note.
std::optional<float> NoteFrequency(const std::string& name);

} // namespace engine
