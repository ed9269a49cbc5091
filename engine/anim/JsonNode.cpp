/*
 * Pairs a JSON value with the path that led to it and turns it into checked C++ values. Child,
 * Item and the ForEach methods hand out nodes with a longer path, and the typed reads test the
 * value first and end in Fail on a mismatch, so callers can use a result without testing it. A
 * node only points at the JSON and the file name, so both must outlive it.
 */
#include "engine/anim/JsonNode.h"

#include "engine/core/Reflection.h"

#include <cmath>

namespace engine {

namespace {
// Colours use the scene files' own notation; they hold no references.
class NoReferences final : public LoadContext {
public:
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const void> ResolveAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
};
} // namespace

void JsonNode::Fail(const std::string& message) const {
    throw LoadError(*file_ + ": " + (path_.empty() ? std::string() : path_ + ": ") + message);
}

void JsonNode::ExpectObject() const {
    if (!json_->is_object()) Fail("expected an object, found " + DescribeJson(*json_));
}

void JsonNode::ExpectArray() const {
    if (!json_->is_array()) Fail("expected a list, found " + DescribeJson(*json_));
}

void JsonNode::AllowKeys(std::initializer_list<const char*> known) const {
    ExpectObject();
    for (auto it = json_->begin(); it != json_->end(); ++it) {
        bool ok = false;
        std::string list;
        for (const char* k : known) {
            ok = ok || it.key() == k;
            list += (list.empty() ? "" : ", ") + std::string(k);
        }
        // Failing through the child puts the unknown key itself into the path: a key "rotat" under
        // bones[2] is reported at bones[2].rotat.
        if (!ok) Child(it.key()).Fail("unknown key; expected one of " + list);
    }
}

JsonNode JsonNode::Child(const std::string& key) const {
    ExpectObject();
    auto it = json_->find(key);
    if (it == json_->end()) Fail("missing \"" + key + "\"");
    return JsonNode(*it, *file_, PathTo(key));
}

// The index is not checked here; ForEachItem and Pair test the type and size before they call
// this.
JsonNode JsonNode::Item(size_t index) const {
    return JsonNode((*json_)[index], *file_, path_ + "[" + std::to_string(index) + "]");
}

void JsonNode::ForEachItem(const std::function<void(const JsonNode&)>& fn) const {
    ExpectArray();
    for (size_t i = 0; i < json_->size(); ++i) fn(Item(i));
}

void JsonNode::ForEachMember(const std::function<void(const std::string&, const JsonNode&)>& fn) const {
    ExpectObject();
    for (auto it = json_->begin(); it != json_->end(); ++it)
        fn(it.key(), JsonNode(*it, *file_, PathTo(it.key())));
}

float JsonNode::Number() const {
    if (!json_->is_number()) Fail("expected a number, found " + DescribeJson(*json_));
    double v = json_->get<double>();
    // The range is tested on the double, before it is narrowed to float: 1e9 itself passes, 2e9
    // fails.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) Fail("number out of range: " + json_->dump());
    return static_cast<float>(v);
}

float JsonNode::Number(const std::string& key, float fallback) const {
    // The fallback stands in for a missing key, or for a node that is not an object. A key that is
    // present with the wrong type, null included, still fails.
    return Has(key) ? Child(key).Number() : fallback;
}

std::string JsonNode::Text() const {
    if (!json_->is_string()) Fail("expected a text, found " + DescribeJson(*json_));
    return json_->get<std::string>();
}

std::string JsonNode::Text(const std::string& key) const {
    return Child(key).Text();
}

std::string JsonNode::Text(const std::string& key, const std::string& fallback) const {
    return Has(key) ? Child(key).Text() : fallback;
}

Vec2 JsonNode::Pair(const std::string& key, Vec2 fallback) const {
    if (!Has(key)) return fallback;
    JsonNode n = Child(key);
    if (!n.json().is_array() || n.json().size() != 2)
        n.Fail("expected [x, y], found " + DescribeJson(n.json()));
    return {n.Item(0).Number(), n.Item(1).Number()};
}

Color JsonNode::ColorValue(const std::string& key, Color fallback) const {
    if (!Has(key)) return fallback;
    JsonNode n = Child(key);
    Color c;
    NoReferences none;
    try {
        FieldCodec<Color>::Load(n.json(), c, none);
    } catch (const LoadError& e) {
        // Load is given neither the file nor the path, so its message is thrown again with both in
        // front.
        n.Fail(e.what());
    }
    return c;
}

} // namespace engine
