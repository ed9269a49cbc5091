/*
 * Gives the fuzz harnesses a per-process scratch directory and a table of harnesses by name.
 * Prepare creates the directory and points the engine's data overlay and settings file into it, so
 * a file from WriteData is found through the normal loaders. It must run before WriteData, which
 * builds its path on that directory.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SettingsStore.h"
#include "engine/physics/PhysicsSettings.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

namespace holdout::fuzz {

namespace fs = std::filesystem;

namespace {
fs::path& Scratch() {
    static fs::path dir;
    return dir;
}

// Created on first use, so Register can run while another file's statics are being initialised.
std::map<std::string, HarnessFunction, std::less<>>& Harnesses() {
    static std::map<std::string, HarnessFunction, std::less<>> harnesses;
    return harnesses;
}
} // namespace

void Prepare() {
    if (!Scratch().empty()) return;
    engine::Log::SetQuiet(true);
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset: process 4711 then gets /tmp/holdout-fuzz-4711.
    Scratch() = fs::path(tmp && *tmp ? tmp : "/tmp") / ("holdout-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(Scratch());
    // Inputs written in the scratch directory and nothing else of it outlive the process.
    std::atexit([] {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing during exit.
        fs::remove_all(Scratch(), ec);
    });
    auto& paths = engine::DataPaths::Get();
    paths.SetDataDir(HOLDOUT_SOURCE_DIR "/assets");
    paths.ClearOverlays();
    paths.AddOverlay(Scratch());
    engine::SettingsStore::Get().SetFile(Scratch() / "store" / "settings.json");
    engine::Application::Get().SetPlatform(engine::PlatformKind::Headless);
    engine::Application::Get().SetLanguageOverride("en");
    engine::PhysicsSettings::Get().LoadFromData();
}

fs::path WriteData(const std::string& relative, std::string_view input) {
    fs::path file = Scratch() / relative;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at this statement's end, so the bytes are written before a
    // harness reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    return file;
}

bool Register(const char* name, HarnessFunction harness) {
    Harnesses()[name] = harness;
    return true;
}

HarnessFunction Find(std::string_view name) {
    auto it = Harnesses().find(name);
    return it == Harnesses().end() ? nullptr : it->second;
}

} // namespace holdout::fuzz
