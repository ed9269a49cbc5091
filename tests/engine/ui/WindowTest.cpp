/*
 * Checks that a reference inside a window follows the window when it is copied, and that interface
 * fields are dumped in readable form. Both tests use the fixture's Window, whose Close button
 * targets the object it sits in.
 */
#include "UiFixture.h"
#include "engine/data/StateDump.h"

using engine::Vec2;
using Calls = std::vector<std::string>;

namespace {

// The fixture's "Window" sits at (190, 610) on the screen; its "Close" button calls the
// window's own probe.
using Window = test::UiScene;

TEST_F(Window, ACopiedWindowsButtonCallsTheCopyNotTheOriginal) {
    engine::GameObject& original = Object("Window");
    engine::GameObject* copy = world.Instantiate(original, &world.Find("Canvas")->transform());
    // The canvas centre is (640, 360), so the copy lies at (1090, 610), clear of the original at
    // (190, 610).
    copy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({450, 250});
    Frame();
    Click({1090, 610});
    EXPECT_EQ(copy->GetComponent<test::UiProbe>()->calls, (Calls{"close"}));
    EXPECT_TRUE(original.GetComponent<test::UiProbe>()->calls.empty());

    world.Destroy(copy);
    Frame();
    // This click must find nothing; the one after it accounts for the single "close".
    Click({1090, 610});
    Click({190, 610});
    EXPECT_EQ(original.GetComponent<test::UiProbe>()->calls, (Calls{"close"})) << "only the original is left";
}

TEST_F(Window, TheDumpShowsTheInterfaceFieldsAsWritten) {
    engine::Json dump = engine::StateDump::Capture(world);
    const engine::Json* close = nullptr;
    for (auto& o : dump["objects"])
        if (o.value("path", "") == "Canvas/Window/Close") close = &o;
    ASSERT_NE(close, nullptr) << dump.dump(2);
    // Dumped without indentation, so the strings searched for have no space after the colon.
    std::string text = close->dump();
    EXPECT_NE(text.find(R"("alignment":"UpperLeft")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("target":"#Canvas/Window")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("operation":"Say")"), std::string::npos) << text;
}

} // namespace
