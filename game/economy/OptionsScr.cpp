/*
 * The switches and volume steps each change one field of the options held by the shared
 * controller, then go through Changed, which applies and saves the options and rewrites the
 * labels. Start finds that controller and fills the labels; without it those operations do
 * nothing, while the controls window can still be opened. Update compares the application's screen
 * mode with the one last shown, so a change made outside this window reaches its label too.
 */
#include "game/economy/OptionsScr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

HOLDOUT_REFLECT(OptionsScr) {
    type.Field("ControlsObj", &OptionsScr::ControlsObj);
    type.Field("_GeneralScr", &OptionsScr::_GeneralScr);
    type.Op("SwitchSound", &OptionsScr::SwitchSound);
    type.Op("ChangeMusicVolume", &OptionsScr::ChangeMusicVolume);
    type.Op("ChangeSoundVolume", &OptionsScr::ChangeSoundVolume);
    type.Op("NextLanguage", &OptionsScr::NextLanguage);
    type.Op("SwitchFullScreen", &OptionsScr::SwitchFullScreen);
    type.Op("SwitchShowFps", &OptionsScr::SwitchShowFps);
    type.Op("SwitchAds", &OptionsScr::SwitchAds);
    type.Op("ShowControls", &OptionsScr::ShowControls);
}

namespace {
// Language texts of the window's values.
constexpr int kOn = 140;
constexpr int kOff = 141;
constexpr int kLanguageNames = 142; // "system", "en", "ru" in GameOptions::kLanguages order
} // namespace

void OptionsScr::Start() {
    _GeneralScr = GlobalController(world());
    if (!_GeneralScr)
        engine::Log::WarningOnce("OptionsScr.GeneralObj", "OptionsScr on '" + gameObject().name() +
                                                              "': no controller on \"GeneralObj\"");
    ShowValues();
}

// The player may switch the screen with F11 while the window is open.
void OptionsScr::Update() {
    // ShowValues stores the mode it shows, so the labels are rewritten once per change and not on
    // every frame.
    if (engine::Application::Get().fullScreen() != fullScreenShown_) ShowValues();
}

void OptionsScr::SwitchSound() {
    if (!_GeneralScr) return;
    _GeneralScr->options.sound = !_GeneralScr->options.sound;
    Changed();
    _GeneralScr->Click();
}

// Adds the step and keeps the sum in range: 95 with "+10" gives 105, which is cut to 100, and 5
// with "-10" gives 0. Text that is not a number leaves the volume as it was.
int OptionsScr::Stepped(int volume, const std::string& step) {
    auto by = UniScrs::ParseDecimal(step);
    if (!by) {
        engine::Log::Warning("OptionsScr: \"" + step + "\" is not a volume step");
        return volume;
    }
    return std::clamp(volume + *by, 0, GameOptions::kMaxVolume);
}

void OptionsScr::ChangeMusicVolume(const std::string& step) {
    if (!_GeneralScr) return;
    // A step that cannot be read still passes through Changed and the click, with the volume
    // unchanged.
    _GeneralScr->options.musicVolume = Stepped(_GeneralScr->options.musicVolume, step);
    Changed();
    _GeneralScr->Click();
}

void OptionsScr::ChangeSoundVolume(const std::string& step) {
    if (!_GeneralScr) return;
    _GeneralScr->options.soundVolume = Stepped(_GeneralScr->options.soundVolume, step);
    Changed();
    // The click is heard at the new level, so the player hears what they chose.
    _GeneralScr->Click();
}

void OptionsScr::NextLanguage() {
    if (!_GeneralScr) return;
    _GeneralScr->options.language = GameOptions::NextLanguage(_GeneralScr->options.language);
    Changed();
    _GeneralScr->Click();
}

