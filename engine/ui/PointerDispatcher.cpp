/*
 * Routes each frame's pointers to handlers on interface objects. Dispatch raycasts every pointer,
 * looks for a handler on the hit object or its parents, and keeps the object that took the press
 * in the pointer's Track, where drag, up and click find it later. Only the mouse drives Hover.
 * Objects are held through Ref between calls, because a handler may change what exists. OverUi and
 * TakenByUi report from the tracks of the latest Dispatch.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

// One matching event bit is enough. Inactive or disabled components do not count, so the search
// moves on to the parents.
bool Wants(const Component& c, const PointerHandler& h, unsigned events) {
    return (h.pointerEvents() & events) != 0 && c.isActiveAndEnabled();
}

// The element itself or the nearest parent with a handler for one of `events`.
GameObject* HandlerObject(GameObject* from, unsigned events) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Wants(*c, *h, events))
                return &t->gameObject();
    return nullptr;
}

// Calls `fn` on every handler of `event` on the object; what a handler throws is reported.
template <class F> void Send(World& world, GameObject* object, unsigned event, F&& fn) {
    if (!object) return;
    // Targets are collected before any call, since a handler may change the object's component
    // list. Each Ref is checked again just before its turn.
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Wants(*c, *h, event))
            targets.emplace_back(c.get());
    for (auto& target : targets)
        if (Component* c = target.get())
            world.Guarded(*c, "a pointer event", [&] { fn(*dynamic_cast<PointerHandler*>(c)); });
}

} // namespace

void PointerDispatcher::Dispatch(World& world, const std::vector<PointerState>& pointers,
                                 const Raycast& raycast) {
    // A pointer that is no longer listed loses its track, so an id used again later starts without
    // an old press.
    std::erase_if(tracks_, [&](auto& entry) {
        return std::none_of(pointers.begin(), pointers.end(),
                            [&](const PointerState& p) { return p.id == entry.first; });
    });
    bool mouseSeen = false;
    for (const PointerState& p : pointers) {
        GameObject* hit = raycast(p.position);
        Track& track = tracks_[p.id];
        PointerEvent e{p.id, p.position};
        track.over = hit != nullptr;
        if (p.id == PointerState::kMouse) {
            Hover(world, hit);
            mouseSeen = true;
        }
        if (p.pressed) {
            // Any hit takes the press, even if no handler is found. The flag lasts through the
            // release frame and is cleared on the first frame the pointer is neither pressed, held
            // nor released.
            track.taken = hit != nullptr;
            track.press =
                HandlerObject(hit, PointerHandler::kDown | PointerHandler::kClick | PointerHandler::kDrag);
            Send(world, track.press.get(), PointerHandler::kDown,
                 [&](PointerHandler& h) { h.OnPointerDown(e); });
        } else if (p.held) {
            // Drag goes to the object that took the press, wherever the pointer is now, and on
            // every held frame, moved or not.
            Send(world, track.press.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(e); });
        } else if (p.released) {
            GameObject* pressed = track.press.get();
            Send(world, pressed, PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(e); });
            // A click needs the release to resolve to the pressed object: pressing one button and
            // letting go over another sends only the up event. Up comes before click, so a Button
            // has already dropped this press when its click runs.
            if (pressed && HandlerObject(hit, PointerHandler::kClick) == pressed)
                Send(world, pressed, PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(e); });
            track.press = nullptr;
        } else {
            track.taken = false;
        }
    }
    // Without a mouse in the list, whatever was hovered gets its exit.
    if (!mouseSeen) Hover(world, nullptr);
}

void PointerDispatcher::Hover(World& world, GameObject* hit) {
    // The chain holds the hit element and all its parents, so moving from a button onto its own
    // child sends the button no exit.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // Exits are sent before enters. hovered_ is replaced only afterwards, as both loops compare
    // the old chain with the new one.
    for (auto& old : hovered_)
        if (old && !contains(chain, old))
            Send(world, old.get(), PointerHandler::kHover, [](PointerHandler& h) { h.OnPointerExit(); });
    for (auto& now : chain)
        if (!contains(hovered_, now))
            Send(world, now.get(), PointerHandler::kHover, [](PointerHandler& h) { h.OnPointerEnter(); });
    hovered_ = std::move(chain);
}

bool PointerDispatcher::OverUi(int pointerId) const {
    auto it = tracks_.find(pointerId);
    // A pointer without a track counts as not over the interface.
    return it != tracks_.end() && it->second.over;
}

bool PointerDispatcher::TakenByUi(int pointerId) const {
    auto it = tracks_.find(pointerId);
    return it != tracks_.end() && it->second.taken;
}

} // namespace engine
