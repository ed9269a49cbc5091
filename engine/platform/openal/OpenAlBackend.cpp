#include "engine/platform/openal/OpenAlBackend.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/WhileAliveCache.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace {

// One OpenAL source per playing voice; one buffer per clip, uploaded the first time it plays
// and kept while the clip lives, so the device's memory follows the scenes as the clips do.
class OpenAlBackend : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenAlBackend() override;

    std::string_view name() const override { return "openal"; }
    void Start(int voice, const std::shared_ptr<const SoundClip>& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;

private:
    ALuint BufferFor(const std::shared_ptr<const SoundClip>& clip);

    ALCdevice* device_;
    ALCcontext* context_;
    WhileAliveCache<SoundClip, ALuint> buffers_;
    std::map<int, ALuint> sources_;
};

OpenAlBackend::~OpenAlBackend() {
    for (auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    buffers_.ForEach([](ALuint buffer) { alDeleteBuffers(1, &buffer); });
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const SoundClip>& clip) {
    if (const ALuint* kept = buffers_.Find(clip)) return *kept;
    // Clips let go no longer play (a playing voice holds its clip), so their buffers are free.
    buffers_.Prune([](ALuint buffer) { alDeleteBuffers(1, &buffer); });
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::WarningOnce("openal-buffer-" + clip->name,
                         "the sound device refused the clip '" + clip->name + "'");
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffers_.Put(clip, buffer);
}

void OpenAlBackend::Start(int voice, const std::shared_ptr<const SoundClip>& clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return;
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Every source of the device is busy: this one goes unheard, the state still counts it.
        Log::WarningOnce("openal-sources", "the sound device has no free voice; some sounds are skipped");
        return;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // a 2D game: every sound sits at the listener
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
    sources_[voice] = source;
}

void OpenAlBackend::SetVolume(int voice, float volume) {
    if (auto it = sources_.find(voice); it != sources_.end()) alSourcef(it->second, AL_GAIN, volume);
}

void OpenAlBackend::Stop(int voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

} // namespace

std::unique_ptr<AudioBackend> OpenSoundDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("no sound device could be opened; the game plays without sound");
        return std::make_unique<SilentAudioBackend>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("the sound device opened but would not play; the game plays without sound");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return std::make_unique<SilentAudioBackend>();
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

} // namespace engine
