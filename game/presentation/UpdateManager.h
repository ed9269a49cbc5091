#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/OverridableBehaviour.h"

#include <cstdint>
#include <vector>

namespace holdout {

// One per level scene: calls UpdateMe, FixedUpdateMe and LateUpdateMe of the registered
// behaviours from its own three engine callbacks, in registration order. A behaviour registered
// during a pass is called in that pass; destroyed ones are skipped, and dropped after the pass.
class UpdateManager : public engine::Behaviour {
public:
    using Entries = std::vector<engine::Ref<OverridableBehaviour>>;

    // The scene's manager: the last one built.
    static inline engine::Ref<UpdateManager> instance;

    int32_t regularUpdateArrayCount = 0;
    int32_t fixedUpdateArrayCount = 0;
    int32_t lateUpdateArrayCount = 0;
    Entries regularArray;
    Entries fixedArray;
    Entries lateArray;

    UpdateManager() { instance = this; }

    static void AddItem(OverridableBehaviour& behaviour);
    static void RemoveSpecificItem(OverridableBehaviour& behaviour);
    static void RemoveSpecificItemAndDestroyIt(OverridableBehaviour& behaviour);

    static Entries ExtendAndAddItemToArray(const Entries& original, OverridableBehaviour* itemToAdd);
    static bool CheckIfArrayContainsItem(const Entries& arrayToCheck,
                                         const OverridableBehaviour* objectToCheckFor);
    static Entries ShrinkAndRemoveItemToArray(const Entries& original,
                                              const OverridableBehaviour* itemToRemove);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static UpdateManager* ManagerFor(OverridableBehaviour& behaviour);
    void AddItemToArray(OverridableBehaviour& behaviour);
    void RemoveSpecificItemFromArray(OverridableBehaviour& behaviour);
    void RunPass(Entries& entries, int32_t& count, void (OverridableBehaviour::*operation)(),
                 const char* what);
};

} // namespace holdout
