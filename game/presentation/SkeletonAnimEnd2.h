#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/GeneralScr.h"

namespace holdout {

// A one-shot figure that leaves something behind: once its skeleton's animation on track 0 has
// played through it creates ObjToCreate where it stands (mirrored like itself) and removes
// itself. A two-device client only removes it, since the server's copy makes the follow-up.
class SkeletonAnimEnd2 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ObjToCreate;
    // The global controller on "GeneralObj", found when this first becomes active.
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;

private:
    bool OnClient() const;
};

} // namespace holdout
