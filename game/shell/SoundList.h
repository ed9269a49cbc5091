#pragma once

namespace holdout {

// Indices into the controller's global sound list (GeneralScr::Sounds), as every level's data
// fills it; docs/sounds.md lists each entry's file.
namespace SoundList {
constexpr int BattleMusic = 0;
constexpr int CalmMusic = 1;
constexpr int Purchase = 18;
constexpr int Break = 19;
constexpr int ConstructionPlaced = 20;
constexpr int Click = 25;
constexpr int WinTune = 26;
constexpr int LoseTune = 27;
constexpr int DropBoxFalls = 28;
constexpr int PickUp = 29;
} // namespace SoundList

} // namespace holdout
