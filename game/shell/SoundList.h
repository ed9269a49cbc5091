#pragma once

namespace holdout {

// Indices into the controller's global sound list (GeneralScr::Sounds), as every level's data
// fills it; docs/sounds.md lists each entry's file.
namespace SoundList {
constexpr int BattleMusic = 0;
constexpr int CalmMusic = 1;
constexpr int AvtomatShot = 2;
constexpr int DrobovikShot = 3;
constexpr int RevolverShot = 5;
constexpr int RpdShot = 6;
constexpr int UziShot = 7;
constexpr int GranatametShot = 8;
// Four death groans follow this one (10 to 13), four cries (14 to 17).
constexpr int ZombieDeath = 10;
constexpr int ZombieCry = 14;
constexpr int Purchase = 18;
constexpr int Break = 19;
constexpr int ConstructionPlaced = 20;
constexpr int Reload = 21;
// Two sounds of a blow landing (22, 23), then the growl that starts an attack.
constexpr int ZombieBlow = 22;
constexpr int ZombieAttack = 24;
constexpr int Click = 25;
constexpr int WinTune = 26;
constexpr int LoseTune = 27;
constexpr int DropBoxFalls = 28;
constexpr int PickUp = 29;
} // namespace SoundList

} // namespace holdout
