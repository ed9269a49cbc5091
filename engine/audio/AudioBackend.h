#pragma once

#include "engine/audio/SoundClip.h"

#include <memory>
#include <string_view>

namespace engine {

// Where the sound manager's voices are heard. The manager keeps the state (what plays, for how
// long, as music or as a sound) itself; a backend only starts, re-levels and stops voices, so every
// backend reports the same state. The app picks one at start-up: OpenAL on the desktop, silent
// in the headless build and wherever no device opens.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // `voice` is the manager's number for this playing; it stays unique for the run.
    virtual void Start(int voice, const std::shared_ptr<const SoundClip>& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
};

} // namespace engine
