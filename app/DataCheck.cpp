#include "app/DataCheck.h"

#include "engine/anim/SkeletonReader.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/TemplateStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ads/AdvertSettings.h"
#include "engine/render/SpriteAssets.h"
#include "game/shell/IniParser2.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>
#include <set>

namespace holdout {

namespace fs = std::filesystem;

namespace {
// The language keys the code asks for itself: the level-selection headings and the wave's word.
const char* const kKeysTheCodeReads[] = {"50", "51", "84", "85", "60"};
const char* const kLanguages[] = {"en", "ru"};
const std::vector<std::string> kIniExtensions{".txt", ".ini", ".json", ".bytes"};

// Every data file of a kind, by name without extension, over the packaged data and the overlays.
std::set<std::string> NamesIn(const std::string& folder, const std::string& extension) {
    std::set<std::string> names;
    std::vector<fs::path> roots{engine::DataPaths::Get().dataDir()};
    for (const fs::path& overlay : engine::DataPaths::Get().overlays()) roots.push_back(overlay);
    for (const fs::path& root : roots) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root / folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                names.insert(entry.path().stem().string());
    }
    return names;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The line a message points at: "line N" when it says so, otherwise the line where the names it
// quotes (object, component, field, section, key, element path) are found one after another.
int LineOf(const std::string& text, const std::string& message, bool ignoreCase) {
    std::smatch said;
    if (std::regex_search(message, said, std::regex("line ([0-9]+)"))) return std::stoi(said[1]);
    std::vector<std::string> names;
    static const std::regex quoted(
        R"re('([^']+)'|"([^"]+)"|\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*)(?=[.\[]))re");
    for (auto it = std::sregex_iterator(message.begin(), message.end(), quoted); it != std::sregex_iterator();
         ++it)
        for (size_t group = 1; group <= 4; ++group)
            if ((*it)[group].matched) {
                std::string name = (*it)[group];
                // An object path names its last object.
                names.push_back(name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1));
            }
    const std::string haystack = ignoreCase ? Lower(text) : text;
    size_t at = 0, found = std::string::npos;
    for (std::string name : names) {
        if (ignoreCase) name = Lower(name);
        size_t next = haystack.find(name, at);
        if (next == std::string::npos) continue;
        found = at = next;
    }
    if (found == std::string::npos) return 1;
    // A name given twice is wrong where it comes again.
    if (message.find("more than once") != std::string::npos && !names.empty()) {
        std::string last = ignoreCase ? Lower(names.back()) : names.back();
        size_t again = haystack.find(last, found + last.size());
        if (again != std::string::npos) found = again;
    }
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(found), '\n'));
}

class Checker {
public:
    std::vector<DataProblem> Run() {
        engine::PhysicsSettings::Get().Reset();
        Check("layers.json", [] {
            auto path = engine::DataPaths::Get().Find("layers.json");
            if (path)
                engine::PhysicsSettings::Get().Apply(engine::ReadJsonFile(*path, "layers.json"),
                                                     "layers.json");
        });
        Check(engine::AdvertSettings::kFileName, [] {
            if (auto path = engine::DataPaths::Get().Find(engine::AdvertSettings::kFileName))
                engine::AdvertSettings::Parse(engine::ReadJsonFile(*path, engine::AdvertSettings::kFileName));
        });
        for (const std::string& name : NamesIn("sprites", ".json"))
            Check("sprites/" + name + ".json", [&] { engine::SpriteAssets::ReadFile(name); });
        for (const std::string& name : NamesIn("sounds", ".json"))
            Check("sounds/" + name + ".json", [&] { engine::LoadSoundClip(name); });
        for (const std::string& name : NamesIn("skeletons", ".json"))
            Check("skeletons/" + name + ".json", [&] { engine::SkeletonReader::Load(name); });
        for (const std::string& name : NamesIn("templates", ".json"))
            Check("templates/" + name + ".json", [&] { engine::TemplateStore::Get().Load(name); });
        for (const std::string& name : NamesIn("Resources", ".ini"))
            Check("Resources/" + name + ".ini", [&] { IniParser2 table(name); });
        std::vector<std::string> listed;
        Check("scenes/scenes.json", [&] { listed = engine::SceneFiles::ReadSceneList(); });
        for (const std::string& name : NamesIn("scenes", ".json"))
            if (name != "scenes") CheckScene(name);
        for (const std::string& name : listed)
            if (!engine::DataPaths::Get().Find("scenes/" + name + ".json"))
                Report("scenes/scenes.json",
                       "the scene list names \"" + name + "\", which has no scene file");
        CheckUsedKeys();
        return problems_;
    }

private:
    // Runs one reader; what it refuses becomes a problem of the file its message names (a scene's
    // message may name the template or the base scene at fault), else of `file`.
    void Check(const std::string& file, const std::function<void()>& read) {
        try {
            read();
        } catch (const std::exception& e) {
            Report(file, e.what());
        }
    }

