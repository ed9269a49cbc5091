#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/EventData.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1; // parents come before their children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1; // index into attachmentNames shown in the setup pose, -1 for none
    Color color;
    // Every attachment name any skin gives this slot; timelines and skins refer to them by index.
    std::vector<std::string> attachmentNames;
};

// A picture on a slot: a quad in its bone's space showing one sprite.
struct Attachment {
    std::string name;
    int sprite = 0; // index into SkeletonData::spriteNames
    // Corners in bone space: bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4];
    Color color;
};

struct Skin {
    std::string name;
    std::vector<Attachment> attachments;
    // [slot][attachment name index] -> index into attachments, or -1 when the skin lacks it.
    std::vector<std::vector<int>> lookup;

    const Attachment* Find(int slot, int name) const {
        int i = lookup[slot][name];
        return i < 0 ? nullptr : &attachments[i];
    }
};

// A picture drawn from vector shapes written inside the skeleton file; the renderer rasterises it
// like a sprite file's content and finds it by `name`.
struct InlineSprite {
    std::string name;
    Json shape;
};

// Everything a skeleton file defines. Shared read-only by every object showing it.
class SkeletonData {
public:
    static constexpr const char* kAssetKind = "skeletons";
    static constexpr const char* kDefaultSkin = "default";

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots; // in draw order, back to front
    std::vector<Skin> skins;
    std::vector<std::unique_ptr<EventData>> events; // stable addresses: events point at them
    std::vector<Animation> animations;
    std::vector<std::string> spriteNames; // every picture the attachments use
    std::vector<InlineSprite> inlineSprites;
    float defaultMix = 0;
    std::map<std::pair<int, int>, float> mixes; // (from, to) animation indices -> seconds

    int FindBoneIndex(std::string_view n) const;
    int FindSlotIndex(std::string_view n) const;
    const Skin* FindSkin(std::string_view n) const;
    const Skin* DefaultSkin() const { return FindSkin(kDefaultSkin); }
    const EventData* FindEvent(std::string_view n) const;
    const Animation* FindAnimation(std::string_view n) const;
    float MixDuration(const Animation& from, const Animation& to) const;
};

} // namespace engine
