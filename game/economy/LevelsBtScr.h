#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/LevelStruct.h"
#include "game/shell/LevelSelectionBase.h"

#include <optional>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// The level-selection screen on the level button "LevelsBt": arrows step through LevelList with
// wrap-around, the first level is always open, the others open for good once their price in
// diamonds is paid (stored under "LevelsArray"), and the play button works only on an open level.
// Children of the button: 0 and 2 the lock, 1 the price label, 3 hidden at every refresh.
class LevelsBtScr : public LevelSelectionBase {
public:
    std::vector<LevelStruct> LevelList;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<engine::GameObject> LevelsTitle;
    engine::Ref<engine::GameObject> Particle;
    engine::Ref<engine::GameObject> PlayBt;

    void Start() override;
    void Refresh();
    void RightArrow();
    void LeftArrow();
    void Buy();

    std::optional<std::string> LevelSceneName(int index) const override;

private:
    // The shown entry, or null when the list is empty or the index lies outside it.
    const LevelStruct* Shown() const;
    bool IsOpen(int index) const;
    void SetChildActive(int child, bool active);
    void SetPlayable(bool playable);
    void ShowTitle(int langTextIndex);
    void ShowPrice(const LevelStruct& level);
    void Step(int delta);
};

} // namespace holdout
