#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GeneralScr;

// Hides its object in a web build, where it has nothing to do (the exit button: a page is left by
// closing it).
class WebExcludeScr : public engine::Behaviour {
public:
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;
};

} // namespace holdout
