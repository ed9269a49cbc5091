#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/IniParser2.h"
#include "game/shell/WaveManagerBase.h"
#include "game/toolkit/BluetoothWritePackage.h"
#include "game/waves/DropboxStruct.h"
#include "game/waves/SpawnPointScr.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

// Runs one level on "GameManager": the countdown, the waves handed to the first spawn points, the
// pauses between them, victory after the last one, failure when no hero is left, and the drop boxes
// falling from the sky. Everything periodic is a delayed call by name on itself. TimeToWave,
// KilledZombies, isDef and isHeroDied come from WaveManagerBase, which the controller reads.
class GameManagerScr : public WaveManagerBase {
public:
    std::string WavesFileName = "WavesArray";
    std::vector<DropboxStruct> DropBoxesList;
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    std::vector<engine::Ref<SpawnPointScr>> SpawnPointsScr;
    engine::Ref<engine::GameObject> FailedObj;
    engine::Ref<engine::GameObject> WinObj;
    std::unique_ptr<IniParser2> Arrays;
    int MaxWaves = 0;
    std::vector<int> MaxObjects;
    std::vector<int> MaxDifficul;
    std::vector<int> CountSpawnPoints;
    std::vector<int> Zomb1ToSpawn;
    std::vector<int> Zomb2ToSpawn;
    std::vector<int> Zomb3ToSpawn;
    std::vector<int> Zomb4ToSpawn;
    std::vector<int> Zomb5ToSpawn;
    int CurrentWave = 1;
    int SumZombies = 0;
    int MaxSumZombies = 0;
    bool isWin = false;
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    float AlmazesCollected = 0;
    engine::Ref<engine::GameObject> CurrentWaveObject;
    engine::Ref<engine::GameObject> CurrentZombiesCountObject;
    engine::Ref<engine::GameObject> WinCreatedObj;
    engine::Ref<engine::GameObject> FailedCreatedObj;
    engine::Ref<engine::GameObject> General;
    engine::Ref<GeneralScr> _GeneralScr;
    std::vector<DropboxStruct> GoodDropBoxes;
    std::vector<float> GoodDropBoxesChance;

    void Start() override;

    void StartWave();
    void SetSpawns();
    void CheckWave();
    void CheckTimeToWave();
    void CheckHeroes();
    void DropBoxEvent();
    void SendToClient();
    void ClientWin();

    // The packet of the wave news; nothing writes it on one device.
    BluetoothWritePackage WritePackage{9};

private:
    bool ReadWaves();
    void StopLevel(const std::string& problem);
    int UsedSpawnPoints(int wave) const;
    int SumOfZombiesNow(int wave) const;
    void Victory();
    // Victory's window and reward: the kills pay by `factor`, plus the win bonus.
    void Win(int factor, bool showsLevel);
    void Failure();
    void PayAlmazes(int reward);
    void PlayTune(int sound);
    void ShowText(const engine::Ref<engine::GameObject>& label, const std::string& text) const;
    // The wave panel names the result (a language text) and counts nothing more.
    void ShowResult(const char* key);
    std::string WaveTitle() const;
    bool IsClient() const;
};

} // namespace holdout
