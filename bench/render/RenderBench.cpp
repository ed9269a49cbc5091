// Drawing figures: draw calls and frame time of 2,000 sprites from one atlas over 50 sorting
// orders (headless, then in a real GL ES context under Xvfb with Mesa's software renderer), and
// the time to rasterise 200 vector shapes into the atlas.
#include "bench/Measure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {
const char* kSprites[] = {"Hero", "Zombie", "Crate", "GroundTile"};

// The benchmark scene: a camera and 2,000 sprites spread over the view, 50 sorting orders. A level's
// many sprites are mostly small (drops, bullets, sparks), so the figure is taken with the samples
// at half size, about 1.2 million pixels of sprite area, 1.3 screens; full size is reported too.
std::vector<SpriteRenderer*> BuildScene(World& world, float scale) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, 623.5f});
    cam->AddComponent<Camera>();
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = world.CreateObject("Sprite");
        o->transform().SetPosition(
            {static_cast<float>((i * 37) % 1200 - 600), static_cast<float>((i * 53) % 640 - 320), 0});
        o->transform().SetLocalScale({scale, scale, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = AssetRegistry::Get().LoadAs<Sprite>(kSprites[i % 4]);
        r->sortingOrder = i % 50;
        sprites.push_back(r);
    }
    return sprites;
}

// Everything moves a little each frame, as it does in a level.
void Move(const std::vector<SpriteRenderer*>& sprites, int frame) {
    for (size_t i = 0; i < sprites.size(); ++i) {
        Transform& t = sprites[i]->transform();
        Vec3 p = t.position();
        p.x += ((frame + static_cast<int>(i)) % 2 == 0) ? 1.0f : -1.0f;
        t.SetPosition(p);
    }
}

struct HeadlessFigures {
    int drawCalls = 0;
    double frameMillis = 0;
};

HeadlessFigures Headless() {
    HeadlessBackend backend;
    HeadlessFigures out;
    {
        World world;
        auto sprites = BuildScene(world, 0.5f);
        for (int f = 0; f < 5; ++f) {
            Move(sprites, f);
            FrameLoop::RunFrame(world, backend, 1.0f / 60);
        }
        out.drawCalls = world.GetSystem<RenderSystem>()->lastFrame().worldDrawCalls;
        int f = 0;
        out.frameMillis = bench::MedianMicros(50,
                                              [&] {
                                                  Move(sprites, f++);
                                                  FrameLoop::RunFrame(world, backend, 1.0f / 60);
                                              }) /
                          1000;
    }
    Graphics::SetDevice(nullptr);
    return out;
}

// Median frame in a window.
double FrameMillis(DesktopBackend& backend, float scale) {
    std::vector<double> frames;
    {
        World world;
        auto sprites = BuildScene(world, scale);
        std::vector<uint8_t> pixels;
        for (int f = 0; f < 130; ++f) {
            Move(sprites, f);
            // Reading one pixel back waits for the software renderer to finish the frame.
            double us = bench::Micros([&] {
                FrameLoop::RunFrame(world, backend, 1.0f / 60,
                                    [&] { backend.device().ReadFrame(1, 1, pixels); });
            });
            if (f >= 10) frames.push_back(us / 1000); // the first frames upload the atlas
        }
    }
    return bench::Median(std::move(frames));
}

void WindowFigures() {
    VirtualDisplay display;
    if (!std::getenv("DISPLAY")) {
        if (!VirtualDisplay::Available() || !display.Start()) {
            std::printf("render.frame_ms_2000: skipped (no display and no Xvfb)\n");
            return;
        }
        setenv("DISPLAY", display.name().c_str(), 1);
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    WindowOptions options;
    options.vsync = false;
    std::string error;
    auto backend = DesktopBackend::Open(options, error);
    if (!backend) {
        std::printf("render.frame_ms_2000: skipped (%s)\n", error.c_str());
        return;
    }
    bench::Print("render.frame_ms_2000", FrameMillis(*backend, 0.5f));
    bench::Print("render.frame_ms_2000_full_size", FrameMillis(*backend, 1.0f));
    Graphics::SetDevice(nullptr);
}

double RasterMillisFor200Shapes() {
    std::vector<SpriteFile> files;
    for (const char* name : kSprites) {
        auto path = DataPaths::Get().Find(std::string("sprites/") + name + ".json");
        files.push_back(SpriteFile::Parse(Json::parse(*ReadFileText(*path)), name));
    }
    size_t shapes = 0;
    double us = bench::Micros([&] {
        for (size_t i = 0; shapes < 200; ++i) {
            const SpriteFile& f = files[i % files.size()];
            SpriteAssets::Build(f, "bench");
            shapes += f.shapes.size();
        }
    });
    return us / 1000 * 200.0 / static_cast<double>(shapes);
}
} // namespace

int main() {
    Log::SetQuiet(true);
    HeadlessFigures headless = Headless();
    bench::Print("render.draw_calls_2000", headless.drawCalls);
    bench::Print("render.cpu_frame_ms_2000", headless.frameMillis);
    WindowFigures();
    bench::Print("render.vector_raster_ms_200", RasterMillisFor200Shapes());
    return 0;
}
