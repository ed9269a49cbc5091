/*
 * Runs one advert window from opening to closing. Open stores what is shown and fills in the
 * slide; Update then adds up the time, marks a video as watched and redraws the countdown. Close
 * only destroys the object, and the provider is told in OnDestroy, so the result is reported from
 * a single place.
 */
#include "game/ads/OwnAdvertScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/OwnAdvertProvider.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"

#include <cmath>

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT(OwnAdvertScr) {
    type.Field("InterstitialWait", &OwnAdvertScr::InterstitialWait)
        .Field("VideoLength", &OwnAdvertScr::VideoLength)
        .Field("SlidePictures", &OwnAdvertScr::SlidePictures)
        .Field("SlideTitles", &OwnAdvertScr::SlideTitles)
        .Field("SlideTexts", &OwnAdvertScr::SlideTexts)
        .Field("Picture", &OwnAdvertScr::Picture)
        .Field("TitleTx", &OwnAdvertScr::TitleTx)
        .Field("TextTx", &OwnAdvertScr::TextTx)
        .Field("CountdownTx", &OwnAdvertScr::CountdownTx)
        .Field("HintTx", &OwnAdvertScr::HintTx)
        .Field("CloseBt", &OwnAdvertScr::CloseBt)
        .Field("CloseInText", &OwnAdvertScr::CloseInText)
        .Field("WatchText", &OwnAdvertScr::WatchText)
        .Field("EarnedText", &OwnAdvertScr::EarnedText)
        .Field("NoRewardText", &OwnAdvertScr::NoRewardText)
        .Field("Rewarded", &OwnAdvertScr::Rewarded)
        .Field("Unit", &OwnAdvertScr::Unit)
        .Field("Slide", &OwnAdvertScr::Slide)
        .Field("Elapsed", &OwnAdvertScr::Elapsed)
        .Field("Watched", &OwnAdvertScr::Watched);
    type.Op("Close", &OwnAdvertScr::Close);
}

namespace {
void SetText(const engine::Ref<GameObject>& part, const std::string& text) {
    // A part that is not set, or has no Text, is passed over.
    if (auto* label = part ? part->GetComponent<engine::Text>() : nullptr) label->text = text;
}
} // namespace

void OwnAdvertScr::Open(std::weak_ptr<OwnAdvertProvider> provider, bool rewarded, const std::string& unit,
                        int slide) {
    provider_ = std::move(provider);
    Rewarded = rewarded;
    Unit = unit;
    Slide = slide;
    Elapsed = 0;
    Watched = false;
    // Filled in here so that the window has its words before its first Update.
    ShowSlide();
    ShowCountdown();
}

std::string OwnAdvertScr::Word(const std::string& number) const {
    const auto* controller = GlobalController(world());
    // With no controller the lookup gets a null language and falls back on "en".
    return ini_get::LanguageText(controller ? controller->language.get() : nullptr,
                                 controller ? controller->lang_os : "en", number);
}

void OwnAdvertScr::ShowSlide() {
    const size_t count = SlideTitles.size();
    if (count == 0) return;
    // The titles set the number of slides, and the slide number wraps: with 4 titles, slide 6
    // shows entry 2. Where the list of words or pictures is shorter, the window keeps what it had.
    const size_t k = static_cast<size_t>(Slide) % count;
    SetText(TitleTx, Word(SlideTitles[k]));
    if (k < SlideTexts.size()) SetText(TextTx, Word(SlideTexts[k]));
    if (auto* image = Picture && k < SlidePictures.size() ? Picture->GetComponent<engine::Image>() : nullptr)
        image->sprite = SlidePictures[k];
}

// Whole seconds left, counted down; the close button waits for an interstitial's countdown.
void OwnAdvertScr::ShowCountdown() {
    const float length = Rewarded ? VideoLength : InterstitialWait;
    // Rounded up, so 0 appears only when the time has really run out: with a length of 3, an
    // Elapsed of 0.4 shows 3, 2.5 shows 1 and 3.1 shows 0.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, length - Elapsed)));
    if (Rewarded)
        SetText(CountdownTx, Watched ? Word(EarnedText) : Word(WatchText) + "  " + std::to_string(left));
    else
        SetText(CountdownTx, left > 0 ? Word(CloseInText) + " " + std::to_string(left) : "");
    SetText(HintTx, Rewarded && !Watched ? Word(NoRewardText) : "");
    // A rewarded video can be closed at any time, at the cost of the reward that the hint speaks
    // of.
    if (auto* button = CloseBt ? CloseBt->GetComponent<engine::Button>() : nullptr)
        button->interactable = Rewarded || left == 0;
}

void OwnAdvertScr::Update() {
    Elapsed += world().time().deltaTime;
    // Watched before ShowCountdown, so the earned text appears in the same frame. Nothing but Open
    // lowers it again.
    if (Rewarded && Elapsed >= VideoLength) Watched = true;
    ShowCountdown();
}

void OwnAdvertScr::Close() {
    // The same limit as the button's, tested again because Close can also be called without the
    // button.
    if (!Rewarded && Elapsed < InterstitialWait) return;
    world().Destroy(&gameObject());
}

// However the window goes, the network hears that the advert is over; a video watched to the end
// pays as it closes, so the player sees the reward arrive.
void OwnAdvertScr::OnDestroy() {
    // The window holds the provider weakly; if the provider has gone, there is nobody to tell and
    // the window just closes.
    if (auto provider = provider_.lock()) provider->WindowClosed(Rewarded, Watched, Unit);
}

} // namespace holdout
