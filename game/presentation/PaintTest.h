#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "game/presentation/DrawnObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

// The floor of a level ("BloodFloor"): a rectangle cut into columns of tile textures shown behind
// everything. Landing blood hands its picture to DrawDecal; the painter paints the queue into one
// column per frame, so reading a tile back costs at most once a frame, and only when something
// was painted there. One texture pixel is one world unit.
class PaintTest : public engine::Behaviour {
public:
    // The floor rectangle in world units, centred on the object (scene data).
    engine::Vec2 Size;

    int32_t ObjectWidth = 0;
    int32_t ObjectHeight = 0;
    int32_t TileX = 1;
    int32_t TileY = 1;                                                       // only row 0 is painted
    std::vector<std::vector<std::shared_ptr<engine::Texture>>> TileMap;      // [TileX][TileY]
    std::vector<std::vector<engine::Ref<engine::Transform>>> TileMapObjects; // [TileX][TileY]
    int32_t TileWidth = 0;
    int32_t TileHeight = 0;
    engine::Ref<engine::GameObject> TileObject;
    int32_t StartX = 0;
    int32_t StartY = 0;
    std::vector<DrawnObject> DrawsList;
    int32_t DrawOrder = -1000;
    int32_t DrawsListIndex = 0;
    int32_t DrawsInTile = 0;

    // Queues `tex` centred on `Position` if it overlaps the floor.
    void DrawDecal(engine::Vec3 Position, std::shared_ptr<const engine::Texture> tex);

    void Start() override;
    void Update() override;

private:
    int32_t TileLeft(int32_t column) const { return StartX + column * TileWidth; }
    void BuildTile(int32_t i, int32_t j);
    void PaintColumn(int32_t column);
};

} // namespace holdout
