/*
 * Makes sprites from JSON descriptions or from shapes set up in code. Load reads and parses a file
 * through ReadFile, then Build rasterises the shapes and places the image in the atlas; Dot skips
 * the file and calls Build directly. Failures to find, read, parse or place a sprite surface as
 * std::runtime_error.
 */
#include "engine/render/SpriteAssets.h"

#include "engine/core/Asset.h"
#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/VectorRasterizer.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {
// The value exists for its initialiser, which registers the kind during static initialisation; the
// last callback lets the registry compact the atlas.
const bool kRegistered = [] {
    AssetRegistry::Get().RegisterKind(
        "sprites",
        [](const std::string& name) -> std::shared_ptr<const void> { return SpriteAssets::Load(name); },
        [] { SpriteAtlas::Get().Compact(); });
    return true;
}();
} // namespace

std::shared_ptr<Sprite> SpriteAssets::Build(const SpriteFile& file, const std::string& name) {
    Sprite sprite;
    sprite.name = name;
    sprite.size = file.size;
    sprite.pivot = file.pivot;
    VectorRasterizer::Image image = VectorRasterizer::Rasterize(file.shapes, file.size, file.resolution);
    auto placed = SpriteAtlas::Get().Place(image, std::move(sprite));
    // Place returns null when the picture plus its padding exceeds an atlas page.
    if (!placed)
        throw std::runtime_error("sprite " + name + " is too large for the atlas at resolution " +
                                 std::to_string(file.resolution));
    return placed;
}

SpriteFile SpriteAssets::ReadFile(const std::string& name) {
    const std::string file = "sprites/" + name + ".json";
    auto path = DataPaths::Get().Find(file);
    if (!path) throw std::runtime_error(file + ": no such sprite file");
    auto text = ReadFileText(*path);
    if (!text) throw std::runtime_error(file + ": cannot be read");
    Json json;
    try {
        // Parse errors are rethrown with the file name in front.
        json = ParseJsonText(*text);
    } catch (const LoadError& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    return SpriteFile::Parse(json, file);
}

std::shared_ptr<Sprite> SpriteAssets::Load(const std::string& name) {
    return Build(ReadFile(name), name);
}

std::shared_ptr<const Sprite> SpriteAssets::Dot() {
    // Built on the first call and held by the static pointer, so its atlas spot stays taken until
    // exit.
    static std::shared_ptr<const Sprite> dot = [] {
        SpriteFile f;
        f.size = {16, 16};
        // Stacked discs of falling opacity give the dot its soft rim.
        for (auto [radius, alpha] : {std::pair{7.5f, 0.35f}, {5.5f, 0.6f}, {3.5f, 1.0f}}) {
            // The widest disc spans 0.5 to 15.5 of the 16 units, so it is not cut at the edge.
            VectorShape s;
            s.contours.push_back(VectorShape::Ellipse({8, 8}, {radius, radius}, f.resolution));
            s.fill = Paint{{1, 1, 1, alpha}, {}, {}, {}};
            f.shapes.push_back(s);
        }
        return Build(f, "Dot");
    }();
    return dot;
}

} // namespace engine
