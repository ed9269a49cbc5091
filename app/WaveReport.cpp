#include "app/WaveReport.h"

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

const GeneralScr* Controller(const engine::World& world) {
    const engine::GameObject* general = world.Find("GeneralObj");
    return general ? general->GetComponent<GeneralScr>() : nullptr;
}
} // namespace

void WaveReport::Observe(const engine::World& world) {
    const GameManagerScr* manager = WaveManager(world);
    if (!manager || decided_ || manager->MaxWaves == 0) return;
    const GeneralScr* general = Controller(world);
    if (wave_ == 0) {
        wave_ = manager->CurrentWave;
        balanceAtStart_ = general ? general->Almazes : 0;
    }
    if (manager->isWin || manager->isDef) {
        PrintWaveLine(world, manager->CurrentWave, manager->MaxWaves, manager->isWin ? "cleared" : "lost");
        const int balance = general ? general->Almazes : 0;
        std::printf("result: %s at %.1f s, diamonds earned %d (balance %d)\n",
                    manager->isWin ? "victory" : "defeat", world.time().time, balance - balanceAtStart_,
                    balance);
        std::fflush(stdout);
        decided_ = true;
        return;
    }
    // The manager moves on to the next wave as soon as one is cleared.
    for (; wave_ < manager->CurrentWave; ++wave_) PrintWaveLine(world, wave_, manager->MaxWaves, "cleared");
}

void WaveReport::Finish(const engine::World& world) {
    if (decided_ || !WaveManager(world)) return;
    std::printf("result: undecided after %.1f s, in wave %d\n", world.time().time, wave_);
}

void WaveReport::PrintWaveLine(const engine::World& world, int wave, int waves,
                               const std::string& what) const {
    const GeneralScr* general = Controller(world);
    const GameManagerScr* manager = WaveManager(world);
    std::printf("wave %d/%d %s at %6.1f s: zombies alive %zu, kills %d, money %d/%d, heroes", wave, waves,
                what.c_str(), world.time().time, world.FindGameObjectsWithTag("Zombies").size(),
                manager ? manager->KilledZombies : 0, general ? static_cast<int>(general->Money) : 0,
                general ? static_cast<int>(general->Money2) : 0);
    for (const engine::GameObject* hero : world.FindGameObjectsWithTag("Heroes"))
        if (const auto* scr = hero->GetComponent<HeroBase>())
            std::printf(" %s %d", hero->name().c_str(), scr->isDie ? 0 : static_cast<int>(scr->Hp));
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace holdout
