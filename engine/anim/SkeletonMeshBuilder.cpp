/*
 * Turns a skeleton's current pose into quads in skeleton space, then copies that mesh into world
 * space with the object's transform, flip and tint applied.
 */
#include "engine/anim/SkeletonMeshBuilder.h"

#include "engine/anim/Skeleton.h"

namespace engine {

namespace {
// In the order of Attachment::corners, bottom-left first; v is 1 at the bottom because uv (0, 0)
// is the sprite's top left.
constexpr Vec2 kCornerUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
} // namespace

void BuildSkeletonMesh(const Skeleton& skeleton, SkeletonMesh& mesh) {
    if (mesh.sprites.empty()) mesh.sprites = skeleton.data().spriteNames;
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.pieces.clear();
    for (const Slot& slot : skeleton.slots()) {
        const Attachment* a = slot.attachment;
        if (!a) continue;
        Color color = slot.color * a->color;
        if (color.a <= 0) continue;
        const Affine2& m = skeleton.bones()[slot.data->bone].world;
        auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i < 4; ++i)
            mesh.vertices.push_back({m.Apply(Vec3(a->corners[i], 0)), kCornerUvs[i], color});
        auto firstIndex = static_cast<uint32_t>(mesh.indices.size());
        // Indices count from the start of the whole mesh: the second quad has first = 4 and gets
        // 4, 5, 6, 6, 7, 4.
        for (uint16_t i : kQuadIndices) mesh.indices.push_back(static_cast<uint16_t>(first + i));
        mesh.pieces.push_back({a->sprite, first, 4, firstIndex, 6});
    }
}

void PlaceSkeletonMesh(const SkeletonMesh& pose, const SkeletonMeshPlacement& placement, SkeletonMesh& out) {
    if (out.sprites.empty()) out.sprites = pose.sprites;
    out.indices = pose.indices;
    out.pieces = pose.pieces;
    out.sortingOrder = placement.sortingOrder;
    Affine2 m = placement.objectToWorld;
    // Multiplied on the right so the mirror acts in skeleton space, before the object's own
    // rotation and position.
    if (placement.flipX) m = m * Affine2{-1, 0, 0, 1, 0, 0, 0};
    out.vertices.resize(pose.vertices.size());
    for (size_t i = 0; i < pose.vertices.size(); ++i) {
        const SkeletonMesh::Vertex& v = pose.vertices[i];
        out.vertices[i] = {m.Apply(v.position), v.uv, placement.tint * v.color};
    }
}

} // namespace engine
