/*
 * Turns a skeleton's JSON into a SkeletonData, checking names, ranges and key order on the way.
 * Load finds the file and hands its JSON to Parse, which runs a Reader over the root object. The
 * Reader fills the data section by section, and later sections refer to earlier ones by index or
 * pointer, so the reading order matters. Skins are the exception: their lookup tables wait in a
 * pending list until every attachment name is known. The first problem found abandons the load by
 * throwing.
 */
#include "engine/anim/SkeletonReader.h"

#include "engine/anim/JsonNode.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

constexpr const char* kSpritePrefix = "@sprites/";

// Serves a single file: it writes into the SkeletonData it was given and keeps the pending skin
// lookups between steps, so Read is meant to run once per instance.
class Reader {
public:
    explicit Reader(SkeletonData& data) : data_(data) {}

    void Read(const JsonNode& root) {
        root.AllowKeys({"bones", "slots", "skins", "events", "animations", "defaultMix", "mix"});
        // Bones come first because slots and bone timelines name them; slots precede skins because
        // a skin's attachments are filed under slot names.
        ReadBones(root.Child("bones"));
        if (root.Has("slots")) ReadSlots(root.Child("slots"));
        if (root.Has("skins")) ReadSkins(root.Child("skins"));
        // Runs even without skins in the file, and only after all of them are read, when each
        // slot's attachmentNames has reached its final length.
        BuildSkinLookups();
        // Second pass over the slots: a setup attachment can only be checked once the skins have
        // supplied the names.
        if (root.Has("slots")) ResolveSlotAttachments(root.Child("slots"));
        if (root.Has("events")) ReadEvents(root.Child("events"));
        // Needs the events and attachment names already in place, as the timelines refer to both.
        if (root.Has("animations")) ReadAnimations(root.Child("animations"));
        data_.defaultMix = NonNegative(root, "defaultMix", 0);
        // Mixes are keyed by animation index, so the animations must all be read by now.
        if (root.Has("mix")) ReadMixes(root.Child("mix"));
    }

private:
    static float NonNegative(const JsonNode& n, const std::string& key, float fallback) {
        float v = n.Number(key, fallback);
        // With the fallback of 0 that callers pass, a negative value can only come from the file,
        // so the key exists for the message to point at.
        if (v < 0) n.Child(key).Fail("must not be negative");
        return v;
    }

