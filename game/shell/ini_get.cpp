/*
 * Fills a Text label from the controller's language table. Resfresh takes table and section from
 * ControllerLanguage, has LanguageText look the key up, and hands the result to SetLabelText; it
 * must run again for the label to follow a change of language.
 */
#include "game/shell/ini_get.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"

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
    // With number "12", a missing table gives "val12", while a table without that key gives an
    // empty text.
    if (!language) return key;
    return language->GetSetting(section, key).value_or("");
}

ini_get::LanguageChoice ini_get::ControllerLanguage() const {
    auto* controller = GlobalController(world());
    if (!controller) return {};
    // The table stays the controller's: the pointer is used within Resfresh and not kept.
    return {controller->language.get(), controller->lang_os};
}

void ini_get::SetLabelText(const std::string& text) {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) {
        engine::Log::WarningOnce("ini_get.Text." + gameObject().name(), "ini_get on '" + gameObject().name() +
                                                                            "' has no Text label to show \"" +
                                                                            text + "\" in");
        return;
    }
    label->text = text;
}

} // namespace holdout
