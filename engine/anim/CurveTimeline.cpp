/*
 * Keeps keys in parallel arrays, one entry per key in times_, eases_ and curveIndex_ and width_
 * floats per key in values_, so adding a key must extend all of them together. Apply samples these
 * arrays at a time, then mixes the result into the current pose of a bone or slot by alpha. Below
 * alpha 1 the outcome depends on the pose already there, so the order in which timelines are
 * applied matters.
 */
#include "engine/anim/CurveTimeline.h"

#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The short way round, so a blend between 350 and 10 degrees passes through 0.
float AngleDelta(float from, float to) {
    // fmod keeps the sign of the difference and leaves less than one turn: from 350 to 10 gives
    // -340, and adding 360 makes it 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
} // namespace

CurveTimeline::CurveTimeline(Property property, int target)
    : property_(property), target_(target), width_(WidthOf(property)) {}

int CurveTimeline::WidthOf(Property p) {
    switch (p) {
    case Property::BoneRotate:
        return 1;
    case Property::BoneTranslate:
    case Property::BoneScale:
        return 2;
    case Property::SlotColor:
        return 4;
    }
    return 1;
}

void CurveTimeline::AddKey(float time, const float* values, Ease ease) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + width_);
    // A Curve key needs an entry in curves_; none is given here and the index stays -1, so the key
    // is stored as Linear.
    eases_.push_back(ease == Ease::Curve ? Ease::Linear : ease);
    curveIndex_.push_back(-1);
}

void CurveTimeline::AddCurvedKey(float time, const float* values, const BezierCurve& curve) {
    AddKey(time, values, Ease::Linear);
    eases_.back() = Ease::Curve;
    curveIndex_.back() = static_cast<int16_t>(curves_.size());
    curves_.push_back(curve);
}

void CurveTimeline::Sample(float time, float* out) const {
    size_t n = times_.size();
    if (time <= times_[0] || n == 1) {
        std::copy_n(values_.begin(), width_, out);
        return;
    }
    if (time >= times_[n - 1]) {
        std::copy_n(values_.begin() + static_cast<long>((n - 1) * width_), width_, out);
        return;
    }
    // Here time lies strictly between the first and last key, so next is between 1 and n - 1. Of
    // two keys at the same time the later one wins, which also keeps the divisor below above zero.
    size_t next = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    size_t key = next - 1;
    const float* a = &values_[key * width_];
    const float* b = &values_[next * width_];
    float f = 0;
    if (eases_[key] != Ease::Stepped) {
        f = (time - times_[key]) / (times_[next] - times_[key]);
        if (eases_[key] == Ease::Curve) f = curves_[curveIndex_[key]].Ease(f);
    }
    for (int i = 0; i < width_; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

void CurveTimeline::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (times_.empty()) return;
    float v[4];
    Sample(time, v);
    switch (property_) {
    case Property::BoneRotate: {
        Bone& bone = skeleton.bones()[target_];
        float to = bone.data->rotation + v[0];
        // With a setup rotation of 30 and a key value of 20 the goal is 50; a bone now at 40 gets
        // 45 at alpha 0.5.
        bone.rotation = alpha >= 1 ? to : bone.rotation + AngleDelta(bone.rotation, to) * alpha;
        break;
    }
    case Property::BoneTranslate: {
        Bone& bone = skeleton.bones()[target_];
        bone.x = Lerp(bone.x, bone.data->x + v[0], alpha);
        bone.y = Lerp(bone.y, bone.data->y + v[1], alpha);
        break;
    }
    case Property::BoneScale: {
        Bone& bone = skeleton.bones()[target_];
        bone.scaleX = Lerp(bone.scaleX, bone.data->scaleX * v[0], alpha);
        bone.scaleY = Lerp(bone.scaleY, bone.data->scaleY * v[1], alpha);
        break;
    }
    case Property::SlotColor: {
        Color& c = skeleton.slots()[target_].color;
        c = {Lerp(c.r, v[0], alpha), Lerp(c.g, v[1], alpha), Lerp(c.b, v[2], alpha), Lerp(c.a, v[3], alpha)};
        break;
    }
    }
}

} // namespace engine
