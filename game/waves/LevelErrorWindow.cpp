/*
 * Builds the error window from plain objects. Show finds or makes a canvas, hangs a panel under it
 * and fills the panel with the message and a button, using Element for placed children and Label
 * for their text.
 */
#include "game/waves/LevelErrorWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/toolkit/ExecuteScriptScr.h"

namespace holdout {

using engine::GameObject;

namespace {
GameObject* Element(engine::World& world, const std::string& name, GameObject& parent, engine::Vec2 position,
                    engine::Vec2 size) {
    GameObject* element = world.CreateObject(name, &parent.transform());
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return element;
}

engine::Text* Label(GameObject& element, const std::string& text, float size) {
    auto* label = element.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    // With rich text off, markup characters that a message quotes from a data file appear as they
    // were written.
    label->richText = false;
    return label;
}
} // namespace

GameObject* LevelErrorWindow::Show(engine::World& world, const std::string& message) {
    GameObject* canvas = world.Find("Canvas");
    // An existing canvas is shared with whatever it already holds; a scene without one gets a new
    // one as the window's parent.
    if (!canvas) {
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
    }
    GameObject* window = Element(world, "LevelErrorObj", *canvas, {0, 0}, {900, 420});
    window->AddComponent<engine::Image>()->color = engine::Color{0.1f, 0.1f, 0.1f, 0.9f};
    Label(*Element(world, "LevelErrorTx", *window, {0, 60}, {860, 260}), message, 26);
    GameObject* back = Element(world, "LevelErrorBackBt", *window, {0, -150}, {360, 80});
    back->AddComponent<engine::Image>();
    back->AddComponent<engine::Button>();
    // The action is given by name, so renaming the object, the class or the method breaks the
    // button without a compile error.
    back->AddComponent<ExecuteScriptScr>()->exestruct = {
        ExecuteStruct("GeneralObj", "GeneralScr", "LoadScene", "Levels_level")};
    // Label hands back the text component, so this caption alone is turned black.
    Label(*Element(world, "LevelErrorBackTx", *back, {0, 0}, {360, 80}), "Back to levels", 28)->color =
        engine::Color{0, 0, 0, 1};
    return window;
}

} // namespace holdout
