#pragma once

#include <string>

namespace engine {

// A moment of a frame animation: at `time` seconds into a round, the object's operation named
// `function` is called, with `argument` when it takes a text.
struct FrameEvent {
    static constexpr bool kReflectedRecord = true;

    float time = 0;
    std::string function;
    std::string argument;
};

} // namespace engine
