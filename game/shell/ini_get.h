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
    const std::string& shownText() const { return shownText_; }

private:
    struct LanguageChoice {
        const IniParser2* table = nullptr;
        std::string section = "en";
    };
    // The controller on "GeneralObj" owns the language table and the section name (`language`,
    // `lang_os`); they are read here once the controller lands. Until then labels show their key.
    LanguageChoice ControllerLanguage() const { return {}; }
    // The text label component arrives with the interface toolkit; the text is written to it
    // here then. Until then the label's text is kept in shownText.
    void SetLabelText(const std::string& text) { shownText_ = text; }

    std::string shownText_;
};

} // namespace holdout
