/*
 * Finds a sound's file by name, parses its text, synthesises the clip, and registers this as the
 * way to load the asset kind.
 */
#include "engine/audio/SoundLoader.h"

#include "engine/audio/SoundFileParser.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Asset.h"
#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"

namespace engine {

std::shared_ptr<const SoundClip> LoadSoundClip(const std::string& name) {
    const std::string relative = "sounds/" + name + ".json";
    auto path = DataPaths::Get().Find(relative);
    if (!path) throw LoadError(relative + ": no such sound file");
    const std::string file = path->string();
    auto text = ReadFileText(*path);
    if (!text) throw LoadError(file + ": cannot be read");
    try {
        return std::make_shared<SoundClip>(Synthesize(ParseSoundFile(ParseJsonText(*text)), name));
    } catch (const LoadError& e) {
        // The parser knows only the field's path, so the file is added here. The errors above name
        // it already and stay outside the try.
        throw LoadError(file + ": " + e.what());
    }
}

namespace {
// Nothing reads this constant; initialising it runs the lambda that registers the kind, so
// removing it would leave clips unregistered.
[[maybe_unused]] const bool kSoundClipsRegistered = [] {
    AssetRegistry::Get().RegisterKind(SoundClip::kAssetKind, [](const std::string& name) {
        return std::static_pointer_cast<const void>(LoadSoundClip(name));
    });
    return true;
}();
} // namespace

} // namespace engine
