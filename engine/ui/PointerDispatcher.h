#pragma once

#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

// Turns the frame's pointers into pointer events on interface elements and remembers, per
// pointer, whether it is over the interface and whether its press was taken by it.
class PointerDispatcher {
public:
    using Raycast = std::function<GameObject*(Vec2 screen)>;

    void Dispatch(World& world, const std::vector<PointerState>& pointers, const Raycast& raycast);
    bool OverUi(int pointerId) const;
    bool TakenByUi(int pointerId) const;

private:
    struct Track {
        Ref<GameObject> press; // the object that took the press
        bool taken = false;
        bool over = false;
    };

    void Hover(World& world, GameObject* hit);

    std::map<int, Track> tracks_;
    std::vector<Ref<GameObject>> hovered_; // the mouse's element and its parents
};

} // namespace engine
