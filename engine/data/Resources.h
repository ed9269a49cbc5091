#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Packaged text and byte resources under Resources/, loaded by name without extension
// ("lang" finds Resources/lang.txt, .ini, .json or .bytes).
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& name);
};

} // namespace engine
