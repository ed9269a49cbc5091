#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/toolkit/Quaternion.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

// A byte file name that would leave the resources directory.
struct UnsafeFileNameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The helper library every behaviour calls: scene queries and object creation, planar geometry,
// random choice, the stored progress and the skeletal animation of figures. Only static operations; the class
// is never constructed.
class UniScrs {
public:
    UniScrs() = delete;

    static inline engine::Vec3 _position;
    // Filled only by CalcCosSin.
    static inline std::array<float, 360> _Cos{};
    static inline std::array<float, 360> _Sin{};

    // --- scene queries and object creation (UniScrsScene.cpp)
    static std::vector<engine::Ref<engine::Transform>> FindTransformsWithTag(const std::string& name);
    // The same into a list the caller keeps (emptied first).
    static void FindTransformsWithTag(const std::string& name,
                                      std::vector<engine::Ref<engine::Transform>>& into);
    static int CountObjectsWithTag(const std::string& tag);
    static int CountObjects(const std::string& obj);
    // `parent` itself first, then its descendants depth first, inactive ones included.
    static engine::GameObject* FindObject(engine::GameObject* parent, const std::string& name);
    // The object reached from `parent` by child indexes (`{1, 3}`: child 3 of child 1), or null
    // where the layout has no such child.
    static engine::GameObject* Child(const engine::GameObject* parent, std::initializer_list<int> path);
    static void DestroyObjectsWithTag(const std::string& tag);
    static void DestroyObjectWithTag(const std::string& tag);
    static engine::GameObject* CreateObject(const engine::GameObject& original, engine::Vec3 Position,
                                            float Angle, bool isFlipX);
    // Parented to "Canvas"; a Scale whose x is 0 keeps the template's own scale.
    static engine::GameObject* CreateUIObject(const engine::GameObject& original, engine::Vec3 Position,
                                              float Angle, engine::Vec3 Scale);

    // --- positions and distances (UniScrsGeometry.cpp)
    static engine::Vec2 PositionXY(const engine::GameObject& obj);
    static engine::Vec2 PositionXY(const engine::Transform& node);
    static engine::Vec2 V3ToV2(engine::Vec3 v) { return {v.x, v.y}; }
    static engine::Vec3 V2ToV3(engine::Vec2 v) { return {v.x, v.y, 0}; }
    // Squared planar distance: no square root is taken, Z is ignored.
    static float SqrtDistance2(engine::Vec3 a, engine::Vec3 b);
    static float SqrtDistance2(engine::Vec2 a, engine::Vec2 b);
    static float SqrtMagnitude2(engine::Vec3 v);
    static float SqrtMagnitude2(engine::Vec2 v);
    static float DistanceV2Calc(const engine::Vec2& a, const engine::Vec2& b);

    // --- angles, degrees counter-clockwise from +X
    static float AngleBetween2(engine::Vec2 vec1, engine::Vec2 vec2);
    static float FindDegree(engine::Vec3 v3);
    static float From180To360(float start_angle);
    static float AngleDifference(float angle1, float angle2);
    // In radians.
    static bool IsAngleInRange(float targetAngle, float min, float max);
    static bool IsAngleInDelta(float angle, float delta, float check_angle);
    static Quaternion AngleFlipX(float angle, bool isFlipX);

    // --- vectors from angles and rotations
    static engine::Vec3 AngleToVector3(float angle);
    static engine::Vec2 FindVector2FromDegree(float angle);
    static engine::Vec3 QuaternToVector3(const Quaternion& quatern);
    static engine::Vec2 RotatePointAroundPivot(engine::Vec2 point, engine::Vec2 pivot,
                                               const Quaternion& angles);
    static void CalcCosSin();
    // An object's Z rotation in [0, 360).
    static float ZAngle(const engine::Transform& node);

    // --- one frame of turning and moving, scaled by the frame time
    static void RotateToPoint(engine::GameObject& RotObj, engine::Vec2 TargPoint, float speed);
    static void RotateToPoint(engine::GameObject& RotObj, engine::Vec2 TargPoint, float speed,
                              float RotObj_AnglePlus);
    static void RotateToPoint(engine::Transform& RotObj, engine::Vec2 TargPoint, float speed,
                              float RotObj_AnglePlus);
    static void MoveToAngle(engine::GameObject& MoveObj, float angle, float speed);
    static void MoveToAngle(engine::GameObject& MoveObj, float angle, float speed, float MoveObj_AnglePlus);
    static void MoveToAngle(engine::Transform& MoveObj, float angle, float speed, float MoveObj_AnglePlus);

