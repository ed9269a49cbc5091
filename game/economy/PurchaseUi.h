#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <string>

namespace holdout {

// The small steps every purchase button and shop offer takes on the parts of its face. Each
// step skips a missing part or a part without the component it needs.
namespace PurchaseUi {

// The colour of a price that cannot be paid.
constexpr engine::Color kRefused{1, 0, 0, 1};

engine::GameObject* Child(const engine::GameObject* parent, int index);
void Show(engine::GameObject* part, bool on);
void SetText(engine::GameObject* part, const std::string& text);
void SetTextColor(engine::GameObject* part, engine::Color color);
// The label's colour, white when the part has no label.
engine::Color TextColor(const engine::GameObject* part);
// The picture of an interface image; an unset sprite leaves the picture as it is.
void SetSprite(engine::GameObject* part, const engine::Asset<engine::Sprite>& sprite);
void SetInteractable(engine::GameObject* part, bool on);
// A price as the buttons print it: "70 $", "12.5 $".
std::string PriceText(float cost);
// A whole price without decimals, or the number as it is: "70", "12.5".
std::string Number(float value);
// A button that can be used now, with its price in `startColor`, or greyed out with a red price.
void ShowBuyable(engine::GameObject* button, engine::GameObject* priceLabel, bool buyable,
                 engine::Color startColor);
// The purchase effect `effect` created where `at` stands, hung under `parent`.
void Effect(const engine::Ref<engine::GameObject>& effect, const engine::GameObject& at,
            engine::GameObject* parent);

} // namespace PurchaseUi

} // namespace holdout
