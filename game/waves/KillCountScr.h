#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace holdout {

class GameManagerScr;
class GeneralScr;

// Counts a zombie's death in the level's wave manager when the zombie's object is destroyed, by
// death or otherwise: not while the pause window is open, nor once the level is won or lost. Zombie
// templates carry it until the zombie behaviour exists; that behaviour's destruction callback then
// takes this over.
class KillCountScr : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManagerScr> manager_;
    engine::Ref<GeneralScr> general_;
};

} // namespace holdout
