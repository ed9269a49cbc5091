/*
 * Turns JSON descriptions into live objects. ExpandTemplates must run first, because building
 * knows no "template" key. Build then creates objects and components from the top down, applies
 * the object's own values at once and queues each component's description; LoadFields works
 * through that queue when all objects exist. During it the builder itself is the load context, so
 * references found in fields come back to its resolve methods, which search the list of built
 * objects. Errors gain the file name and the object's path on their way out.
 */
#include "engine/data/ObjectFileBuilder.h"

#include "engine/core/Asset.h"
#include "engine/core/Layers.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TemplateStore.h"

#include <algorithm>

namespace engine {

namespace {
// "template" is absent because ExpandTemplates erases it; a description that skipped expansion is
// rejected as having an unknown key.
const std::vector<std::string> kObjectKeys{"name",     "tag",   "layer",      "active",  "position",
                                           "rotation", "scale", "components", "children"};

// What a component's description holds besides its fields.
const std::vector<std::string> kComponentKeys{"type", "enabled"};

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    // Walks up to the root, putting each parent in front: a Wheel under Car becomes "Car/Wheel".
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Whether "Parent/Child" names `o` from its root, read from the end so that no path is built.
bool IsAtPath(const GameObject& o, std::string_view path) {
    // For "Car/Wheel" the Wheel object strips its name and the slash, leaving "Car"; its parent
    // strips that, and an empty rest at the root is a match. A path that starts below the root
    // fails, since the text runs out while a parent remains.
    for (const GameObject* at = &o;;) {
        const std::string& name = at->name();
        if (!path.ends_with(name)) return false;
        path.remove_suffix(name.size());
        const Transform* parent = at->transform().parent();
        if (!parent) return path.empty();
        if (!path.ends_with('/')) return false;
        path.remove_suffix(1);
        at = &parent->gameObject();
    }
}

std::string KnownLayers() {
    std::string out;
    for (int i = 0; i < Layers::kCount; ++i)
        if (!Layers::Get().LayerToName(i).empty())
            out += (out.empty() ? "" : ", ") + Layers::Get().LayerToName(i);
    return out;
}
} // namespace

void ExpandTemplates(Json& description, const std::string& fileName, int depth) {
    if (!description.is_object())
        throw LoadError(fileName + ": expected an object description, found " + DescribeJson(description));
    // Depth counts templates based on templates, not nesting of children, which pass the same
    // depth on. A template that contains itself as a child is still caught, as each round through
    // it adds one. A chain without a loop is refused too once it passes 16.
    if (depth > 16) throw LoadError(fileName + ": templates based on each other in a loop");
    if (description.contains("template")) {
        const Json& name = description["template"];
        if (!name.is_string())
            throw LoadError(fileName + ": \"template\" must be a template name, found " + DescribeJson(name));
        const std::string templateName = name.get<std::string>();
        Json base = TemplateStore::Get().Description(templateName);
        // The base is fully expanded before the merge, so the deepest template lies at the bottom
        // and each description nearer to the user overrides it.
        ExpandTemplates(base, "templates/" + templateName + ".json", depth + 1);
        // Erased before the merge, or the key would be copied into the base and remain in the
        // result.
        description.erase("template");
        MergeObject(base, std::move(description));
        description = std::move(base);
    }
    // Done after the merge so that children added or changed by this description are expanded as
    // well; those from the template have been through it already.
    if (description.contains("children")) {
        Json& children = description["children"];
        if (!children.is_array())
            throw LoadError(fileName + ": \"children\" must be a list, found " + DescribeJson(children));
        for (auto& child : children) ExpandTemplates(child, fileName, depth);
    }
}

ObjectFileBuilder::ObjectFileBuilder(std::string fileName, CreateObject create)
    : fileName_(std::move(fileName)), create_(std::move(create)) {}

std::string ObjectFileBuilder::Where(const GameObject& object) const {
    return fileName_ + ": object '" + PathOf(object) + "'";
}

// The object is null for errors found before one exists; the message then names only the file.
void ObjectFileBuilder::Fail(const GameObject* object, const std::string& what) const {
    throw LoadError((object ? Where(*object) : fileName_) + ": " + what);
}

GameObject* ObjectFileBuilder::Build(const Json& d, Transform* parent) {
    // No object exists yet to blame, so the parent is named when there is one.
    if (!d.is_object())
        Fail(parent ? &parent->gameObject() : nullptr,
             "expected an object description, found " + DescribeJson(d));
    if (!d.contains("name") || !d["name"].is_string())
        Fail(parent ? &parent->gameObject() : nullptr, "an object has no \"name\" text");
    GameObject* o = create_(d["name"].get<std::string>(), parent);
    // Recorded before the children are built, which keeps parents ahead of them. ResolveObject
    // depends on this order when names repeat.
    built_.push_back(o);
    for (auto it = d.begin(); it != d.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
            Fail(o, "unknown key '" + it.key() +
                        "' (an object has: name, tag, layer, active, position, rotation, scale, components, "
                        "children, template)");

    // The codecs require a context, but the values read here are plain ones without references.
    // Real lookups would be too early anyway, since later objects are not created yet.
    struct Ignore : LoadContext {
        GameObject* ResolveObject(const std::string&) override { return nullptr; }
        std::shared_ptr<const void> ResolveAsset(const std::string&, const std::string&) override {
            return nullptr;
        }
    } noRefs;
    try {
        if (d.contains("tag")) {
            std::string tag;
            FieldCodec<std::string>::Load(d["tag"], tag, noRefs);
            o->SetTag(tag);
        }
        if (d.contains("layer")) {
            const Json& l = d["layer"];
            // A layer may be given by name or by number; both end as an index.
            if (l.is_string()) {
                auto index = Layers::Get().NameToLayer(l.get<std::string>());
                if (!index) Fail(o, "unknown layer " + l.dump() + " (layers: " + KnownLayers() + ")");
                o->SetLayer(*index);
            } else {
                int index = 0;
                FieldCodec<int>::Load(l, index, noRefs);
                if (index < 0 || index >= Layers::kCount)
                    Fail(o, "layer number out of range 0..31: " + l.dump());
                o->SetLayer(index);
            }
        }
        if (d.contains("active")) {
            bool active = true;
            FieldCodec<bool>::Load(d["active"], active, noRefs);
            o->SetActive(active);
        }
        Transform& t = o->transform();
        if (d.contains("position")) {
            Vec3 p;
            FieldCodec<Vec3>::Load(d["position"], p, noRefs);
            t.SetLocalPosition(p);
        }
        if (d.contains("rotation")) {
            float r = 0;
            FieldCodec<float>::Load(d["rotation"], r, noRefs);
            t.SetLocalRotation(r);
        }
        if (d.contains("scale")) {
            // A single number scales x and y and leaves z at 1: 2 gives (2, 2, 1). A list of two
            // also gets z set to 1 after loading, so [2, 3] gives (2, 3, 1), while a list of three
            // keeps its own z.
            Vec3 s{1, 1, 1};
            if (d["scale"].is_number())
                s = {d["scale"].get<float>(), d["scale"].get<float>(), 1};
            else
                FieldCodec<Vec3>::Load(d["scale"], s, noRefs);
            if (d["scale"].is_array() && d["scale"].size() == 2) s.z = 1;
            t.SetLocalScale(s);
        }
    } catch (const LoadError& e) {
        // Fail, called inside this block, has already put the file name in front; such errors pass
        // unchanged. Messages from the codecs lack the place and get it below.
        if (std::string(e.what()).rfind(fileName_, 0) == 0) throw;
        Fail(o, e.what());
    }

    if (d.contains("components")) {
        if (!d["components"].is_array())
            Fail(o, "\"components\" must be a list, found " + DescribeJson(d["components"]));
        for (auto& c : d["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(o, "every component needs a \"type\" text");
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            if (!type) Fail(o, "unknown component type '" + typeName + "'");
            Component* component = o->AddComponent(*type);
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean())
                    Fail(o, "component '" + typeName + "': \"enabled\" must be true or false");
                component->SetEnabled(c["enabled"].get<bool>());
            }
            // The address points into the caller's description, so its component lists must not be
            // changed or moved before LoadFields has run.
            pending_.push_back({o, component, &c});
        }
    }
    if (d.contains("children")) {
        if (!d["children"].is_array())
            Fail(o, "\"children\" must be a list, found " + DescribeJson(d["children"]));
        for (auto& child : d["children"]) Build(child, &o->transform());
    }
    return o;
}

