#pragma once

#include "engine/core/Reflection.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a label's lines sit in its rectangle. Data names them "UpperLeft" .. "LowerRight".
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

std::optional<TextAnchor> TextAnchorFromName(std::string_view name);
std::string TextAnchorName(TextAnchor anchor);

template <> struct FieldCodec<TextAnchor> {
    static void Load(const Json& j, TextAnchor& v, LoadContext&);
    static Json Dump(const TextAnchor& v) { return TextAnchorName(v); }
    static void Remap(TextAnchor&, const RemapContext&) {}
};

} // namespace engine
