#pragma once

#include "engine/core/Component.h"

namespace holdout {

// What the controller reads and asks of the advertising behaviour beside it on "GeneralObj":
// whether an interstitial and a rewarded video are ready, the reward earned and not yet paid out,
// and the two shows. The advertising behaviour is built on the shell, so the controller knows it
// through this base; without one (a test's controller, say) no advert is ever ready.
class AdvertsBase : public engine::Behaviour {
public:
    bool IsInterLoaded = false;
    bool IsRewardLoaded = false;
    // A rewarded video was watched to the end; the controller clears it when it pays the reward.
    bool IsReward = false;

    virtual void ShowInter() {}
    virtual void ShowReward() {}
};

} // namespace holdout