void ObjectFileBuilder::LoadFields() {
    for (auto& p : pending_) {
        try {
            p.component->type()->fields().LoadObject(static_cast<Component*>(p.component), *p.fields, *this,
                                                     kComponentKeys);
        } catch (const std::exception& e) {
            // Any standard exception is caught, so a failure inside a field's loading also leaves
            // as a LoadError with its place.
            Fail(p.object, "component '" + p.component->typeName() + "', " + e.what());
        }
    }
    // Emptied so that a later call loads only what was built since. The built objects stay listed
    // and can still be referenced.
    pending_.clear();
}

GameObject* ObjectFileBuilder::ResolveObject(const std::string& reference) {
    // The prefix has 11 characters: "@templates/Crate" loads "Crate".
    if (reference.rfind("@templates/", 0) == 0) return &TemplateStore::Get().Load(reference.substr(11));
    if (reference.empty() || reference[0] != '#')
        throw LoadError(
            "expected a reference \"#Name\", \"#Parent/Child\" or \"@templates/Name\", found the text \"" +
            reference + "\"");
    std::string name = reference.substr(1);
    // A slash switches from matching the bare name at any depth to matching the full path from the
    // root. Either way the first match in build order wins, so a path is how to reach a later
    // object with a repeated name.
    bool isPath = name.find('/') != std::string::npos;
    for (GameObject* o : built_)
        if (isPath ? IsAtPath(*o, name) : o->name() == name) return o;
    throw LoadError("no object named '" + name + "' in " + fileName_);
}

std::shared_ptr<const void> ObjectFileBuilder::ResolveAsset(const std::string& kind,
                                                            const std::string& name) {
    try {
        return AssetRegistry::Get().Load(kind, name);
    } catch (const LoadError&) {
        // Passed on as it is; other exceptions are converted below so that callers see one error
        // type.
        throw;
    } catch (const std::exception& e) {
        throw LoadError(e.what());
    }
}

} // namespace engine
