/*
 * Runs whole frames of a World through FrameLoop on a backend that has no display, and checks what
 * is drawn and when the loop asks to stop. The World lives in an inner scope so that it is gone
 * before the graphics device is cleared, and the backend outlives both.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(HeadlessBackend, AFrameDrawsToTheNullDeviceAtTheBackendsSize) {
    HeadlessBackend backend({1920, 1080});
    {
        World world;
        GameObject* cam = world.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, 500});
        Camera* camera = cam->AddComponent<Camera>();
        auto* r = world.CreateObject("Crate")->AddComponent<SpriteRenderer>();
        r->sprite = AssetRegistry::Get().LoadAs<Sprite>("Crate");
        bool sawFrame = false;
        EXPECT_TRUE(FrameLoop::RunFrame(world, backend, 1.0f / 60, [&] { sawFrame = true; }));
        EXPECT_TRUE(sawFrame);
        EXPECT_EQ(camera->pixelWidth(), 1920);
        EXPECT_EQ(backend.nullDevice().drawCalls().size(), 1u);
        // Sprites, textures and cameras keep their state without a display.
        EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 960, 1e-3);
        std::vector<uint8_t> pixels;
        EXPECT_FALSE(backend.device().ReadFrame(1920, 1080, pixels)) << "nothing was drawn to read";
    }
    // The device setting is global, so it is cleared while the backend still exists and the next
    // test starts without it.
    Graphics::SetDevice(nullptr);
}

TEST(HeadlessBackend, TheLoopEndsWhenTheGameAsksToQuitExceptOnTheWeb) {
    HeadlessBackend backend({320, 200});
    {
        World world;
        EXPECT_TRUE(FrameLoop::RunFrame(world, backend, 1.0f / 60));
        // The same request gets two answers: on the web the frame still returns true, elsewhere it
        // returns false. Quit is called again after the platform changes, so the second check does
        // not depend on the first request surviving.
        Application::Get().SetPlatform(PlatformKind::Web);
        Application::Get().Quit();
        EXPECT_TRUE(FrameLoop::RunFrame(world, backend, 1.0f / 60)) << "a page cannot close itself";
        Application::Get().SetPlatform(PlatformKind::Headless);
        Application::Get().Quit();
        EXPECT_FALSE(FrameLoop::RunFrame(world, backend, 1.0f / 60));
        // Application is shared by the whole process, and a request left standing could end
        // another test's loop.
        Application::Get().ClearQuitRequest();
    }
    Graphics::SetDevice(nullptr);
}
