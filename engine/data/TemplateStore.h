#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Templates: object trees described by templates/<Name>.json, built once and kept outside every
// scene. They never receive callbacks; World::Instantiate copies them into the running scene.
class TemplateStore {
public:
    static TemplateStore& Get();

    // The root of the built template; throws LoadError naming the file and the problem.
    GameObject& Load(const std::string& name);
    // The template's description as written (a "template" key inside it is not yet expanded).
    const Json& Description(const std::string& name);
    // Forgets every template, so changed files are read again. References to old templates die.
    void Clear();
    // After `scene` has loaded: keeps the templates the objects of every world refer to, directly
    // or through other templates, and those the scene before kept; the rest go, with every
    // description (a load reads those again).
    void ReleaseUnused(const std::string& scene);

private:
    struct Entry {
        std::vector<std::unique_ptr<GameObject>> objects;
        GameObject* root = nullptr;
    };
    std::map<std::string, Json> descriptions_;
    std::map<std::string, std::unique_ptr<Entry>> built_;
    std::set<std::string> usedNow_, usedBefore_;
    std::string scene_;
};

} // namespace engine
