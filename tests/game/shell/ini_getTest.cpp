/*
 * Checks the text a label shows, first through the static lookup with a given table and language,
 * then through a live label that takes both from a controller in its world. A number such as "50"
 * becomes the key "val50", which is itself shown when there is no table.
 */
#include "game/shell/ini_get.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

TEST(LanguageLabel, TextByNumberInTheLanguageSection) {
    engine::DataPaths::Get().AddOverlay(std::filesystem::path(HOLDOUT_SOURCE_DIR) / "tests/fixtures");
    IniParser2 lang("test_lang");
    // The table is already parsed into memory, so the lookups below no longer need the overlay.
    engine::DataPaths::Get().ClearOverlays();
    EXPECT_EQ(ini_get::LanguageText(&lang, "en", "50"), "Choose a level");
    EXPECT_EQ(ini_get::LanguageText(&lang, "ru", "50"), "Vyberi");
    EXPECT_EQ(ini_get::LanguageText(&lang, "en", "60"), "<color=yellow>Wave</color>");
    EXPECT_EQ(ini_get::LanguageText(&lang, "ru", "60"), "") << "a missing key shows nothing";
    EXPECT_EQ(ini_get::LanguageText(nullptr, "en", "50"), "val50") << "without a table the key shows";
}

TEST(LanguageLabel, ShowsTheControllersLanguageOnItsLabelWhenItFirstBecomesActiveAndOnResfresh) {
    engine::World world;
    engine::GameObject* labelObject = world.CreateObject("LevelsTx");
    auto* text = labelObject->AddComponent<engine::Text>();
    auto* label = labelObject->AddComponent<ini_get>();
    label->number_val = "84";
    world.Frame(0.016f);
    EXPECT_EQ(text->text, "val84") << "without a controller the key shows";

    auto* controller = world.CreateObject("GeneralObj")->AddComponent<GeneralScr>();
    engine::DataPaths::Get().AddOverlay(std::filesystem::path(HOLDOUT_SOURCE_DIR) / "tests/fixtures");
    controller->language = std::make_unique<IniParser2>("test_lang");
    engine::DataPaths::Get().ClearOverlays();
    controller->lang_os = "ru";
    // The number changes along with the controller, and no further frame runs, so the new text can
    // only come from the call below.
    label->number_val = "50";
    ASSERT_NE(label->type(), nullptr);
    // The method is called by its name through reflection, so the string must match the registered
    // spelling.
    EXPECT_TRUE(label->type()->CallOperation(*label, "Resfresh", nullptr));
    EXPECT_EQ(text->text, "Vyberi");
}

} // namespace
} // namespace holdout
