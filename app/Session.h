#pragma once

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

// What every way of running the game shares: where data and progress live, the seed, settings
// given on the command line.
struct SessionOptions {
    std::vector<std::string> dataOverlays;
    std::optional<std::string> storeFile;
    std::vector<std::string> settings; // KEY=VALUE
    uint64_t seed = 1;
    int players = 1;
    std::optional<std::string> language;
};

// A world with the game's scene list and scene files, ready to load its first scene.
class Session {
public:
    explicit Session(const SessionOptions& options);

    engine::World& world() { return *world_; }
    // Loads `scene` (or the first of the scene list) at once; the error text on failure.
    std::optional<std::string> Start(const std::optional<std::string>& scene);

    // The level's place in the level list, as the player's choice on level selection sets it.
    void ChooseLevel(const std::string& scene);

private:
    // --players is the number the menu would have set.
    void ApplyPlayers();

    int players_ = 1;
    engine::SceneFiles scenes_;
    std::unique_ptr<engine::World> world_;
};

// The options every way of running the game takes: --seed, --data, --store, --set, --players, --lang.
void AddSessionOptions(CLI::App& command, SessionOptions& options);

// The level-selection scene, whose list gives each level its place.
inline constexpr const char* kLevelSelection = "Levels_level";

// The scene names of the level list in a resolved level-selection scene, in the list's order.
std::vector<std::string> LevelList(const engine::Json& objects);

// Applies KEY=VALUE to the settings store: an integer when the value is one, a text otherwise.
// Returns the error text for a malformed entry.
std::optional<std::string> ApplySetting(const std::string& entry);

} // namespace holdout
