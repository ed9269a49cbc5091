/*
 * Keeps the list of playing voices and passes each change on to a backend. PlaySound and PlayMusic
 * both end in Start, which numbers the voice, while BeginFrame moves elapsed time and fades on by
 * the world's frame time and drops what is over. Removal goes through StopWhere, so the list and
 * the backend stay in step. A voice stores its own volume, and Heard applies the group level
 * whenever a volume is sent out.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // The scene handler captures this object, so it must be removed before the object goes; the
    // world therefore has to outlive it.
    if (world_) world_->RemoveSceneLoadedHandler(sceneHandler_);
    for (auto& v : voices_) backend_->Stop(v.id);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // The old backend has to be told to stop while it is still held; the voices keep their numbers
    // on the new one.
    for (auto& v : voices_) backend_->Stop(v.id);
    // What already plays starts again from its beginning there: backends change at start-up.
    backend_ = std::move(backend);
    for (auto& v : voices_) backend_->Start(v.id, v.clip.data, Heard(v), v.loop);
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Relevel();
}

void AudioSystem::SetSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Relevel();
}

void AudioSystem::Relevel() {
    for (auto& v : voices_) backend_->SetVolume(v.id, Heard(v));
}

void AudioSystem::Start(const Asset<SoundClip>& clip, float volume, bool music, bool loop, bool persistent) {
    if (!clip) {
        Log::WarningOnce("audio-empty-clip",
                         "a sound was asked to play with no clip set; check the sound lists");
        return;
    }
    PlayingVoice v;
    // Numbers start at 1 and are not reused, so a late call for an ended voice cannot hit a newer
    // one.
    v.id = nextVoice_++;
    v.clip = clip;
    v.music = music;
    v.loop = loop;
    v.persistent = persistent;
    v.volume = std::max(0.0f, volume);
    // The backend is called first, because the move below empties `v`.
    backend_->Start(v.id, v.clip.data, Heard(v), v.loop);
    voices_.push_back(std::move(v));
}

void AudioSystem::PlaySound(const Asset<SoundClip>& clip, float volume, bool persistent) {
    Start(clip, volume, false, false, persistent);
}

void AudioSystem::PlayMusic(const Asset<SoundClip>& clip, float volume, bool loop, bool persistent) {
    Start(clip, volume, true, loop, persistent);
}

bool AudioSystem::IsPlaying(const Asset<SoundClip>& clip, bool music) const {
    if (!clip) return false;
    // By name: a clip loaded again after the cache was cleared is still the same sound.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const PlayingVoice& v) { return v.music == music && v.clip->name == clip->name; });
}

bool AudioSystem::IsPlayingAsSound(const Asset<SoundClip>& clip) const {
    return IsPlaying(clip, false);
}
bool AudioSystem::IsPlayingAsMusic(const Asset<SoundClip>& clip) const {
    return IsPlaying(clip, true);
}

// Takes a plain function pointer, so conditions cannot capture anything. The backend is stopped
// inside the predicate, which erase_if runs once per voice.
void AudioSystem::StopWhere(bool (*condition)(const PlayingVoice&)) {
    std::erase_if(voices_, [&](const PlayingVoice& v) {
        if (!condition(v)) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void AudioSystem::StopAllMusic(float fadeSeconds) {
    if (fadeSeconds <= 0) {
        StopWhere([](const PlayingVoice& v) { return v.music; });
        return;
    }
    for (auto& v : voices_) {
        // A fade that ends sooner than the new one would is kept: with 0.5 s left, a request for 1
        // s changes nothing, but with 3 s left it takes over.
        if (!v.music || (v.fading() && v.fadeLeft <= fadeSeconds)) continue;
        // A second, shorter fade finishes sooner from where the first one had got to.
        float now = v.fading() ? v.fadeFrom * v.fadeLeft / v.fadeTotal : v.volume;
        // Starting from the present level avoids a jump: a voice at 0.8 that is 2 s into a 4 s
        // fade goes on from 0.4.
        v.fadeFrom = now;
        v.fadeTotal = v.fadeLeft = fadeSeconds;
    }
}

void AudioSystem::Advance(float deltaTime) {
    if (deltaTime <= 0) return;
    for (auto& v : voices_) {
        v.elapsed += deltaTime;
        if (!v.fading()) continue;
        v.fadeLeft -= deltaTime;
        v.volume = std::max(0.0f, v.fadeFrom * v.fadeLeft / v.fadeTotal);
        // The last step sends no level, since the voice is stopped just below.
        if (v.fadeLeft > 0) backend_->SetVolume(v.id, Heard(v));
    }
    // Runs after the loop because it erases from the list being walked. A looping voice leaves
    // here only through a fade.
    StopWhere([](const PlayingVoice& v) {
        return (v.fading() && v.fadeLeft <= 0) || (!v.loop && v.elapsed >= v.clip->length());
    });
}

void AudioSystem::BeginFrame(World& world) {
    // Done once, on the first frame, so the handler is not added again every frame.
    if (!world_) {
        world_ = &world;
        sceneHandler_ = world.AddSceneLoadedHandler(
            [this](const SceneInfo&) { StopWhere([](const PlayingVoice& v) { return !v.persistent; }); });
    }
    Advance(world.time().deltaTime);
}

Json AudioSystem::State() const {
    Json playing = Json::array();
    for (auto& v : voices_)
        playing.push_back({{"clip", v.clip->name},
                           {"as", v.music ? "music" : "sound"},
                           {"elapsed", v.elapsed},
                           {"length", v.clip->length()},
                           {"looping", v.loop},
                           {"persistent", v.persistent},
                           {"volume", v.volume},
                           {"fadingOut", v.fading()}});
    // Each voice's "volume" is its own, before the group level is applied.
    return {{"backend", std::string(backend_->name())},
            {"musicVolume", musicVolume_},
            {"soundVolume", soundVolume_},
            {"playing", playing}};
}

} // namespace engine
