#pragma once

#include "engine/core/Component.h"
#include "game/shell/IniParser2.h"

#include <string>

namespace holdout {

// A label that shows one fixed interface text: language key "val" + number_val, in the section
// of the current language.
class ini_get : public engine::Behaviour {
public:
    std::string number_val;

    void Start() override { Resfresh(); }
    void Resfresh();

    // The text of key "val" + number in `section`: the key itself when the table could not be
    // read (so the player sees which text is missing), nothing when the table lacks the key.
    static std::string LanguageText(const IniParser2* language, const std::string& section,
                                    const std::string& number);

private:
    struct LanguageChoice {
        const IniParser2* table = nullptr;
        std::string section = "en";
    };
    // The language table and section of the controller on "GeneralObj"; without a controller the
    // label shows its key.
    LanguageChoice ControllerLanguage() const;
    void SetLabelText(const std::string& text);
};

} // namespace holdout
