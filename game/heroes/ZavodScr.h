#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/AlmazesScr.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

// The diamond factory, a placed item: once a minute it adds a diamond to the stored balance and
// shows one rising from itself and the level's diamonds panel. A minute that ends while the game is paused
// yields nothing.
class ZavodScr : public engine::Behaviour {
public:
    static constexpr float kYieldInterval = 60;

    engine::Ref<GeneralScr> _GeneralScr;
    // The diamonds panel of the level ("Almazes"), shown a while after each diamond.
    engine::Ref<AlmazesScr> _AlmazesScr;
    engine::Ref<engine::GameObject> AlmazObj;

    void Start() override;
    void PlusAlmaz();
};

} // namespace holdout
