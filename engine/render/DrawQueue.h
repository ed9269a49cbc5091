#pragma once

#include "engine/render/GpuDevice.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class TextureCache;

// Triangles waiting to be drawn this frame. Whatever draws (sprites, skeleton meshes, particles,
// the interface) adds textured triangles with a sorting order; Flush draws them by sorting order,
// then creation order of the object (its serial), then submission order, merging neighbours that
// share a texture into one draw call; all of a flush's triangles go to the device in one upload.
class DrawQueue {
public:
    // Vertex positions are world units (or screen pixels for the interface pass). Indices refer
    // to `vertices` and must be below vertices.size().
    void AddTriangles(std::shared_ptr<const Texture> texture, std::span<const Vertex> vertices,
                      std::span<const uint16_t> indices, int sortingOrder, uint64_t serial);
    // A quad: corners counter-clockwise from the lower left, with the texture's uv box.
    void AddQuad(std::shared_ptr<const Texture> texture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax,
                 Color color, int sortingOrder, uint64_t serial);

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void Clear();
    // Draws everything queued with the projection and empties the queue; returns the draw calls.
    int Flush(GpuDevice& device, TextureCache& textures, const Mat4& projection);

private:
    struct Item {
        int sortingOrder;
        uint64_t serial;
        uint32_t sequence;
        std::shared_ptr<const Texture> texture;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
    };

    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<uint32_t> order_;
    std::vector<Vertex> batchVertices_;
    std::vector<uint16_t> batchIndices_;
    std::vector<DrawBatch> batches_;
};

} // namespace engine
