/*
 * Checks how the UniScrs helpers find, count, destroy and create objects in a live world. The
 * tests build small object trees through Make, call a static helper and then inspect the tree.
 * Destruction and interface layout need frames to take effect, so those tests run the world before
 * their final checks. The last test needs no world and looks up two components in the type
 * registry.
 */
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/GetChilds.h"
#include "game/toolkit/UniScrs.h"
#include "game/toolkit/object_index_scr.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using engine::GameObject;
using engine::Vec3;

class SceneQueries : public ::testing::Test {
protected:
    // The parent is given as an object but attached through its transform; without one the object
    // becomes a root. The flag sets the object's own active state, which an inactive parent still
    // overrides.
    GameObject* Make(const std::string& name, const std::string& tag = "Untagged",
                     GameObject* parent = nullptr, bool active = true) {
        GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr, active);
        o->SetTag(tag);
        return o;
    }
    engine::World world;
};

// Four objects carry the tag, but one is switched off itself and one sits under an inactive
// holder, so two remain. The same rule leaves a single active object whose whole name is "Zombie".
TEST_F(SceneQueries, CountsAndTagQueriesSeeActiveObjectsOnly) {
    GameObject* a = Make("Zombie", "Zombies");
    Make("Zombie", "Zombies", nullptr, false);
    GameObject* hidden = Make("Holder", "Untagged", nullptr, false);
    Make("Zombie", "Zombies", hidden); // active itself, inactive through its parent
    GameObject* b = Make("Zombie(Clone)", "Zombies");

    EXPECT_EQ(UniScrs::CountObjectsWithTag("Zombies"), 2);
    EXPECT_EQ(UniScrs::CountObjectsWithTag("zombies"), 0) << "tags match case-sensitively";
    EXPECT_EQ(UniScrs::CountObjects("Zombie"), 1)
        << "instances named \"(Clone)\" do not count: names match whole";
    EXPECT_EQ(UniScrs::CountObjects("Zombie(Clone)"), 1);
    EXPECT_EQ(UniScrs::CountObjects("Zomb"), 0);

    auto nodes = UniScrs::FindTransformsWithTag("Zombies");
    ASSERT_EQ(nodes.size(), 2u);
    // The result keeps creation order here: a was made before b.
    EXPECT_EQ(nodes[0].get(), &a->transform());
    EXPECT_EQ(nodes[1].get(), &b->transform());
    EXPECT_TRUE(UniScrs::FindTransformsWithTag("Nothing").empty());
}

TEST_F(SceneQueries, FindObjectSearchesParentFirstThenDepthFirstIncludingInactive) {
    // The tree is Window with the children Panel (inactive), Label and another Window, and a
    // second Label inside Panel. A breadth-first search would meet the direct child Label first,
    // so the expected result tells the two orders apart.
    GameObject* root = Make("Window");
    GameObject* first = Make("Panel", "Untagged", root, false);
    GameObject* deep = Make("Label", "Untagged", first);
    GameObject* second = Make("Label", "Untagged", root);
    GameObject* sameName = Make("Window", "Untagged", root);

    EXPECT_EQ(UniScrs::FindObject(root, "Window"), root) << "the parent itself comes before its descendants";
    EXPECT_EQ(UniScrs::FindObject(root, "Label"), deep)
        << "depth first: the inactive panel's child comes first";
    EXPECT_EQ(UniScrs::FindObject(second, "Label"), second);
    EXPECT_EQ(UniScrs::FindObject(root, "label"), nullptr);
    EXPECT_EQ(UniScrs::FindObject(root, "Missing"), nullptr);
    EXPECT_EQ(UniScrs::FindObject(nullptr, "Window"), nullptr);
    // The search goes downwards only: Panel is a sibling of this childless window, so it isn't
    // found.
    EXPECT_EQ(UniScrs::FindObject(sameName, "Panel"), nullptr);
}

