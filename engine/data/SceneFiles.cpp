/*
 * Turns a scene name into a finished list of object descriptions and builds a world from it. The
 * chain of extended scenes is read recursively and merged first, and templates are expanded on the
 * merged list. The result then goes through an ObjectFileBuilder in two passes. Reading throws
 * LoadError, while BuildScene turns exceptions into a returned message, with nullopt meaning
 * success.
 */
#include "engine/data/SceneFiles.h"

#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFileBuilder.h"
#include "engine/data/TemplateStore.h"

namespace engine {

namespace {
std::string FileOf(const std::string& name) {
    return "scenes/" + name + ".json";
}

Json ReadScene(const std::string& name, int depth) {
    std::string file = FileOf(name);
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        throw LoadError("'" + name + "' is not a scene name");
    // The outermost scene has depth 0, so a chain is refused at its eighteenth file, loop or not.
    if (depth > 16) throw LoadError(file + ": scenes extend each other in a loop");
    auto path = DataPaths::Get().Find(file);
    if (!path) throw LoadError(file + ": no such scene");
    Json scene = ReadJsonFile(*path, file);
    if (!scene.is_object()) throw LoadError(file + ": a scene file holds an object with \"objects\"");
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "extends" && it.key() != "objects")
            throw LoadError(file + ": unknown key '" + it.key() +
                            "' (a scene has \"extends\" and \"objects\")");
    Json objects = Json::array();
    if (scene.contains("extends")) {
        if (!scene["extends"].is_string()) throw LoadError(file + ": \"extends\" names a scene");
        // The base is complete before this scene is laid on it: if C extends B and B extends A,
        // the order is A, B, C.
        objects = ReadScene(scene["extends"].get<std::string>(), depth + 1);
    }
    if (scene.contains("objects")) {
        // Only the merge is wrapped; errors from the base scene already name their own file and
        // would otherwise be given this one as well.
        try {
            MergeObjectList(objects, std::move(scene["objects"]));
        } catch (const LoadError& e) {
            throw LoadError(file + ": " + e.what());
        }
    }
    return objects;
}
} // namespace

Json SceneFiles::ResolvedScene(const std::string& name) {
    // Templates are still unexpanded during merging, so an extending scene can replace an object's
    // "template" and get the new template's content beneath the merged keys.
    Json objects = ReadScene(name, 0);
    for (auto& o : objects) {
        // Taken first: a failed expansion may have taken the description apart.
        const std::string objectName = o.is_object() && o.contains("name") ? o["name"].dump() : "(unnamed)";
        try {
            ExpandTemplates(o, FileOf(name));
        } catch (const LoadError& e) {
            throw LoadError(FileOf(name) + ": object " + objectName + ": " + e.what());
        }
    }
    return objects;
}

std::optional<std::string> SceneFiles::BuildScene(World& world, const std::string& name) {
    try {
        Json objects = ResolvedScene(name);
        ObjectFileBuilder builder(FileOf(name), [&world](const std::string& objectName, Transform* parent) {
            return world.CreateObject(objectName, parent);
        });
        // All roots are built before any field is loaded, so references can cross between them.
        // The loop must take references: the builder keeps pointers into these descriptions, and
        // copies would be gone by LoadFields.
        for (auto& o : objects) builder.Build(o, nullptr);
        builder.LoadFields();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

void SceneFiles::SceneReplaced(World& world) {
    TemplateStore::Get().ReleaseUnused(world.activeScene().name);
}

std::vector<std::string> SceneFiles::ReadSceneList() {
    const std::string file = "scenes/scenes.json";
    auto path = DataPaths::Get().Find(file);
    if (!path) throw LoadError(file + ": the scene list is missing");
    Json list = ReadJsonFile(*path, file);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw LoadError(file + ": expected {\"scenes\": [names in build order]}");
    // Keeps the file's order, which is the build order, and any repeated names.
    std::vector<std::string> names;
    for (auto& n : list["scenes"]) {
        if (!n.is_string()) throw LoadError(file + ": scene names are texts, found " + DescribeJson(n));
        names.push_back(n.get<std::string>());
    }
    return names;
}

} // namespace engine
