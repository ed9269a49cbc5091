/*
 * Converts text anchors to and from their names in data, using the enum value as the index into
 * one name table.
 */
#include "engine/ui/TextAnchor.h"

namespace engine {

namespace {
// Must keep the order of TextAnchor's enumerators: MiddleRight is 5 in both.
constexpr std::string_view kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
}

// The match is exact, including case.
std::optional<TextAnchor> TextAnchorFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<TextAnchor>(i);
    return std::nullopt;
}

std::string TextAnchorName(TextAnchor anchor) {
    return std::string(kNames[static_cast<size_t>(anchor)]);
}

void FieldCodec<TextAnchor>::Load(const Json& j, TextAnchor& v, LoadContext&) {
    std::optional<TextAnchor> a;
    if (j.is_string()) a = TextAnchorFromName(j.get<std::string>());
    if (!a)
        throw LoadError("expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                        "MiddleRight, LowerLeft, LowerCenter, LowerRight, found " +
                        DescribeJson(j));
    // Assigned only after a match, so a rejected value leaves the field unchanged.
    v = *a;
}

} // namespace engine
