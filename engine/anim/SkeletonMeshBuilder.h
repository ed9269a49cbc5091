#pragma once

#include "engine/anim/SkeletonMesh.h"

namespace engine {

class Skeleton;

// Where and how a skeleton's mesh is shown: the object's transform, mirrored across the object's
// vertical axis when flipped, tinted, and in which sorting order.
struct SkeletonMeshPlacement {
    Affine2 objectToWorld;
    bool flipX = false;
    Color tint;
    int sortingOrder = 0;

    bool operator==(const SkeletonMeshPlacement& o) const {
        const Affine2 &m = objectToWorld, &n = o.objectToWorld;
        return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty &&
               m.tz == n.tz && flipX == o.flipX && tint == o.tint && sortingOrder == o.sortingOrder;
    }
};

// The pose as a mesh in skeleton space: every slot's picture through its bone. Reuses the mesh's
// storage; the sprite list is filled once, so clear the mesh when the skeleton data changes.
void BuildSkeletonMesh(const Skeleton& skeleton, SkeletonMesh& mesh);

// The skeleton-space mesh placed in the world. Cheap next to building it, so a pose that is
// rebuilt only now and then still follows its object every frame. Clear `out` too when the
// skeleton data changes.
void PlaceSkeletonMesh(const SkeletonMesh& pose, const SkeletonMeshPlacement& placement, SkeletonMesh& out);

} // namespace engine
