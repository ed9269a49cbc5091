#pragma once

#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

// A place in a data file being read, so every complaint names the file and the element:
// "skeletons/Hero.json: animations.Walk.bones.legFront.rotate[1].time: expected a number ...".
class JsonNode {
public:
    JsonNode(const Json& json, const std::string& file, std::string path = {})
        : json_(&json), file_(&file), path_(std::move(path)) {}

    const Json& json() const { return *json_; }
    const std::string& path() const { return path_; }
    bool Has(const std::string& key) const { return json_->is_object() && json_->contains(key); }

    // Throws LoadError "<file>: <path>: <message>".
    [[noreturn]] void Fail(const std::string& message) const;

    void ExpectObject() const;
    void ExpectArray() const;
    // Names the first key that is not one of `known`, which catches misspelt keys.
    void AllowKeys(std::initializer_list<const char*> known) const;

    JsonNode Child(const std::string& key) const; // fails when missing
    JsonNode Item(size_t index) const;
    void ForEachItem(const std::function<void(const JsonNode&)>& fn) const;                       // a list
    void ForEachMember(const std::function<void(const std::string&, const JsonNode&)>& fn) const; // an object

    float Number() const;
    float Number(const std::string& key, float fallback) const;
    std::string Text() const;
    std::string Text(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    Vec2 Pair(const std::string& key, Vec2 fallback) const; // [x, y]
    Color ColorValue(const std::string& key, Color fallback) const;

private:
    std::string PathTo(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const Json* json_;
    const std::string* file_;
    std::string path_;
};

} // namespace engine
