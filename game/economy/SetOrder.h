#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace holdout {

// Depth by height on the street: the lower an object stands, the nearer the viewer it is, so it
// draws in front. The order is AddY minus its whole world y, given to its skeleton or to its
// sprite (and then to its children's sprites one step in front).
class SetOrder : public engine::Behaviour {
public:
    bool isSkeletonAnim = false;
    bool isChangeAlways = false;
    int AddY = 0;
    bool IsHasChilds = false;

    void Start() override;
    void Update() override;

    // The order an object at world height `y` draws with.
    static int OrderAt(int addY, float y);

private:
    void Apply();

    // Found once: zombies and heroes sort themselves every frame.
    engine::Ref<engine::SkeletonAnimation> figure_;
    engine::Ref<engine::SpriteRenderer> sprite_;
};

} // namespace holdout
