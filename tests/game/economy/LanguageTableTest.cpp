#include "engine/core/Json.h"
#include "game/shell/IniParser2.h"
#include "tests/game/economy/MenusWorld.h"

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

class LanguageTable : public test::MenusWorld {};

TEST_F(LanguageTable, HoldsEveryTextTheScenesAndTheCodeAskForInBothLanguages) {
    // The level-selection headings and the word before the wave number are asked for by code.
    std::set<std::string> keys{"50", "51", "84", "85", "60"};
    for (const char* folder : {"scenes", "templates"})
        for (const auto& file : fs::directory_iterator(fs::path(HOLDOUT_SOURCE_DIR "/assets") / folder)) {
            std::ifstream in(file.path());
            CollectKeys(engine::Json::parse(in), keys);
        }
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
