/*
 * Small helpers that change the look and state of button parts, find a part by child index, print
 * prices and place purchase effects. Child gives null for a missing part and the setters accept
 * null, so callers can chain them without tests of their own. ShowBuyable builds on the setters,
 * and PriceText on Number.
 */
#include "game/economy/PurchaseUi.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace holdout::PurchaseUi {

using engine::GameObject;

// A null parent gives null, so nested calls can walk down several levels and be tested once at the
// end.
GameObject* Child(const GameObject* parent, int index) {
    engine::Transform* child = parent ? parent->transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

void Show(GameObject* part, bool on) {
    // Compares the part's own active flag and calls SetActive just on a change, which suits
    // callers that refresh every frame.
    if (part && part->activeSelf() != on) part->SetActive(on);
}

void SetText(GameObject* part, const std::string& text) {
    if (auto* label = part ? part->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void SetTextColor(GameObject* part, engine::Color color) {
    if (auto* label = part ? part->GetComponent<engine::Text>() : nullptr) label->color = color;
}

engine::Color TextColor(const GameObject* part) {
    auto* label = part ? part->GetComponent<engine::Text>() : nullptr;
    return label ? label->color : engine::Color::White();
}

void SetSprite(GameObject* part, const engine::Asset<engine::Sprite>& sprite) {
    if (!sprite) return;
    if (auto* image = part ? part->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void SetInteractable(GameObject* part, bool on) {
    if (auto* button = part ? part->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}

void ShowBuyable(GameObject* button, GameObject* priceLabel, bool buyable, engine::Color startColor) {
    SetInteractable(button, buyable);
    SetTextColor(priceLabel, buyable ? startColor : kRefused);
}

std::string Number(float value) {
    // The bound keeps the cast to an integer within range. 70 is printed as "70", while 12.5 and
    // whole values from 1e9 up go to "%g", which keeps six significant digits: 12.5 stays "12.5"
    // and 1e9 becomes "1e+09".
    if (std::floor(value) == value && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string PriceText(float cost) {
    return Number(cost) + " $";
}

// An interface element lays itself out as soon as it is made, so it is put in its place after.
void Effect(const engine::Ref<GameObject>& effect, const GameObject& at, GameObject* parent) {
    if (!effect) return;
    GameObject* made = engine::World::Current().Instantiate(*effect, parent ? &parent->transform() : nullptr);
    const engine::Vec3 where = at.transform().position();
    // An interface element is placed by the x and y of the position, anything else by all three
    // coordinates.
    if (auto* rect = made->GetComponent<engine::RectTransform>())
        rect->SetScreenPosition(where.xy());
    else
        made->transform().SetPosition(where);
}

} // namespace holdout::PurchaseUi
