/*
 * Poses a skeleton by applying curves blended by alpha, then attachments, which take no alpha.
 */
#include "engine/anim/Animation.h"

namespace engine {

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    for (const CurveTimeline& t : curves) t.Apply(skeleton, time, alpha);
    for (const AttachmentTimeline& t : attachments) t.Apply(skeleton, time);
}

} // namespace engine
