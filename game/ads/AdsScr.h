#pragma once

#include "engine/platform/ads/AdvertProvider.h"
#include "game/shell/AdvertsBase.h"

#include <memory>
#include <string>

namespace holdout {

// The game's side of the advert network, on "GeneralObj" for the whole run: it starts the
// network with the build's settings (adverts.json), keeps one interstitial and one rewarded video
// loaded, reloading after every show and every failure, and raises IsReward when a video has been
// watched to the end; the controller pays the reward. While an advert covers the screen the
// level's clock is held, as the pause holds it.
class AdsScr : public AdvertsBase, public engine::AdvertListener {
public:
    static constexpr float kInterLoadAfter = 3;
    static constexpr float kRewardLoadAfter = 2;
    // The reason an advert holds the level's clock by (engine::World::HoldLevelClock).
    static constexpr const char* kAdvertHold = "advert";

    std::string AdUnitInterIdAndroid;
    std::string AdUnitRewardIdAndroid;
    std::string AdUnitInterIdIos;
    std::string AdUnitRewardIdIos;
    bool IsDebug = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowInter() override;
    void ShowReward() override;
    // A load asked for a few seconds later; several may wait at once.
    void LoadInter();
    void LoadReward();

    void OnAdvertEvent(const engine::AdvertEvent& event) override;

    // The network in use, or null while adverts are off.
    engine::AdvertProvider* provider() const { return provider_.get(); }

private:
    std::shared_ptr<engine::AdvertProvider> ChooseProvider(const std::string& name);
    void Debug(const std::string& step) const;
    void Cover(bool covered);

    std::shared_ptr<engine::AdvertProvider> provider_;
    bool covering_ = false;
};

} // namespace holdout
