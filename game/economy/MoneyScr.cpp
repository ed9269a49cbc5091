#include "game/economy/MoneyScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"

#include <cmath>
#include <cstdio>

namespace holdout {

namespace {
constexpr const char* kPartnersText = "222";

// Whole amounts without decimals, as the shop's prices are written.
std::string AsMoney(float value) {
    char text[32];
    if (value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}
} // namespace

// The second purse is player 2's and the partners'; in a game of one player no second person
// plays, so its owner label (child 2) names the partners.
void MoneyScr::Start() {
    General = GlobalControllerObject(world());
    const GeneralScr* general = GlobalController(General.get());
    engine::Transform* owner = transform().GetChild(2);
    engine::Text* label = owner ? owner->gameObject().GetComponent<engine::Text>() : nullptr;
    if (NumPlayer == 1 || !general || general->PlayersCount > 1 || !label) return;
    label->text = ini_get::LanguageText(general->language.get(), general->lang_os, kPartnersText);
}

void MoneyScr::Update() {
    const GeneralScr* general = GlobalController(General.get());
    engine::Transform* child = transform().GetChild(0);
    engine::Text* label = child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!general || !label) return;
    label->text = AsMoney(NumPlayer == 1 ? general->Money : general->Money2);
}

HOLDOUT_REFLECT(MoneyScr) {
    type.Field("General", &MoneyScr::General).Field("NumPlayer", &MoneyScr::NumPlayer);
}

} // namespace holdout
