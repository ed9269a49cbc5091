#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The pictures of one skeleton's pose, ready to draw: quads in world space, back to front.
// Each piece shows one sprite; a vertex's uv is its place within that sprite (0, 0 top left,
// 1, 1 bottom right), so the renderer maps it into wherever its atlas put the sprite.
struct SkeletonMesh {
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };
    struct Piece {
        int sprite; // index into sprites
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
    };

    std::vector<std::string> sprites; // the skeleton's picture names, which pieces refer to
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices; // triangles, three per face; mirrored meshes wind the other way
    std::vector<Piece> pieces;     // in draw order
    int sortingOrder = 0;          // higher draws in front

    void Clear() {
        sprites.clear();
        vertices.clear();
        indices.clear();
        pieces.clear();
    }
};

} // namespace engine
