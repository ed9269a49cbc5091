/*
 * Loads packaged files by bare name through the shared data paths, so overlays can replace them; a
 * refused, missing or unreadable name gives nullopt.
 */
#include "engine/data/Resources.h"

#include "engine/data/DataPaths.h"

namespace engine {

namespace {
// Tried in this order; the last, empty entry accepts names that already carry their extension.
const std::vector<std::string> kExtensions{".txt", ".ini", ".json", ".bytes", ""};

// Keeps lookups relative; even "a..b" is refused.
bool IsResourceName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}
} // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!IsResourceName(name)) return std::nullopt;
    auto path = DataPaths::Get().FindWithExtensions("Resources/" + name, kExtensions);
    if (!path) return std::nullopt;
    return ReadFileText(*path);
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

} // namespace engine
