#pragma once

#include "engine/platform/Letterbox.h"
#include "engine/render/GpuDevice.h"

#include <string>

namespace engine {

// The renderer's device over OpenGL ES 2.0 (WebGL 1 in the browser): one shader, streamed vertex
// and index buffers, premultiplied-alpha blending. Needs a current context.
class GlesDevice final : public GpuDevice {
public:
    GlesDevice();
    ~GlesDevice() override;

    bool ok() const { return program_ != 0; }
    // After the context came back from being lost (the browser's WebGL): its shader and buffers
    // went with it, so they are made again, and a new generation tells the renderer that the
    // textures went too.
    void Restore();
    uint64_t generation() const override { return generation_; }
    const std::string& errorText() const { return error_; }

    GpuTexture CreateTexture(int width, int height) override;
    void UploadTexture(GpuTexture texture, int width, int height, const uint8_t* rgba) override;
    void UploadTextureRows(GpuTexture texture, int width, int firstRow, int rows,
                           const uint8_t* rgba) override;
    void DestroyTexture(GpuTexture texture) override;
    void BeginFrame(int width, int height, Color clear) override;
    void SetProjection(const Mat4& viewProjection) override;
    void DrawBatches(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                     std::span<const DrawBatch> batches) override;
    bool ReadFrame(int width, int height, std::vector<uint8_t>& rgba) override;

    // The window's framebuffer and the letterboxed part of it the picture is drawn in: the rest
    // is cleared black each frame.
    void SetPictureArea(int framebufferWidth, int framebufferHeight, PictureArea picture);

private:
    void Build();

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    int projectionLocation_ = -1, textureLocation_ = -1;
    int positionAttrib_ = -1, uvAttrib_ = -1, colorAttrib_ = -1;
    std::string error_;
    uint64_t generation_ = 0;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    PictureArea picture_;
};

} // namespace engine
