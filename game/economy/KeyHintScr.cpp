/*
 * Keeps a label in step with the player's current keys. Update compares the controls version, the
 * action and the language with those last shown and calls Show on a difference; Show records the
 * new ones and takes the words from Text. Player and number_val are not compared, so a change to
 * them appears only with the next redraw.
 */
#include "game/economy/KeyHintScr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/economy/KeyLabels.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"

namespace holdout {

HOLDOUT_REFLECT(KeyHintScr) {
    type.Field("Player", &KeyHintScr::Player);
    type.Field("Action", &KeyHintScr::Action);
    type.Field("number_val", &KeyHintScr::number_val);
}

void KeyHintScr::Start() {
    _GeneralScr = GlobalController(world());
    if (_GeneralScr && _GeneralScr->IsMobileVal) {
        engine::Transform* cap = transform().parent();
        // The parent is hidden only if it is named "Hint"; another parent may hold more than this
        // label.
        if (cap && cap->gameObject().name() == "Hint") cap->gameObject().SetActive(false);
        gameObject().SetActive(false);
        return;
    }
    label_ = gameObject().GetComponent<engine::Text>();
    Show();
}

void KeyHintScr::Update() {
    const int version = world().RequireSystem<engine::InputSystem>().controlsVersion();
    if (version != shownVersion_ || Action != shownAction_ ||
        (_GeneralScr && _GeneralScr->lang_os != shownLanguage_))
        Show();
}

void KeyHintScr::Show() {
    // The record comes before the text because Text reads shownLanguage_.
    shownVersion_ = world().RequireSystem<engine::InputSystem>().controlsVersion();
    shownLanguage_ = _GeneralScr ? _GeneralScr->lang_os : "en";
    shownAction_ = Action;
    if (label_) label_->text = Text();
}

std::string KeyHintScr::Text() const {
    const engine::ControlMap& map = world().RequireSystem<engine::InputSystem>().controls();
    if (!Action.empty()) {
        // A key cap shows one key.
        const std::vector<int>* keys = PlayerKeysOf(map, Player, Action);
        // An unknown action, a player out of range and a binding without keys all show "-".
        return keys && !keys->empty() ? KeyCapLabel(keys->front()) : "-";
    }
    std::string text = ini_get::LanguageText(_GeneralScr ? _GeneralScr->language.get() : nullptr,
                                             shownLanguage_, number_val);
    for (const char* action : {"left", "right", "up", "down", "build"}) {
        const std::vector<int>* keys = PlayerKeysOf(map, Player, action);
        const std::string key = keys && !keys->empty() ? KeyLabel(keys->front()) : "-";
        const std::string mark = std::string("%") + action;
        // The search goes on behind the inserted key, so the inserted text is not searched again
        // for the same mark. "%left or %right" on the arrow keys becomes "← or →".
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + key.size()))
            text.replace(at, mark.size(), key);
    }
    return text;
}

} // namespace holdout
