#pragma once

#include "engine/core/WhileAliveCache.h"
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
// The pictures are kept per skeleton while its data lives, so they go with the scene that used it.
class SkeletonDrawing {
public:
    SkeletonDrawing();
    ~SkeletonDrawing();
    SkeletonDrawing(const SkeletonDrawing&) = delete;
    SkeletonDrawing& operator=(const SkeletonDrawing&) = delete;

    void Submit(World& world, DrawQueue& queue);
    size_t pictureCount() const;

private:
    // By name; null: could not be made.
    using Pictures = std::unordered_map<std::string, std::shared_ptr<const Sprite>>;
    const Sprite* Resolve(const std::shared_ptr<const SkeletonData>& data, const std::string& name);

    WhileAliveCache<SkeletonData, Pictures> pictures_;
    int holder_ = 0;
};

} // namespace engine
