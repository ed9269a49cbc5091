#pragma once

#include "engine/render/GpuDevice.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

// The device of headless runs: nothing is drawn, but textures and draw calls are recorded so that
// tests can see what the renderer would have done.
class NullGpuDevice final : public GpuDevice {
public:
    struct DrawCall {
        GpuTexture texture;
        size_t vertexCount;
        size_t indexCount;
        std::vector<Vertex> vertices; // kept so tests can see what went in and in which order
    };

    GpuTexture CreateTexture(int width, int height) override;
    void UploadTexture(GpuTexture texture, int width, int height, const uint8_t* rgba) override;
    void UploadTextureRows(GpuTexture texture, int width, int firstRow, int rows,
                           const uint8_t* rgba) override;
    void DestroyTexture(GpuTexture texture) override;
    void BeginFrame(int width, int height, Color clear) override;
    void SetProjection(const Mat4&) override {}
    void DrawBatches(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                     std::span<const DrawBatch> batches) override;
    bool ReadFrame(int, int, std::vector<uint8_t>&) override { return false; }

    uint64_t generation() const override { return generation_; }
    // What a browser's lost and restored WebGL context does: every texture is gone.
    void LoseTextures();

    // Draw calls since the last BeginFrame.
    const std::vector<DrawCall>& drawCalls() const { return calls_; }
    size_t liveTextures() const { return textures_.size(); }
    int uploads() const { return uploads_; }
    // The uploads of some rows only: (first row, rows) each.
    const std::vector<std::pair<int, int>>& rowUploads() const { return rowUploads_; }

private:
    GpuTexture next_ = 1;
    std::map<GpuTexture, int> textures_;
    std::vector<DrawCall> calls_;
    int uploads_ = 0;
    std::vector<std::pair<int, int>> rowUploads_;
    uint64_t generation_ = 0;
};

} // namespace engine
