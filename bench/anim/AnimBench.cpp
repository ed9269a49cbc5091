// Advancing and meshing a crowd of skeletons the size of a big wave.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The printed figure names end in 500, so they must change with this count.
constexpr int kSkeletons = 500;
constexpr int kBones = 15;
constexpr int kRounds = 200;

// A figure of 15 bones, each with a picture, a walk that swings every bone with eased keys and
// moves the hips, and two events per cycle.
engine::Json CrowdSkeleton() {
    using engine::Json;
    Json bones = Json::array(), slots = Json::array(), pictures = Json::object(), timelines = Json::object();
    for (int i = 0; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        Json bone = {{"name", name}, {"x", 8}, {"rotation", i * 7}};
        // Bones form a binary tree: 1 and 2 hang from 0, 3 and 4 from 1, and 14 from 6. A parent's
        // index is always lower, so it is listed before its children.
        if (i > 0) bone["parent"] = "b" + std::to_string((i - 1) / 2);
        bones.push_back(bone);
        slots.push_back({{"name", name}, {"bone", name}, {"attachment", "pic"}});
        // Fifteen pictures share five sprite names, Part0 to Part4.
        pictures[name] = {{"pic", {{"sprite", "@sprites/Part" + std::to_string(i % 5)}, {"size", {12, 30}}}}};
        Json rotate = Json::array();
        // Five keys from 0 to 0.8 seconds swing bone 3 through -13, 13, -13, 13, -13 degrees; the
        // first and last agree, so the cycle closes without a jump.
        for (int k = 0; k <= 4; ++k)
            rotate.push_back(
                {{"time", k * 0.2}, {"angle", (k % 2 ? 1 : -1) * (10 + i)}, {"curve", {0.25, 0, 0.75, 1}}});
        timelines[name] = {{"rotate", rotate}};
    }
    // Added after the loop, which assigns each bone's whole timeline object and would overwrite
    // it.
    timelines["b0"]["translate"] =
        Json::array({{{"time", 0}, {"y", 0}}, {{"time", 0.4}, {"y", 6}}, {{"time", 0.8}, {"y", 0}}});
    Json events = Json::array({{{"time", 0.2}, {"name", "Step"}}, {{"time", 0.6}, {"name", "Step"}}});
    return {{"bones", bones},
            {"slots", slots},
            {"skins", {{"default", pictures}}},
            {"events", {{"Step", Json::object()}}},
            {"animations", {{"Walk", {{"bones", timelines}, {"events", events}}}}}};
}

double MicrosPerRound(const std::function<void()>& round) {
    // This call is not timed but has the same side effects as the others, which the event average
    // has to allow for.
    round(); // warm the caches and buffers
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) round();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRounds;
}

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::World world;
    engine::Asset<engine::SkeletonData> data{
        engine::SkeletonReader::Parse(CrowdSkeleton(), "Crowd", "Crowd.json"), "Crowd"};
    std::vector<engine::SkeletonAnimation*> crowd;
    long events = 0;
    for (int i = 0; i < kSkeletons; ++i) {
        // Created inactive so that the data and animation name are in place before SetActive.
        engine::GameObject* o = world.CreateObject("Zombie", nullptr, false);
        o->transform().SetPosition({static_cast<float>(i), static_cast<float>(-i % 250), 0});
        auto* a = o->AddComponent<engine::SkeletonAnimation>();
        a->skeletonData = data;
        a->animationName = "Walk";
        a->manualAdvance = true;
        o->SetActive(true);
        a->state().AddEventHandler([&events](engine::TrackEntry&, const engine::Event&) { ++events; });
        // Each skeleton is 13 ms ahead of the one before, the last about 6.49 seconds in, so they
        // do not all reach a key in the same round.
        a->Advance(i * 0.013f); // spread the crowd over the cycle
        crowd.push_back(a);
    }
    // Advancing the crowd into place may already have raised events; only those of the measured
    // rounds should count.
    events = 0;
    double advance = MicrosPerRound([&] {
        for (auto* a : crowd) a->Advance(1.0f / 30);
    });
    // Nothing advances here, so each round meshes the poses left by the last advance.
    double mesh = MicrosPerRound([&] {
        for (auto* a : crowd) {
            a->UpdateMesh();
            a->mesh();
        }
    });
    std::printf("anim.advance_us_500: %.1f\n", advance);
    std::printf("anim.mesh_us_500: %.1f\n", mesh);
    // The warm-up round raised events too, hence 201 rounds. With a looping walk, 500 skeletons
    // raising two events every 24 advances give about 41.7.
    std::printf("anim.events_per_advance_500: %.1f\n", static_cast<double>(events) / (kRounds + 1));
    return 0;
}