    void ReadBones(const JsonNode& list) {
        list.ExpectArray();
        if (list.json().empty()) list.Fail("a skeleton needs at least one bone");
        list.ForEachItem([&](const JsonNode& b) {
            b.AllowKeys({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
            BoneData bone;
            bone.name = b.Text("name");
            // The bone is appended only at the end of this callback, so the search covers earlier
            // bones alone. That catches duplicates here, and below it makes a bone that names
            // itself or a later bone as parent fail. As a result every parent index is smaller
            // than its child's, and one forward pass can compute world transforms.
            if (data_.FindBoneIndex(bone.name) >= 0)
                b.Child("name").Fail("a second bone named \"" + bone.name + "\"");
            if (b.Has("parent")) {
                std::string parent = b.Text("parent");
                bone.parent = data_.FindBoneIndex(parent);
                if (bone.parent < 0)
                    b.Child("parent").Fail("no bone \"" + parent + "\" before this one (parents come first)");
            }
            bone.x = b.Number("x", 0);
            bone.y = b.Number("y", 0);
            bone.rotation = b.Number("rotation", 0);
            bone.scaleX = b.Number("scaleX", 1);
            bone.scaleY = b.Number("scaleY", 1);
            bone.length = NonNegative(b, "length", 0);
            data_.bones.push_back(std::move(bone));
        });
    }

    // Slots keep their order in the file, which is the draw order, and slot i stays item i of the
    // list; ResolveSlotAttachments relies on that match. The "attachment" key is accepted here but
    // not read yet.
    void ReadSlots(const JsonNode& list) {
        list.ForEachItem([&](const JsonNode& s) {
            s.AllowKeys({"name", "bone", "attachment", "color"});
            SlotData slot;
            slot.name = s.Text("name");
            if (data_.FindSlotIndex(slot.name) >= 0)
                s.Child("name").Fail("a second slot named \"" + slot.name + "\"");
            std::string bone = s.Text("bone");
            slot.bone = data_.FindBoneIndex(bone);
            if (slot.bone < 0) s.Child("bone").Fail("no bone named \"" + bone + "\"");
            slot.color = s.ColorValue("color", Color::White());
            data_.slots.push_back(std::move(slot));
        });
    }

    int SlotNamed(const JsonNode& at, const std::string& name) const {
        int i = data_.FindSlotIndex(name);
        if (i < 0) at.Fail("no slot named \"" + name + "\"");
        return i;
    }

    // The index of an attachment name in the slot's list, added when new.
    int NameIndex(int slot, const std::string& name) {
        // Names are shared by all skins of the slot: if one skin adds "hat" as index 0, another
        // skin's "hat" gets 0 too, so a timeline key works whichever skin is shown.
        auto& names = data_.slots[slot].attachmentNames;
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return static_cast<int>(it - names.begin());
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }

    // An existing attachment name of the slot, for the setup pose and the timelines.
    int KnownName(const JsonNode& at, int slot, const std::string& name) const {
        // Unlike NameIndex this never adds: the skins' lookup tables are already sized, and a new
        // index would fall outside them.
        const auto& names = data_.slots[slot].attachmentNames;
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end())
            at.Fail("no skin has an attachment \"" + name + "\" for slot \"" + data_.slots[slot].name + "\"");
        return static_cast<int>(it - names.begin());
    }

    // Attachments that use the same picture share one entry in spriteNames.
    int SpriteIndex(const std::string& name) {
        auto& names = data_.spriteNames;
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return static_cast<int>(it - names.begin());
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }

    void ReadSkins(const JsonNode& skins) {
        skins.ForEachMember([&](const std::string& skinName, const JsonNode& s) {
            Skin skin;
            skin.name = skinName;
            s.ForEachMember([&](const std::string& slotName, const JsonNode& slotNode) {
                int slot = SlotNamed(slotNode, slotName);
                slotNode.ForEachMember([&](const std::string& attName, const JsonNode& a) {
                    Attachment att = ReadAttachment(a, skinName, slotName, attName);
                    att.name = attName;
                    int index = NameIndex(slot, attName);
                    // The skin and its attachment are both appended after this line, so the
                    // current sizes are the indices they are about to get.
                    pendingLookups_.push_back({data_.skins.size(), slot, index, skin.attachments.size()});
                    skin.attachments.push_back(std::move(att));
                });
            });
            data_.skins.push_back(std::move(skin));
        });
    }

    Attachment ReadAttachment(const JsonNode& a, const std::string& skin, const std::string& slot,
                              const std::string& name) {
        a.AllowKeys({"sprite", "shape", "size", "pivot", "x", "y", "rotation", "scaleX", "scaleY", "color"});
        // Equal when both keys are present or both are missing; exactly one of them is required.
        if (a.Has("sprite") == a.Has("shape"))
            a.Fail("an attachment needs either \"sprite\": \"@sprites/Name\" or an inline \"shape\"");
        Attachment att;
        Vec2 size, pivot;
        if (a.Has("sprite")) {
            std::string ref = a.Text("sprite");
            // rfind from position 0 tests for the prefix only at the start; the length check
            // rejects a reference with nothing after the slash.
            if (ref.rfind(kSpritePrefix, 0) != 0 || ref.size() == std::string(kSpritePrefix).size())
                a.Child("sprite").Fail("expected a reference \"@sprites/Name\", found \"" + ref + "\"");
            if (!a.Has("size")) a.Fail("a sprite attachment needs its \"size\": [width, height]");
            att.sprite = SpriteIndex(ref.substr(std::string(kSpritePrefix).size()));
            size = a.Pair("size", {});
            pivot = a.Pair("pivot", {0.5f, 0.5f});
        } else {
            JsonNode shape = a.Child("shape");
            shape.ExpectObject();
            if (!shape.Has("shapes")) shape.Fail("missing \"shapes\"");
            shape.Child("shapes").ExpectArray();
            if (!shape.Has("size")) shape.Fail("missing \"size\": [width, height]");
            size = shape.Pair("size", {});
            pivot = shape.Pair("pivot", {0.5f, 0.5f});
            // The path through skin, slot and attachment keeps inline pictures apart: skeleton
            // "Cat", skin "default", slot "head" and attachment "hat" give "Cat/default/head/hat".
            // The same string goes into spriteNames and inlineSprites, which is how the renderer
            // pairs them.
            std::string spriteName = data_.name + "/" + skin + "/" + slot + "/" + name;
            att.sprite = SpriteIndex(spriteName);
            data_.inlineSprites.push_back({spriteName, shape.json()});
        }
        if (size.x <= 0 || size.y <= 0) a.Fail("the size must be positive");
        att.color = a.ColorValue("color", Color::White());
        // The attachment's own offset, rotation and scale within its bone. It is applied to the
        // corners once, at load, so drawing needs just the bone's transform.
        Affine2 place = Affine2::FromTRS({a.Number("x", 0), a.Number("y", 0), 0}, a.Number("rotation", 0),
                                         {a.Number("scaleX", 1), a.Number("scaleY", 1), 1});
        // The pivot is a fraction of the size measured from the bottom-left corner, and it lands
        // on the attachment's x, y. A 40 by 20 picture with pivot (0.5, 0.5) gets left = -20 and
        // bottom = -10, so its corners run from (-20, -10) to (20, 10) before placement.
        float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
        Vec2 corners[4] = {{left, bottom},
                           {left + size.x, bottom},
                           {left + size.x, bottom + size.y},
                           {left, bottom + size.y}};
        for (int i = 0; i < 4; ++i) att.corners[i] = place.Apply(Vec3(corners[i], 0)).xy();
        return att;
    }

    // Gives every skin a full table, one row per slot and one column per attachment name of that
    // slot. Cells start at -1, so Skin::Find returns null for a name that only another skin has.
    // With names {"hat", "cap"} on slot 0, a skin holding only "cap" as its first attachment gets
    // the row {-1, 0}.
    void BuildSkinLookups() {
        for (Skin& skin : data_.skins) {
            skin.lookup.resize(data_.slots.size());
            for (size_t s = 0; s < data_.slots.size(); ++s)
                skin.lookup[s].assign(data_.slots[s].attachmentNames.size(), -1);
        }
        for (const PendingLookup& p : pendingLookups_)
            data_.skins[p.skin].lookup[p.slot][p.name] = static_cast<int>(p.attachment);
    }

    void ResolveSlotAttachments(const JsonNode& list) {
        for (size_t i = 0; i < data_.slots.size(); ++i) {
            JsonNode s = list.Item(i);
            // A missing or null attachment leaves the slot at -1, empty in the setup pose.
            if (!s.Has("attachment") || s.json()["attachment"].is_null()) continue;
            data_.slots[i].attachment =
                KnownName(s.Child("attachment"), static_cast<int>(i), s.Text("attachment"));
        }
    }

    void ReadEvents(const JsonNode& events) {
        events.ForEachMember([&](const std::string& name, const JsonNode& e) {
            e.AllowKeys({"int", "float", "string"});
            auto ev = std::make_unique<EventData>();
            ev->name = name;
            // The cast drops any fraction toward zero, so 2.9 is stored as 2.
            ev->intValue = static_cast<int>(e.Number("int", 0));
            ev->floatValue = e.Number("float", 0);
            ev->stringValue = e.Text("string", "");
            data_.events.push_back(std::move(ev));
        });
    }

    // Each property present under a bone or slot becomes its own timeline, holding the target's
    // index rather than its name.
    void ReadAnimations(const JsonNode& animations) {
        animations.ForEachMember([&](const std::string& name, const JsonNode& a) {
            a.AllowKeys({"bones", "slots", "events", "duration"});
            Animation anim;
            anim.name = name;
            float last = 0;
            if (a.Has("bones"))
                a.Child("bones").ForEachMember([&](const std::string& boneName, const JsonNode& b) {
                    int bone = data_.FindBoneIndex(boneName);
                    if (bone < 0) b.Fail("no bone named \"" + boneName + "\"");
                    b.AllowKeys({"rotate", "translate", "scale"});
                    if (b.Has("rotate"))
                        anim.curves.push_back(
                            ReadCurves(b.Child("rotate"), CurveTimeline::Property::BoneRotate, bone));
                    if (b.Has("translate"))
                        anim.curves.push_back(
                            ReadCurves(b.Child("translate"), CurveTimeline::Property::BoneTranslate, bone));
                    if (b.Has("scale"))
                        anim.curves.push_back(
                            ReadCurves(b.Child("scale"), CurveTimeline::Property::BoneScale, bone));
                });
            if (a.Has("slots"))
                a.Child("slots").ForEachMember([&](const std::string& slotName, const JsonNode& s) {
                    int slot = SlotNamed(s, slotName);
                    s.AllowKeys({"attachment", "color"});
                    if (s.Has("attachment"))
                        anim.attachments.push_back(ReadAttachmentKeys(s.Child("attachment"), slot));
                    if (s.Has("color"))
                        anim.curves.push_back(
                            ReadCurves(s.Child("color"), CurveTimeline::Property::SlotColor, slot));
                });
            if (a.Has("events")) ReadEventKeys(a.Child("events"), anim);
            // The length defaults to the time of the latest key of any kind: curves ending at 1.0
            // s and an event at 1.2 s give 1.2. An explicit duration may add a pause after that
            // key but may not cut it off.
            for (const auto& t : anim.curves) last = std::max(last, t.lastTime());
            for (const auto& t : anim.attachments) last = std::max(last, t.lastTime());
            for (const auto& e : anim.events) last = std::max(last, e.time);
            anim.duration = last;
            if (a.Has("duration")) {
                anim.duration = a.Number("duration", last);
                if (anim.duration < last)
                    a.Child("duration").Fail("shorter than the last key, at " + std::to_string(last) + " s");
            }
            data_.animations.push_back(std::move(anim));
        });
    }

    // Key times never go back; equal times make a jump.
    static float KeyTime(const JsonNode& key, float previous) {
        // Callers feed each returned time back in as previous, starting from 0.
        float t = key.Child("time").Number();
        if (t < 0) key.Child("time").Fail("must not be negative");
        if (t < previous) key.Child("time").Fail("keys must be in time order");
        return t;
    }

    CurveTimeline ReadCurves(const JsonNode& keys, CurveTimeline::Property property, int target) {
        CurveTimeline timeline(property, target);
        float previous = 0;
        keys.ExpectArray();
        if (keys.json().empty()) keys.Fail("expected at least one key");
        keys.ForEachItem([&](const JsonNode& k) {
            // Sized for a color's four channels; rotation fills one value, translation and scale
            // two, and the rest stay 0.
            float v[4] = {};
            switch (property) {
            case CurveTimeline::Property::BoneRotate:
                k.AllowKeys({"time", "angle", "curve"});
                v[0] = k.Number("angle", 0);
                break;
            case CurveTimeline::Property::BoneTranslate:
            case CurveTimeline::Property::BoneScale: {
                // A left-out axis keeps its neutral value: 1 for scale, 0 for translation.
                float fallback = property == CurveTimeline::Property::BoneScale ? 1.0f : 0.0f;
                k.AllowKeys({"time", "x", "y", "curve"});
                v[0] = k.Number("x", fallback);
                v[1] = k.Number("y", fallback);
                break;
            }
            case CurveTimeline::Property::SlotColor: {
                k.AllowKeys({"time", "color", "curve"});
                // Color has no neutral default here, so it must be given; the white passed on the
                // next line is never used.
                if (!k.Has("color")) k.Fail("missing \"color\"");
                Color c = k.ColorValue("color", Color::White());
                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                break;
            }
            }
            previous = KeyTime(k, previous);
            AddKey(timeline, k, previous, v);
        });
        return timeline;
    }

    static void AddKey(CurveTimeline& timeline, const JsonNode& k, float time, const float* v) {
        // Keys without a curve are linear.
        if (!k.Has("curve")) {
            timeline.AddKey(time, v, CurveTimeline::Ease::Linear);
            return;
        }
        JsonNode c = k.Child("curve");
        const Json& j = c.json();
        if (j.is_string() && (j == "linear" || j == "stepped")) {
            timeline.AddKey(time, v,
                            j == "linear" ? CurveTimeline::Ease::Linear : CurveTimeline::Ease::Stepped);
            return;
        }
        if (!j.is_array() || j.size() != 4)
            c.Fail("expected \"linear\", \"stepped\" or [x1, y1, x2, y2], found " + DescribeJson(j));
        float p[4];
        for (size_t i = 0; i < 4; ++i) p[i] = c.Item(i).Number();
        // x is time within the segment and must not run backwards, or one moment could have two
        // values. The y values are unrestricted, so a curve such as [0.3, -0.5, 0.7, 1.5] may
        // overshoot the keys on either side.
        if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1)
            c.Fail("the curve's x1 and x2 must lie within 0..1");
        timeline.AddCurvedKey(time, v, BezierCurve(p[0], p[1], p[2], p[3]));
    }

