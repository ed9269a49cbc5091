// A packaged INI table read whole and asked for what it holds.
#include "game/shell/IniParser2.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>

HOLDOUT_FUZZ_HARNESS(ini) {
    holdout::fuzz::WriteData("Resources/FuzzTable.ini", input);
    try {
        holdout::IniParser2 table("FuzzTable");
        for (const std::string& section : table.EnumSections())
            for (const std::string& key : table.EnumSection(section)) (void)table.GetSetting(section, key);
        (void)table.GetSetting("root", "");
    } catch (const std::runtime_error&) {
    }
}
