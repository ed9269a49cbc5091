#include "game/shell/ini_get.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

TEST(LanguageLabel, TextByNumberInTheLanguageSection) {
    engine::DataPaths::Get().AddOverlay(std::filesystem::path(HOLDOUT_SOURCE_DIR) / "tests/fixtures");
    IniParser2 lang("test_lang");
    engine::DataPaths::Get().ClearOverlays();
    EXPECT_EQ(ini_get::LanguageText(&lang, "en", "50"), "Choose a level");
    EXPECT_EQ(ini_get::LanguageText(&lang, "ru", "50"), "Vyberi");
    EXPECT_EQ(ini_get::LanguageText(&lang, "en", "60"), "<color=yellow>Wave</color>");
    EXPECT_EQ(ini_get::LanguageText(&lang, "ru", "60"), "") << "a missing key shows nothing";
    EXPECT_EQ(ini_get::LanguageText(nullptr, "en", "50"), "val50") << "without a table the key shows";
}

TEST(LanguageLabel, ShowsItsTextWhenItFirstBecomesActiveAndOnResfresh) {
    engine::World world;
    auto* label = world.CreateObject("LevelsTx")->AddComponent<ini_get>();
    label->number_val = "84";
    world.Frame(0.016f);
    EXPECT_EQ(label->shownText(), "val84");
    ASSERT_NE(label->type(), nullptr);
    label->number_val = "85";
    EXPECT_TRUE(label->type()->CallOperation(*label, "Resfresh", nullptr));
    EXPECT_EQ(label->shownText(), "val85");
}

} // namespace
} // namespace holdout
