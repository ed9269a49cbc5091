/*
 * Feeds the skeleton reader small JSON documents and checks the exact complaints about bad ones
 * and the data built from good ones. Each document is a valid minimal skeleton with a patch merged
 * over it, so a case spells out only what it changes.
 */
#include "engine/anim/SkeletonReader.h"

#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

namespace {

// The smallest file, with `patch` merged over it.
engine::Json Minimal(const std::string& patch) {
    // The parts refer to one another: the slot hangs on the arm, its attachment is found in the
    // default skin, and Hit turns the arm. A patch that renames one part can therefore break
    // another.
    engine::Json j = engine::Json::parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "slots": [{"name": "hand", "bone": "arm", "attachment": "fist"}],
        "skins": {"default": {"hand": {"fist": {"sprite": "@sprites/Fist", "size": [4, 4]}}}},
        "events": {"Attack": {}},
        "animations": {"Hit": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 5}]}}}}
    })");
    // Merging goes key by key through objects but replaces arrays whole. A patch with "bones"
    // drops both original bones, while one adding "glove" under the hand slot leaves "fist" in
    // place.
    j.merge_patch(engine::Json::parse(patch));
    return j;
}

// The message is the beginning of the expected error, not necessarily its full text.
struct BadCase {
    const char* patch;
    const char* message;
};

TEST(SkeletonReader, BadDataNamesTheFileAndTheElement) {
    // Some patches break more than one thing, and the message expected is the one reported first.
    // Emptying "bones" also leaves the hand slot without its arm, yet the complaint must be about
    // the bones. Paths in the messages count array elements from zero.
    const BadCase cases[] = {
        {R"({"bones": []})", "F.json: bones: a skeleton needs at least one bone"},
        {R"({"bones": [{"name": "arm", "parent": "root"}]})",
         "F.json: bones[0].parent: no bone \"root\" before this one (parents come first)"},
        {R"({"bones": [{"name": "root"}, {"name": "root"}]})",
         "F.json: bones[1].name: a second bone named \"root\""},
        {R"({"bones": [{"name": "root", "x": "1"}]})",
         "F.json: bones[0].x: expected a number, found the text \"1\""},
        {R"({"bones": [{"nmae": "root"}]})",
         "F.json: bones[0].nmae: unknown key; expected one of name, parent"},
        {R"({"slots": [{"name": "hand", "bone": "leg"}]})", "F.json: slots[0].bone: no bone named \"leg\""},
        {R"({"slots": [{"name": "hand", "bone": "arm", "attachment": "glove"}]})",
         "F.json: slots[0].attachment: no skin has an attachment \"glove\" for slot \"hand\""},
        {R"({"skins": {"Red": {"foot": {}}}})", "F.json: skins.Red.foot: no slot named \"foot\""},
        {R"({"skins": {"default": {"hand": {"fist": {"sprite": "Fist", "size": [4, 4]}}}}})",
         "F.json: skins.default.hand.fist.sprite: expected a reference \"@sprites/Name\", found \"Fist\""},
        {R"({"skins": {"default": {"hand": {"glove": {"sprite": "@sprites/Fist"}}}}})",
         "F.json: skins.default.hand.glove: a sprite attachment needs its \"size\": [width, height]"},
        {R"({"skins": {"default": {"hand": {"fist": {"sprite": "@sprites/Fist", "size": [4, 0]}}}}})",
         "F.json: skins.default.hand.fist: the size must be positive"},
        {R"({"skins": {"default": {"hand": {"glove": {"shape": {"size": [4, 4]}}}}}})",
         "F.json: skins.default.hand.glove.shape: missing \"shapes\""},
        {R"({"animations": {"Hit": {"bones": {"leg": {}}}}})",
         "F.json: animations.Hit.bones.leg: no bone named \"leg\""},
        {R"({"animations": {"Hit": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "F.json: animations.Hit.bones.arm.rotate[1].time: keys must be in time order"},
        {R"({"animations": {"Hit": {"bones": {"arm": {"rotate": [{"angle": 1}]}}}}})",
         "F.json: animations.Hit.bones.arm.rotate[0]: missing \"time\""},
        {R"({"animations": {"Hit": {"bones": {"arm": {"rotate": [{"time": 0, "curve": "smooth"}]}}}}})",
         "F.json: animations.Hit.bones.arm.rotate[0].curve: expected \"linear\", \"stepped\" or [x1, y1, x2, "
         "y2], "
         "found the text \"smooth\""},
        {R"({"animations": {"Hit": {"bones": {"arm": {"rotate": [{"time": 0, "curve": [2, 0, 1, 1]}]}}}}})",
         "F.json: animations.Hit.bones.arm.rotate[0].curve: the curve's x1 and x2 must lie within 0..1"},
        {R"({"animations": {"Hit": {"slots": {"hand": {"attachment": [{"time": 0, "name": "glove"}]}}}}})",
         "F.json: animations.Hit.slots.hand.attachment[0].name: no skin has an attachment \"glove\" for slot "
         "\"hand\""},
        {R"({"animations": {"Hit": {"events": [{"time": 0, "name": "Atack"}]}}})",
         "F.json: animations.Hit.events[0].name: no event named \"Atack\" in \"events\""},
        {R"({"animations": {"Hit": {"duration": 0.5, "events": [{"time": 1, "name": "Attack"}]}}})",
         "F.json: animations.Hit.duration: shorter than the last key, at 1.000000 s"},
        {R"({"mix": [{"from": "Hit", "to": "Walk", "duration": 0.1}]})",
         "F.json: mix[0].to: no animation named \"Walk\""},
        {R"({"defaultMix": -1})", "F.json: defaultMix: must not be negative"},
    };
    for (const auto& c : cases) {
        try {
            engine::SkeletonReader::Parse(Minimal(c.patch), "F", "F.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.patch;
        } catch (const engine::LoadError& e) {
            // Cutting the text to the expected length allows for a longer ending, such as the rest
            // of the known keys after "name, parent". A text shorter than expected still fails. An
            // exception of a type other than LoadError is not caught here and fails the test.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << c.patch;
        }
    }
    // The unpatched document must load; otherwise the cases above could be failing because of the
    // base rather than their patch.
    EXPECT_NO_THROW(engine::SkeletonReader::Parse(Minimal("{}"), "F", "F.json"));
}

TEST(SkeletonReader, InlineShapesBecomeNamedPictures) {
    // The Red skin is added beside the default one, so the data ends up with both the referenced
    // picture and the inline one. An empty list of shapes is accepted.
    auto data = engine::SkeletonReader::Parse(
        Minimal(R"({"skins": {"Red": {"hand": {"fist": {"shape": {"size": [4, 4], "shapes": []}}}}}})"), "F",
        "F.json");
    ASSERT_EQ(data->inlineSprites.size(), 1u);
    // The name is built from the skeleton, skin, slot and attachment, which keeps it apart from
    // the fist of another skin.
    EXPECT_EQ(data->inlineSprites[0].name, "F/Red/hand/fist");
    EXPECT_EQ(data->spriteNames, (std::vector<std::string>{"Fist", "F/Red/hand/fist"}));
    // Hit gives no duration, so its length comes from its last key, which is at time 0.
    EXPECT_EQ(data->FindAnimation("Hit")->Duration(), 0);
}

} // namespace
