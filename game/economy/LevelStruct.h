#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"

#include <string>

namespace holdout {

// One entry of the level-selection list: its picture, the scene that plays it, the diamonds that
// unlock it and the number of the language text that names it ("val" + LangTextIndex).
struct LevelStruct {
    static constexpr bool kReflectedRecord = true;

    engine::Asset<engine::Sprite> LevelSprite;
    std::string LevelName;
    int Cost = 0;
    int LangTextIndex = 0;
};

} // namespace holdout
