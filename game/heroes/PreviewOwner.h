#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace holdout {

class HeroScr;

// What started the preview a hero carries when it was bought or picked rather than found in a
// drop box: a shop panel that took the price, or the construction window whose stock the preview
// draws on. The hero settles the preview with its owner exactly once, whichever control confirms
// or cancels it, and when it expires or is replaced.
class PreviewOwner : public engine::Behaviour {
public:
    // The kind built when a preview of kind `picked` is confirmed.
    virtual int KindToBuild(int picked) { return picked; }
    // The preview is gone: `built` is the item created where it stood, or null when it was
    // dropped (cancelled, expired or replaced).
    virtual void PreviewSettled(HeroScr& hero, int picked, engine::GameObject* built) = 0;
};

} // namespace holdout
