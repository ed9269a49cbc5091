/*
 * Keeps a list of zombie replicas, oldest first, and drives them by the repeating calls that Start
 * sets up. March and Leap only shift targets, and the replicas do the moving; Flash switches the
 * hit look on and books Unflash to end it. Renew takes the front of the list and has Enter append
 * a successor at the back.
 */
#include "app/demo/DemoReplicaDriver.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/twodevice/HeroBScr.h"
#include "game/twodevice/ZombieBScr.h"

#include <algorithm>

using holdout::DemoReplicaDriver;

// The delayed calls name their operations by these strings, so a rename here must also be made in
// Start and Flash.
HOLDOUT_REFLECT(DemoReplicaDriver) {
    type.Field("Templates", &DemoReplicaDriver::Templates)
        .Field("Hero", &DemoReplicaDriver::Hero)
        .Field("Step", &DemoReplicaDriver::Step)
        .Field("Throw", &DemoReplicaDriver::Throw)
        .Field("Lifetime", &DemoReplicaDriver::Lifetime)
        .Field("EnterX", &DemoReplicaDriver::EnterX)
        .Field("StopX", &DemoReplicaDriver::StopX)
        .Op("March", &DemoReplicaDriver::March)
        .Op("Leap", &DemoReplicaDriver::Leap)
        .Op("Flash", &DemoReplicaDriver::Flash)
        .Op("Unflash", &DemoReplicaDriver::Unflash)
        .Op("Renew", &DemoReplicaDriver::Renew);
}

namespace holdout {

namespace {
constexpr float kLaneTop = -180;
constexpr float kLaneGap = 70;

// Null for an empty reference as well as for an object without the component, so callers skip both
// with one test.
ZombieBScr* Replica(const engine::Ref<engine::GameObject>& walker) {
    return walker ? walker->GetComponent<ZombieBScr>() : nullptr;
}
} // namespace

void DemoReplicaDriver::Start() {
    // Copies start 120 units apart: 1150, 1030, 910. An empty entry is skipped but keeps its gap.
    for (size_t i = 0; i < Templates.size(); ++i)
        if (Templates[i]) Enter(*Templates[i], EnterX - 120 * static_cast<float>(i));
    InvokeRepeating("March", 0.5f, 0.5f);
    InvokeRepeating("Leap", 3, 3);
    InvokeRepeating("Flash", 1.2f, 1.7f);
    InvokeRepeating("Renew", Lifetime, Lifetime);
}

engine::GameObject* DemoReplicaDriver::Enter(const engine::GameObject& kind, float x) {
    // The list's size before the append picks the lane: y is -180, -250, -320, then -180 again.
    const float y = kLaneTop - kLaneGap * static_cast<float>(walkers_.size() % 3);
    engine::GameObject* walker = world().Instantiate(kind, {x, y, 0}, 0);
    // March and Leap adjust the target relative to itself, so it has to begin at the entry point.
    if (auto* replica = walker->GetComponent<ZombieBScr>()) replica->target = {x, y, 0};
    walkers_.emplace_back(walker);
    return walker;
}

// Short steps: each under 50 units, so the replicas glide.
void DemoReplicaDriver::March() {
    for (const auto& walker : walkers_)
        if (ZombieBScr* replica = Replica(walker)) {
            // From 1150 in steps of 24, the 17th gives 742 and the 18th is held at 740.
            replica->target.x = std::max(StopX, replica->target.x - Step);
            replica->isFlipX = false;
        }
    if (auto* hero = Hero ? Hero->GetComponent<HeroBScr>() : nullptr) {
        heroOut_ = !heroOut_;
        // Measured from where the hero stands now, not from its last target.
        hero->target = Hero->transform().position() + engine::Vec3{heroOut_ ? 30.0f : -30.0f, 0, 0};
        hero->IsRight = true;
    }
}

// One replica at a time is thrown back farther than a glide reaches: it jumps.
void DemoReplicaDriver::Leap() {
    if (walkers_.empty()) return;
    // The counter only grows; the remainder is taken against the current size, so it stays in
    // range as the list changes.
    if (ZombieBScr* replica = Replica(walkers_[next_++ % walkers_.size()])) replica->target.x += Throw;
}

void DemoReplicaDriver::Flash() {
    for (const auto& walker : walkers_)
        if (ZombieBScr* replica = Replica(walker)) replica->SetMig(true);
    // Shorter than the 1.7 seconds between flashes, so each ends before the next begins.
    Invoke("Unflash", 0.3f);
}

void DemoReplicaDriver::Unflash() {
    for (const auto& walker : walkers_)
        if (ZombieBScr* replica = Replica(walker)) replica->SetMig(false);
}

// The oldest replica falls, leaving its kind's remains and a coin; one of its kind comes in.
void DemoReplicaDriver::Renew() {
    // Emptied references go first, so the front is a walker that still exists.
    std::erase_if(walkers_, [](const engine::Ref<engine::GameObject>& w) { return !w; });
    if (walkers_.empty()) return;
    engine::Ref<engine::GameObject> oldest = walkers_.front();
    walkers_.erase(walkers_.begin());
    ZombieBScr* replica = Replica(oldest);
    if (!replica) return;
    // Read before the replica is destroyed, because it chooses the successor's template below.
    const uint8_t kind = replica->TypeZombie;
    replica->_Destroy();
    // The first template of the same kind wins; with no match the crowd shrinks by one.
    for (const auto& t : Templates)
        if (auto* model = t ? t->GetComponent<ZombieBScr>() : nullptr; model && model->TypeZombie == kind) {
            Enter(*t, EnterX);
            return;
        }
}

} // namespace holdout
