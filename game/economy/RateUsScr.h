#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// The five-star rating window the controller opens on the third run: a star click fills the
// stars up to it, and OK sends a five-star rating to the store page, then closes the window.
class RateUsScr : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Stars;
    int Number = 0;
    std::string UrlToOpen;
    // Entry 0 the empty star, entry 1 the full one.
    std::vector<engine::Asset<engine::Sprite>> StarImgs;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    void ClickStar(const std::string& num);
    void ClickOk();

private:
    void Click();
};

} // namespace holdout
