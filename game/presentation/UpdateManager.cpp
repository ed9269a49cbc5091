/*
 * Calls the per-frame work of many behaviours from a single engine component. AddItem finds the
 * manager for the behaviour's world and files the behaviour in the regular, fixed and late lists
 * according to the operations its class declares. Update, FixedUpdate and LateUpdate then each
 * hand their own list to RunPass. Each list has a count beside it that registration, removal and
 * RunPass adjust, so a change to a list here must also change its count.
 */
#include "game/presentation/UpdateManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>

namespace holdout {

HOLDOUT_REFLECT(UpdateManager) {
    type.Field("regularUpdateArrayCount", &UpdateManager::regularUpdateArrayCount);
    type.Field("fixedUpdateArrayCount", &UpdateManager::fixedUpdateArrayCount);
    type.Field("lateUpdateArrayCount", &UpdateManager::lateUpdateArrayCount);
    type.Field("regularArray", &UpdateManager::regularArray);
    type.Field("fixedArray", &UpdateManager::fixedArray);
    type.Field("lateArray", &UpdateManager::lateArray);
}

// The last manager built, as long as it lives in the behaviour's world; otherwise that world's own
// (a scene whose load failed leaves no usable manager behind).
UpdateManager* UpdateManager::ManagerFor(OverridableBehaviour& behaviour) {
    engine::World* world = behaviour.gameObject().world();
    // The world has to match, or a behaviour would be registered with a manager that runs for
    // another world.
    if (UpdateManager* current = instance.get(); current && current->gameObject().world() == world)
        return current;
    UpdateManager* found = world ? world->FindObjectOfType<UpdateManager>() : nullptr;
    // Remembered so that the next registration finds it without searching the world.
    if (found) instance = found;
    return found;
}

void UpdateManager::AddItem(OverridableBehaviour& behaviour) {
    if (UpdateManager* manager = ManagerFor(behaviour)) {
        manager->AddItemToArray(behaviour);
        return;
    }
    // Logged under one fixed key for all behaviours, so the name given is that of the first one
    // affected.
    engine::Log::WarningOnce("UpdateManager.missing", "'" + behaviour.gameObject().name() + "' (" +
                                                          behaviour.typeName() +
                                                          ") needs an UpdateManager in its scene, which has "
                                                          "none: its per-frame work does not run");
}

void UpdateManager::RemoveSpecificItem(OverridableBehaviour& behaviour) {
    if (UpdateManager* manager = ManagerFor(behaviour)) manager->RemoveSpecificItemFromArray(behaviour);
}

void UpdateManager::RemoveSpecificItemAndDestroyIt(OverridableBehaviour& behaviour) {
    // Taken off the lists before the object is destroyed, so the manager keeps no entry for it
    // whenever the destruction takes effect.
    RemoveSpecificItem(behaviour);
    if (engine::World* world = behaviour.gameObject().world()) world->Destroy(&behaviour.gameObject());
}

// The lists grow in place: a full copy per registration would cost more with every bullet fired.
void UpdateManager::AddItemToArray(OverridableBehaviour& behaviour) {
    // A behaviour goes into one list for each operation it declares, and into none if it declares
    // none. Duplicates are not checked: one registered twice is called twice in a pass.
    OverridableBehaviour::Overrides declared = behaviour.overrides();
    if (declared.update) {
        regularArray.emplace_back(&behaviour);
        ++regularUpdateArrayCount;
    }
    if (declared.fixedUpdate) {
        fixedArray.emplace_back(&behaviour);
        ++fixedUpdateArrayCount;
    }
    if (declared.lateUpdate) {
        lateArray.emplace_back(&behaviour);
        ++lateUpdateArrayCount;
    }
}

void UpdateManager::RemoveSpecificItemFromArray(OverridableBehaviour& behaviour) {
    // Walks the three lists paired with their counts. The count drops by exactly one, matching the
    // single entry that ShrinkAndRemoveItemToArray leaves out, and lists without the behaviour
    // stay untouched.
    for (auto [entries, count] :
         {std::pair{&regularArray, &regularUpdateArrayCount}, std::pair{&fixedArray, &fixedUpdateArrayCount},
          std::pair{&lateArray, &lateUpdateArrayCount}})
        if (CheckIfArrayContainsItem(*entries, &behaviour)) {
            *entries = ShrinkAndRemoveItemToArray(*entries, &behaviour);
            --*count;
        }
}

UpdateManager::Entries UpdateManager::ExtendAndAddItemToArray(const Entries& original,
                                                              OverridableBehaviour* itemToAdd) {
    Entries extended(original);
    extended.emplace_back(itemToAdd);
    return extended;
}

bool UpdateManager::CheckIfArrayContainsItem(const Entries& arrayToCheck,
                                             const OverridableBehaviour* objectToCheckFor) {
    return std::any_of(arrayToCheck.begin(), arrayToCheck.end(),
                       [&](const auto& entry) { return entry == objectToCheckFor; });
}

// Copies everything except the first match and keeps the order: removing A from A, B, A gives B,
// A. With no match the result equals the original.
UpdateManager::Entries UpdateManager::ShrinkAndRemoveItemToArray(const Entries& original,
                                                                 const OverridableBehaviour* itemToRemove) {
    Entries shrunk;
    shrunk.reserve(original.size());
    bool removed = false;
    for (const auto& entry : original) {
        if (!removed && entry == itemToRemove) {
            removed = true;
            continue;
        }
        shrunk.push_back(entry);
    }
    return shrunk;
}

void UpdateManager::Update() {
    // The member pointer names the base operation, but calling through it dispatches virtually and
    // so reaches the subclass's own version.
    RunPass(regularArray, regularUpdateArrayCount, &OverridableBehaviour::UpdateMe, "UpdateMe");
}
void UpdateManager::FixedUpdate() {
    RunPass(fixedArray, fixedUpdateArrayCount, &OverridableBehaviour::FixedUpdateMe, "FixedUpdateMe");
}
void UpdateManager::LateUpdate() {
    RunPass(lateArray, lateUpdateArrayCount, &OverridableBehaviour::LateUpdateMe, "LateUpdateMe");
}

// The size is read again at every step, so a behaviour registered by another one's work is called
// in this same pass. Destroyed entries are dropped only after the pass, keeping the order.
void UpdateManager::RunPass(Entries& entries, int32_t& count, void (OverridableBehaviour::*operation)(),
                            const char* what) {
    engine::World& w = world();
    // Runs by index because work done in the pass may add or remove entries and so replace the
    // list's storage, which would invalidate an iterator.
    for (size_t i = 0; i < entries.size(); ++i) {
        OverridableBehaviour* behaviour = entries[i].get();
        // An entry whose behaviour is gone reads as null and keeps its slot until the sweep below,
        // so indices do not shift on its account.
        if (!behaviour) continue;
        w.Guarded(*behaviour, what, [&] { (behaviour->*operation)(); });
    }
    std::erase_if(entries, [](const auto& entry) { return entry == nullptr; });
    // Set from the real size, which brings the count back in step after the sweep.
    count = static_cast<int32_t>(entries.size());
}

} // namespace holdout