TEST_F(SceneQueries, DestroyByTagTakesEffectAtTheEndOfTheFrame) {
    // Ref compares as null once its object is destroyed, which lets the checks after the frame ask
    // about objects that may be gone. A raw pointer would dangle there.
    engine::Ref<GameObject> a = Make("A", "Items"), b = Make("B", "Items"), c = Make("C", "Loader");
    engine::Ref<GameObject> d = Make("D", "Loader"), inactive = Make("E", "Items", nullptr, false);

    UniScrs::DestroyObjectsWithTag("Items");
    UniScrs::DestroyObjectWithTag("Loader");
    // A tag nobody carries must be harmless.
    UniScrs::DestroyObjectWithTag("Nothing");
    EXPECT_TRUE(a && b && c) << "still there until the frame ends";
    world.Frame(0.016f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The two null tests have to differ, which is an exclusive or: the check holds whichever
    // loader was chosen, and fails if both or neither went.
    EXPECT_NE(c == nullptr, d == nullptr) << "exactly one of the two loaders goes";
    // E carries the tag "Items" too but is inactive, so the tag query passes it by.
    EXPECT_TRUE(inactive);
}

TEST_F(SceneQueries, CreateObjectPlacesTurnsAndMirrors) {
    GameObject* original = Make("Bullet");
    // Three different scale values show that the copy keeps the template's scale and that
    // mirroring changes the sign of x alone.
    original->transform().SetLocalScale({2, 3, 4});
    GameObject* plain = UniScrs::CreateObject(*original, {10, 20, 0}, 90, false);
    EXPECT_EQ(plain->name(), "Bullet(Clone)");
    EXPECT_EQ(plain->transform().position(), Vec3(10, 20, 0));
    EXPECT_EQ(plain->transform().localScale(), Vec3(2, 3, 4));
    engine::Vec2 right = plain->transform().right();
    EXPECT_NEAR(right.x, 0, 1e-6);
    EXPECT_NEAR(right.y, 1, 1e-6) << "at 90 degrees the local X axis points along world +Y";

    EXPECT_EQ(UniScrs::CreateObject(*original, {}, 0, true)->transform().localScale(), Vec3(-2, 3, 4));
    // Mirroring negates x rather than forcing it below zero, so a template already mirrored at -2
    // comes out at 2.
    original->transform().SetLocalScale({-2, 3, 4});
    EXPECT_EQ(UniScrs::CreateObject(*original, {}, 0, true)->transform().localScale(), Vec3(2, 3, 4));
    EXPECT_EQ(UniScrs::CreateObject(*original, {}, 30, true)->transform().rotation(), 30)
        << "mirroring never touches the rotation";
}

TEST_F(SceneQueries, CreateUIObjectGoesUnderTheCanvasWithTheScaleOnlyXDecides) {
    GameObject* canvas = Make("Canvas");
    // A scaled and shifted canvas separates local from world placement. If the copy kept world
    // position (0, 0, 0) under this parent, its local position would be (-200, -100, 0) instead of
    // the expected zero.
    canvas->transform().SetLocalScale({0.5f, 0.5f, 1});
    canvas->transform().SetLocalPosition({100, 50, 0});
    GameObject* window = Make("WindowPauseObj");
    window->transform().SetLocalScale({1, 1, 1});

    // An x of 0 means that no scale was given, whatever y and z hold, so {0, 5, 5} ends as {1, 1,
    // 1}. With any other x the vector is taken whole, including a zero y as in {2, 0, 1}.
    struct Case {
        Vec3 scale;
        Vec3 expected;
    } cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{0, 5, 5}, {1, 1, 1}}, {{2, 0, 1}, {2, 0, 1}}};
    for (const Case& c : cases) {
        GameObject* made = UniScrs::CreateUIObject(*window, {0, 0, 0}, 0, c.scale);
        EXPECT_EQ(made->transform().parent(), &canvas->transform());
        EXPECT_EQ(made->transform().localPosition(), Vec3(0, 0, 0)) << "at the centre of the interface";
        EXPECT_EQ(made->transform().localScale(), c.expected);
    }
    EXPECT_EQ(UniScrs::FindObject(canvas, "WindowPauseObj(Clone)")->transform().parent(),
              &canvas->transform());
}

TEST_F(SceneQueries, CreateUIObjectWithoutCanvasStillCreates) {
    GameObject* window = Make("WindowFailedObj");
    GameObject* made = UniScrs::CreateUIObject(*window, {3, 4, 0}, 0, {});
    // With no object named "Canvas" in the world the copy stays a root, and the given position is
    // used unchanged.
    EXPECT_EQ(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().localPosition(), Vec3(3, 4, 0));
}

TEST_F(SceneQueries, CreateUIObjectPlacesAnInterfaceElementByItsAnchoredPosition) {
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    GameObject* window = Make("WindowPauseObj");
    // Anchored at the upper-right corner, so the anchored position and the local one differ; the
    // template's own anchored position is replaced, not added to.
    auto* templateRect = window->AddComponent<engine::RectTransform>();
    // Both anchors at {1, 1} tie the element to the canvas's upper-right corner. Adding the
    // template's {30, 30} to the request would give (150, -10) instead of (120, -40).
    templateRect->SetAnchors({1, 1}, {1, 1});
    templateRect->SetAnchoredPosition({30, 30});
    GameObject* made = UniScrs::CreateUIObject(*window, {120, -40, 0}, 0, {});
    // Layout runs with the frames; the second one shows that a repeated pass doesn't move the
    // element again.
    world.Frame(0.016f);
    world.Frame(0.016f);
    auto* rect = made->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->GetAnchoredPosition(), engine::Vec2(120, -40)) << "kept through the layout passes";
    engine::UiRect area = canvas->GetComponent<engine::RectTransform>()->rect();
    // Guards the next check: on a canvas without size the corner could coincide with the origin,
    // and anchored and local positions would no longer differ.
    EXPECT_GT(area.width(), 0);
    EXPECT_EQ(made->transform().localPosition().xy(), area.max + engine::Vec2(120, -40));
}

TEST(ToolkitComponents, RegisterTheirFieldsByName) {
    // Type and field are looked up as text, so a renamed registration fails here and not at
    // compile time.
    for (auto [type, field] : {std::pair{"GetChilds", "Childs"}, std::pair{"object_index_scr", "index"}}) {
        const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
        // ASSERT leaves the test at once, since the next line dereferences info.
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->fields().Find(field), nullptr) << type << "." << field;
    }
}

} // namespace
} // namespace holdout
