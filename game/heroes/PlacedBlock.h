#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace holdout {

class GeneralScr;
class HeroScr;

// The construction preview a hero carries: a ghost of the item that hangs beside the hero, green
// where the item fits and red while anything overlaps it. Left unconfirmed it blinks from 10 s
// and vanishes at 15 s.
class PlacedBlock : public engine::Behaviour {
public:
    static constexpr float kBlinkAfter = 10;
    static constexpr float kExpireAfter = 15;
    static constexpr float kBlinkInterval = 0.15f;
    static constexpr engine::Color kFitColor{0.129f, 0.94f, 0.2f, 0.21f};
    static constexpr engine::Color kOverlapColor{0.94f, 0.159f, 0.129f, 0.21f};

    // The preview image, whose material's "_TintColor" shows whether the item fits.
    engine::Ref<engine::SpriteRenderer> _material;
    int _count = 0;
    float DeltaY = 0;
    bool IsHasFlip = false;
    bool IsOwnXKoef = false;
    float XKoef1 = 1.2f;
    float XKoef2 = 1.2f;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void StartMig();
    void SelfDestroy();

    // The hero the preview hangs on, or null once it hangs on nothing.
    HeroScr* Carrier() const;

private:
    void Tint(engine::Color c);
    void HangBeside(const HeroScr& hero);
};

} // namespace holdout
