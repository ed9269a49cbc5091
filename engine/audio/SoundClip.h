#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound ready to play: mono 16-bit samples synthesised at load from sounds/<name>.json.
struct SoundClip {
    static constexpr const char* kAssetKind = "sounds";

    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;
    // Music made to repeat: its last sample runs on into its first without a seam.
    bool seamlessLoop = false;

    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

} // namespace engine
