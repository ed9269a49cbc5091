#include "engine/render/TextureCache.h"

#include "engine/render/Graphics.h"

#include <span>

namespace engine {

namespace {
constexpr uint64_t kIdleFramesBeforeRelease = 300;
}

TextureCache::~TextureCache() {
    // The device may already have been replaced (a backend shut down first); then its textures died with it.
    if (device_ && device_ == &Graphics::device() && generation_ == device_->generation())
        for (auto& [id, e] : entries_) device_->DestroyTexture(e.handle);
}

void TextureCache::Bind(GpuDevice& device) {
    if (device_ == &device && generation_ == device.generation()) return;
    // Another device, or one that lost its textures: the handles held are worth nothing now.
    entries_.clear();
    device_ = &device;
    generation_ = device.generation();
}

TextureCache::Prepared TextureCache::Prepare(GpuDevice& device, const Texture& texture) {
    Bind(device);
    auto [it, fresh] = entries_.try_emplace(texture.id(), Entry{0, 0, frame_, false});
    Entry& e = it->second;
    e.lastUsedFrame = frame_;
    if (fresh) e.handle = device.CreateTexture(texture.width(), texture.height());
    if (e.version != texture.version()) {
        // A copy made before holds the other rows already.
        const Texture::Rows rows =
            fresh ? Texture::Rows{0, texture.height()} : texture.RowsChangedSince(e.version);
        const bool whole = rows == Texture::Rows{0, texture.height()};
        const size_t first = static_cast<size_t>(rows.first) * texture.width();
        const size_t count = static_cast<size_t>(rows.end - rows.first) * texture.width();
        // The device blends premultiplied colours, which keeps filtered edges free of dark fringes.
        scratch_.resize(count * 4);
        uint8_t* out = scratch_.data();
        uint8_t anyAlpha = 0;
        for (const Rgba8& p : std::span(texture.pixels()).subspan(first, count)) {
            anyAlpha |= p.a;
            out[0] = static_cast<uint8_t>((p.r * p.a + 127) / 255);
            out[1] = static_cast<uint8_t>((p.g * p.a + 127) / 255);
            out[2] = static_cast<uint8_t>((p.b * p.a + 127) / 255);
            out[3] = p.a;
            out += 4;
        }
        if (whole)
            device.UploadTexture(e.handle, texture.width(), texture.height(), scratch_.data());
        else if (count > 0)
            device.UploadTextureRows(e.handle, texture.width(), rows.first, rows.end - rows.first,
                                     scratch_.data());
        // Rows left as they were keep what they held: blank only when they were too.
        e.blank = anyAlpha == 0 && (whole || e.blank);
        e.version = texture.version();
        texture.NoteUploaded();
    }
    return {e.handle, e.blank};
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0 || !device_) return;
    if (generation_ != device_->generation()) return; // nothing to release: the next Prepare forgets them
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsedFrame > kIdleFramesBeforeRelease) {
            device_->DestroyTexture(it->second.handle);
            it = entries_.erase(it);
        } else
            ++it;
    }
}

} // namespace engine
