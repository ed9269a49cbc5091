// Layout of a 500-element interface and one pointer hit test, as the interface does at the start
// of every frame. Prints `name: value` lines (microseconds per frame's work).
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <cstdio>
#include <memory>

using namespace engine;

namespace {

constexpr int kPanels = 50;
constexpr int kPerPanel = 9; // 50 panels of 9 elements, the panels themselves: 500 elements

RectTransform* Element(World& world, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = world.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

void Build(World& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = Element(world, "Panel", canvas,
                                       {float(p % 10) * 120 - 540, float(p / 10) * 130 - 260}, {110, 120});
        panel->gameObject().AddComponent<Image>();
        for (int i = 0; i < kPerPanel; ++i) {
            RectTransform* e = Element(world, "Item", &panel->gameObject(), {0, 0}, {-10, 10});
            e->anchorMin = {0, float(i) / kPerPanel};
            e->anchorMax = {1, float(i) / kPerPanel};
            if (i % 3 == 0) {
                e->gameObject().AddComponent<Image>();
                e->gameObject().AddComponent<Button>();
            } else if (i % 3 == 1) {
                e->gameObject().AddComponent<Text>()->text = "123";
            } else {
                e->gameObject().AddComponent<Image>()->raycastTarget = false;
            }
        }
    }
}

double MicrosPerRun(int runs, const auto& work) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) work(i);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / runs;
}

} // namespace

int main() {
    Log::SetQuiet(true);
    World world;
    auto backend = std::make_shared<ScriptedInputBackend>();
    world.RequireSystem<InputSystem>().SetBackend(backend);
    UiSystem& ui = world.RequireSystem<UiSystem>();
    Build(world);
    world.Frame(1.f / 60);

    const Vec2 miss{5, 715}; // a corner no element covers: every element is tested
    const int runs = 2000;
    GameObject* sink = nullptr;
    double steady = MicrosPerRun(runs, [&](int) {
        ui.Layout(world);
        sink = ui.Raycast(world, miss);
    });
    // A resize every time: every element is placed again and every matrix rebuilt.
    double resized = MicrosPerRun(runs, [&](int i) {
        backend->SetWindowSize(i % 2 ? Vec2{1280, 720} : Vec2{1920, 1080});
        ui.Layout(world);
        sink = ui.Raycast(world, miss);
    });
    std::printf("ui.layout_hit_us_500: %.1f\n", resized);
    std::printf("ui.layout_hit_steady_us_500: %.1f\n", steady);
    return sink == nullptr ? 0 : 1;
}
