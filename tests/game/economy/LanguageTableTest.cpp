#include "engine/core/Json.h"
#include "game/shell/IniParser2.h"
#include "tests/game/economy/MenusWorld.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

namespace holdout {
namespace {

namespace fs = std::filesystem;

// The numbers of the language texts a piece of scene data asks for: labels (ini_get), counting
// labels that say a text (CounterScr) and the titles of the level list (LevelsBtScr).
void CollectKeys(const engine::Json& node, std::set<std::string>& keys) {
    if (node.is_array()) {
        for (const auto& item : node) CollectKeys(item, keys);
        return;
    }
    if (!node.is_object()) return;
    std::string type = node.value("type", "");
    if (type == "ini_get" && node.contains("number_val")) keys.insert(node["number_val"].get<std::string>());
    if (type == "CounterScr" && node.value("IsLang", false))
        keys.insert(std::to_string(node.value("LangIndex", 0)));
    if (node.contains("LangTextIndex")) keys.insert(std::to_string(node["LangTextIndex"].get<int>()));
    for (const auto& [name, value] : node.items()) CollectKeys(value, keys);
}

// Whether a component list shows its label's words through the language table.
bool TakesWordsFromTheTable(const engine::Json& components) {
    for (const auto& c : components) {
        std::string type = c.value("type", "");
        if (type == "ini_get" || (type == "CounterScr" && c.value("IsLang", false))) return true;
    }
    return false;
}

// A word is a letter followed by a small letter: "Back", not "W", "P1" or "II".
bool HasWord(const std::string& text) {
    for (size_t i = 1; i < text.size(); ++i) {
        auto before = static_cast<unsigned char>(text[i - 1]), letter = static_cast<unsigned char>(text[i]);
        if (std::isalpha(before) && std::islower(letter)) return true;
    }
    return false;
}

// The objects of a piece of scene data whose label holds words of its own ("Back next wave")
// instead of a language key: key caps ("W", "P1", "II") and numbers are not words.
void CollectLiteralWords(const engine::Json& node, const std::string& file, std::vector<std::string>& found) {
    if (node.is_array()) {
        for (const auto& item : node) CollectLiteralWords(item, file, found);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array())
        for (const auto& c : node["components"]) {
            std::string text = c.value("text", "");
            if (c.value("type", "") == "Text" && HasWord(text) && !TakesWordsFromTheTable(node["components"]))
                found.push_back(file + ": " + node.value("name", "?") + " says \"" + text + "\"");
        }
    for (const auto& [name, value] : node.items()) CollectLiteralWords(value, file, found);
}

template <typename Visit> void ForEachSceneAndTemplate(Visit visit) {
    for (const char* folder : {"scenes", "templates"})
        for (const auto& file : fs::directory_iterator(fs::path(HOLDOUT_SOURCE_DIR "/assets") / folder)) {
            std::ifstream in(file.path());
            visit(engine::Json::parse(in), file.path().filename().string());
        }
}

class LanguageTable : public test::MenusWorld {};

TEST_F(LanguageTable, EveryWordOnTheScreensComesFromTheLanguageTable) {
    std::vector<std::string> found;
    ForEachSceneAndTemplate(
        [&](const engine::Json& data, const std::string& file) { CollectLiteralWords(data, file, found); });
    for (const std::string& label : found) ADD_FAILURE() << label;
}

TEST_F(LanguageTable, HoldsEveryTextTheScenesAndTheCodeAskForInBothLanguages) {
    // The level-selection headings and the word before the wave number are asked for by code.
    std::set<std::string> keys{"50", "51", "84", "85", "60"};
    ForEachSceneAndTemplate([&](const engine::Json& data, const std::string&) { CollectKeys(data, keys); });
    ASSERT_GT(keys.size(), 20u);
    IniParser2 table("lang");
    for (const std::string& number : keys)
        for (const char* language : {"en", "ru"}) {
            auto text = table.GetSetting(language, "val" + number);
            EXPECT_TRUE(text && !text->empty()) << "val" << number << " in [" << language << "]";
        }
}

} // namespace
} // namespace holdout
