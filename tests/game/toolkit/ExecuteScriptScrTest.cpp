/*
 * Tests a list of named actions that a button click carries out, each entry naming an object, a
 * behaviour, an operation and a text parameter. The fixture builds a small object tree in a fresh
 * world, with an ActionProbe on several objects to record what reached them, and reads warnings
 * back from the recent log. A test fills in the list first and then calls Click(), which runs a
 * frame on either side of the click. The last test needs no world and loads the list's fields from
 * JSON.
 */
#include "game/toolkit/ExecuteScriptScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace holdout {

// Records what the actions ask of it.
class ActionProbe : public engine::Behaviour {
public:
    // Holds one entry per successful call, in the order the calls came, so a test can check both
    // order and parameters. Fail() leaves no entry.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Say(const std::string& what) { calls.push_back("Say " + what); }
    // The text matters: it has to turn up in the warning for action 8, which shows that the
    // exception's message is passed on.
    void Fail() { throw std::runtime_error("probe broke"); }
};

// Actions reach the probe only through the names given here. "Vanish" is not among them, and that
// is how the test gets the "has no operation" warning.
HOLDOUT_REFLECT(ActionProbe) {
    type.Op("Hit", &ActionProbe::Hit);
    type.Op("Say", &ActionProbe::Say);
    type.Op("Fail", &ActionProbe::Fail);
}

