/*
 * Captures a running world as one JSON object. The hierarchy is walked depth first from the roots
 * and flattened into a single list, where each object's path records its place. Settings come from
 * the values in memory, saved or not, and the registered sections run last. Registration goes into
 * one map shared by the whole process, so a section has to be added before the capture that should
 * hold it.
 */
#include "engine/data/StateDump.h"

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/data/SettingsStore.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so a module may register from a static initialiser whatever the order in
// which source files initialise.
std::map<std::string, std::function<Json(const World&)>>& Sections() {
    static std::map<std::string, std::function<Json(const World&)>> sections;
    return sections;
}

// Appends the object, then its children: "Gun" under "Base" becomes "Base/Gun". Siblings of one
// name share a path.
void DumpObject(const GameObject& o, const std::string& parentPath, Json& out) {
    std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
    const Transform& t = o.transform();
    Json j;
    j["path"] = path;
    j["tag"] = o.tag();
    const std::string& layerName = Layers::Get().LayerToName(o.layer());
    // A string for a named layer, a number for one without a name.
    j["layer"] = layerName.empty() ? Json(o.layer()) : Json(layerName);
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = FieldCodec<Vec3>::Dump(t.position());
    j["rotation"] = t.rotation();
    j["scale"] = FieldCodec<Vec3>::Dump(t.lossyScale());
    Json components = Json::array();
    for (auto& c : o.components()) {
        // The transform is left out here because its values are written above.
        if (c.get() == &t) continue;
        Json cj;
        cj["type"] = c->typeName();
        cj["enabled"] = c->enabled();
        if (c->type()) cj["fields"] = c->type()->fields().DumpObject(static_cast<const Component*>(c.get()));
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    out.push_back(std::move(j));
    for (Transform* child : t.children()) DumpObject(child->gameObject(), path, out);
}
} // namespace

void StateDump::AddSection(const std::string& name, std::function<Json(const World&)> capture) {
    Sections()[name] = std::move(capture);
}

Json StateDump::Capture(const World& world) {
    Json state;
    state["frame"] = world.time().frameCount;
    state["time"] = world.time().time;
    state["levelClock"] = {{"time", world.time().levelTime}, {"holds", world.levelClockHolds()}};
    state["scene"] = {{"name", world.activeScene().name}, {"index", world.activeScene().index}};
    Json objects = Json::array();
    for (GameObject* root : world.roots()) DumpObject(*root, "", objects);
    state["objects"] = std::move(objects);
    state["store"] = SettingsStore::Get().contents();
    // A section named like an earlier key replaces that key's value.
    for (auto& [name, capture] : Sections()) state[name] = capture(world);
    return state;
}

} // namespace engine
