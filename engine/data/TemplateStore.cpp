#include "engine/data/TemplateStore.h"

#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFileBuilder.h"

namespace engine {

namespace {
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
    Json description = ExpandTemplates(own, file);
    description["name"] = name;

    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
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
        built_.erase(name);
        throw;
    }
    return *e.root;
}

void TemplateStore::Clear() {
    built_.clear();
    descriptions_.clear();
}

} // namespace engine
