#include "engine/data/JsonFile.h"

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"

namespace engine {

namespace {
// Among the first `count` entries of `list`.
Json* FindByKey(Json& list, size_t count, const char* key, const Json& value) {
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (list[i].is_object() && list[i].contains(key) && list[i][key] == value) return &list[i];
    return nullptr;
}

bool Removes(const Json& j) {
    return j.is_object() && j.contains("remove") && j["remove"] == true;
}

// Lays the entries of `over` on the entries of `base` that have the same `key`: `merge` combines
// a match, "remove": true deletes it, anything new is appended. Entries match the base's own only,
// so two objects of one file that share a name (two "Zombie"s) stay two.
template <class MergeMatch>
void MergeList(Json& base, Json over, const char* key, const char* what, MergeMatch merge) {
    if (!over.is_array())
        throw LoadError(std::string("expected a list of ") + what + ", found " + DescribeJson(over));
    if (!base.is_array()) base = Json::array();
    size_t baseCount = base.size();
    for (auto& entry : over) {
        if (!entry.is_object() || !entry.contains(key))
            throw LoadError(std::string("every one of the ") + what + " needs a \"" + key + "\"");
        Json* match = FindByKey(base, baseCount, key, entry[key]);
        if (Removes(entry)) {
            if (match) {
                base.erase(base.begin() + (match - &base[0]));
                --baseCount;
            }
        } else if (match) {
            merge(*match, std::move(entry));
        } else {
            base.push_back(std::move(entry));
        }
    }
}

void MergeFields(Json& component, Json over) {
    for (auto it = over.begin(); it != over.end(); ++it) component[it.key()] = std::move(it.value());
}
} // namespace

Json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    auto text = ReadFileText(path);
    if (!text) throw LoadError(displayName + ": cannot be read");
    try {
        return ParseJsonText(*text);
    } catch (const LoadError& e) {
        throw LoadError(displayName + ": " + e.what());
    }
}

void MergeObjectList(Json& base, Json over) {
    MergeList(base, std::move(over), "name", "objects", MergeObject);
}

void MergeObject(Json& base, Json over) {
    if (!over.is_object()) throw LoadError("expected an object, found " + DescribeJson(over));
    if (!base.is_object())
        throw LoadError("expected an object to lay this over, found " + DescribeJson(base));
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.key() == "components")
            MergeList(base["components"], std::move(it.value()), "type", "components", MergeFields);
        else if (it.key() == "children")
            MergeObjectList(base["children"], std::move(it.value()));
        else
            base[it.key()] = std::move(it.value());
    }
}

} // namespace engine
