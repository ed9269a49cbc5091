/*
 * Checks the label that counts up to a target number, from the steps it takes to the text it
 * shows. A test builds a counter beside a text label, sets the target and the template, and then
 * collects the distinct texts seen while the world runs.
 */
#include "game/shell/CounterScr.h"

#include "engine/ui/Text.h"
#include "tests/game/shell/ShellWorld.h"

namespace holdout {
namespace {

class Counter : public test::ShellWorld {
protected:
    // The distinct texts the label shows, in order, over `seconds` of frames.
    std::vector<std::string> Shown(CounterScr& counter, float seconds) {
        // The counter writes to the text on its own object, so that is the label to watch. A text
        // is noted only when it differs from the last one noted, which leaves one entry per
        // visible change.
        auto* label = counter.gameObject().GetComponent<engine::Text>();
        std::vector<std::string> shown;
        for (float t = 0; t < seconds; t += 0.02f) {
            world->Frame(0.02f);
            if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        }
        return shown;
    }
    CounterScr& MakeCounter(const std::string& name = "CountTx") {
        GameObject* object = world->CreateObject(name);
        object->AddComponent<engine::Text>();
        return *object->AddComponent<CounterScr>();
    }
    using GameObject = engine::GameObject;
};

TEST_F(Counter, ClimbsToTheTargetInThirtyStepsAfterOneSecond) {
    // A bare world without a controller is enough as long as the text needs no language.
    world = std::make_unique<engine::World>();
    CounterScr& counter = MakeCounter();
    counter.TargetNumber = 45;
    std::vector<std::string> expected{"0"};
    // The step is 45 / 30 = 1.5 and the shown number is cut to a whole one: step 1 gives 1.5 and
    // shows 1, step 3 gives 4.5 and shows 4.
    for (int step = 1; step <= 30; ++step) expected.push_back(std::to_string(static_cast<int>(step * 1.5f)));
    EXPECT_EQ(expected[1], "1");
    EXPECT_EQ(expected[3], "4");
    EXPECT_EQ(Shown(counter, 5), expected);
    EXPECT_FLOAT_EQ(counter.IncreaseNumber, 1.5f);
    EXPECT_FLOAT_EQ(counter.CurrentNumber, 45);
    EXPECT_FALSE(counter.IsInvoking("TimeTick")) << "nothing more is scheduled";
}

TEST_F(Counter, EdgeTargetsAndTemplates) {
    // A negative target is reached in one jump, a target of zero never changes the label, and a
    // template without the mark shows as it is. Where the mark occurs twice, both places are
    // filled.
    struct Case {
        float target;
        std::string text;
        std::vector<std::string> shown;
    } cases[] = {
        {-7, "%N%N", {"0", "-7"}},
        {0, "%N%N", {"0"}},
        {2, "Score", {"Score"}},
        {2, "%N%N of %N%N", {"0 of 0", "1 of 1", "2 of 2"}},
    };
    for (const Case& k : cases) {
        world = std::make_unique<engine::World>();
        CounterScr& counter = MakeCounter();
        counter.TargetNumber = k.target;
        counter.Text = k.text;
        counter.MaxTime = 0.2f; // two steps
        EXPECT_EQ(Shown(counter, 2), k.shown) << k.target << " " << k.text;
    }
}

TEST_F(Counter, PutsTheLanguageTextInPlaceOfLang) {
    // The language is chosen before the run starts, so the controller that supplies the text
    // already uses it.
    engine::Application::Get().SetLanguageOverride("ru");
    StartRun();
    CounterScr& counter = MakeCounter();
    counter.TargetNumber = 3;
    counter.Text = "lang %N%N";
    counter.IsLang = true;
    counter.LangIndex = 7;
    EXPECT_EQ(Shown(counter, 5).back(), "Убито: 3");
    EXPECT_EQ(counter.Text2, "Убито:");
    EXPECT_TRUE(counter._GeneralScr);
}

} // namespace
} // namespace holdout