    void CheckScene(const std::string& name) {
        const std::string file = "scenes/" + name + ".json";
        engine::Application::Get().ClearFatalLevelError();
        engine::TemplateStore::Get().Clear();
        engine::SceneFiles scenes;
        engine::World world;
        world.SetSceneBuilder(&scenes);
        if (auto error = world.LoadSceneNow(name)) {
            Report(file, *error);
            return;
        }
        UsedLanguageKeys(engine::SceneFiles::ResolvedScene(name), file);
        if (name.find("Game_level") == std::string::npos) return;
        // A level reads its wave table and checks it against its spawn points on its first frame.
        world.Frame(0);
        if (const auto& fatal = engine::Application::Get().fatalLevelError()) ReportWaveProblem(file, *fatal);
        engine::Application::Get().ClearFatalLevelError();
    }

    // "This level cannot start: wave table "Name": ..." belongs to the table when it says what in
    // the table is wrong, and to the level when the table does not fit the level's spawn points.
    void ReportWaveProblem(const std::string& scene, const std::string& message) {
        std::smatch table;
        const bool aboutTheTable =
            std::regex_search(message, table, std::regex("wave table \"([^\"]+)\": (.*)")) &&
            message.find("spawn point") == std::string::npos;
        auto resource = aboutTheTable ? engine::DataPaths::Get().FindWithExtensions(
                                            "Resources/" + std::string(table[1]), kIniExtensions)
                                      : std::nullopt;
        if (resource)
            ReportAt(*resource, table[2], true);
        else
            Report(scene, message);
    }

    // Keys the scene's labels ask of the language table: `ini_get` labels, counters with IsLang, and
    // level entries' titles.
    void UsedLanguageKeys(const engine::Json& node, const std::string& file) {
        if (node.is_object()) {
            const std::string type = node.value("type", "");
            if (type == "ini_get" && node.contains("number_val") && node["number_val"].is_string())
                used_.insert({node["number_val"].get<std::string>(), file});
            if (type == "CounterScr" && node.value("IsLang", false) && node.contains("LangIndex") &&
                node["LangIndex"].is_number_integer())
                used_.insert({std::to_string(node["LangIndex"].get<int>()), file});
            if (node.contains("LangTextIndex") && node["LangTextIndex"].is_number_integer())
                used_.insert({std::to_string(node["LangTextIndex"].get<int>()), file});
        }
        if (node.is_structured())
            for (const auto& child : node) UsedLanguageKeys(child, file);
    }

    // The language table's own problems are reported with the other INI tables.
    void CheckUsedKeys() {
        std::unique_ptr<IniParser2> table;
        try {
            table = std::make_unique<IniParser2>("lang");
        } catch (const std::exception&) {
            return;
        }
        auto path = engine::DataPaths::Get().FindWithExtensions("Resources/lang", kIniExtensions);
        for (const char* key : kKeysTheCodeReads) used_.insert({key, ""});
        for (const auto& [number, file] : used_)
            for (const char* language : kLanguages)
                if (!table->GetSetting(language, "val" + number)) {
                    std::string where = file.empty() ? "the game" : "the scene " + file;
                    ReportAt(*path,
                             "[" + std::string(language) + "] has no key \"val" + number + "\", which " +
                                 where + " shows",
                             true);
                }
    }

    // A message naming another data file than `file` belongs to that file.
    void Report(const std::string& file, const std::string& message) {
        std::string culprit = file, what = message;
        static const std::regex named(
            R"(^((?:[^:\s]*/)?(?:scenes|templates|sprites|sounds|skeletons|Resources)/[^:\s]+\.(?:json|ini|txt)): )");
        std::smatch m;
        if (std::regex_search(message, m, named)) {
            culprit = m[1];
            what = m.suffix();
            const std::string data = engine::DataPaths::Get().dataDir().string() + "/";
            if (culprit.rfind(data, 0) == 0) culprit = culprit.substr(data.size());
        } else if (message.rfind(file + ": ", 0) == 0) {
            what = message.substr(file.size() + 2);
        }
        auto path = fs::path(culprit).is_absolute() ? std::optional<fs::path>(culprit)
                                                    : engine::DataPaths::Get().Find(culprit);
        ReportAt(path ? *path : fs::path(culprit), what, culprit.find("Resources/") != std::string::npos);
    }

    void ReportAt(const fs::path& path, const std::string& what, bool ini) {
        auto text = engine::ReadFileText(path);
        // Files under the working directory are named from it, others in full.
        std::string shown = fs::proximate(path).string();
        if (shown.rfind("..", 0) == 0) shown = fs::absolute(path).lexically_normal().string();
        DataProblem problem{shown, text ? LineOf(*text, what, ini) : 1, what};
        std::string line = problem.Text();
        if (seen_.insert(line).second) problems_.push_back(std::move(problem));
    }

    std::vector<DataProblem> problems_;
    std::set<std::string> seen_;
    std::set<std::pair<std::string, std::string>> used_; // language key number, the scene using it
};
} // namespace

std::vector<DataProblem> CheckData() {
    engine::Log::SetQuiet(true);
    engine::Application::Get().SetPlatform(engine::PlatformKind::Headless);
    std::vector<DataProblem> problems = Checker().Run();
    engine::Log::SetQuiet(false);
    return problems;
}

} // namespace holdout
