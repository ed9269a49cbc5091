/*
 * Checks which element takes a press, and what clicks, triggers and colour tints follow from it.
 * The tests press, move and release at fixed screen points of the fixture scene, whose handlers
 * write words into the shared probe, so the order and number of words show what ran. The probe
 * keeps its words from click to click until a test clears it. MoveTo by itself runs no frame, so
 * such a move is seen together with whatever the next frame brings.
 */
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

using engine::Button;
using engine::Vec2;
using Calls = std::vector<std::string>;

namespace {

// Screen points of the fixture at 1280 x 720 (the canvas centre is 640, 360).
constexpr Vec2 kLowerOnly{580, 360};
// Both Lower and Upper cover this point, while kLowerOnly is clear of Upper.
constexpr Vec2 kOverlap{700, 360};
constexpr Vec2 kDisabled{240, 360};
constexpr Vec2 kBeneathOnly{160, 360};
constexpr Vec2 kExposed{1040, 360};
constexpr Vec2 kPad{640, 160};
constexpr Vec2 kEmpty{640, 600};

using Pointer = test::UiScene;

TEST_F(Pointer, TheLaterSiblingTakesTheClickWhereElementsOverlap) {
    struct Case {
        Vec2 at;
        Calls calls;
        const char* why;
    };
    const Case cases[] = {
        {kLowerOnly, {"hit"}, "only the lower button is there"},
        {kOverlap, {"upper"}, "the later sibling is on top"},
        {kDisabled, {}, "a disabled button swallows the press"},
        {kBeneathOnly, {"beneath"}, "outside the disabled one"},
        {kExposed, {"exposed"}, "the hidden button and the label without raycastTarget let it through"},
        {kEmpty, {}, "the backdrop does not catch the pointer"},
    };
    for (const Case& c : cases) {
        probe->calls.clear();
        Click(c.at);
        EXPECT_EQ(probe->calls, c.calls) << c.why;
    }
}

TEST_F(Pointer, OrderFollowsSiblingIndexChangesAndActivation) {
    // Made the last sibling, Lower lies over Upper, so the same point now gives "hit" instead of
    // "upper".
    Object("Lower").transform().SetAsLastSibling();
    Click(kOverlap);
    EXPECT_EQ(probe->calls, (Calls{"hit"}));

    probe->calls.clear();
    Object("Hidden").SetActive(true);
    Click(kExposed);
    EXPECT_EQ(probe->calls, (Calls{"hidden"}));
}

TEST_F(Pointer, AClickNeedsTheReleaseOverTheSameButton) {
    Press(kLowerOnly);
    // No frame is run here, so the move and the release arrive together, and the release has to be
    // judged by the new position.
    MoveTo(kEmpty);
    Release();
    EXPECT_TRUE(probe->calls.empty());

    Press(kEmpty);
    MoveTo(kLowerOnly);
    Release();
    EXPECT_TRUE(probe->calls.empty()) << "a press that began elsewhere is no click";
}

TEST_F(Pointer, ButtonsMadeInteractableAgainWorkAtOnce) {
    auto* disabled = Object("Disabled").GetComponent<Button>();
    // No frame runs between this and the click, so the press has to go by the flag as it now
    // stands.
    disabled->interactable = true;
    Click(kDisabled);
    EXPECT_EQ(probe->calls, (Calls{"disabled"}));
}

TEST_F(Pointer, TriggersRunOnPointerDownAndOnPointerUpWherever) {
    Press(kPad);
    EXPECT_EQ(probe->calls, (Calls{"down"}));
    MoveTo(kEmpty);
    Frame();
    Release();
    EXPECT_EQ(probe->calls, (Calls{"down", "up"})) << "the release goes to the element that took the press";

    // Handlers added in code run after the ones from data, even where no button is.
    auto* trigger = Object("Pad").GetComponent<engine::EventTrigger>();
    trigger->AddPointerDown([&] { probe->calls.push_back("code down"); });
    trigger->AddPointerUp([&] { probe->calls.push_back("code up"); });
    probe->calls.clear();
    Click(kPad);
    EXPECT_EQ(probe->calls, (Calls{"down", "code down", "up", "code up"}));
}

TEST_F(Pointer, TriggersFireOnADisabledButtonThatDoesNotClick) {
    auto* trigger = Object("Disabled").AddComponent<engine::EventTrigger>();
    int downs = 0, ups = 0;
    trigger->AddPointerDown([&] { ++downs; });
    trigger->AddPointerUp([&] { ++ups; });
    // A button that is not interactable still catches the press, which is why its trigger gets
    // both ends of it while no click follows.
    Click(kDisabled);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Pointer, CodeListenersRunAfterTheDataHandlers) {
    auto* lower = Object("Lower").GetComponent<Button>();
    // The id is the handle for taking this one listener off again; the handlers from data stay.
    int id = lower->AddListener([&] { probe->calls.push_back("listener"); });
    Click(kLowerOnly);
    EXPECT_EQ(probe->calls, (Calls{"hit", "listener"}));
    lower->RemoveListener(id);
    probe->calls.clear();
    Click(kLowerOnly);
    EXPECT_EQ(probe->calls, (Calls{"hit"}));
}

// The two answers differ in time: pointerOverUi follows the pointer from frame to frame, while
// pressTakenByUi is settled where the press begins and holds through the frame of the release. A
// drag off a button therefore does not turn into a press on the world, nor the other way round.
TEST_F(Pointer, APressTakenByTheInterfaceIsKnownForTheWholePress) {
    Press(kLowerOnly);
    EXPECT_TRUE(ui->pointerOverUi());
    EXPECT_TRUE(ui->pressTakenByUi());
    MoveTo(kEmpty);
    Frame();
    EXPECT_FALSE(ui->pointerOverUi());
    EXPECT_TRUE(ui->pressTakenByUi()) << "dragged off the button, the press is still the interface's";
    Release();
    EXPECT_TRUE(ui->pressTakenByUi()) << "also on the frame it ends";
    Frame();
    EXPECT_FALSE(ui->pressTakenByUi());

    Press(kEmpty);
    EXPECT_FALSE(ui->pressTakenByUi()) << "a press on the world is the world's";
    MoveTo(kLowerOnly);
    Frame();
    EXPECT_TRUE(ui->pointerOverUi());
    EXPECT_FALSE(ui->pressTakenByUi());
}

TEST_F(Pointer, FingersPressButtonsIndependently) {
    backend->SetHasMouse(false);
    backend->SetTouch(1, {kLowerOnly.x, 720 - kLowerOnly.y});
    backend->SetTouch(2, {kExposed.x, 720 - kExposed.y});
    Frame();
    // The finger on the other button is lifted first, so the order of the words shows that each
    // finger keeps its own button.
    backend->ReleaseTouch(2);
    Frame();
    EXPECT_EQ(probe->calls, (Calls{"exposed"}));
    backend->ReleaseTouch(1);
    Frame();
    EXPECT_EQ(probe->calls, (Calls{"exposed", "hit"}));
}

TEST_F(Pointer, ButtonStatesTintTheirImage) {
    auto tint = [&](const char* name) { return Object(name).GetComponent<engine::Image>()->drawColor(); };
    auto* lower = Object("Lower").GetComponent<Button>();
    MoveTo(kEmpty);
    Frame();
    EXPECT_EQ(tint("Lower"), lower->normalColor);
    EXPECT_EQ(tint("Disabled"), Object("Disabled").GetComponent<Button>()->disabledColor);
    MoveTo(kLowerOnly);
    // Two frames give the button time to take up its new state before the colour is read.
    Frame();
    Frame();
    EXPECT_EQ(tint("Lower"), lower->highlightedColor);
    backend->SetMouseButton(0, true);
    Frame();
    Frame();
    EXPECT_EQ(tint("Lower"), lower->pressedColor);
    Release();
    Frame();
    EXPECT_EQ(tint("Lower"), lower->highlightedColor);
}

TEST_F(Pointer, ABrokenHandlerIsReportedOnceAndTheOthersRun) {
    auto* lower = Object("Lower").GetComponent<Button>();
    // Inserting at the front twice puts Missing before Explode and both before the scene's own
    // Hit, with the null target last. The working handler thus runs after two failures, and the
    // logged texts come in that same order.
    lower->onClick.insert(lower->onClick.begin(), {world.Find("Probe"), "UiProbe", "Explode", ""});
    lower->onClick.insert(lower->onClick.begin(), {world.Find("Probe"), "Missing", "Hit", ""});
    lower->onClick.push_back({nullptr, "UiProbe", "Hit", ""});
    // Cleared so that the count below covers just these two clicks; two broken handlers failing
    // twice would make four entries if each failure were logged.
    engine::Log::ClearRecent();
    Click(kLowerOnly);
    Click(kLowerOnly);
    EXPECT_EQ(probe->calls, (Calls{"hit", "hit"})) << "a missing target is skipped quietly";
    std::vector<std::string> texts;
    for (auto& e : engine::Log::Recent()) texts.push_back(e.text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(
        texts[0].find("\"Lower\" calls Missing.Hit on \"Probe\", but that object has no component Missing"),
        std::string::npos)
        << texts[0];
    EXPECT_NE(texts[1].find("UiProbe has no operation Explode"), std::string::npos) << texts[1];
}

} // namespace
