#pragma once

#include "engine/anim/SkeletonMesh.h"

namespace engine {

class Skeleton;

// Turns a posed skeleton into its mesh: every slot's picture through its bone, mirrored
// across the skeleton's origin when flipped, then placed by the object's transform.
struct SkeletonMeshOptions {
    Affine2 objectToWorld;
    bool flipX = false;
    Color tint;
    int sortingOrder = 0;
};

// Reuses the mesh's storage; the sprite list is filled once per skeleton data, so clear the mesh
// when the data changes.
void BuildSkeletonMesh(const Skeleton& skeleton, const SkeletonMeshOptions& options, SkeletonMesh& mesh);

} // namespace engine
