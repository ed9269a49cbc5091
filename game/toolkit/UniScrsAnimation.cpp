/*
 * Drives the skeletal figure of a game object: which animation plays, how fast, and how the figure
 * looks. The overloads that take an object find its SkeletonAnimation through Figure, which throws
 * if there is none, and then read or change that component or its state. The component is looked
 * up again on each such call, so a caller that already holds the figure can use the overloads that
 * take it directly.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "game/toolkit/UniScrs.h"

namespace holdout {

using engine::GameObject;
using engine::Ref;
using engine::SkeletonAnimation;

namespace {

// Null when track 0 is empty, so the result has to be tested before use.
engine::TrackEntry* Playing(const Ref<GameObject>& obj) {
    return UniScrs::Figure(obj).state().GetCurrent(0);
}

} // namespace

SkeletonAnimation& UniScrs::Figure(const Ref<GameObject>& obj) {
    if (!obj) throw engine::MissingReferenceError("the animated object has been destroyed or was never set");
    auto* animation = obj->GetComponent<SkeletonAnimation>();
    if (!animation) throw engine::MissingReferenceError("'" + obj->name() + "' has no skeleton animation");
    return *animation;
}

void UniScrs::SetAnim(const Ref<GameObject>& obj, const std::string& Anim, bool isLoop, float TimeScale) {
    SetAnim(Figure(obj), Anim, isLoop, TimeScale);
}

void UniScrs::SetAnim(SkeletonAnimation& figure, const std::string& Anim, bool isLoop, float TimeScale) {
    engine::AnimationState& state = figure.state();
    state.SetAnimation(0, Anim, isLoop);
    // The time scale belongs to the whole state, not to this entry, so it also changes the speed
    // of what plays on other tracks.
    state.TimeScale = TimeScale;
}

void UniScrs::AddAnim(const Ref<GameObject>& obj, const std::string& Anim, bool isLoop, float TimeScale) {
    engine::AnimationState& state = Figure(obj).state();
    state.AddAnimation(1, Anim, isLoop, 0);
    // Takes effect at once, so track 0 changes speed even while the queued animation is still
    // waiting.
    state.TimeScale = TimeScale;
}

const std::string& UniScrs::GetAnimName(const Ref<GameObject>& obj) {
    return GetAnimName(Figure(obj));
}

const std::string& UniScrs::GetAnimName(SkeletonAnimation& figure) {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    const engine::Animation* playing = figure.playing().animation;
    return playing ? playing->name : kNone;
}

bool UniScrs::isAnimName(const Ref<GameObject>& obj, const std::string& name) {
    const engine::Animation* playing = Figure(obj).playing().animation;
    // With nothing playing the answer is false even for an empty name, unlike a comparison with
    // GetAnimName.
    return playing && playing->name == name;
}

bool UniScrs::isAnimComplete(const Ref<GameObject>& obj) {
    return isAnimComplete(Figure(obj));
}

bool UniScrs::isAnimComplete(SkeletonAnimation& figure) {
    return figure.playing().complete;
}

int UniScrs::GetAnimTime(const Ref<GameObject>& obj, float MaxPercent) {
    engine::TrackEntry* entry = Playing(obj);
    // An animation of no length has no place within it to tell.
    if (!entry || entry->Duration() <= 0) return 0;
    // 0.5 s into a 2 s animation with MaxPercent 100 gives 0.5 * 100 / 2 = 25.
    return static_cast<int>(entry->AnimationTime() * MaxPercent / entry->Duration());
}

void UniScrs::SetAnimTimeScale(const Ref<GameObject>& obj, float TimeScale) {
    Figure(obj).state().TimeScale = TimeScale;
}

engine::AnimationState& UniScrs::GetAnimState(const Ref<GameObject>& obj) {
    return Figure(obj).state();
}

void UniScrs::SetAnimFlipX(const Ref<GameObject>& obj, bool flipx) {
    // Tested before Figure, which would throw; an object that exists but has no skeleton animation
    // still throws.
    if (!obj) return;
    SetAnimFlipX(Figure(obj), flipx);
}

void UniScrs::SetAnimFlipX(SkeletonAnimation& figure, bool flipx) {
    figure.flipX = flipx;
}

bool UniScrs::GetAnimFlipX(const Ref<GameObject>& obj) {
    if (!obj) return true;
    return Figure(obj).flipX;
}

void UniScrs::SetAnimColor(const Ref<GameObject>& obj, float r, float g, float b, float a) {
    Figure(obj).color = {r, g, b, a};
}

void UniScrs::SetSkin(const Ref<GameObject>& obj, const std::string& skin) {
    Figure(obj).SetSkin(skin);
}

std::string UniScrs::GetSkin(const Ref<GameObject>& obj) {
    return Figure(obj).skinName();
}

void UniScrs::SetAnimOrder(const Ref<GameObject>& obj, int order) {
    Figure(obj).sortingOrder = order;
}

int UniScrs::GetAnimOrder(const Ref<GameObject>& obj) {
    return Figure(obj).sortingOrder;
}

int UniScrs::GetAnimOrder(const Ref<GameObject>& obj, int) {
    return GetAnimOrder(obj);
}

void UniScrs::AnimAssetInit(const Ref<GameObject>& obj,
                            const engine::Asset<engine::SkeletonData>& _DataAsset) {
    Figure(obj).SetSkeletonData(_DataAsset);
}

} // namespace holdout
