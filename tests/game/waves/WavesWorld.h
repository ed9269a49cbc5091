#pragma once

#include "game/waves/GameManagerScr.h"
#include "game/waves/SpawnPointScr.h"
#include "tests/support/GameWorld.h"

#include <memory>
#include <string>

namespace test {

// A world over the wave fixtures (tests/fixtures: "Waves_Game_level" with the controller, the wave
// manager on a three-wave table, one spawn point it uses and one it does not), the shell's level
// selection and language table, and a scratch directory searched last for files a test writes.
class WavesWorld : public GameWorld {
protected:
    WavesWorld() : GameWorld("waves") {}
    void SetUp() override {
        UseData({HOLDOUT_SOURCE_DIR "/tests/fixtures", HOLDOUT_SOURCE_DIR "/tests/fixtures/shell"});
    }

    void Start(const std::string& scene = "Waves_Game_level") {
        world = std::make_unique<engine::World>();
        world->SetSceneBuilder(&scenes);
        auto error = world->LoadSceneNow(scene);
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // A level that is the fixture level with other wave-manager fields.
    void WriteLevel(const std::string& name, const std::string& managerFields) {
        Write(
            "scenes/" + name + ".json",
            R"({ "extends": "Waves_Game_level", "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScr", )" +
                managerFields + " } ] } ] }");
    }

    holdout::GameManagerScr& manager() {
        return *world->Find("GameManager")->GetComponent<holdout::GameManagerScr>();
    }
    holdout::SpawnPointScr& point(const std::string& name) {
        return *world->Find(name)->GetComponent<holdout::SpawnPointScr>();
    }
    void KillAll(const std::string& tag) {
        for (engine::GameObject* o : world->FindGameObjectsWithTag(tag)) world->Destroy(o);
    }
};

} // namespace test