    AttachmentTimeline ReadAttachmentKeys(const JsonNode& keys, int slot) {
        AttachmentTimeline timeline(slot);
        float previous = 0;
        keys.ForEachItem([&](const JsonNode& k) {
            k.AllowKeys({"time", "name"});
            previous = KeyTime(k, previous);
            if (!k.Has("name")) k.Fail("missing \"name\" (null shows nothing)");
            // Null is stored as -1, which hides the slot's picture from that key on; any other
            // name must exist in some skin for this slot.
            int name = k.json()["name"].is_null() ? -1 : KnownName(k.Child("name"), slot, k.Text("name"));
            timeline.AddKey(previous, name);
        });
        return timeline;
    }

    void ReadEventKeys(const JsonNode& keys, Animation& anim) {
        float previous = 0;
        keys.ForEachItem([&](const JsonNode& k) {
            k.AllowKeys({"time", "name", "int", "float", "string"});
            previous = KeyTime(k, previous);
            std::string name = k.Text("name");
            const EventData* data = data_.FindEvent(name);
            if (!data) k.Child("name").Fail("no event named \"" + name + "\" in \"events\"");
            Event e;
            // The pointer remains valid because each EventData is allocated separately, so growth
            // or a move of the events vector does not relocate it.
            e.data = data;
            e.time = previous;
            // Values left out of the key are taken from the event's definition, so a key states
            // just what differs.
            e.intValue = static_cast<int>(k.Number("int", static_cast<float>(data->intValue)));
            e.floatValue = k.Number("float", data->floatValue);
            e.stringValue = k.Text("string", data->stringValue);
            anim.events.push_back(std::move(e));
        });
    }

