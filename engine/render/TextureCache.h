#pragma once

#include "engine/render/GpuDevice.h"
#include "engine/render/Texture.h"

#include <unordered_map>
#include <vector>

namespace engine {

// The device's copies of CPU textures. A texture is uploaded the first time it is drawn and again
// whenever its version changed, or the device lost its copies; copies of textures that are gone
// are released.
class TextureCache {
public:
    ~TextureCache();
    struct Prepared {
        GpuTexture handle;
        bool blank; // every pixel fully transparent: drawing it changes nothing
    };
    Prepared Prepare(GpuDevice& device, const Texture& texture);
    // Releases device copies whose texture was not drawn for a while.
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GpuTexture handle;
        uint64_t version;
        uint64_t lastUsedFrame;
        bool blank;
    };
    void Bind(GpuDevice& device);

    GpuDevice* device_ = nullptr;
    uint64_t generation_ = 0;
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<uint8_t> scratch_;
    uint64_t frame_ = 0;
};

} // namespace engine
