/*
 * Name lookups over a skeleton's lists, plus the blend time for a pair of animations, falling back
 * to defaultMix.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

namespace {
// Linear scan; the first match wins and -1 means not found.
template <class List> int IndexByName(const List& list, std::string_view n) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == n) return static_cast<int>(i);
    return -1;
}
} // namespace

int SkeletonData::FindBoneIndex(std::string_view n) const {
    return IndexByName(bones, n);
}

int SkeletonData::FindSlotIndex(std::string_view n) const {
    return IndexByName(slots, n);
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
    int i = IndexByName(skins, n);
    return i < 0 ? nullptr : &skins[i];
}

const EventData* SkeletonData::FindEvent(std::string_view n) const {
    for (auto& e : events)
        if (e->name == n) return e.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    int i = IndexByName(animations, n);
    return i < 0 ? nullptr : &animations[i];
}

// Both arguments must be elements of this object's own animations vector, since their indices come
// from pointer subtraction. The pair is directional: a mix set for (0, 2) does not serve (2, 0).
float SkeletonData::MixDuration(const Animation& from, const Animation& to) const {
    auto it =
        mixes.find({static_cast<int>(&from - animations.data()), static_cast<int>(&to - animations.data())});
    return it == mixes.end() ? defaultMix : it->second;
}

} // namespace engine
