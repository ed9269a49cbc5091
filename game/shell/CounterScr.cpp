/*
 * Fills a text label from a template while a number climbs in steps. Start works out the step and
 * invokes TimeTick, which adds it, shows the result and invokes itself again until the target is
 * reached. Show is the one place that writes the label; Relabel goes through it too, so a language
 * change in the middle of a count keeps the number.
 */
#include "game/shell/CounterScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"

namespace holdout {

HOLDOUT_REFLECT(CounterScr) {
    type.Field("TargetNumber", &CounterScr::TargetNumber);
    type.Field("CurrentNumber", &CounterScr::CurrentNumber);
    type.Field("FirstStartTime", &CounterScr::FirstStartTime);
    type.Field("MaxTime", &CounterScr::MaxTime);
    type.Field("DeltaTime", &CounterScr::DeltaTime);
    type.Field("IncreaseNumber", &CounterScr::IncreaseNumber);
    type.Field("Text", &CounterScr::Text);
    type.Field("Text2", &CounterScr::Text2);
    type.Field("IsLang", &CounterScr::IsLang);
    type.Field("LangIndex", &CounterScr::LangIndex);
    type.Field("_GeneralScr", &CounterScr::_GeneralScr);
    type.Op("TimeTick", &CounterScr::TimeTick);
}

namespace {
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on after the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
} // namespace

void CounterScr::Start() {
    if (IsLang) {
        _GeneralScr = GlobalController(world());
        TakeLanguageText();
    }
    Show(0);
    // MaxTime 3 and DeltaTime 0.1 make about 30 steps, so a target of 100 climbs by about 3.33 a
    // tick. TargetNumber has to be set before this line runs.
    IncreaseNumber = TargetNumber / (MaxTime / DeltaTime);
    Invoke("TimeTick", FirstStartTime);
}

void CounterScr::TakeLanguageText() {
    const IniParser2* table = _GeneralScr ? _GeneralScr->language.get() : nullptr;
    Text2 =
        ini_get::LanguageText(table, _GeneralScr ? _GeneralScr->lang_os : "en", std::to_string(LangIndex));
}

void CounterScr::Relabel() {
    if (!IsLang) return;
    TakeLanguageText();
    Show(static_cast<int>(CurrentNumber));
}

void CounterScr::TimeTick() {
    CurrentNumber += IncreaseNumber;
    // The last step may overshoot; the number then settles on the target and no further tick is
    // asked for.
    if (TargetNumber > CurrentNumber)
        Invoke("TimeTick", DeltaTime);
    else
        CurrentNumber = TargetNumber;
    Show(static_cast<int>(CurrentNumber));
}

void CounterScr::Show(int number) {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) {
        engine::Log::WarningOnce("CounterScr.Text." + gameObject().name(),
                                 "CounterScr on '" + gameObject().name() + "' has no Text label to count on");
        return;
    }
    std::string shown = Text;
    ReplaceAll(shown, "%N%N", std::to_string(number));
    if (IsLang) ReplaceAll(shown, "lang", Text2);
    label->text = shown;
}

} // namespace holdout
