/*
 * Sets up a world from the command-line options and loads its first scene. The Session constructor
 * puts the data directories, store file and language into process-wide objects, then creates and
 * seeds the world. Start reads the layers and the scene list, passes through the list's first
 * scene when the wanted one needs the global controller, and hands that controller the player
 * count. ApplySetting writes to the store in use at that moment, so it belongs after the
 * constructor has chosen the file. Failures come back as text, and an empty optional means
 * success.
 */
#include "app/Session.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SettingsStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Font.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/GeneralScr.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace holdout {

// CLI11 keeps references to these fields and writes them while parsing, so `options` must outlive
// the parse. An option not given leaves its field at its default.
void AddSessionOptions(CLI::App& command, SessionOptions& options) {
    command.add_option("--seed", options.seed, "Seed of the random source (default 1)");
    command.add_option("--data", options.dataOverlays,
                       "Directory searched before the packaged data (repeatable)");
    command.add_option("--store", options.storeFile,
                       "Settings store file to use instead of the player's own");
    command.add_option("--set", options.settings,
                       "KEY=VALUE set in the settings store before start (repeatable)");
    command.add_option("--players", options.players, "Number of human players, 1 to 4")
        ->check(CLI::Range(1, 4));
    command.add_option("--lang", options.language, "Language of the texts: en or ru")
        ->check(CLI::IsMember({"en", "ru"}));
}

std::optional<std::string> ApplySetting(const std::string& entry) {
    // Only the first '=' splits: "a=b=c" sets key "a" to "b=c", "a=" stores an empty text, and
    // "=b" is refused.
    auto eq = entry.find('=');
    if (eq == std::string::npos || eq == 0) return "--set expects KEY=VALUE, got '" + entry + "'";
    std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
    int number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must take up the whole value and fit an int: "7" and "-3" become integers, while
    // "7x", "1.5" and "99999999999" stay text.
    if (!value.empty() && ec == std::errc() && end == value.data() + value.size())
        engine::SettingsStore::Get().SetInt(key, number);
    else
        engine::SettingsStore::Get().SetString(key, value);
    return std::nullopt;
}

Session::Session(const SessionOptions& options) : players_(options.players) {
    auto& paths = engine::DataPaths::Get();
    for (auto& dir : options.dataOverlays) paths.AddOverlay(dir);
    if (options.storeFile) engine::SettingsStore::Get().SetFile(*options.storeFile);
    engine::Application::Get().SetLanguageOverride(options.language);
    // These two live in the process-wide Application, so what an earlier session left there must
    // not reach this one.
    engine::Application::Get().ClearQuitRequest();
    engine::Application::Get().ClearFatalLevelError();
    world_ = std::make_unique<engine::World>();
    world_->random().Seed(options.seed);
    // The world gets the address of scenes_, which is declared before world_ and therefore
    // destroyed after it.
    world_->SetSceneBuilder(&scenes_);
    // Labels are measured with the face they are drawn with, in a window and headless alike.
    if (engine::Font::Default().loaded())
        world_->RequireSystem<engine::UiSystem>().SetTextMeasurer(
            std::make_shared<engine::FontTextMeasurer>(engine::Font::Default()));
}

std::optional<std::string> Session::Start(const std::optional<std::string>& scene) {
    // Scenes name layers, so the layer table comes first.
    engine::PhysicsSettings::Get().LoadFromData();
    try {
        world_->SetSceneList(engine::SceneFiles::ReadSceneList());
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    if (scene && scene->empty()) return std::string("--scene needs the name of a scene");
    std::string first = scene ? *scene : (world_->sceneList().empty() ? "" : world_->sceneList().front());
    if (first.empty()) return std::string("scenes/scenes.json: the scene list is empty");
    // A level and level selection are prepared by the global controller that the menu (the first
    // scene) brings along, as when the player walks there, so they are reached through the menu.
    const bool needsController = first.find("Game_level") != std::string::npos || first == kLevelSelection;
    // `--scene Game_level3` loads the head of the list first, unless the list is empty or
    // Game_level3 is itself the head.
    const bool throughMenu =
        needsController && !world_->sceneList().empty() && world_->sceneList().front() != first;
    if (throughMenu) {
        if (auto error = world_->LoadSceneNow(world_->sceneList().front())) return error;
        // The count and the level index are set before the menu's single zero-time frame, so that
        // frame already runs with them.
        ApplyPlayers();
        ChooseLevel(first);
        world_->Frame(0);
    }
    if (auto error = world_->LoadSceneNow(first)) return error;
    // Without the detour this is the first time the count is set; after it, the count is set again
    // on the controller found once the new scene is loaded.
    ApplyPlayers();
    return std::nullopt;
}

// The level's place in the list of the level-selection screen, as the player's choice there would
// have set it: the failure reward grows with it. A scene the list does not hold keeps the first
// place.
void Session::ChooseLevel(const std::string& scene) {
    GeneralScr* controller = GlobalController(*world_);
    if (!controller) return;
    const auto& list = world_->sceneList();
    if (std::find(list.begin(), list.end(), kLevelSelection) == list.end()) return;
    std::vector<std::string> levels;
    try {
        levels = LevelList(engine::SceneFiles::ResolvedScene(kLevelSelection));
    } catch (const std::exception& e) {
        // An unreadable level list costs only the index; the start goes on.
        engine::Log::Warning(std::string("the level list could not be read: ") + e.what());
        return;
    }
    auto at = std::find(levels.begin(), levels.end(), scene);
    // Places count from 0, so the third entry gives 2, and a name listed twice takes its first
    // place.
    if (at != levels.end()) controller->LevelIndex = static_cast<int>(at - levels.begin());
}

std::vector<std::string> LevelList(const engine::Json& objects) {
    std::vector<std::string> names;
    // Walks depth first, an object's own components before its children, and calls itself through
    // the std::function.
    std::function<void(const engine::Json&)> visit = [&](const engine::Json& object) {
        if (!object.is_object()) return;
        if (object.contains("components") && object["components"].is_array())
            for (const auto& component : object["components"])
                if (component.is_object() && component.value("type", "") == "LevelsBtScr" &&
                    component.contains("LevelList") && component["LevelList"].is_array())
                    for (const auto& entry : component["LevelList"])
                        names.push_back(entry.is_object() ? entry.value("LevelName", "") : "");
        if (object.contains("children") && object["children"].is_array())
            for (const auto& child : object["children"]) visit(child);
    };
    if (objects.is_array())
        for (const auto& object : objects) visit(object);
    return names;
}

void Session::ApplyPlayers() {
    if (GeneralScr* controller = GlobalController(*world_)) controller->PlayersCount = players_;
}

} // namespace holdout