    // --- field of view: inside a circular sector seen from ObjSee
    static bool IsObjectInField(const engine::Transform& ObjSee, float AngleSee,
                                const engine::GameObject& ObjInField, float FieldAngle, float FieldDistance);
    static bool IsObjectInField(const engine::GameObject& ObjSee, float AngleSee,
                                const engine::GameObject& ObjInField, float FieldAngle, float FieldDistance);
    static bool IsObjectInField(const engine::GameObject& ObjSee, const engine::GameObject& ObjInField,
                                float FieldAngle, float FieldDistance);
    static bool IsObjectInField(const engine::GameObject& ObjSee, const engine::GameObject& ObjInField,
                                float FieldAngle, float FieldDistance, float ObjSee_AnglePlus);
    static bool IsPointInField(const engine::GameObject& ObjSee, engine::Vec2 ObjInField, float FieldAngle,
                               float FieldDistance);
    static bool IsPointInField(const engine::GameObject& ObjSee, engine::Vec2 ObjInField, float FieldAngle,
                               float FieldDistance, float ObjSee_AnglePlus);

    // --- pointer picking (UniScrsPointer.cpp): the pointer through the main camera, and the
    // objects under a point or along a swept box. The pointer hits nothing in the world while it
    // is over the interface or its press began there.
    static engine::Vec2 MouseXY();
    static engine::RaycastHit2D MouseRaycast2D();
    static engine::Collider2D* MouseCollider2D();
    static engine::RaycastHit2D BoxCastNotObject(const engine::GameObject* ignoreObject, engine::Vec2 origin,
                                                 engine::Vec2 size, float angle, engine::Vec2 direction,
                                                 float distance);
    static engine::Vec2 ObjectMakeDeltaMouse(const engine::GameObject& obj);
    static void ObjectMoveToMouse(engine::GameObject& obj, engine::Vec2 delta_mouse, float koef);
    static engine::GameObject* GetObjectByPointS(engine::Vec2 pos);
    static engine::GameObject* GetObjectByPointS(engine::Vec2 pos,
                                                 const std::vector<std::string>& tags_except);
    static engine::GameObject* GetObjectByPointS(engine::Vec2 pos,
                                                 const std::vector<std::string>& tags_except,
                                                 const engine::GameObject& this_object_for_index);
    static engine::GameObject* GetObjectByPointTag(engine::Vec2 pos,
                                                   const std::vector<std::string>& tags_need);
    static engine::GameObject* GetObjectByPoint(const engine::GameObject& this_object, engine::Vec2 pos);
    static engine::GameObject* GetObjectByPoint(const engine::GameObject& this_object, engine::Vec2 pos,
                                                const std::vector<std::string>& names_except);

    // --- random choice and small helpers (UniScrsRandom.cpp), all from the world's random source
    static int RandomWeightedChoose(std::span<const float> weights);
    static int RandomWeightedChoose(std::initializer_list<float> weights) {
        return RandomWeightedChoose(std::span<const float>(weights.begin(), weights.size()));
    }
    static bool RandomChance(float percent);
    static std::string RandomString(const std::vector<std::string>& strs);
    static int RandomStringIndex(const std::vector<std::string>& strs);
    // Clips and pictures are whatever handle type the caller keeps (Asset<Sound>, Asset<Sprite>);
    // an empty array gives the handle's empty value.
    template <class Clip> static Clip RandomAudioClip(const std::vector<Clip>& AudioClips) {
        if (AudioClips.empty()) return Clip{};
        return AudioClips[static_cast<size_t>(RandomIndex(AudioClips.size()))];
    }
    static engine::Vec3 RandomVector3(float MaxValue);
    // The fullest picture first: Sprites[0] for a full value, the last one for an empty value.
    template <class Picture>
    static Picture GetSpriteByValue(const std::vector<Picture>& Sprites, float value, float maxvalue) {
        if (Sprites.empty()) return Picture{};
        return Sprites[static_cast<size_t>(
            SpriteIndexByValue(static_cast<int>(Sprites.size()), value, maxvalue))];
    }
    static int SpriteIndexByValue(int count, float value, float maxvalue);
    static float FloatTo2DP(float number);
    static int modN(int x);

    // --- stored progress (UniScrsStorage.cpp): integer arrays kept as "1|0|1" in the settings store
    // A decimal integer with optional surrounding white space and sign; nothing for anything else.
    static std::optional<int> ParseDecimal(std::string_view text);
    static std::vector<int> StoredIntArrayGet(const std::string& name);
    static void StoredIntArraySet(const std::string& name, const std::vector<int>& array);
    static void StoredIntArrayInit(const std::string& name, int SizeArray);
    static void StoredBoolSet(const std::string& name, bool value);
    static bool StoredBoolGet(const std::string& name, bool DefaultValue);
    static std::vector<int> IntArrayInit(int SizeArray);
    static std::string IntArrayToStr(const std::vector<int>& array, const std::string& comma);
    static std::string UshortArrayToStr(const std::vector<uint16_t>& array, const std::string& comma);
    static std::string ByteArrayToStr(const std::vector<uint8_t>& array, const std::string& comma);
    static void SaveBinary(const std::vector<uint8_t>& bytes, const std::string& filename);
    static void LoadBinary(std::vector<uint8_t>& bytes, const std::string& filename);

