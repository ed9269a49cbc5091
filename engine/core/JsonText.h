#pragma once

#include "engine/core/Json.h"

#include <string>

namespace engine {

// Files nest far less than this; a deeper one is refused before anything walks it recursively
// (copies, merges and dumps of a document recurse once per level).
inline constexpr int kMaxJsonDepth = 128;

// Parses the text of a data file. Every problem the JSON library finds (bad syntax, a number
// beyond the range of a double) and nesting deeper than kMaxJsonDepth throws LoadError saying what
// and where ("not valid JSON at line 3, column 14 (...)"); the caller puts the file's name in
// front.
Json ParseJsonText(const std::string& text);

// "line L, column C" of a byte offset in a text.
std::string LineAndColumn(const std::string& text, size_t byte);

} // namespace engine
