// Cost of the floor painter's frame on the packaged floor size (16 columns of 265x300): with a
// heavy fight's stains arriving every frame, and with nothing to paint.
#include "bench/Measure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/presentation/PaintTest.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 960; // sixty sweeps
constexpr int kStainsPerFrame = 4;

} // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::World world;
    engine::GameObject* floor = world.CreateObject("BloodFloor");
    floor->transform().SetPosition({980, -225, 0});
    auto* painter = floor->AddComponent<holdout::PaintTest>();
    painter->Size = {4240, 300};
    painter->TileX = 16;
    world.Frame(kFrame);
    auto stain = engine::Texture::Create(28, 16, {150, 10, 10, 200});
    int n = 0;
    double busy = bench::MedianMicros(kFrames, [&] {
        for (int i = 0; i < kStainsPerFrame; ++i, ++n)
            painter->DrawDecal(
                {static_cast<float>(-1100 + (n * 137) % 4150), static_cast<float>(-350 + (n * 53) % 250), 0},
                stain);
        world.Frame(kFrame);
    });
    const size_t queued = painter->DrawsList.size();
    for (int i = 0; i < 32; ++i) world.Frame(kFrame); // let the queue drain
    double idle = bench::MedianMicros(kFrames, [&] { world.Frame(kFrame); });
    bench::Print("floor.frame_us_4_stains_a_frame", busy);
    bench::Print("floor.frame_us_empty_queue", idle);
    bench::Print("floor.queue_length_in_the_fight", static_cast<double>(queued));
    return 0;
}
