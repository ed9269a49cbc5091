#pragma once

#include "engine/anim/BezierCurve.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Skeleton;

// Keys of one numeric property of a bone or a slot over time. Each key says how the value moves
// on to the next key: in a straight line, held until the next key (stepped), or eased by a curve.
class CurveTimeline {
public:
    enum class Property : uint8_t { BoneRotate, BoneTranslate, BoneScale, SlotColor };
    enum class Ease : uint8_t { Linear, Stepped, Curve }; // Curve keys come through AddCurvedKey

    CurveTimeline(Property property, int target);

    static int WidthOf(Property p);
    Property property() const { return property_; }
    int target() const { return target_; } // bone or slot index
    int width() const { return width_; }
    size_t keyCount() const { return times_.size(); }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }

    // Keys are added in time order (the reader checks it).
    void AddKey(float time, const float* values, Ease ease);
    void AddCurvedKey(float time, const float* values, const BezierCurve& curve);

    // Poses the skeleton at `time`, blending from its current pose by `alpha` (1 replaces it).
    // Rotation and translation are offsets from the setup pose, scale multiplies it.
    void Apply(Skeleton& skeleton, float time, float alpha) const;

private:
    void Sample(float time, float* out) const;

    Property property_;
    int target_;
    int width_;
    std::vector<float> times_;
    std::vector<float> values_; // width_ values per key
    std::vector<Ease> eases_;
    std::vector<int16_t> curveIndex_; // into curves_ for eased keys, -1 otherwise
    std::vector<BezierCurve> curves_;
};

} // namespace engine
