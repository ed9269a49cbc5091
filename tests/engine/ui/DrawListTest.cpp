/*
 * Checks the list of items the interface hands to a renderer: which elements are in it, in what
 * order, and with what placement and text. The helpers build canvases and elements in code,
 * without a scene file, and the tests then call BuildDrawList on the world directly, with no frame
 * run first. Quads are told apart by the red part of their colour, so a list of floats stands for
 * a drawing order.
 */
#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::UiDrawItem;
using engine::Vec2;

namespace {

class DrawList : public test::UiWorld {
protected:
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->AddComponent<engine::RectTransform>()->sizeDelta = {100, 40};
        return o;
    }
    engine::Image* WithImage(engine::GameObject* o, engine::Color c) {
        auto* image = o->AddComponent<engine::Image>();
        image->color = c;
        return image;
    }
    // The colours of the quads drawn, in order.
    std::vector<float> Reds() {
        std::vector<float> out;
        for (auto& item : ui->BuildDrawList(world).items)
            if (item.kind == UiDrawItem::Kind::Quad) out.push_back(item.color.r);
        return out;
    }
};

TEST_F(DrawList, CanvasesBySortingOrderThenElementsParentFirstInSiblingOrder) {
    // The front canvas is made first, so creation order and drawing order differ: the second
    // canvas keeps the default sortingOrder and must still come before the popup's 0.9.
    engine::GameObject* front = world.CreateObject("Front");
    front->AddComponent<engine::Canvas>()->sortingOrder = 1;
    WithImage(Element("Popup", front), {0.9f, 0, 0, 1});
    engine::GameObject* back = world.CreateObject("Canvas");
    back->AddComponent<engine::Canvas>();
    engine::GameObject* panel = Element("Panel", back);
    WithImage(panel, {0.1f, 0, 0, 1});
    WithImage(Element("A", panel), {0.2f, 0, 0, 1});
    WithImage(Element("B", panel), {0.3f, 0, 0, 1});
    engine::GameObject* off = Element("Off", panel);
    WithImage(off, {0.4f, 0, 0, 1});
    // Neither an inactive object nor a disabled image may leave a quad: 0.4 and 0.5 are missing
    // from both expected lists.
    off->SetActive(false);
    WithImage(Element("Faded", panel), {0.5f, 0, 0, 1})->SetEnabled(false);

    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
    // The move swaps 0.2 and 0.3 but leaves 0.1 in front, as a parent is drawn beneath its
    // children.
    world.Find("B")->transform().SetAsFirstSibling();
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.3f, 0.2f, 0.9f}));
}

TEST_F(DrawList, ItemsCarryScreenPlacementFillAndLaidOutText) {
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* bar = Element("Bar", canvas);
    engine::Image* image = WithImage(bar, engine::Color::White());
    image->fillAmount = 0.25f;
    engine::GameObject* label = Element("Label", canvas);
    auto* text = label->AddComponent<engine::Text>();
    text->text = "<color=red>5</color> left";
    // The window doubles and no frame follows, so BuildDrawList itself has to bring the layout to
    // scale 2.
    backend->SetWindowSize({2560, 1440});

    const engine::UiDrawList& list = ui->BuildDrawList(world);
    EXPECT_EQ(list.screenSize, (Vec2{2560, 1440}));
    ASSERT_EQ(list.items.size(), 2u);
    const UiDrawItem& quad = list.items[0];
    EXPECT_FLOAT_EQ(quad.rect.width(), 25) << "a quarter of 100";
    Vec2 left = quad.toScreen.Apply({quad.rect.min, 0}).xy();
    EXPECT_EQ(left, (Vec2{1180, 680})) << "the window centre less 50 x 20 canvas units at scale 2";
    // The filled width of 25 and the height of 40 become 50 x 80 pixels, which added to (1180,
    // 680) gives (1230, 760).
    EXPECT_EQ(quad.ScreenBounds(), (engine::UiRect{{1180, 680}, {1230, 760}}));
    EXPECT_FLOAT_EQ(quad.ScreenScale(), 2);
    const UiDrawItem& words = list.items[1];
    EXPECT_EQ(words.kind, UiDrawItem::Kind::Text);
    ASSERT_EQ(words.runs.size(), 2u);
    EXPECT_EQ(words.runs[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(words.runs[1].text, " left");
    EXPECT_EQ(words.text, "<color=red>5</color> left") << "as written, for a renderer's own layout";
}

} // namespace
