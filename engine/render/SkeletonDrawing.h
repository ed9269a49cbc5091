#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class World;
class SkeletonData;

// Puts the meshes of a world's skeleton animations into the world pass, each with its sorting
// order and its object's creation order, so skeletons sort and batch with sprites. Their pictures
// are sprite files or shapes written inside the skeleton file, rasterised into the atlas once.
class SkeletonDrawing {
public:
    void Submit(World& world, DrawQueue& queue);

private:
    const Sprite* Resolve(const SkeletonData& data, const std::string& name);

    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_; // null: could not be made
};

} // namespace engine
