#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace holdout {

// The target of a demo button: counts the clicks on its label and plays the click sound.
class DemoClickPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Label;
    engine::Asset<engine::SoundClip> ClickSound;
    int Clicks = 0;

    void Clicked();
};

} // namespace holdout
