#pragma once

namespace holdout {

// The spells a player buys on the spells screen, by their entry in the controller's SpellsArray.
// Entry 9 has no effect and is not sold.
namespace spell {
constexpr int Regeneration = 0;    // every 2 s a living hero regains 1 % of its maximum health
constexpr int UziStart = 1;        // heroes start with the Uzi and a full clip
constexpr int UziFreeReload = 2;   // reloading the Uzi spends no reserve
constexpr int NoSlowDown = 3;      // zombies close by do not slow the heroes
constexpr int FastWalk = 4;        // heroes walk 1.7 times as fast
constexpr int StartBarricades = 5; // player 1 starts with four barricades of the first kind
constexpr int BigDrobovik = 6;     // the Drobovik's clip holds twice as much and starts full
constexpr int BigAvtomat = 7;      // the Avtomat's clip holds twice as much and starts full
constexpr int ArmourLight = 8;     // zombie blows hurt heroes 0.8 times as much
constexpr int Unused = 9;
constexpr int WaveBonus = 10;       // a lost level pays a diamond per wave reached
constexpr int StartMoney = 11;      // both purses start at 75
constexpr int RevolverGrenade = 12; // one Revolver shot in fifty is a grenade
constexpr int ArmourMedium = 13;    // zombie blows hurt heroes 0.9 times as much
constexpr int LuckyBuild = 14;      // a confirmed construction may build the strongest barricade
constexpr int Tough = 15;           // heroes have 120 health
constexpr int LastStand = 16;       // a falling hero leaves his extra object where he fell
constexpr int HealingBullets = 17;  // Revolver bullets mend the wounded heroes they pass
constexpr int QuickReload = 18;     // a reload the weapon check starts takes 1 s instead of 2
constexpr int ArmourHeavy = 19;     // zombie blows hurt heroes 0.9 times as much, on top of 8 and 13
constexpr int BlastArmour = 20;     // exploding zombies hurt heroes half as much
constexpr int Count = 21;           // spells 0 to 20 have effects
} // namespace spell

} // namespace holdout
