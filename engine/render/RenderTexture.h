#pragma once

#include "engine/render/RectF.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A texture that is drawn into. Painting happens on the CPU side (the texture's pixels), which is
// what the floor decals need: they are read back every time they are painted. Temporary targets
// come from a pool and go back with ReleaseTemporary.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
    static size_t pooledCount();

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void Clear(Color c = Color::Clear());
    // Copies a texture over the whole target, scaled to fit (nearest pixel).
    void CopyFrom(const Texture& source);
    // Draws the whole texture into `pixelRect`, blended over what is there. Pixel coordinates have
    // their origin at the target's top-left corner and y grows downwards, like a pixel matrix.
    void DrawTexture(RectF pixelRect, const Texture& source, Color tint = Color::White());
    // Reads the rectangle (origin top-left, as above) into `dest` with the block's top-left at
    // dest pixel (destX, destY) counted from dest's bottom-left, as texture reads are.
    void ReadPixels(RectF pixelRect, Texture& dest, int destX, int destY) const;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
