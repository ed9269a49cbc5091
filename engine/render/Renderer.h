#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Material.h"

namespace engine {

// Anything drawn in the world pass. The render system asks every enabled renderer of an active
// object to submit its triangles once a frame; a disabled renderer is invisible. Other modules
// (skeleton meshes) derive from it to be drawn in the same sorted, batched pass.
class Renderer : public Component {
public:
    int sortingOrder = 0; // higher draws in front; ties go by creation order

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // Adds this frame's triangles; called in the draw phase.
    virtual void Submit(DrawQueue& queue) = 0;
    // Time-driven renderers (particles) advance here, in the animation phase; only those built
    // with `advances` set are asked, so the many still sprites cost nothing there.
    virtual void Advance(float) {}

    void OnEnable() override;
    // The render system looks again only at renderers that were disabled (destruction disables
    // first), so a subclass overriding this must call it.
    void OnDisable() override;

protected:
    explicit Renderer(bool advances = false) : advances_(advances) {}

private:
    friend class RenderSystem;
    Material material_;
    bool advances_;
    bool registered_ = false;
    size_t slot_ = 0;          // index in the render system's list while registered
    size_t advancingSlot_ = 0; // and in its list of advancing renderers, when it advances
};

} // namespace engine
