/*
 * Follows a level's wave manager and turns it into printed lines and one final outcome. Observe is
 * meant to be called after each frame: it prints a line for every wave passed and, on victory or
 * defeat, records the outcome and stops looking. Finish is called after the last frame and covers
 * a level that was still open. Both fill the outcome through Record, whether or not printing is
 * on.
 */
#include "app/WaveReport.h"

#include "app/Session.h"
#include "engine/core/GameObject.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/HeroBase.h"
#include "game/waves/GameManagerScr.h"

#include <cstdio>

namespace holdout {

namespace {
const GameManagerScr* WaveManager(const engine::World& world) {
    const engine::GameObject* manager = world.Find("GameManager");
    return manager ? manager->GetComponent<GameManagerScr>() : nullptr;
}

} // namespace

void WaveReport::Observe(const engine::World& world) {
    const GameManagerScr* manager = WaveManager(world);
    // A MaxWaves of 0 is taken as a level that is not set up yet, so nothing is noted from it.
    if (!manager || decided_ || manager->MaxWaves == 0) return;
    const GeneralScr* general = GlobalController(world);
    // Zero means no wave seen so far. The diamond balance taken here is the base from which the
    // earnings are counted.
    if (wave_ == 0) {
        wave_ = manager->CurrentWave;
        balanceAtStart_ = general ? general->Almazes : 0;
    }
    // A defeat pays for the kills and counts them from 0 again in the same frame.
    if (!manager->isDef) kills_ = manager->KilledZombies;
    if (manager->isWin || manager->isDef) {
        PrintWaveLine(world, manager->CurrentWave, manager->MaxWaves, manager->isWin ? "cleared" : "lost");
        // Must come before the printing below, which reads outcome_.
        Record(world, manager->isWin ? "victory" : "defeat");
        if (print_) {
            const int balance = general ? general->Almazes : 0;
            std::printf("result: %s at %.1f s, diamonds earned %d (balance %d)\n", outcome_.result.c_str(),
                        outcome_.time, outcome_.diamonds, balance);
            std::fflush(stdout);
        }
        decided_ = true;
        return;
    }
    // The manager moves on to the next wave as soon as one is cleared.
    for (; wave_ < manager->CurrentWave; ++wave_) PrintWaveLine(world, wave_, manager->MaxWaves, "cleared");
}

void WaveReport::Finish(const engine::World& world) {
    // A scene without a wave manager leaves the outcome untouched.
    if (decided_ || !WaveManager(world)) return;
    Record(world, "undecided");
    if (print_) std::printf("result: undecided after %.1f s, in wave %d\n", world.time().time, wave_);
}

void WaveReport::Record(const engine::World& world, const std::string& result) {
    const GameManagerScr* manager = WaveManager(world);
    const GeneralScr* general = GlobalController(world);
    outcome_.result = result;
    outcome_.time = world.time().time;
    outcome_.wave = manager ? manager->CurrentWave : wave_;
    outcome_.waves = manager ? manager->MaxWaves : 0;
    // On a defeat the manager's own counter is already back at 0, so the last value seen before it
    // is used: 37 kills in the frame before stay 37.
    outcome_.kills = result == "defeat" ? kills_ : manager ? manager->KilledZombies : 0;
    // The difference since the first look at the level: 120 then and 135 now makes 15.
    outcome_.diamonds = (general ? general->Almazes : 0) - balanceAtStart_;
}

void WaveReport::PrintWaveLine(const engine::World& world, int wave, int waves,
                               const std::string& what) const {
    if (!print_) return;
    const GeneralScr* general = GlobalController(world);
    const GameManagerScr* manager = WaveManager(world);
    std::printf("wave %d/%d %s at %6.1f s: zombies alive %zu, kills %d, money %d/%d, heroes", wave, waves,
                what.c_str(), world.time().time, world.FindGameObjectsWithTag("Zombies").size(),
                manager ? manager->KilledZombies : 0, general ? static_cast<int>(general->Money) : 0,
                general ? static_cast<int>(general->Money2) : 0);
    // A dead hero is shown with 0, whatever Hp still holds, and an object tagged as a hero but
    // without HeroBase is left out.
    for (const engine::GameObject* hero : world.FindGameObjectsWithTag("Heroes"))
        if (const auto* scr = hero->GetComponent<HeroBase>())
            std::printf(" %s %d", hero->name().c_str(), scr->isDie ? 0 : static_cast<int>(scr->Hp));
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace holdout
