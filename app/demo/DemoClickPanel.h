#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace holdout {

// The target of the demo buttons: one counts the clicks on its label and plays the click sound,
// the other quits the game as its exit button does.
class DemoClickPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Label;
    engine::Asset<engine::SoundClip> ClickSound;
    int Clicks = 0;

    void Clicked();
    void Quit();
};

} // namespace holdout
