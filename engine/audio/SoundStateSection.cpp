// The "sound" section of the state dump (holdout sim --dump): what the world's sound manager is
// playing, as music or as a sound. A world that never played anything has no manager and plays
// nothing.
#include "engine/audio/AudioSystem.h"
#include "engine/data/StateDump.h"

namespace engine {

namespace {
[[maybe_unused]] const bool kSoundSectionRegistered = [] {
    StateDump::AddSection("sound", [](const World& world) {
        const AudioSystem* audio = world.GetSystem<AudioSystem>();
        return audio ? audio->State() : Json{{"backend", "none"}, {"playing", Json::array()}};
    });
    return true;
}();
} // namespace

} // namespace engine
