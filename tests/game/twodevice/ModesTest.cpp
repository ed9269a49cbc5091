/*
 * Checks behaviour that depends on a device's role by running the same steps in every entry of
 * kTwoDeviceModes. Each pass loads the level, applies the mode to its controller, adds or changes
 * objects and runs frames before checking. Load comes first so that a pass doesn't inherit objects
 * or identities from the one before.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/twodevice/CheckBtIsClient.h"
#include "game/twodevice/GetID.h"
#include "game/twodevice/IDScr.h"
#include "tests/game/twodevice/ReplicaWorld.h"
#include "tests/support/TwoDeviceModes.h"

namespace test {
namespace {

class Modes : public ReplicaWorld {};

// The server hands out identities as objects start, 1, 2, 3 within a level; elsewhere they stay 0
// until packets fill them. A label under a networked object shows its identity.
TEST_F(Modes, IdentitiesComeFromTheServerOnly) {
    for (const TwoDeviceMode& m : kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        Load();
        m.Apply(controller());
        std::vector<holdout::IDScr*> ids;
        for (int i = 0; i < 3; ++i)
            ids.push_back(world->CreateObject("Networked")->AddComponent<holdout::IDScr>());
        // The label hangs under the second object, so on the server it must show 2, not the first
        // or last identity.
        engine::GameObject* label = world->CreateObject("IdLabel", &ids[1]->transform());
        auto* text = label->AddComponent<engine::Text>();
        label->AddComponent<holdout::GetID>();
        Frames(2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)]->ID, m.isServer ? i + 1 : 0);
        EXPECT_EQ(text->text, m.isServer ? "2" : "0");
        // Changing the identity after the start shows that the label follows it and doesn't keep
        // the value read first.
        ids[1]->ID = 300;
        Frames(1);
        EXPECT_EQ(text->text, "300") << "shown every frame";
    }
}

TEST_F(Modes, ServerOnlyInterfaceIsSwitchedOffOnAClient) {
    for (const TwoDeviceMode& m : kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        Load();
        m.Apply(controller());
        engine::GameObject* marked = world->CreateObject("HostOnlyButton");
        marked->AddComponent<holdout::CheckBtIsClient>();
        Frames(1);
        // activeSelf reads the object's own switch, so a parent's state can't affect the result.
        EXPECT_EQ(marked->activeSelf(), !m.client());
    }
}

TEST_F(Modes, AHeroReplicaWearsTheHerosOwnLookOnAClient) {
    for (const TwoDeviceMode& m : kTwoDeviceModes) {
        SCOPED_TRACE(m.name);
        Load();
        m.Apply(controller());
        // The look is set before the first frame after loading, so the replica can pick it up
        // then. Outside a client the figure must keep "Hero" although newScin is set.
        hero().newScin = engine::AssetRegistry::Get().LoadAs<engine::SkeletonData>("Hero2");
        Frames(1);
        auto* figure = world->Find("Hero1BObj")->GetComponent<engine::SkeletonAnimation>();
        EXPECT_EQ(figure->skeletonData.name, m.client() ? "Hero2" : "Hero");
    }
}

} // namespace
} // namespace test
