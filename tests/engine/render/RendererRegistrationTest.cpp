// The render system keeps its renderers in a list it only looks through again for the ones that
// were disabled; these cases catch that list going stale: a hidden renderer still drawn or
// advanced, a shown one missing, or the order of the others disturbed.
#include "NullDeviceScope.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes the name of its object in `advanced` and `drawn` each frame.
class Ticker final : public Renderer {
public:
    Ticker() : Renderer(true) {}
    std::vector<std::string>* advanced = nullptr;
    std::vector<std::string>* drawn = nullptr;
    void Advance(float) override { advanced->push_back(gameObject().name()); }
    void Submit(DrawQueue&) override { drawn->push_back(gameObject().name()); }
};

struct Registration : ::testing::Test {
    NullDeviceScope scope;
    World world;
    std::vector<std::string> advanced, drawn;

    Registration() { world.CreateObject("Main Camera")->AddComponent<Camera>(); }

    Ticker* Add(const std::string& name, Transform* parent = nullptr) {
        auto* t = world.CreateObject(name, parent)->AddComponent<Ticker>();
        t->advanced = &advanced;
        t->drawn = &drawn;
        return t;
    }
    // Names advanced in one frame; the draw pass must have met the same renderers in that order.
    std::vector<std::string> Frame() {
        advanced.clear();
        drawn.clear();
        world.Frame(1.0f / 60);
        EXPECT_EQ(drawn, advanced);
        return advanced;
    }
};

using Names = std::vector<std::string>;

// B sits under `holder`; `shelf` is an inactive object elsewhere.
struct HideCase {
    const char* name;
    std::function<void(Ticker&b, GameObject&holder, GameObject&shelf)> hide, show;
};

const HideCase kHideCases[] = {
    {"DisabledComponent", [](Ticker& b, GameObject&, GameObject&) { b.SetEnabled(false); },
     [](Ticker& b, GameObject&, GameObject&) { b.SetEnabled(true); }},
    {"InactiveObject", [](Ticker& b, GameObject&, GameObject&) { b.gameObject().SetActive(false); },
     [](Ticker& b, GameObject&, GameObject&) { b.gameObject().SetActive(true); }},
    {"InactiveParent", [](Ticker&, GameObject& holder, GameObject&) { holder.SetActive(false); },
     [](Ticker&, GameObject& holder, GameObject&) { holder.SetActive(true); }},
    {"MovedUnderAnInactiveObject",
     [](Ticker& b, GameObject&, GameObject& shelf) { b.transform().SetParent(&shelf.transform()); },
     [](Ticker& b, GameObject& holder, GameObject&) { b.transform().SetParent(&holder.transform()); }},
};

class HiddenRenderer : public Registration, public ::testing::WithParamInterface<HideCase> {};

// Hidden: neither advanced nor drawn from the next frame. Shown again: back from the next frame,
// after the renderers that stayed. Hidden and shown again before a frame: never missed, and
// its place kept.
TEST_P(HiddenRenderer, LeavesAtOnceAndComesBackAtTheEnd) {
    const HideCase& c = GetParam();
    GameObject* holder = world.CreateObject("Holder");
    GameObject* shelf = world.CreateObject("Shelf", nullptr, false);
    Add("A");
    Ticker* b = Add("B", &holder->transform());
    Add("C");
    EXPECT_EQ(Frame(), (Names{"A", "B", "C"}));
    c.hide(*b, *holder, *shelf);
    EXPECT_EQ(Frame(), (Names{"A", "C"}));
    EXPECT_EQ(Frame(), (Names{"A", "C"}));
    c.show(*b, *holder, *shelf);
    EXPECT_EQ(Frame(), (Names{"A", "C", "B"}));
    c.hide(*b, *holder, *shelf);
    c.show(*b, *holder, *shelf);
    EXPECT_EQ(Frame(), (Names{"A", "C", "B"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenRenderer, ::testing::ValuesIn(kHideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Registration, ADestroyedRendererOrComponentGoesAtTheFrameEnd) {
    Ticker* a = Add("A");
    Add("B");
    Ticker* c = Add("C");
    world.Destroy(&a->gameObject());
    world.Destroy(c);
    EXPECT_EQ(Frame(), (Names{"A", "B", "C"})) << "destruction waits for the end of the frame";
    EXPECT_EQ(Frame(), (Names{"B"}));
}

// Many leave at once, so the list closes its gaps; those left keep their order, and hiding one of
// them afterwards hides that one and no other.
TEST_F(Registration, AfterManyLeaveTheRestKeepTheirOrderAndCanStillLeave) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 300; ++i) tickers.push_back(Add(std::to_string(i)));
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) world.Destroy(&tickers[static_cast<size_t>(i)]->gameObject());
    Frame();
    Names left;
    for (int i = 0; i < 300; i += 3) left.push_back(std::to_string(i));
    EXPECT_EQ(Frame(), left);
    tickers[150]->SetEnabled(false);
    tickers[297]->gameObject().SetActive(false);
    std::erase(left, "150");
    std::erase(left, "297");
    EXPECT_EQ(Frame(), left);
    tickers[150]->SetEnabled(true);
    left.push_back("150");
    EXPECT_EQ(Frame(), left);
}

TEST_F(Registration, RenderersStillAdvanceWhileNothingIsDrawn) {
    Add("A");
    world.RequireSystem<RenderSystem>().SetDrawing(false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(advanced, (Names{"A"}));
    EXPECT_TRUE(drawn.empty());
}

} // namespace
