#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's packaged data and the player's own files live. Lookups go through the overlay
// directories first (given with --data), then the packaged data directory.
class DataPaths {
public:
    static DataPaths& Get();

    // The packaged data: $HOLDOUT_DATA, else "assets" next to the executable, else the installed
    // share/holdout directory, else the source tree's assets (for a build run from the tree).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    void AddOverlay(std::filesystem::path dir) { overlays_.insert(overlays_.begin(), std::move(dir)); }
    void ClearOverlays() { overlays_.clear(); }
    const std::vector<std::filesystem::path>& overlays() const { return overlays_; }

    // The first existing file for a path relative to the data directory, overlays first.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& relative) const;
    // The first existing file "<relative>.<ext>" for any of the extensions, overlays first.
    std::optional<std::filesystem::path> FindWithExtensions(const std::string& relative,
                                                            const std::vector<std::string>& extensions) const;

    // The player's own directory: $XDG_DATA_HOME/holdout or ~/.local/share/holdout.
    static std::filesystem::path UserDataDir();

private:
    DataPaths();
    std::filesystem::path dataDir_;
    std::vector<std::filesystem::path> overlays_;
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

} // namespace engine
