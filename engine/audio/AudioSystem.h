#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlayingVoice.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"

#include <memory>
#include <vector>

namespace engine {

// The sound manager: clips played once as sounds, clips played as music, and what is playing.
// Components reach it with world().RequireSystem<AudioSystem>(). Time runs with the world's
// frame time, so the state is the same whether a device plays it or not. What was not asked to
// persist stops when a scene loads.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Starts with the silent backend; the app sets the device's one at start-up.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    const AudioBackend& backend() const { return *backend_; }

    void PlaySound(const Asset<SoundClip>& clip, float volume = 1, bool persistent = false);
    void PlayMusic(const Asset<SoundClip>& clip, float volume = 1, bool loop = true, bool persistent = false);
    // A clip counts as playing until it ends, is stopped, or its fade-out is over.
    bool IsPlayingAsSound(const Asset<SoundClip>& clip) const;
    bool IsPlayingAsMusic(const Asset<SoundClip>& clip) const;
    // With a fade time the music grows quieter over that time and then stops.
    void StopAllMusic(float fadeSeconds = 0);

    // The player's levels for all music and for all sounds, 0 to 1: every voice is heard at its
    // own volume times its group's, and what plays already follows a change at once.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }

    const std::vector<PlayingVoice>& voices() const { return voices_; }
    // What is playing, for the simulator's dump and for tests:
    // {"backend": "silent", "musicVolume", "soundVolume", "playing": [{"clip", "as": "music"|"sound",
    // "elapsed", "length",
    //  "looping", "persistent", "volume", "fadingOut"}]}
    Json State() const;

    void BeginFrame(World& world) override;

private:
    void Start(const Asset<SoundClip>& clip, float volume, bool music, bool loop, bool persistent);
    bool IsPlaying(const Asset<SoundClip>& clip, bool music) const;
    void Advance(float deltaTime);
    void StopWhere(bool (*condition)(const PlayingVoice&));
    float Heard(const PlayingVoice& v) const { return v.volume * (v.music ? musicVolume_ : soundVolume_); }
    void Relevel();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<PlayingVoice> voices_;
    int nextVoice_ = 1;
    float musicVolume_ = 1;
    float soundVolume_ = 1;
    World* world_ = nullptr;
    int sceneHandler_ = 0;
};

} // namespace engine
