#pragma once

#include "engine/core/Math.h"
#include "engine/render/Matrix4.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One corner of a drawn triangle. The colour multiplies the texture (straight alpha, RGBA).
struct Vertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

using GpuTexture = uint32_t; // 0 is no texture

// A run of triangles drawn with one texture: its vertices and indices are ranges of a frame's
// upload, the indices counting from the start of the upload.
struct DrawBatch {
    GpuTexture texture = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

// What the renderer needs from a graphics device. The desktop and web builds implement it over
// GL ES 2 (engine/platform); headless runs use the null device, which draws nothing but counts.
class GpuDevice {
public:
    virtual ~GpuDevice() = default;

    virtual GpuTexture CreateTexture(int width, int height) = 0;
    // Pixels are RGBA8 with premultiplied alpha, bottom row first.
    virtual void UploadTexture(GpuTexture texture, int width, int height, const uint8_t* rgba) = 0;
    // Rows [firstRow, firstRow + rows) of a texture uploaded whole before, the rest kept.
    virtual void UploadTextureRows(GpuTexture texture, int width, int firstRow, int rows,
                                   const uint8_t* rgba) = 0;
    virtual void DestroyTexture(GpuTexture texture) = 0;

    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void SetProjection(const Mat4& viewProjection) = 0;
    // Triangles blended over the frame with premultiplied alpha, batch after batch. The vertices
    // and indices go to the device in one upload, which a software renderer (a browser without
    // a graphics card) pays for per upload far more than per triangle.
    virtual void DrawBatches(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                             std::span<const DrawBatch> batches) = 0;
    // The finished frame, RGBA8, top row first; false when there is nothing to read.
    virtual bool ReadFrame(int width, int height, std::vector<uint8_t>& rgba) = 0;
    // Changes whenever the device lost every texture it held and began again (a browser gives a
    // lost WebGL context back empty): the renderer then uploads its textures afresh.
    virtual uint64_t generation() const { return 0; }
};

} // namespace engine
