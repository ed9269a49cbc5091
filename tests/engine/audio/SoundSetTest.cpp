/*
 * Loads each of the 30 sounds in the game's list and checks that it suits its use: loop flag,
 * length, loudness and a clean ending. What is expected depends on the position in the list, so
 * reordering the names means changing the index tests as well.
 */
#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// The game's global sound list in index order, as docs/sounds.md gives it to the scene data.
const char* const kGlobalSoundList[30] = {"MusicBattle",      "MusicCalm",      "ShotAvtomat",
                                          "ShotDrobovik",     "Explosion",      "ShotRevolver",
                                          "ShotRpd",          "ShotUzi",        "ShotGranatamet",
                                          "ExplosionGrenade", "ZombieDeath1",   "ZombieDeath2",
                                          "ZombieDeath3",     "ZombieDeath4",   "ZombieCry1",
                                          "ZombieCry2",       "ZombieCry3",     "ZombieCry4",
                                          "Purchase",         "Break",          "ConstructionPlaced",
                                          "Reload",           "ZombieBlow1",    "ZombieBlow2",
                                          "ZombieAttack",     "Click",          "TuneWin",
                                          "TuneLose",         "DropBoxArrival", "PickUp"};

// Converts to float before taking the absolute value, so -32768 does not overflow; it gives
// slightly more than 1.
float Level(int16_t s) {
    return std::abs(static_cast<float>(s)) / 32767.0f;
}

TEST(SoundSet, EveryEntryOfTheGlobalListLoadsAndIsFitForItsUse) {
    for (int index = 0; index < 30; ++index) {
        const std::string name = kGlobalSoundList[index];
        SCOPED_TRACE(std::to_string(index) + " " + name);
        Asset<SoundClip> clip;
        ASSERT_NO_THROW(clip = AssetRegistry::Get().LoadAs<SoundClip>(name));
        // Indices 0 and 1 are the two looping pieces, 26 and 27 the win and lose tunes; the
        // remaining entries are held to the limits of short effects.
        const bool loops = index == 0 || index == 1;
        const bool tune = index == 26 || index == 27;
        EXPECT_EQ(clip->seamlessLoop, loops);
        if (loops)
            EXPECT_GT(clip->length(), 10.0);
        else if (tune)
            EXPECT_TRUE(clip->length() > 2.0 && clip->length() < 12.0) << clip->length();
        else
            EXPECT_TRUE(clip->length() > 0.03 && clip->length() < 2.0) << clip->length();

        float peak = 0;
        for (int16_t s : clip->samples) peak = std::max(peak, Level(s));
        EXPECT_GT(peak, 0.3f) << "too quiet to hear over the music";
        // A clip that stops while loud clicks; a loop must run on into its start just as smoothly.
        const float last = Level(clip->samples.back());
        if (loops) {
            // Measures the jump from the last sample to the first. The limit of 0.1 allows a step
            // of about 3276 out of 32767.
            float seam =
                std::abs(static_cast<float>(clip->samples.back()) - clip->samples.front()) / 32767.0f;
            EXPECT_LT(seam, 0.1f);
        } else {
            // About 655 out of 32767, so a clip that plays once has to fade almost to silence.
            EXPECT_LT(last, 0.02f);
        }
    }
}

} // namespace
} // namespace engine
