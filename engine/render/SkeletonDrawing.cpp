/*
 * Draws skeleton meshes by turning each piece into triangles for the shared queue. Submit walks
 * the animations of the world's skeleton system, and Resolve finds each piece's picture, building
 * or loading it on first use. Results are cached by skeleton data and then by name, and a callback
 * registered with the asset registry prunes that cache.
 */
#include "engine/render/SkeletonDrawing.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAssets.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
// Clamps before scaling so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp(v, 0, 1) * 255.0f));
}
} // namespace

// The callback captures this, so the destructor has to remove it before the object goes away.
SkeletonDrawing::SkeletonDrawing() : holder_(AssetRegistry::Get().AddHolder([this] { pictures_.Prune(); })) {}

SkeletonDrawing::~SkeletonDrawing() {
    AssetRegistry::Get().RemoveHolder(holder_);
}

size_t SkeletonDrawing::pictureCount() const {
    size_t count = 0;
    pictures_.ForEach([&](const Pictures& pictures) { count += pictures.size(); });
    return count;
}

// The returned pointer is owned by the cache, so callers should use it at once and not keep it.
// Null means the picture could not be made.
const Sprite* SkeletonDrawing::Resolve(const std::shared_ptr<const SkeletonData>& data,
                                       const std::string& name) {
    Pictures* found = pictures_.Find(data);
    Pictures& pictures = found ? *found : pictures_.Put(data, {});
    if (auto it = pictures.find(name); it != pictures.end()) return it->second.get();
    std::shared_ptr<const Sprite> sprite;
    try {
        const InlineSprite* inlined = nullptr;
        // A shape inside the skeleton wins over a sprite file of the same name; among duplicate
        // inline names the last one is taken.
        for (const InlineSprite& s : data->inlineSprites)
            if (s.name == name) inlined = &s;
        if (inlined)
            sprite = SpriteAssets::Build(
                SpriteFile::Parse(inlined->shape, "skeletons/" + data->name + ".json: " + name), name);
        else
            sprite = AssetRegistry::Get().LoadAs<Sprite>(name).data;
    } catch (const std::exception& e) {
        Log::Error(std::string("skeleton picture not drawn: ") + e.what());
    }
    // A failure is stored as null too, so a broken picture is tried and logged once per cached
    // skeleton, not every frame.
    return pictures.emplace(name, std::move(sprite)).first->second.get();
}

void SkeletonDrawing::Submit(World& world, DrawQueue& queue) {
    auto* system = world.GetSystem<SkeletonAnimationSystem>();
    if (!system) return;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    for (SkeletonAnimation* animation : system->animations()) {
        // A disabled animation stands still but is still seen; an inactive object is not.
        if (!animation->skeletonData || !animation->gameObject().activeInHierarchy()) continue;
        world.Guarded(*animation, "Draw", [&] {
            const SkeletonMesh& mesh = animation->mesh();
            for (const SkeletonMesh::Piece& piece : mesh.pieces) {
                // The index is signed, so negatives are rejected before the cast to an unsigned
                // type.
                if (piece.sprite < 0 || static_cast<size_t>(piece.sprite) >= mesh.sprites.size()) continue;
                const Sprite* sprite = Resolve(animation->skeletonData.data, mesh.sprites[piece.sprite]);
                if (!sprite || !sprite->texture) continue;
                // Mesh uvs run from the picture's top-left; atlas uvs from its bottom-left.
                Vec2 size = sprite->uvMax - sprite->uvMin;
                vertices.clear();
                for (uint32_t i = 0; i < piece.vertexCount; ++i) {
                    const SkeletonMesh::Vertex& v = mesh.vertices[piece.firstVertex + i];
                    // Vertical uvs are flipped: with atlas v from 0.2 to 0.6, a mesh v of 0.25
                    // lands at 0.6 - 0.25 * 0.4 = 0.5.
                    vertices.push_back({v.position.x, v.position.y, v.position.z,
                                        sprite->uvMin.x + v.uv.x * size.x, sprite->uvMax.y - v.uv.y * size.y,
                                        ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                                        ToByte(v.color.a)});
                }
                indices.clear();
                // Mesh indices count from the start of the whole mesh, but only this piece's
                // vertices are passed on. With firstVertex 100, index 103 becomes 3.
                for (uint32_t i = 0; i < piece.indexCount; ++i)
                    indices.push_back(
                        static_cast<uint16_t>(mesh.indices[piece.firstIndex + i] - piece.firstVertex));
                queue.AddTriangles(sprite->texture, vertices, indices, mesh.sortingOrder,
                                   animation->gameObject().serial());
            }
        });
    }
}

} // namespace engine
