#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace holdout {

class GeneralScr;

// The options window: each button changes one choice, which takes effect at once, is kept in the
// settings store and shows its new value. The value labels are the Text children named "Value"
// of the objects "SoundBt", "MusicVolumeRow", "SoundVolumeRow", "LanguageBt", "FullScreenBt",
// "FpsBt" and "AdsBt" inside the window; ControlsObj is the controls window it opens.
class OptionsScr : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ControlsObj;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

    void SwitchSound();
    // `step` is a signed number of percent ("+10", "-10"); the volume stays within 0 to 100.
    void ChangeMusicVolume(const std::string& step);
    void ChangeSoundVolume(const std::string& step);
    void NextLanguage();
    void SwitchFullScreen();
    void SwitchShowFps();
    void SwitchAds();
    void ShowControls();

private:
    // Applies and keeps the controller's options, then shows them.
    void Changed();
    void ShowValues();
    void ShowValue(const std::string& row, const std::string& text);
    std::string Word(int number) const;
    std::string OnOff(bool on) const;
    static int Stepped(int volume, const std::string& step);

    bool fullScreenShown_ = false;
};

} // namespace holdout
