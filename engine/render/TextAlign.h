#pragma once

#include "engine/core/Reflection.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where text sits in its rectangle. Data names the places "UpperLeft" .. "LowerRight".
enum class TextAlign {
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

std::optional<TextAlign> ParseTextAlign(std::string_view name);
std::string TextAlignName(TextAlign anchor);

template <> struct FieldCodec<TextAlign> {
    static void Load(const Json& j, TextAlign& v, LoadContext&);
    static Json Dump(const TextAlign& v) { return TextAlignName(v); }
    static void Remap(TextAlign&, const RemapContext&) {}
};

} // namespace engine
