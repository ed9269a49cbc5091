#pragma once

#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text; a broken byte sequence becomes U+FFFD instead of failing.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
