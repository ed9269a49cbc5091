/*
 * Finds files by trying directories in a fixed order and taking the first hit. One process-wide
 * instance picks its data directory when it is first asked for; overlays added later sit in front
 * of it. Existence tests pass an error_code, so a path that cannot be examined counts as absent
 * instead of throwing.
 */
#include "engine/data/DataPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#ifndef HOLDOUT_INSTALL_DATADIR
#define HOLDOUT_INSTALL_DATADIR "/usr/local/share/holdout"
#endif
#ifndef HOLDOUT_SOURCE_ASSETS
#define HOLDOUT_SOURCE_ASSETS ""
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path ExecutableDir() {
    std::error_code ec;
    // When the link cannot be read the result is empty, and the candidates built on it become
    // relative to the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
} // namespace

DataPaths& DataPaths::Get() {
    static DataPaths paths;
    return paths;
}

DataPaths::DataPaths() {
    if (const char* env = std::getenv("HOLDOUT_DATA"); env && IsDir(env)) {
        dataDir_ = env;
        return;
    }
    fs::path exeDir = ExecutableDir();
    // For an executable in /opt/holdout/bin this tries /opt/holdout/bin/assets, then
    // /opt/holdout/share/holdout, before the two compiled-in paths.
    for (fs::path candidate : {exeDir / "assets", exeDir.parent_path() / "share/holdout",
                               fs::path(HOLDOUT_INSTALL_DATADIR), fs::path(HOLDOUT_SOURCE_ASSETS)})
        if (IsDir(candidate)) {
            dataDir_ = candidate;
            return;
        }
    // With no directory found, a relative path is kept, so the constructor does not fail and
    // errors surface at the lookups.
    dataDir_ = "assets";
}

std::optional<fs::path> DataPaths::Find(const fs::path& relative) const {
    std::error_code ec;
    for (auto& dir : overlays_)
        if (fs::is_regular_file(dir / relative, ec)) return dir / relative;
    if (fs::is_regular_file(dataDir_ / relative, ec)) return dataDir_ / relative;
    return std::nullopt;
}

std::optional<fs::path> DataPaths::FindWithExtensions(const std::string& relative,
                                                      const std::vector<std::string>& extensions) const {
    std::error_code ec;
    auto tryDir = [&](const fs::path& dir) -> std::optional<fs::path> {
        // The order of extensions decides only within one directory: an overlay's .json still wins
        // over a packaged .txt.
        for (auto& ext : extensions)
            if (fs::is_regular_file(dir / (relative + ext), ec)) return dir / (relative + ext);
        return std::nullopt;
    };
    for (auto& dir : overlays_)
        if (auto p = tryDir(dir)) return p;
    return tryDir(dataDir_);
}

fs::path DataPaths::UserDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "holdout";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/holdout";
    return fs::path(".holdout");
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace engine
