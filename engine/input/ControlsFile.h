#pragma once

#include "engine/core/Json.h"
#include "engine/input/ControlMap.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The player's remapping of the controls: <user data dir>/controls.json. Whatever the file leaves
// out keeps its default; the format is in docs/controls.md.
class ControlsFile {
public:
    struct Result {
        ControlMap map;
        // Set when the file exists but cannot be used; it names the file and what is wrong, and
        // `map` then holds the defaults.
        std::optional<std::string> error;
    };

    static std::filesystem::path DefaultPath();
    // A missing file is not an error: the defaults apply.
    static Result Load(const std::filesystem::path& file);
    // Applies the settings of a parsed file over `base`. Throws LoadError naming the entry.
    static ControlMap Apply(const Json& file, ControlMap base);
    // The whole map in the file's format, every binding written out.
    static Json ToJson(const ControlMap& map);
    // Writes the map to `file` (through a temporary file renamed over it, so a crash leaves the
    // old file or the new one whole). The error text when it cannot be written.
    static std::optional<std::string> Save(const std::filesystem::path& file, const ControlMap& map);
};

} // namespace engine
