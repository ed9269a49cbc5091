/*
 * Gathers triangles during a frame and draws them in sorted order with few draw calls. The Add
 * functions copy geometry into shared arrays and record an item pointing at its range. Flush sorts
 * the items, joins neighbours with the same texture handle into batches, uploads whenever the
 * 16-bit indices would run out, and leaves the queue empty. Items share ownership of their
 * textures, which keeps them alive until the queue is cleared.
 */
#include "engine/render/DrawQueue.h"

#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp(v, 0, 1) * 255.0f));
}
constexpr size_t kMaxBatchVertices = 65535;
} // namespace

void DrawQueue::AddTriangles(std::shared_ptr<const Texture> texture, std::span<const Vertex> vertices,
                             std::span<const uint16_t> indices, int sortingOrder, uint64_t serial) {
    // Unusable input is dropped silently. The size limit also guarantees that any accepted item
    // fits into an empty upload.
    if (!texture || vertices.empty() || indices.empty() || vertices.size() > kMaxBatchVertices) return;
    for (uint16_t i : indices)
        if (i >= vertices.size()) return; // a broken mesh is skipped rather than read out of bounds
    // The item has to be recorded before the arrays grow, since their current sizes are its
    // starting offsets.
    items_.push_back({sortingOrder, serial, static_cast<uint32_t>(items_.size()), std::move(texture),
                      static_cast<uint32_t>(vertices_.size()), static_cast<uint32_t>(vertices.size()),
                      static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(indices.size())});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawQueue::AddQuad(std::shared_ptr<const Texture> texture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax,
                        Color color, int sortingOrder, uint64_t serial) {
    uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    // Corners must go round the quad, starting at the one that gets uvMin, with the second at
    // uvMax.x; the two triangles share the diagonal from corner 0 to corner 2.
    const Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y, r, g, b, a};
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(std::move(texture), v, kQuad, sortingOrder, serial);
}

void DrawQueue::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

int DrawQueue::Flush(GpuDevice& device, TextureCache& textures, const Mat4& projection) {
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // std::sort doesn't keep equal items in order, so the sequence number settles ties in the
    // order they were added.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.serial != y.serial) return x.serial < y.serial;
        return x.sequence < y.sequence;
    });
    device.SetProjection(projection);
    int calls = 0;
    // Sends what has been gathered and counts one call for each batch; with nothing gathered it
    // does nothing.
    auto upload = [&] {
        if (batches_.empty()) return;
        device.DrawBatches(batchVertices_, batchIndices_, batches_);
        calls += static_cast<int>(batches_.size());
        batchVertices_.clear();
        batchIndices_.clear();
        batches_.clear();
    };
    const Texture* texture = nullptr;
    TextureCache::Prepared prepared{};
    for (uint32_t i : order_) {
        const Item& item = items_[i];
        // Prepare runs only when the texture differs from the previous item's, so the order A, A,
        // B, A prepares A twice.
        if (item.texture.get() != texture) {
            texture = item.texture.get();
            prepared = textures.Prepare(device, *texture);
        }
        // A texture with nothing in it (a floor no decal has reached yet) would only cost its
        // pixels' blending.
        if (prepared.blank) continue;
        // Checked before appending: with 65000 vertices waiting, an item of 600 would pass 65535,
        // so the waiting ones go out first and this item starts a new batch at vertex 0.
        if (batchVertices_.size() + item.vertexCount > kMaxBatchVertices) upload();
        // Only the last batch can be extended, as joining an earlier one would break the drawing
        // order.
        if (batches_.empty() || batches_.back().texture != prepared.handle)
            batches_.push_back({prepared.handle, static_cast<uint32_t>(batchVertices_.size()), 0,
                                static_cast<uint32_t>(batchIndices_.size()), 0});
        // Indices are shifted to the item's place in the upload: a quad placed after 8 vertices
        // turns 0, 1, 2, 0, 2, 3 into 8, 9, 10, 8, 10, 11.
        auto base = static_cast<uint16_t>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + item.firstVertex,
                              vertices_.begin() + item.firstVertex + item.vertexCount);
        for (uint32_t k = 0; k < item.indexCount; ++k)
            batchIndices_.push_back(static_cast<uint16_t>(base + indices_[item.firstIndex + k]));
        batches_.back().vertexCount += item.vertexCount;
        batches_.back().indexCount += item.indexCount;
    }
    // The last batches are still waiting when the loop ends.
    upload();
    Clear();
    return calls;
}

} // namespace engine
