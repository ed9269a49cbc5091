#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>

namespace engine {

// Per-renderer drawing properties by name. The colours "_Color" and "_TintColor" multiply the
// renderer's own tint; integer properties are kept for behaviours that pass state through them.
class Material {
public:
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    Color GetColor(const std::string& name) const;
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    void SetInt(const std::string& name, int v) { ints_[name] = v; }
    int GetInt(const std::string& name) const;
    bool HasInt(const std::string& name) const { return ints_.count(name) != 0; }

    // The product of the colours that tint what the renderer draws.
    Color tint() const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, int> ints_;
};

} // namespace engine
