#include "game/shell/ini_get.h"

#include "engine/core/Reflection.h"

namespace holdout {

HOLDOUT_REFLECT(ini_get) {
    type.Field("number_val", &ini_get::number_val);
    type.Op("Resfresh", &ini_get::Resfresh);
}

void ini_get::Resfresh() {
    LanguageChoice language = ControllerLanguage();
    SetLabelText(LanguageText(language.table, language.section, number_val));
}

std::string ini_get::LanguageText(const IniParser2* language, const std::string& section,
                                  const std::string& number) {
    std::string key = "val" + number;
    if (!language) return key;
    return language->GetSetting(section, key).value_or("");
}

} // namespace holdout