    // --- byte arrays (UniScrsBytes.cpp): the same layout as the packet codec, 16-bit values low
    // byte first. The two reads of too short an array return 0 and leave it as it is.
    static std::vector<uint8_t> ArraysSum(const std::vector<uint8_t>& arr1, const std::vector<uint8_t>& arr2);
    static void ArrayAddByte(std::vector<uint8_t>& arr1, uint8_t _byte);
    static void ArrayAddUShort(std::vector<uint8_t>& arr1, uint16_t _ushort);
    static void ArrayAddArray(std::vector<uint8_t>& arr1, const std::vector<uint8_t>& arr2);
    static uint8_t ArrayReadByte(std::vector<uint8_t>& arr1);
    static uint16_t ArrayReadUShort(std::vector<uint8_t>& arr1);
    // Only the low byte of Number is looked at.
    static bool isNumberContainsByte(uint16_t Number, uint8_t ByteContains);
    static uint16_t UShortIncreaseConflict(uint16_t Number, uint8_t ByteContains);
    // Element i sets bit (length - 1 - i): for eight elements element 0 is the most significant
    // bit. Bits beyond 7 are lost.
    static uint8_t ConvertBoolArrayToByte(const std::vector<bool>& source);
    // Eight elements, the most significant bit first.
    static std::vector<bool> ConvertByteToBoolArray(uint8_t b);
    // The first eight elements, element 0 in the least significant bit.
    static uint8_t ConvertToByte(const std::vector<bool>& bits);

    // --- skeletal animation (UniScrsAnimation.cpp), on the SkeletonAnimation of `obj` itself.
    // An object without a skeleton animation, or a missing one (except for the two flip
    // operations), throws engine::MissingReferenceError, which stops the calling operation.
    // The skeleton animation the wrappers work on: the first one on `obj`.
    static engine::SkeletonAnimation& Figure(const engine::Ref<engine::GameObject>& obj);
    // Track 0 from the start, even when Anim is what plays already; then the state's time scale.
    static void SetAnim(const engine::Ref<engine::GameObject>& obj, const std::string& Anim, bool isLoop,
                        float TimeScale);
    static void SetAnim(engine::SkeletonAnimation& figure, const std::string& Anim, bool isLoop,
                        float TimeScale);
    // Queued on track 1 after what plays there, no delay; then the state's time scale.
    static void AddAnim(const engine::Ref<engine::GameObject>& obj, const std::string& Anim, bool isLoop,
                        float TimeScale);
    // Of track 0's current entry; "" when track 0 is empty. The name belongs to the skeleton data,
    // which the figure keeps until it is given other data.
    static const std::string& GetAnimName(const engine::Ref<engine::GameObject>& obj);
    static const std::string& GetAnimName(engine::SkeletonAnimation& figure);
    static bool isAnimName(const engine::Ref<engine::GameObject>& obj, const std::string& name);
    // A looping entry is complete from the end of its first cycle on; an empty track never is.
    static bool isAnimComplete(const engine::Ref<engine::GameObject>& obj);
    static bool isAnimComplete(engine::SkeletonAnimation& figure);
    // Track 0's place in its animation on a scale of 0..MaxPercent, cut towards zero.
    static int GetAnimTime(const engine::Ref<engine::GameObject>& obj, float MaxPercent);
    static void SetAnimTimeScale(const engine::Ref<engine::GameObject>& obj, float TimeScale);
    static engine::AnimationState& GetAnimState(const engine::Ref<engine::GameObject>& obj);
    // Does nothing for a missing object.
    static void SetAnimFlipX(const engine::Ref<engine::GameObject>& obj, bool flipx);
    static void SetAnimFlipX(engine::SkeletonAnimation& figure, bool flipx);
    // True for a missing object.
    static bool GetAnimFlipX(const engine::Ref<engine::GameObject>& obj);
    static void SetAnimColor(const engine::Ref<engine::GameObject>& obj, float r, float g, float b, float a);
    // The skin's pictures show at once: the slots go back to their setup pose, also for the skin
    // already worn.
    static void SetSkin(const engine::Ref<engine::GameObject>& obj, const std::string& skin);
    static std::string GetSkin(const engine::Ref<engine::GameObject>& obj);
    static void SetAnimOrder(const engine::Ref<engine::GameObject>& obj, int order);
    static int GetAnimOrder(const engine::Ref<engine::GameObject>& obj);
    static int GetAnimOrder(const engine::Ref<engine::GameObject>& obj, int order);
    // A new look: the skeleton, its state and its event subscriptions start afresh.
    static void AnimAssetInit(const engine::Ref<engine::GameObject>& obj,
                              const engine::Asset<engine::SkeletonData>& _DataAsset);

private:
    static int RandomIndex(size_t count);
    // An interface element is placed by its rectangle layout; anything else keeps its local position.
    static void SetAnchoredPosition(engine::GameObject& instance, engine::Vec2 anchored);
};

} // namespace holdout
