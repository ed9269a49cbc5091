#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Builds the objects described by one scene or template file in two passes: first every object
// and component is created, then the fields are read, so references ("#Name") may point forwards.
// Errors are LoadErrors naming the file, the object, the component and the field.
class ObjectFileBuilder final : public LoadContext {
public:
    using CreateObject = std::function<GameObject*(const std::string& name, Transform* parent)>;

    ObjectFileBuilder(std::string fileName, CreateObject create);

    // Pass 1 for one object description (templates already expanded) and its children. The
    // description must outlive LoadFields, which reads the components' fields from it.
    GameObject* Build(const Json& description, Transform* parent);
    // Pass 2: the fields of everything built so far.
    void LoadFields();

    GameObject* ResolveObject(const std::string& reference) override;
    std::shared_ptr<const void> ResolveAsset(const std::string& kind, const std::string& name) override;

private:
    struct PendingFields {
        GameObject* object;
        Component* component;
        const Json* fields; // the component's description, "type" and "enabled" read already
    };

    std::string Where(const GameObject& object) const;
    [[noreturn]] void Fail(const GameObject* object, const std::string& what) const;

    std::string fileName_;
    CreateObject create_;
    std::vector<GameObject*> built_; // depth-first, parents first
    std::vector<PendingFields> pending_;
};

// Replaces "template": "X" in a description (and its children) by the template's own description
// with this one laid over it. `fileName` is for messages.
void ExpandTemplates(Json& description, const std::string& fileName, int depth = 0);

} // namespace engine
