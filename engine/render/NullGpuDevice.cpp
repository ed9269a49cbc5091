/*
 * Keeps books in place of a GPU: each texture handle maps to its upload count, and each batch
 * drawn leaves a copied record until the next BeginFrame. Upload totals and row ranges pile up
 * across frames.
 */
#include "engine/render/NullGpuDevice.h"

namespace engine {

GpuTexture NullGpuDevice::CreateTexture(int, int) {
    textures_[next_] = 0;
    return next_++;
}

void NullGpuDevice::UploadTexture(GpuTexture texture, int, int, const uint8_t*) {
    // An unknown handle gains no entry, though the upload still counts in the total.
    if (textures_.count(texture)) ++textures_[texture];
    ++uploads_;
}

void NullGpuDevice::UploadTextureRows(GpuTexture texture, int, int firstRow, int rows, const uint8_t*) {
    UploadTexture(texture, 0, 0, nullptr);
    rowUploads_.push_back({firstRow, rows});
}

void NullGpuDevice::DestroyTexture(GpuTexture texture) {
    textures_.erase(texture);
}

void NullGpuDevice::LoseTextures() {
    textures_.clear();
    // next_ is not reset, so handles from before the loss are not given out again.
    ++generation_;
}

void NullGpuDevice::BeginFrame(int, int, Color) {
    calls_.clear();
}

void NullGpuDevice::DrawBatches(std::span<const Vertex> vertices, std::span<const uint16_t>,
                                std::span<const DrawBatch> batches) {
    for (const DrawBatch& b : batches) {
        auto first = vertices.begin() + b.firstVertex;
        calls_.push_back(
            {b.texture, b.vertexCount, b.indexCount, std::vector<Vertex>(first, first + b.vertexCount)});
    }
}

} // namespace engine
