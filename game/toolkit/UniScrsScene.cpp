/*
 * Finds, counts, creates and destroys objects by tag, name or place in the hierarchy. Nothing is
 * cached between calls, and the single-object lookups answer null when there is no match. The
 * create functions instantiate a template and then adjust the copy; the interface one also moves
 * it under the object named "Canvas".
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

using engine::GameObject;
using engine::Vec3;
using engine::World;

std::vector<engine::Ref<engine::Transform>> UniScrs::FindTransformsWithTag(const std::string& name) {
    std::vector<engine::Ref<engine::Transform>> nodes;
    FindTransformsWithTag(name, nodes);
    return nodes;
}

// Clears `into` first, so a caller may reuse one vector for repeated searches and keep its
// capacity.
void UniScrs::FindTransformsWithTag(const std::string& name,
                                    std::vector<engine::Ref<engine::Transform>>& into) {
    into.clear();
    World::Current().ForEachWithTag(name, [&](GameObject* o) { into.emplace_back(&o->transform()); });
}

int UniScrs::CountObjectsWithTag(const std::string& tag) {
    return static_cast<int>(World::Current().CountWithTag(tag));
}

int UniScrs::CountObjects(const std::string& obj) {
    return static_cast<int>(World::Current().CountWithName(obj));
}

GameObject* UniScrs::FindObject(GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    const GameObject* found = nullptr;
    // The visitor answers false once a match is held, its signal that the walk need not go on.
    parent->VisitDescendants(true, [&](const GameObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return const_cast<GameObject*>(found);
}

// Each number goes one level deeper, counted from 0: {0, 2} is the third child of the first child.
// A missing step makes `parent` null and the remaining steps pass the null along; an empty path
// returns `parent` itself.
GameObject* UniScrs::Child(const GameObject* parent, std::initializer_list<int> path) {
    for (int index : path) {
        engine::Transform* child = parent ? parent->transform().GetChild(index) : nullptr;
        parent = child ? &child->gameObject() : nullptr;
    }
    return const_cast<GameObject*>(parent);
}

void UniScrs::DestroyObjectsWithTag(const std::string& tag) {
    World& world = World::Current();
    for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
}

void UniScrs::DestroyObjectWithTag(const std::string& tag) {
    World& world = World::Current();
    if (GameObject* o = world.FindWithTag(tag)) world.Destroy(o);
}

GameObject* UniScrs::CreateObject(const GameObject& original, Vec3 Position, float Angle, bool isFlipX) {
    GameObject* instance = World::Current().Instantiate(original, Position, Angle);
    if (isFlipX) {
        // Negating x instead of setting it to -1 keeps the template's size, and a template already
        // mirrored is turned back.
        Vec3 s = instance->transform().localScale();
        instance->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    return instance;
}

GameObject* UniScrs::CreateUIObject(const GameObject& original, Vec3 Position, float Angle, Vec3 Scale) {
    World& world = World::Current();
    GameObject* instance = world.Instantiate(original, Position, Angle);
    engine::Transform& node = instance->transform();
    if (GameObject* canvas = world.Find("Canvas")) {
        node.SetParent(&canvas->transform(), true);
    } else {
        engine::Log::WarningOnce(
            "UniScrs.CreateUIObject.Canvas",
            "'" + instance->name() +
                "' was created outside the interface: this scene has no object named \"Canvas\"");
    }
    // Must follow the parenting, because a local position is relative to the parent the node has
    // at that moment.
    node.SetLocalPosition(Position);
    SetAnchoredPosition(*instance, Position.xy());
    // Only x is tested: a Scale whose x is 0 means the template's own scale, whatever y and z
    // hold.
    node.SetLocalScale(Scale.x != 0 ? Scale : original.transform().localScale());
    return instance;
}

void UniScrs::SetAnchoredPosition(GameObject& instance, engine::Vec2 anchored) {
    if (auto* rect = instance.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(anchored);
}

} // namespace holdout
