/*
 * Shows one entry of the level list at a time and sells the locked ones for diamonds. The chosen
 * index, the balance and the array of unlocked levels live in the controller, so this class keeps
 * no copy of them. The arrows and Buy change that shared state and then call Refresh, which
 * rebuilds picture, title, lock, price and both buttons from it. Start has to find the controller
 * first; without it Shown returns null, and stepping and buying do nothing.
 */
#include "game/economy/LevelsBtScr.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/DiamondPurchase.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/shell/ini_get.h"

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT_RECORD(LevelStruct) {
    record.Field("LevelSprite", &LevelStruct::LevelSprite);
    record.Field("LevelName", &LevelStruct::LevelName);
    record.Field("Cost", &LevelStruct::Cost);
    record.Field("LangTextIndex", &LevelStruct::LangTextIndex);
}

HOLDOUT_REFLECT(LevelsBtScr) {
    type.Field("LevelList", &LevelsBtScr::LevelList);
    type.Field("_GeneralScr", &LevelsBtScr::_GeneralScr);
    type.Field("LevelsTitle", &LevelsBtScr::LevelsTitle);
    type.Field("Particle", &LevelsBtScr::Particle);
    type.Field("PlayBt", &LevelsBtScr::PlayBt);
    type.Op("Refresh", &LevelsBtScr::Refresh);
    type.Op("RightArrow", &LevelsBtScr::RightArrow);
    type.Op("LeftArrow", &LevelsBtScr::LeftArrow);
    type.Op("Buy", &LevelsBtScr::Buy);
}

namespace {
constexpr int kLockChild = 0;
constexpr int kPriceChild = 1;
constexpr int kSecondLockChild = 2;
constexpr int kAlwaysHiddenChild = 3;
const engine::Color kUnaffordable{1, 0, 0, 1};
const engine::Color kAffordable{0, 1, 0, 1};
} // namespace

// The lookups replace whatever the reflected fields held before.
void LevelsBtScr::Start() {
    _GeneralScr = GlobalController(world());
    LevelsTitle = world().Find("LevelsTitle1Tx");
    PlayBt = world().Find("PlayBt");
    if (!_GeneralScr) {
        engine::Log::WarningOnce("LevelsBtScr.GeneralObj", "LevelsBtScr on '" + gameObject().name() +
                                                               "': no controller on \"GeneralObj\"");
        return;
    }
    // The controller is given the same play button that SetPlayable switches here.
    _GeneralScr->PlayBt = PlayBt;
    if (LevelList.empty())
        engine::Log::WarningOnce("LevelsBtScr.LevelList",
                                 "LevelsBtScr on '" + gameObject().name() + "': the level list is empty");
    Refresh();
}

// Also null without a controller, so a caller that gets an entry may use _GeneralScr without
// testing it again.
const LevelStruct* LevelsBtScr::Shown() const {
    if (!_GeneralScr) return nullptr;
    int index = _GeneralScr->LevelIndex;
    if (index < 0 || index >= static_cast<int>(LevelList.size())) return nullptr;
    return &LevelList[static_cast<size_t>(index)];
}

// Expects a controller and an index that is not negative, which Refresh has checked through Shown.
// A level beyond the end of the stored array counts as locked: with {1, 0} stored, index 3 is
// closed.
bool LevelsBtScr::IsOpen(int index) const {
    const std::vector<int>& unlocked = _GeneralScr->LevelsArray;
    return index == 0 ||
           (index < static_cast<int>(unlocked.size()) && unlocked[static_cast<size_t>(index)] != 0);
}

