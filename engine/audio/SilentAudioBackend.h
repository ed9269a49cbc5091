#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing: the headless build, tests, and machines without a sound device. The manager's
// state still says what would be heard.
class SilentAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    void Start(int, const std::shared_ptr<const SoundClip>&, float, bool) override {}
    void SetVolume(int, float) override {}
    void Stop(int) override {}
};

} // namespace engine