    int AnimationNamed(const JsonNode& at, const std::string& name) const {
        const Animation* a = data_.FindAnimation(name);
        if (!a) at.Fail("no animation named \"" + name + "\"");
        // The offset within the vector is the index MixDuration computes later, so the animations
        // must keep their order after loading.
        return static_cast<int>(a - data_.animations.data());
    }

    void ReadMixes(const JsonNode& list) {
        list.ForEachItem([&](const JsonNode& m) {
            m.AllowKeys({"from", "to", "duration"});
            int from = AnimationNamed(m.Child("from"), m.Text("from"));
            int to = AnimationNamed(m.Child("to"), m.Text("to"));
            if (!m.Has("duration")) m.Fail("missing \"duration\"");
            // If the same pair is listed twice, the later duration replaces the earlier one.
            data_.mixes[{from, to}] = NonNegative(m, "duration", 0);
        });
    }

    // One cell to fill in a skin's lookup table. It holds indices instead of pointers because the
    // skins and attachments are still being moved and their vectors still growing when it is
    // recorded.
    struct PendingLookup {
        size_t skin;
        int slot, name;
        size_t attachment;
    };

    SkeletonData& data_;
    std::vector<PendingLookup> pendingLookups_;
};

} // namespace

std::shared_ptr<SkeletonData> SkeletonReader::Parse(const Json& json, const std::string& name,
                                                    const std::string& file) {
    auto data = std::make_shared<SkeletonData>();
    // Set before reading starts, because the names of inline sprites are built from it.
    data->name = name;
    JsonNode root(json, file);
    root.ExpectObject();
    Reader(*data).Read(root);
    return data;
}

std::shared_ptr<SkeletonData> SkeletonReader::Load(const std::string& name) {
    std::string relative = "skeletons/" + name + ".json";
    auto path = DataPaths::Get().Find(relative);
    // The message uses the relative path, as do the parse errors, so for "Cat" it begins with
    // "skeletons/Cat.json".
    if (!path) throw LoadError(relative + ": no such file");
    return Parse(ReadJsonFile(*path, relative), name, relative);
}

} // namespace engine
