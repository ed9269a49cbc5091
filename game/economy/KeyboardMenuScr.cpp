/*
 * Each frame Update turns the players' axes into at most one step, moves index to another usable
 * button, clicks on a build press and then lays the highlight over the result. The functions share
 * index, which may point at a button that has since gone or been disabled, so Usable is asked
 * again before each click and each drawing. Two latches carry over between frames: held_ keeps one
 * push from stepping repeatedly, and shown_ keeps the highlight hidden until a step or build press
 * has come in.
 */
#include "game/economy/KeyboardMenuScr.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/WindowOver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace holdout {

using engine::GameObject;
using engine::Input;

HOLDOUT_REFLECT(KeyboardMenuScr) {
    type.Field("Buttons", &KeyboardMenuScr::Buttons);
    type.Field("CancelButton", &KeyboardMenuScr::CancelButton);
    type.Field("Focus", &KeyboardMenuScr::Focus);
    type.Field("index", &KeyboardMenuScr::index);
    type.Field("Columns", &KeyboardMenuScr::Columns);
}

namespace {
// How far a stick must lean before it counts as a push; it must come back inside this before the
// next push counts.
constexpr float kPush = 0.5f;
// The highlight stands out this far round the button, in canvas units.
constexpr float kFocusMargin = 14;
} // namespace

// An index set beforehand is kept when its button is usable; otherwise the search starts with the
// button after it.
void KeyboardMenuScr::Start() {
    if (Focus) Focus->SetActive(false);
    if (!Usable(index)) MoveFocus(1);
}

// The range test comes first, so callers may pass an index that is negative or past the end.
bool KeyboardMenuScr::Usable(int button) const {
    if (button < 0 || button >= static_cast<int>(Buttons.size())) return false;
    GameObject* object = Buttons[static_cast<size_t>(button)].get();
    if (!object || !object->activeInHierarchy()) return false;
    auto* clickable = object->GetComponent<engine::Button>();
    return clickable && clickable->interactable;
}

// Both players' axes are added, so opposite pushes cancel out. Down is made positive because a
// larger index lies further down the menu. The stronger axis wins and a tie goes to the vertical:
// across 0.6 with down 0.5 gives one step right. Swinging the stick from one direction to another
// without passing the centre gives no second step.
KeyboardMenuScr::Step KeyboardMenuScr::StepAsked() {
    float across = Input::GetAxis("Horizontal") + Input::GetAxis("Horizontal2");
    float down = -(Input::GetAxis("Vertical") + Input::GetAxis("Vertical2"));
    const bool vertical = std::fabs(down) >= std::fabs(across);
    float lean = vertical ? down : across;
    if (std::fabs(lean) < kPush) {
        held_ = false;
        return {};
    }
    if (held_) return {};
    held_ = true;
    return {lean > 0 ? 1 : -1, vertical};
}

// Step 0 tries the current button first and then goes forward. When nothing is usable the loop
// ends after count tries and leaves index on an unusable button, so callers must test it again.
void KeyboardMenuScr::MoveFocus(int step) {
    int count = static_cast<int>(Buttons.size());
    for (int tried = 0; tried < count; ++tried) {
        // The second remainder keeps a backward step from going negative: from 0 with 5 buttons,
        // -1 becomes 4.
        index = ((index + step) % count + count) % count;
        if (Usable(index)) return;
        if (step == 0) step = 1;
    }
}

// Needs Columns above 0 and index inside the list. Only the other rows are tried, so index stays
// put if none of them has a usable button.
void KeyboardMenuScr::MoveFocusAcrossRows(int direction) {
    const int count = static_cast<int>(Buttons.size());
    // Rounds up so that a short last row counts: 7 buttons in rows of 3 make 3 rows.
    const int rows = (count + Columns - 1) / Columns;
    const int row = index / Columns;
    const int column = index % Columns;
    for (int tried = 1; tried < rows; ++tried) {
        const int first = ((row + direction * tried) % rows + rows) % rows * Columns;
        const int last = std::min(first + Columns, count) - 1;
        // A short row has no button under the later columns, so its last one stands in. With 7
        // buttons in rows of 3, going up from 2 wraps to the last row, where first, last and
        // nearest are all 6.
        const int nearest = std::min(first + column, last);
        // Searches outward from that column; at equal distance the left button wins.
        for (int off = 0; off < Columns; ++off)
            for (int candidate : {nearest - off, nearest + off})
                if (candidate >= first && candidate <= last && Usable(candidate)) {
                    index = candidate;
                    return;
                }
    }
}

void KeyboardMenuScr::Update() {
    if (Buttons.empty() || WindowOpenOver(*this)) return;
    if (Input::pauseRequested() && CancelButton) {
        Press(CancelButton.get());
        return;
    }
    // Asked once a frame, because the call itself sets the latch and a second call would return no
    // step.
    const Step step = StepAsked();
    bool press = Input::GetButtonDown("Build1") || Input::GetButtonDown("Build2");
    if (step.delta != 0 || press) shown_ = true;
    // A button may have gone (the play button of a locked level): the next usable one takes over.
    if (!Usable(index)) MoveFocus(0);
    if (step.delta != 0 && step.vertical && Columns > 0)
        MoveFocusAcrossRows(step.delta);
    else if (step.delta != 0)
        MoveFocus(step.delta);
    // Comes after the move, so a push and a press in the same frame click the newly chosen button.
    if (press && Usable(index)) Press(Buttons[static_cast<size_t>(index)].get());
    if (shown_) ShowFocus();
}

void KeyboardMenuScr::ShowFocus() {
    if (!Focus) return;
    if (!Usable(index)) {
        Focus->SetActive(false);
        return;
    }
    GameObject* button = Buttons[static_cast<size_t>(index)].get();
    engine::Transform& frame = Focus->transform();
    // The frame is laid out again only when the highlight has changed buttons.
    if (frame.parent() != &button->transform()) {
        frame.SetParent(&button->transform(), false);
        frame.SetLocalPosition({0, 0, 0});
        frame.SetLocalScale({1, 1, 1});
        if (auto* rect = Focus->GetComponent<engine::RectTransform>()) {
            // The anchors span the whole button, so sizeDelta is what the frame adds to its size:
            // 28 each way, 14 on a side.
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->anchoredPosition = {0, 0};
            rect->sizeDelta = {2 * kFocusMargin, 2 * kFocusMargin};
        }
    }
    Focus->SetActive(true);
}

// Expects a non-null object, which Update makes sure of for both of its calls.
void KeyboardMenuScr::Press(GameObject* button) {
    if (auto* clickable = button->GetComponent<engine::Button>()) clickable->Click();
}

} // namespace holdout
