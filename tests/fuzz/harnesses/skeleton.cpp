// A skeleton file read, then every animation played on it for a few steps with the mesh built,
// as a figure in a level would be.
#include "engine/anim/Skeleton.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonMeshBuilder.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/core/Reflection.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(skeleton) {
    holdout::fuzz::WriteData("skeletons/FuzzSkeleton.json", input);
    std::shared_ptr<engine::SkeletonData> data;
    try {
        data = engine::SkeletonReader::Load("FuzzSkeleton");
    } catch (const engine::LoadError&) {
        return;
    }
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    engine::SkeletonMesh mesh;
    for (const engine::Skin& skin : data->skins) skeleton.SetSkin(skin.name);
    for (const engine::Animation& animation : data->animations) {
        state.SetAnimation(0, animation.name, true);
        for (int step = 0; step < 4; ++step) {
            state.Update(0.1f);
            skeleton.SetToSetupPose();
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            mesh.Clear();
            engine::BuildSkeletonMesh(skeleton, mesh);
        }
    }
}
