/*
 * Keeps the rating chosen by the latest star click in Number and acts on it when OK is pressed.
 * ClickStar reads the star's number from text and redraws the row of stars; ClickOk opens the page
 * for the best rating alone and removes the window in every case. Both sound the click through the
 * controller found in Start, and work silently without it.
 */
#include "game/economy/RateUsScr.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/shell/GeneralScr.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

HOLDOUT_REFLECT(RateUsScr) {
    type.Field("Stars", &RateUsScr::Stars);
    type.Field("Number", &RateUsScr::Number);
    type.Field("UrlToOpen", &RateUsScr::UrlToOpen);
    type.Field("StarImgs", &RateUsScr::StarImgs);
    type.Field("_GeneralScr", &RateUsScr::_GeneralScr);
    type.Op("ClickStar", &RateUsScr::ClickStar);
    type.Op("ClickOk", &RateUsScr::ClickOk);
}

namespace {
constexpr int kStarCount = 5;
constexpr int kBestRating = 5;
} // namespace

void RateUsScr::Start() {
    _GeneralScr = GlobalController(world());
}

void RateUsScr::ClickStar(const std::string& num) {
    auto number = UniScrs::ParseDecimal(num);
    // Text that is not a number keeps the earlier rating and its stars, and makes no click.
    if (!number) {
        engine::Log::Warning("RateUsScr.ClickStar: \"" + num + "\" is not a star number");
        return;
    }
    // Stored before the pictures are checked, because ClickOk needs the rating even when the stars
    // cannot be drawn.
    Number = *number;
    if (StarImgs.size() < 2) {
        engine::Log::WarningOnce("RateUsScr.StarImgs", "RateUsScr on '" + gameObject().name() +
                                                           "': StarImgs needs the empty and the full star");
    } else {
        for (int k = 0; k < kStarCount && k < static_cast<int>(Stars.size()); ++k) {
            auto* image = Stars[static_cast<size_t>(k)]
                              ? Stars[static_cast<size_t>(k)]->GetComponent<engine::Image>()
                              : nullptr;
            // Star k counts from 0 and the rating from 1: a rating of 3 fills stars 0, 1 and 2 and
            // empties 3 and 4, so a lower choice also clears stars filled before.
            if (image) image->sprite = StarImgs[k <= Number - 1 ? 1 : 0];
        }
    }
    Click();
}

void RateUsScr::ClickOk() {
    Click();
    // Number starts at 0, so OK without a chosen star just closes the window.
    if (Number == kBestRating) engine::Application::Get().OpenURL(UrlToOpen);
    world().Destroy(&gameObject());
}

// At volume 1 and kept across a scene change, like every interface click.
void RateUsScr::Click() {
    if (_GeneralScr) _GeneralScr->Click();
}

} // namespace holdout
