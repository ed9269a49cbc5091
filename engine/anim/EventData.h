#pragma once

#include <string>

namespace engine {

// A named event declared by a skeleton, with the values its keys inherit unless they give their own.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One firing of an event: which event it is (compare `data` with the skeleton's own declaration),
// the animation time it sits at, and its values.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    const std::string& name() const { return data->name; }
};

} // namespace engine
