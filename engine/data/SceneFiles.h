#pragma once

#include "engine/core/Json.h"
#include "engine/core/World.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Scenes from scenes/<Name>.json; the build order from scenes/scenes.json ({"scenes": [...]}).
// A scene may "extend" another: its "objects" are laid over the base scene's, matched by name.
class SceneFiles final : public SceneBuilder {
public:
    std::optional<std::string> BuildScene(World& world, const std::string& name) override;
    void SceneReplaced(World& world) override;

    // The scene list, or a message naming the file and what is wrong.
    static std::vector<std::string> ReadSceneList();
    // The scene's objects with every "extends" and "template" resolved; throws LoadError.
    static Json ResolvedScene(const std::string& name);
};

} // namespace engine
