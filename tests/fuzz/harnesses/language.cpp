// A language table read as the controller reads "lang", then every text it holds put through the
// rich-text reader and laid out as a label shows it.
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "game/shell/IniParser2.h"
#include "game/shell/ini_get.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

HOLDOUT_FUZZ_HARNESS(language) {
    holdout::fuzz::WriteData("Resources/FuzzLang.ini", input);
    std::unique_ptr<holdout::IniParser2> table = holdout::IniParser2::LoadOrReport("FuzzLang");
    engine::TextStyle style;
    for (const char* section : {"en", "ru"})
        for (int key = 0; key < 120; ++key) {
            std::string text = holdout::ini_get::LanguageText(table.get(), section, std::to_string(key));
            engine::GlyphLayout::Layout(engine::Font::Default(), text, {0, 0, 400, 200}, style);
        }
}
