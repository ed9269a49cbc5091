#include "game/economy/WindowOver.h"

#include "engine/core/World.h"

#include <vector>

namespace holdout {

namespace {
// The sibling places below the root down to `node`, and the root.
std::vector<int> PlaceInTree(const engine::Transform& node, const engine::Transform*& root) {
    std::vector<int> place;
    root = &node;
    for (; root->parent(); root = root->parent()) place.insert(place.begin(), root->GetSiblingIndex());
    return place;
}

// Later in the tree of one root is drawn on top; windows under other roots are taken as on top.
bool DrawnOver(const engine::Transform& window, const engine::Transform& menu) {
    const engine::Transform *windowRoot = nullptr, *menuRoot = nullptr;
    std::vector<int> windowPlace = PlaceInTree(window, windowRoot), menuPlace = PlaceInTree(menu, menuRoot);
    return windowRoot != menuRoot || windowPlace > menuPlace;
}
} // namespace

bool WindowOpenOver(const engine::Component& self) {
    for (engine::GameObject* window : self.world().FindGameObjectsWithTag("Windows"))
        if (window->activeInHierarchy() && !self.transform().IsChildOf(window->transform()) &&
            DrawnOver(window->transform(), self.transform()))
            return true;
    return false;
}

} // namespace holdout
