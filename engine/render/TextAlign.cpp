/*
 * Converts TextAlign to and from the names used in data, with one table serving both directions.
 */
#include "engine/render/TextAlign.h"

namespace engine {

namespace {
// The order must match the enumerators, since a name's index is cast to the enum and back.
constexpr std::string_view kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
}

std::optional<TextAlign> ParseTextAlign(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<TextAlign>(i);
    return std::nullopt;
}

// Indexes the table unchecked, so `anchor` must be a declared enumerator.
std::string TextAlignName(TextAlign anchor) {
    return std::string(kNames[static_cast<size_t>(anchor)]);
}

void FieldCodec<TextAlign>::Load(const Json& j, TextAlign& v, LoadContext&) {
    std::optional<TextAlign> a;
    if (j.is_string()) a = ParseTextAlign(j.get<std::string>());
    if (!a)
        throw LoadError("expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                        "MiddleRight, LowerLeft, LowerCenter, LowerRight, found " +
                        DescribeJson(j));
    // Assigned only after success: a LoadError leaves `v` as it was.
    v = *a;
}

} // namespace engine
