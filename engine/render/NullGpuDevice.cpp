#include "engine/render/NullGpuDevice.h"

namespace engine {

GpuTexture NullGpuDevice::CreateTexture(int, int) {
    textures_[next_] = 0;
    return next_++;
}

void NullGpuDevice::UploadTexture(GpuTexture texture, int, int, const uint8_t*) {
    if (textures_.count(texture)) ++textures_[texture];
    ++uploads_;
}

void NullGpuDevice::DestroyTexture(GpuTexture texture) {
    textures_.erase(texture);
}

void NullGpuDevice::LoseTextures() {
    textures_.clear();
    ++generation_;
}

void NullGpuDevice::BeginFrame(int, int, Color) {
    calls_.clear();
}

void NullGpuDevice::DrawTriangles(GpuTexture texture, const Vertex* vertices, size_t vertexCount,
                                  const uint16_t*, size_t indexCount) {
    calls_.push_back(
        {texture, vertexCount, indexCount, std::vector<Vertex>(vertices, vertices + vertexCount)});
}

} // namespace engine
