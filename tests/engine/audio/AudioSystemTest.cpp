/*
 * Drives an AudioSystem through a real World and checks which voices remain, and at what volume,
 * after a known number of frames. Time moves only through world.Frame, so a test starts sounds or
 * music, runs frames and then asks the system or its voices() list. Until a backend is set the
 * state reports "silent", so lengths, fades and scene loads are checked without sound output. The
 * last test puts in a RecordingBackend and compares the whole sequence of calls it receives.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/World.h"
#include "engine/data/StateDump.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Quarter seconds are exact in binary, so frame sums land on clip lengths without rounding.
constexpr float kFrame = 0.25f;

// The clip is silence, since only its length matters here. Length follows from sample count over
// rate: 0.5 s at 8000 Hz gives 4000 samples.
Asset<SoundClip> Clip(const std::string& name, double seconds) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 0);
    return {clip, name};
}

// Every scene holds one object; enough for the world to load it.
class OneObjectScenes : public SceneBuilder {
public:
    std::optional<std::string> BuildScene(World& world, const std::string& name) override {
        world.CreateObject(name + "Root");
        // An empty optional means the scene was built; a string would be the error text.
        return std::nullopt;
    }
};

// Records what the manager asks of its backend.
class RecordingBackend : public AudioBackend {
public:
    std::vector<std::string>* log;
    explicit RecordingBackend(std::vector<std::string>* out) : log(out) {}
    std::string_view name() const override { return "recording"; }
    void Start(int voice, const std::shared_ptr<const SoundClip>& clip, float, bool loop) override {
        // The volume passed to Start is left out of the log, so expected lines depend on the voice
        // number, clip and looping alone.
        log->push_back("start " + std::to_string(voice) + " " + clip->name + (loop ? " loop" : ""));
    }
    // Only the voice number is logged, which keeps the expected text free of fade arithmetic.
    void SetVolume(int voice, float) override { log->push_back("volume " + std::to_string(voice)); }
    void Stop(int voice) override { log->push_back("stop " + std::to_string(voice)); }
};

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetSceneBuilder(&scenes);
        ASSERT_FALSE(world.LoadSceneNow("Main_level"));
    }
    // Runs whole frames until the time is covered: Run(1.25) is five frames. A time that is no
    // multiple of kFrame is rounded up to the next frame.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    World world;
    OneObjectScenes scenes;
    // Taken from the world in its initialiser, so world has to be declared above it.
    AudioSystem& audio = world.RequireSystem<AudioSystem>();
    Asset<SoundClip> shot = Clip("Shot", 0.5);
    Asset<SoundClip> click = Clip("Click", 0.75);
    Asset<SoundClip> battle = Clip("Battle", 1.0);
    Asset<SoundClip> win = Clip("Win", 1.5);
};

TEST_F(AudioSystemTest, OneShotEndsAfterItsRealLength) {
    audio.PlaySound(shot);
    world.Frame(kFrame);
    EXPECT_TRUE(audio.IsPlayingAsSound(shot));
    world.Frame(kFrame); // 0.5 s: the clip's length
    EXPECT_FALSE(audio.IsPlayingAsSound(shot));
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSystemTest, LoopingMusicStaysPlayingPastItsLengthAndPlainMusicEnds) {
    // Both pieces are started together, so one run of frames compares a 1.0 s loop with a 1.5 s
    // tune that plays once.
    audio.PlayMusic(battle, 1, true, true);
    audio.PlayMusic(win, 1, false, true);
    Run(1.25);
    EXPECT_TRUE(audio.IsPlayingAsMusic(battle));
    EXPECT_TRUE(audio.IsPlayingAsMusic(win));
    Run(0.25); // 1.5 s: the win tune is over, the loop goes on
    EXPECT_FALSE(audio.IsPlayingAsMusic(win));
    Run(3);
    ASSERT_TRUE(audio.IsPlayingAsMusic(battle));
    // Elapsed time is not wrapped at the loop point: 1.25 + 0.25 + 3 s gives 4.5 for a clip of 1.0
    // s. The battle music was started first, so it is the front voice.
    EXPECT_DOUBLE_EQ(audio.voices().front().elapsed, 4.5);
}

TEST_F(AudioSystemTest, MusicAndSoundAreToldApartAndStopAllMusicLeavesSounds) {
    audio.PlaySound(click);
    audio.PlayMusic(battle);
    EXPECT_TRUE(audio.IsPlayingAsSound(click));
    EXPECT_FALSE(audio.IsPlayingAsMusic(click));
    EXPECT_TRUE(audio.IsPlayingAsMusic(battle));
    EXPECT_FALSE(audio.IsPlayingAsSound(battle));
    EXPECT_FALSE(audio.IsPlayingAsSound(shot));
    audio.StopAllMusic();
    EXPECT_FALSE(audio.IsPlayingAsMusic(battle));
    EXPECT_TRUE(audio.IsPlayingAsSound(click));
}

TEST_F(AudioSystemTest, SceneLoadStopsWhatWasNotAskedToPersist) {
    struct Case {
        const char* what;
        bool music;
        bool persistent;
    };
    const Case cases[] = {{"sound", false, false},
                          {"persistent sound", false, true},
                          {"music", true, false},
                          {"persistent music", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten seconds far outlasts the three frames of a case (0.75 s), so a voice that is gone
        // was stopped by the scene load and did not simply end.
        Asset<SoundClip> clip = Clip(c.what, 10);
        if (c.music)
            audio.PlayMusic(clip, 1, true, c.persistent);
        else
            audio.PlaySound(clip, 1, c.persistent);
        world.Frame(kFrame);
        world.LoadScene("Levels_level");
        world.Frame(kFrame);
        EXPECT_EQ(c.music ? audio.IsPlayingAsMusic(clip) : audio.IsPlayingAsSound(clip), c.persistent);
        // Reloading the scene that is already active (a restart) is a scene load as well.
        world.LoadScene("Levels_level");
        world.Frame(kFrame);
        EXPECT_EQ(audio.voices().size(), c.persistent ? 1u : 0u);
        audio.StopAllMusic();
        // StopAllMusic leaves a persistent sound playing, so the rest of its ten seconds is run
        // off here. A voice left over would spoil the count in the next case.
        if (!audio.voices().empty()) Run(10);
    }
}

TEST_F(AudioSystemTest, FadedMusicPlaysUntilTheFadeTimeThenStops) {
    // PlayMusic loops unless told otherwise, so the 1.0 s clip cannot end by itself and it is the
    // fade that stops it.
    audio.PlayMusic(battle, 0.8f);
    audio.PlaySound(Clip("Long", 10));
    audio.StopAllMusic(1.0f);
    Run(0.5);
    ASSERT_TRUE(audio.IsPlayingAsMusic(battle));
    // Half of the one second fade has passed, so 0.8 has dropped to 0.4. The fade scales the
    // volume the music was started with, not full volume.
    EXPECT_FLOAT_EQ(audio.voices().front().volume, 0.4f);
    // A later, longer fade does not hold the music back.
    audio.StopAllMusic(5.0f);
    Run(0.25);
    EXPECT_TRUE(audio.IsPlayingAsMusic(battle));
    Run(0.25);
    EXPECT_FALSE(audio.IsPlayingAsMusic(battle));
    EXPECT_EQ(audio.voices().size(), 1u); // the sound was not faded
    EXPECT_FLOAT_EQ(audio.voices().front().volume, 1.0f);
}

TEST_F(AudioSystemTest, ShorterSecondFadeContinuesFromTheReachedVolume) {
    audio.PlayMusic(battle, 1.0f);
    audio.StopAllMusic(2.0f);
    Run(1.0); // half way: volume 0.5
    // The new fade starts at 0.5 and reaches 0.25 after half of its 0.5 s. Starting again from
    // full volume would give 0.5 there, and keeping the old fade 0.375.
    audio.StopAllMusic(0.5f);
    Run(0.25);
    ASSERT_TRUE(audio.IsPlayingAsMusic(battle));
    EXPECT_FLOAT_EQ(audio.voices().front().volume, 0.25f);
    Run(0.25);
    EXPECT_FALSE(audio.IsPlayingAsMusic(battle));
}

TEST_F(AudioSystemTest, StateListsWhatPlays) {
    audio.PlayMusic(battle, 1, true, true);
    audio.PlaySound(click, 0.5f);
    // Shorter than the 0.75 s click, so both voices are still there to be listed, in the order
    // they were started.
    Run(0.5);
    Json state = audio.State();
    EXPECT_EQ(state["backend"], "silent");
    ASSERT_EQ(state["playing"].size(), 2u);
    const Json& music = state["playing"][0];
    EXPECT_EQ(music["clip"], "Battle");
    EXPECT_EQ(music["as"], "music");
    EXPECT_EQ(music["looping"], true);
    EXPECT_EQ(music["persistent"], true);
    EXPECT_DOUBLE_EQ(music["elapsed"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(music["length"].get<double>(), 1.0);
    const Json& sound = state["playing"][1];
    EXPECT_EQ(sound["clip"], "Click");
    EXPECT_EQ(sound["as"], "sound");
    EXPECT_EQ(sound["looping"], false);
    EXPECT_DOUBLE_EQ(sound["volume"].get<double>(), 0.5);
}

TEST_F(AudioSystemTest, TheSimulatorsDumpCarriesTheSoundState) {
    audio.PlayMusic(battle, 1, true, true);
    world.Frame(kFrame);
    Json dump = StateDump::Capture(world);
    ASSERT_TRUE(dump.contains("sound"));
    // No frame runs between the capture and this call, so the elapsed times in both must agree.
    EXPECT_EQ(dump["sound"], audio.State());
    World quiet; // never played a sound: no manager, nothing playing
    EXPECT_TRUE(StateDump::Capture(quiet)["sound"]["playing"].empty());
}

TEST_F(AudioSystemTest, MissingClipIsReportedAndPlaysNothing) {
    // An empty asset must be tolerated by playing, by the frame that follows and by the query
    // below.
    audio.PlaySound({});
    audio.PlayMusic({});
    world.Frame(kFrame);
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_FALSE(audio.IsPlayingAsSound({}));
}

TEST_F(AudioSystemTest, BackendIsToldToStartLevelAndStopEachVoice) {
    std::vector<std::string> log;
    audio.PlayMusic(battle); // already playing when the backend arrives: started on it
    audio.SetBackend(std::make_unique<RecordingBackend>(&log));
    audio.PlaySound(shot);
    audio.StopAllMusic(0.5f);
    // Two frames: the first lowers the fading music ("volume 1"), the second ends the fade ("stop
    // 1") and also reaches the 0.5 s length of the shot ("stop 2").
    Run(0.5);
    audio.PlaySound(click);
    // The click is not persistent, so the load stops it well before its 0.75 s are over, which
    // gives "stop 3".
    world.LoadScene("Levels_level");
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"start 1 Battle loop", "start 2 Shot", "volume 1", "stop 1",
                                             "stop 2", "start 3 Click", "stop 3"}));
}

} // namespace
} // namespace engine