void OptionsScr::SwitchFullScreen() {
    if (!_GeneralScr) return;
    _GeneralScr->Click();
    engine::Application& app = engine::Application::Get();
    app.SetFullScreen(!app.fullScreen());
    // The option takes the mode the application reports after the request, not the mode asked for,
    // so a switch that did not happen is not recorded as done.
    _GeneralScr->options.fullScreen = app.fullScreen();
    Changed();
}

void OptionsScr::SwitchShowFps() {
    if (!_GeneralScr) return;
    _GeneralScr->options.showFps = !_GeneralScr->options.showFps;
    Changed();
    _GeneralScr->Click();
}

void OptionsScr::SwitchAds() {
    if (!_GeneralScr) return;
    _GeneralScr->options.adsOn = !_GeneralScr->options.adsOn;
    Changed();
    _GeneralScr->Click();
}

void OptionsScr::ShowControls() {
    // The controller is needed just for the click here, so the window opens without one.
    if (_GeneralScr) _GeneralScr->Click();
    if (!ControlsObj) {
        engine::Log::WarningOnce("OptionsScr.ControlsObj",
                                 "OptionsScr on '" + gameObject().name() +
                                     "': no controls window template (ControlsObj)");
        return;
    }
    UniScrs::CreateUIObject(*ControlsObj, {0, 0, 0}, 0, {0, 0, 0});
}

// Uses _GeneralScr without a test, so a caller must have returned already when there is no
// controller.
void OptionsScr::Changed() {
    // The screen mode may have been switched by F11 since the options were last stored. It is
    // copied before they are applied and saved, so that changing another option does not work with
    // an outdated mode.
    _GeneralScr->options.fullScreen = engine::Application::Get().fullScreen();
    _GeneralScr->ApplyOptions();
    _GeneralScr->options.Save(engine::SettingsStore::Get());
    ShowValues();
}

// The text is looked up by its number written in decimal, 140 as "140". Without a controller the
// lookup gets no language object and "en" as the system language.
std::string OptionsScr::Word(int number) const {
    return ini_get::LanguageText(_GeneralScr ? _GeneralScr->language.get() : nullptr,
                                 _GeneralScr ? _GeneralScr->lang_os : "en", std::to_string(number));
}

std::string OptionsScr::OnOff(bool on) const {
    return Word(on ? kOn : kOff);
}

void OptionsScr::ShowValues() {
    // Stored before the controller test: with no controller, Update would otherwise find a
    // difference after a screen switch and call this method on every frame.
    fullScreenShown_ = engine::Application::Get().fullScreen();
    if (!_GeneralScr) return;
    const GameOptions& o = _GeneralScr->options;
    ShowValue("SoundBt", OnOff(o.sound));
    ShowValue("MusicVolumeRow", std::to_string(o.musicVolume) + " %");
    ShowValue("SoundVolumeRow", std::to_string(o.soundVolume) + " %");
    // The position in kLanguages is also the offset of the name's text: "en" stands at index 1, so
    // text 142 + 1 = 143 is shown.
    const auto* at =
        std::find(std::begin(GameOptions::kLanguages), std::end(GameOptions::kLanguages), o.language);
    ShowValue("LanguageBt",
              Word(kLanguageNames + static_cast<int>(at - std::begin(GameOptions::kLanguages))));
    ShowValue("FullScreenBt", OnOff(fullScreenShown_));
    ShowValue("FpsBt", OnOff(o.showFps));
    ShowValue("AdsBt", OnOff(o.adsOn));
}

// Finds the row first and then the "Value" object inside it, since the rows share that label name.
// A missing row or label is warned about once per row name, and the remaining rows are still
// filled.
void OptionsScr::ShowValue(const std::string& row, const std::string& text) {
    engine::GameObject* value = UniScrs::FindObject(UniScrs::FindObject(&gameObject(), row), "Value");
    auto* label = value ? value->GetComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Log::WarningOnce("OptionsScr.Value." + row, "OptionsScr on '" + gameObject().name() +
                                                                "': no \"" + row +
                                                                "\" with a \"Value\" label");
        return;
    }
    label->text = text;
}

} // namespace holdout
