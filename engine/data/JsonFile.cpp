#include "engine/data/JsonFile.h"

#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"

namespace engine {

namespace {
std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Json* FindByKey(Json& list, const char* key, const Json& value) {
    for (auto& e : list)
        if (e.is_object() && e.contains(key) && e[key] == value) return &e;
    return nullptr;
}

bool Removes(const Json& j) {
    return j.is_object() && j.contains("remove") && j["remove"] == true;
}

void MergeComponents(Json& base, const Json& over) {
    if (!over.is_array()) throw LoadError("\"components\" must be a list, found " + DescribeJson(over));
    if (!base.is_array()) base = Json::array();
    for (auto& c : over) {
        if (!c.is_object() || !c.contains("type")) throw LoadError("every component needs a \"type\"");
        Json* match = FindByKey(base, "type", c["type"]);
        if (Removes(c)) {
            if (match) base.erase(base.begin() + (match - &base[0]));
            continue;
        }
        if (!match) {
            base.push_back(c);
            continue;
        }
        for (auto it = c.begin(); it != c.end(); ++it) (*match)[it.key()] = it.value();
    }
}
} // namespace

Json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    auto text = ReadFileText(path);
    if (!text) throw LoadError(displayName + ": cannot be read");
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto detail = what.find("syntax error");
        throw LoadError(displayName + ": not valid JSON at " + LineAndColumn(*text, e.byte ? e.byte - 1 : 0) +
                        " (" + (detail == std::string::npos ? what : what.substr(detail)) + ")");
    }
}

void MergeObjectList(Json& base, const Json& over) {
    if (!over.is_array()) throw LoadError("expected a list of objects, found " + DescribeJson(over));
    if (!base.is_array()) base = Json::array();
    for (auto& o : over) {
        if (!o.is_object() || !o.contains("name")) throw LoadError("every object needs a \"name\"");
        Json* match = FindByKey(base, "name", o["name"]);
        if (Removes(o)) {
            if (match) base.erase(base.begin() + (match - &base[0]));
            continue;
        }
        if (match)
            MergeObject(*match, o);
        else
            base.push_back(o);
    }
}

void MergeObject(Json& base, const Json& over) {
    if (!over.is_object()) throw LoadError("expected an object, found " + DescribeJson(over));
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.key() == "components")
            MergeComponents(base["components"], it.value());
        else if (it.key() == "children")
            MergeObjectList(base["children"], it.value());
        else
            base[it.key()] = it.value();
    }
}

} // namespace engine
