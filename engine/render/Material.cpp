/*
 * Looks properties up by name; an unset colour reads as white, which leaves the tint product
 * unchanged, and an unset integer as 0.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

int Material::GetInt(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

Color Material::tint() const {
    return GetColor("_Color") * GetColor("_TintColor");
}

} // namespace engine
