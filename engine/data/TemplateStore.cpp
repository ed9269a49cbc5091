/*
 * Turns template files into object trees that are built once and then handed out by reference. A
 * request goes from the built trees to the cached descriptions and only then to the disk. Building
 * has two passes, objects first and fields second, so that references between templates can be
 * resolved. After a scene load, ReleaseUnused follows references from the live worlds and drops
 * the trees that neither this scene nor the one before needs. References returned by Load and
 * Description therefore last only until the entry is cleared or released.
 */
#include "engine/data/TemplateStore.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFileBuilder.h"

#include <unordered_map>

namespace engine {

namespace {
// The name becomes part of a path below templates/, so it must not lead out of that folder.
// "enemies/Runner" passes; "../Runner", "/Runner" and names with a backslash are refused.
bool IsTemplateName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos;
}
} // namespace

TemplateStore& TemplateStore::Get() {
    static TemplateStore store;
    return store;
}

const Json& TemplateStore::Description(const std::string& name) {
    // Names in the cache passed the checks below when they were first read. A failed read stores
    // nothing, so the next call tries the file again.
    if (auto it = descriptions_.find(name); it != descriptions_.end()) return it->second;
    std::string file = "templates/" + name + ".json";
    if (!IsTemplateName(name)) throw LoadError("'" + name + "' is not a template name");
    auto path = DataPaths::Get().Find(file);
    if (!path) throw LoadError(file + ": no such template");
    Json description = ReadJsonFile(*path, file);
    if (!description.is_object()) throw LoadError(file + ": a template file holds one object description");
    return descriptions_[name] = std::move(description);
}

GameObject& TemplateStore::Load(const std::string& name) {
    if (auto it = built_.find(name); it != built_.end()) return *it->second->root;
    std::string file = "templates/" + name + ".json";
    const Json& own = Description(name);
    if (own.contains("name") && own["name"] != name)
        throw LoadError(file + ": a template's root is named after its file; make \"name\" \"" + name +
                        "\" or leave it out");
    // Expansion works on a copy, which leaves the cached description as written.
    Json description = own;
    ExpandTemplates(description, file);
    // Set after the expansion, so the root carries the file's name whatever the expansion put
    // there.
    description["name"] = name;

    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    // Each created object is owned by the entry. The captured reference stays valid when the entry
    // moves into built_, since only the pointer to it moves.
    ObjectFileBuilder builder(file, [&e](const std::string& objectName, Transform* parent) {
        auto object = std::unique_ptr<GameObject>(new GameObject(nullptr, objectName));
        GameObject* raw = object.get();
        if (parent) raw->transform().SetParent(parent, false);
        e.objects.push_back(std::move(object));
        return raw;
    });
    e.root = builder.Build(description, nullptr);
    // Registered before the fields are read, so a template may refer to itself.
    built_[name] = std::move(entry);
    try {
        builder.LoadFields();
    } catch (...) {
        // Takes the half-read template out, so a later Load builds it anew instead of returning
        // it.
        built_.erase(name);
        throw;
    }
    return *e.root;
}

void TemplateStore::Clear() {
    built_.clear();
    descriptions_.clear();
    usedNow_.clear();
    usedBefore_.clear();
    scene_.clear();
}

void TemplateStore::ReleaseUnused(const std::string& scene) {
    descriptions_.clear();
    // Which built template each template object and component belongs to.
    std::unordered_map<const Object*, const decltype(built_)::value_type*> templateOf;
    for (const auto& built : built_)
        for (const auto& object : built.second->objects) {
            templateOf.emplace(object.get(), &built);
            for (const auto& component : object->components()) templateOf.emplace(component.get(), &built);
        }
    std::set<std::string> used;
    std::vector<const Entry*> toVisit;
    RemapContext references;
    // Notes a template the first time something refers to it and queues it for a visit. The insert
    // test also ends cycles: two templates that refer to each other are each queued once.
    references.OnEachReference([&](const Object* target) {
        auto it = templateOf.find(target);
        if (it != templateOf.end() && used.insert(it->second->first).second)
            toVisit.push_back(it->second->second.get());
    });
    auto visit = [&](const GameObject& object) {
        for (const auto& component : object.components()) {
            const TypeInfo* type = component->type(); // the transform and code-made ones have none
            if (type && type->fields().mayHoldReferences())
                type->fields().RemapAll(component.get(), references);
        }
    };
    for (const World* world : World::All())
        for (const GameObject* object : world->AllObjects()) visit(*object);
    // Templates may refer to further templates, so the search goes on until no new one turns up.
    while (!toVisit.empty()) {
        const Entry* entry = toVisit.back();
        toVisit.pop_back();
        for (const auto& object : entry->objects) visit(*object);
    }
    // A restart keeps what the scene before kept; another scene makes this one the scene before.
    if (scene != scene_) usedBefore_ = std::move(usedNow_);
    // With scenes A, B and C loaded in turn, a template used only in A survives the load of B
    // through usedBefore_ and goes when C loads, because usedBefore_ then holds B's set.
    usedNow_ = std::move(used);
    scene_ = scene;
    std::erase_if(built_, [&](const auto& item) {
        return !usedNow_.contains(item.first) && !usedBefore_.contains(item.first);
    });
}

} // namespace engine