void LevelsBtScr::Refresh() {
    // Everything is first put into the state of an open level: no lock, no price, nothing to buy,
    // play enabled. An open level can then return early, and a locked one only has to switch its
    // differences on.
    for (int child : {kLockChild, kPriceChild, kSecondLockChild, kAlwaysHiddenChild})
        SetChildActive(child, false);
    auto* button = gameObject().GetComponent<engine::Button>();
    if (button) button->interactable = false;
    SetPlayable(true);
    const LevelStruct* level = Shown();
    if (!level) {
        // Nothing to show or to play: a list shorter than the remembered index.
        SetPlayable(false);
        return;
    }
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = level->LevelSprite;
    ShowTitle(level->LangTextIndex);
    if (IsOpen(_GeneralScr->LevelIndex)) return;

    SetPlayable(false);
    for (int child : {kLockChild, kPriceChild, kSecondLockChild}) SetChildActive(child, true);
    ShowPrice(*level);
    // A balance equal to the price is enough: at a cost of 50, 50 diamonds enable the button and
    // 49 do not. ShowPrice colours the label by the same limit.
    if (button) button->interactable = _GeneralScr->Almazes >= level->Cost;
}

void LevelsBtScr::ShowPrice(const LevelStruct& level) {
    engine::Transform* child = transform().GetChild(kPriceChild);
    auto* price = child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!price) return;
    price->text = std::to_string(level.Cost);
    price->color = _GeneralScr->Almazes < level.Cost ? kUnaffordable : kAffordable;
}

// A title object without an ini_get component keeps its text.
void LevelsBtScr::ShowTitle(int langTextIndex) {
    auto* title = LevelsTitle ? LevelsTitle->GetComponent<ini_get>() : nullptr;
    if (!title) return;
    title->number_val = std::to_string(langTextIndex);
    title->Resfresh();
}

void LevelsBtScr::SetChildActive(int child, bool active) {
    if (engine::Transform* node = transform().GetChild(child)) node->gameObject().SetActive(active);
}

void LevelsBtScr::SetPlayable(bool playable) {
    if (!PlayBt) return;
    if (auto* button = PlayBt->GetComponent<engine::Button>()) button->interactable = playable;
}

// Wraps at both ends: with 5 levels, 4 + 1 gives 0 and 0 - 1 gives 4. A remembered index beyond
// the list also comes back into it, since 9 - 1 is still past the end and becomes 0. Locked levels
// are not skipped, as they must be shown to be bought.
void LevelsBtScr::Step(int delta) {
    if (!_GeneralScr || LevelList.empty()) return;
    int count = static_cast<int>(LevelList.size());
    int index = _GeneralScr->LevelIndex + delta;
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    _GeneralScr->LevelIndex = index;
    Refresh();
    _GeneralScr->Click();
}

void LevelsBtScr::RightArrow() {
    Step(1);
}

void LevelsBtScr::LeftArrow() {
    Step(-1);
}

// Checks the balance itself before anything is changed, so a refused purchase leaves balance and
// array as they were.
void LevelsBtScr::Buy() {
    const LevelStruct* level = Shown();
    if (!level || _GeneralScr->Almazes < level->Cost) return;
    int index = _GeneralScr->LevelIndex;
    _GeneralScr->Almazes -= level->Cost;
    // A stored array shorter than the list cannot remember this level; it grows to hold it.
    std::vector<int>& unlocked = _GeneralScr->LevelsArray;
    // The added entries are 0, that is locked: an array of 2 grown for index 4 has 5 entries, and
    // 2 and 3 stay closed.
    if (index >= static_cast<int>(unlocked.size())) unlocked.resize(static_cast<size_t>(index) + 1);
    unlocked[static_cast<size_t>(index)] = 1;
    _GeneralScr->PlaySound(SoundList::Purchase);
    if (Particle) SparkleAt(*Particle, transform().position());
    // Called after the price is taken and the level marked, so that the state handed over is the
    // one after the purchase.
    StoreDiamondPurchase(*_GeneralScr, "LevelsArray", unlocked);
    // Takes the lock away and enables the play button, now that IsOpen finds the mark.
    Refresh();
}

// Works on the caller's index, not the one on screen, and does not ask whether that level is open.
std::optional<std::string> LevelsBtScr::LevelSceneName(int index) const {
    if (index < 0 || index >= static_cast<int>(LevelList.size())) return std::nullopt;
    return LevelList[static_cast<size_t>(index)].LevelName;
}

} // namespace holdout
