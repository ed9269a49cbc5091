#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout {

class OwnAdvertProvider;

// The window of one of the game's own adverts: a picture of something the game offers with its
// title and words (one of the slides, in turn), a countdown, and a close button. An interstitial
// can be closed once InterstitialWait seconds have gone by; a rewarded video runs VideoLength
// seconds and pays, as it closes, when it has run to the end; closing it sooner pays nothing. It runs on
// the interface's clock, so it counts on while the level behind it stands still.
class OwnAdvertScr : public engine::Behaviour {
public:
    float InterstitialWait = 3;
    float VideoLength = 10;
    // The slides: a picture and the language numbers of a title and its words.
    std::vector<engine::Asset<engine::Sprite>> SlidePictures;
    std::vector<std::string> SlideTitles;
    std::vector<std::string> SlideTexts;
    // The parts of the window.
    engine::Ref<engine::GameObject> Picture;
    engine::Ref<engine::GameObject> TitleTx;
    engine::Ref<engine::GameObject> TextTx;
    engine::Ref<engine::GameObject> CountdownTx;
    engine::Ref<engine::GameObject> HintTx;
    engine::Ref<engine::GameObject> CloseBt;
    // Language numbers of the countdown's words.
    std::string CloseInText = "269";
    std::string WatchText = "270";
    std::string EarnedText = "271";
    std::string NoRewardText = "273";

    bool Rewarded = false;
    std::string Unit;
    int Slide = 0;
    float Elapsed = 0;
    bool Watched = false;

    // Shows slide `slide` (taken in turn) as an interstitial or a rewarded video of `unit`.
    void Open(std::weak_ptr<OwnAdvertProvider> provider, bool rewarded, const std::string& unit, int slide);
    void Update() override;
    void OnDestroy() override;
    // The close button: refused while an interstitial's countdown runs.
    void Close();

private:
    std::string Word(const std::string& number) const;
    void ShowSlide();
    void ShowCountdown();

    std::weak_ptr<OwnAdvertProvider> provider_;
};

} // namespace holdout
