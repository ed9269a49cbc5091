#include "game/economy/WindowOver.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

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

int SortingOrder(const engine::Transform& root) {
    const auto* canvas = root.gameObject().GetComponent<engine::Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

// Later in the tree of one root is drawn on top; of two roots, the canvas sorted later (an
// advert's over the level's), and windows under other roots of the same order are taken as on top.
bool DrawnOver(const engine::Transform& window, const engine::Transform& menu) {
    const engine::Transform *windowRoot = nullptr, *menuRoot = nullptr;
    std::vector<int> windowPlace = PlaceInTree(window, windowRoot), menuPlace = PlaceInTree(menu, menuRoot);
    if (windowRoot == menuRoot) return windowPlace > menuPlace;
    return SortingOrder(*windowRoot) >= SortingOrder(*menuRoot);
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
