/*
 * Gives the interface tests a world they step by hand, with scripted mouse and touches in place of
 * a real window. UiWorld starts without objects, for tests that build their own elements; UiScene
 * loads the fixture scene as well and keeps its probe, a component that notes the operations
 * called on it. Input is set on the backend and read when a frame runs, so the press and release
 * helpers each end with one.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Records the operations interface data calls on it.
class UiProbe : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("hit"); }
    void Say(const std::string& what) { calls.push_back(what); }
};

// A world with the input and interface modules on a scripted 1280x720 window.
class UiWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    void SetUp() override {
        input = &world.RequireSystem<engine::InputSystem>();
        input->SetBackend(backend);
        ui = &world.RequireSystem<engine::UiSystem>();
    }
    void Frame() { world.Frame(kFrame); }
    // Screen points have their origin bottom-left; the backend speaks window coordinates.
    void MoveTo(engine::Vec2 screen) { backend->SetCursor({screen.x, backend->WindowSize().y - screen.y}); }
    // Leaves the button down until Release, so that a test can drag or check the held state in
    // between.
    void Press(engine::Vec2 screen) {
        MoveTo(screen);
        backend->SetMouseButton(0, true);
        Frame();
    }
    void Release() {
        backend->SetMouseButton(0, false);
        Frame();
    }
    void Click(engine::Vec2 screen) {
        Press(screen);
        Release();
    }
    // An element's rectangle on the screen (unrotated elements).
    static engine::UiRect ScreenRect(const engine::RectTransform& rt) {
        engine::UiRect r = rt.rect();
        const engine::Affine2& m = rt.transform().localToWorld();
        return {m.Apply({r.min, 0}).xy(), m.Apply({r.max, 0}).xy()};
    }

    engine::World world;
    std::shared_ptr<engine::ScriptedInputBackend> backend = std::make_shared<engine::ScriptedInputBackend>();
    engine::InputSystem* input = nullptr;
    engine::UiSystem* ui = nullptr;
};

// The same, with the scene tests/fixtures/scenes/UiFixture.json loaded.
class UiScene : public UiWorld {
protected:
    void SetUp() override {
        // DataPaths is shared by the whole process, so overlays left by another test are dropped
        // first. The fixtures overlay must be in place before the scene is loaded by name.
        engine::DataPaths::Get().ClearOverlays();
        engine::DataPaths::Get().AddOverlay(HOLDOUT_SOURCE_DIR "/tests/fixtures");
        world.SetSceneBuilder(&files);
        auto error = world.LoadSceneNow("UiFixture");
        // A fatal failure here ends SetUp, and the test body is then not run with probe still
        // null.
        ASSERT_FALSE(error) << *error;
        UiWorld::SetUp();
        Frame();
        probe = world.Find("Probe")->GetComponent<UiProbe>();
    }
    void TearDown() override { engine::DataPaths::Get().ClearOverlays(); }
    // Follows a path below Canvas one name at a time: for "Joystick1/Knob" the first step takes
    // the text before the slash, and the second starts at index 10 and takes the rest. It goes
    // through the child lists, so inactive objects such as "Hidden" are found too. Among siblings
    // of one name the last wins, and an empty path gives Canvas itself.
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = world.Find("Canvas");
        size_t from = 0;
        while (o && from < path.size()) {
            size_t slash = path.find('/', from);
            std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            engine::GameObject* next = nullptr;
            for (auto* child : o->transform().children())
                if (child->gameObject().name() == name) next = &child->gameObject();
            o = next;
            from = slash == std::string::npos ? path.size() : slash + 1;
        }
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    engine::SceneFiles files;
    UiProbe* probe = nullptr;
};

} // namespace test