namespace {

using engine::GameObject;

// Window > Panel > Button (with the list), and a separate object "Target".
class ActionLists : public ::testing::Test {
protected:
    void SetUp() override { Build(); }
    // A fresh world holding the tree.
    void Build() {
        // Warnings() and Warned() read the shared log, so entries left by an earlier world would
        // otherwise be counted for this one.
        engine::Log::ClearRecent();
        // Takes the old world down before the new one is constructed. The raw pointers below refer
        // to objects of the old world until they are assigned again.
        world.reset();
        world = std::make_unique<engine::World>();
        window = world->CreateObject("Window");
        window->AddComponent<ActionProbe>();
        panel = world->CreateObject("Panel", &window->transform());
        panel->AddComponent<ActionProbe>();
        button = world->CreateObject("OkBt", &panel->transform());
        button->AddComponent<engine::Button>();
        // The probe, the button and the list share one object, so "Self" in an action ends up at
        // this probe.
        self = button->AddComponent<ActionProbe>();
        list = button->AddComponent<ExecuteScriptScr>();
        // Created without a parent, so it outlives the destruction of the window's tree and its
        // calls can still be read afterwards.
        target = world->CreateObject("Target")->AddComponent<ActionProbe>();
    }
    void Click() {
        world->Frame(0.016f); // first activation adds the click handler
        button->GetComponent<engine::Button>()->Click();
        // Lets what the click set off, such as destroying an object, take effect before the test
        // looks.
        world->Frame(0.016f);
    }
    int Warnings() const {
        int n = 0;
        // The comparison adds 1 for a warning and 0 for an entry of another level.
        for (auto& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Warning;
        return n;
    }
    // Matches a part of the text, so a test can leave out whatever surrounds the words it cares
    // about.
    bool Warned(const std::string& text) const {
        for (auto& e : engine::Log::Recent())
            if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::World> world;
    GameObject* window = nullptr;
    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    ActionProbe* self = nullptr;
    ActionProbe* target = nullptr;
    ExecuteScriptScr* list = nullptr;
};

// A list left as constructed must be harmless on a click: no call, no warning and no target found.
TEST_F(ActionLists, TheDefaultListDoesNothing) {
    Click();
    EXPECT_EQ(Warnings(), 0);
    EXPECT_TRUE(self->calls.empty());
    EXPECT_TRUE(target->calls.empty());
    EXPECT_EQ(list->Finded, nullptr) << "no \"GeneralObj\" here";
}

TEST_F(ActionLists, RunInOrderSkippingWhatCannotRunWithAWarningThatNamesIt) {
    // Actions are numbered from 0 in the warnings. Actions 0, 1, 2, 4 and 9 run, action 3 has no
    // operation name and is passed over silently, and actions 5 to 8 each fail in a different way
    // without stopping the ones after them.
    list->exestruct = {
        {"Self", "ActionProbe", "Say", "self"},    {"Parent", "ActionProbe", "Say", "parent"},
        {"Target", "ActionProbe", "Say", "named"}, {"Target", "ActionProbe", "", "placeholder"},
        {"Target", "ActionProbe", "Say", ""},      {"Ghost", "ActionProbe", "Say", "x"},
        {"Target", "GhostScr", "Say", "x"},        {"Target", "ActionProbe", "Vanish", "x"},
        {"Target", "ActionProbe", "Fail", ""},     {"Target", "ActionProbe", "Hit", "ignored"},
    };
    Click();
    EXPECT_EQ(self->calls, (std::vector<std::string>{"Say self"}));
    EXPECT_EQ(panel->GetComponent<ActionProbe>()->calls, (std::vector<std::string>{"Say parent"}));
    // These come from actions 2, 4 and 9. Hit takes no parameter, so the "ignored" of action 9 is
    // dropped.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Say named", "Say OkBt", "Hit"}))
        << "an empty parameter passes the name of the object carrying the list";
    // The window carries a probe too, so a "Parent" that climbed further than the panel would show
    // up here.
    EXPECT_TRUE(window->GetComponent<ActionProbe>()->calls.empty());
    EXPECT_EQ(Warnings(), 4);
    EXPECT_TRUE(Warned("action 5: there is no object \"Ghost\""));
    EXPECT_TRUE(Warned("action 6: 'Target' has no behaviour GhostScr"));
    EXPECT_TRUE(Warned("action 7: ActionProbe has no operation Vanish"));
    EXPECT_TRUE(Warned("action 8: ActionProbe.Fail failed: probe broke"));
    EXPECT_EQ(list->Finded.get(), &target->gameObject()) << "the target of the latest action";
}

// Levels count upwards from the button: 0 is OkBt, 1 is Panel, 2 is Window. A negative count acts
// like 0, and 5 runs out of parents at Window, which is destroyed all the same, with a warning.
TEST_F(ActionLists, DestroyTheObjectSomeLevelsUpAfterAllActionsRan) {
    struct Case {
        int levels;
        const char* destroyed;
        bool warns;
    } cases[] = {{0, "OkBt", false},
                 {-1, "OkBt", false},
                 {1, "Panel", false},
                 {2, "Window", false},
                 {5, "Window", true}};
    for (const Case& k : cases) {
        // Each case destroys part of the tree, so the next one needs a new world. Build() also
        // empties the log, which keeps the warning of one case out of the next.
        Build();
        list->exestruct = {{"Target", "ActionProbe", "Hit", ""}};
        list->isDeleteSelf = true;
        list->LevelParent = k.levels;
        Click();
        // The action's call is there although the list's own object is gone, so the list ran
        // before the destruction.
        EXPECT_EQ(target->calls, (std::vector<std::string>{"Hit"})) << k.levels;
        EXPECT_EQ(world->Find(k.destroyed), nullptr) << k.levels;
        EXPECT_EQ(Warned("has no parent"), k.warns) << k.levels;
        EXPECT_NE(world->Find("Target"), nullptr);
        if (k.levels == 1) {
            EXPECT_NE(world->Find("Window"), nullptr) << "only the panel goes";
        }
    }
}

TEST_F(ActionLists, WithoutAutoAddTheClickDoesNotRunTheList) {
    list->exestruct = {{"Target", "ActionProbe", "Hit", ""}};
    list->AutoAddButtonEvent = false;
    Click();
    EXPECT_TRUE(target->calls.empty());
    ASSERT_NE(list->type(), nullptr);
    // The operation takes no parameter, hence the null argument. This path does not involve the
    // button at all.
    EXPECT_TRUE(list->type()->CallOperation(*list, "ExecuteScript", nullptr)) << "callable by name";
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Hit"}));
    // After a run _parent refers to the object carrying the list, here the button, and not to the
    // panel above it.
    EXPECT_EQ(list->_parent.get(), button);
}

TEST(ActionListData, LoadsFromItsFieldNames) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find("ExecuteScriptScr");
    ASSERT_NE(info, nullptr);
    ExecuteScriptScr list;
    // The data below holds only flags, numbers and strings, so neither resolver has anything real
    // to return.
    struct NoRefs : engine::LoadContext {
        GameObject* ResolveObject(const std::string&) override { return nullptr; }
        std::shared_ptr<const void> ResolveAsset(const std::string&, const std::string&) override {
            return {};
        }
    } context;
    // The keys must match the field names exactly, including the growing number of leading
    // underscores in the action's fields.
    info->fields().LoadObject(&list,
                              engine::Json::parse(R"({"isDeleteSelf": true, "LevelParent": 2, "exestruct": [
                {"_Object": "GeneralObj", "__Script": "GeneralScr", "___Method": "LoadScene",
                 "____Parametr": "Levels_level"}]})"),
                              context);
    EXPECT_TRUE(list.isDeleteSelf);
    EXPECT_EQ(list.LevelParent, 2);
    ASSERT_EQ(list.exestruct.size(), 1u);
    EXPECT_EQ(list.exestruct[0].___Method, "LoadScene");
    EXPECT_EQ(list.exestruct[0].____Parametr, "Levels_level");
}

} // namespace
} // namespace holdout
