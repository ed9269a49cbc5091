#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace holdout {

// A frame-rate label: the frame time is smoothed (a tenth of each change is taken) so the number
// stays readable, and shown to the nearest whole frame per second.
class ShowFps : public engine::Behaviour {
public:
    float deltaTime = 0;
    float fps = 0;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> label_;
};

} // namespace holdout
