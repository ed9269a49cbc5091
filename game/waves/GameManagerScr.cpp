/*
 * Runs a level from its first countdown to the win or failure window. Start reads the wave table
 * into one array per row, and delayed calls that book themselves again do the rest: StartWave
 * fills the spawn points, CheckWave counts what is left of the wave and opens the next countdown
 * or the victory, CheckHeroes watches for survivors and DropBoxEvent drops boxes. They meet in
 * CurrentWave, TimeToWave and the flags isWin and isDef, which freeze the panel and stop the
 * drops. A two-device client skips the table and the waves and just shows the numbers it holds.
 */
#include "game/waves/GameManagerScr.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/shell/CounterScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/SoundList.h"
#include "game/shell/Spells.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/GetChilds.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/CountSum.h"
#include "game/waves/HeroLife.h"
#include "game/waves/LevelErrorWindow.h"
#include "game/waves/WaveTable.h"

#include <algorithm>

namespace holdout {

using engine::GameObject;

HOLDOUT_REFLECT_RECORD(DropboxStruct) {
    record.Field("DropBxObj", &DropboxStruct::DropBxObj);
    record.Field("BeginWave", &DropboxStruct::BeginWave);
    record.Field("EndWave", &DropboxStruct::EndWave);
}

HOLDOUT_REFLECT(GameManagerScr) {
    type.Field("WavesFileName", &GameManagerScr::WavesFileName);
    type.Field("DropBoxesList", &GameManagerScr::DropBoxesList);
    type.Field("SpawnPoints", &GameManagerScr::SpawnPoints);
    type.Field("FailedObj", &GameManagerScr::FailedObj);
    type.Field("WinObj", &GameManagerScr::WinObj);
    type.Field("MaxWaves", &GameManagerScr::MaxWaves);
    type.Field("CurrentWave", &GameManagerScr::CurrentWave);
    type.Field("TimeToWave", &GameManagerScr::TimeToWave);
    type.Field("SumZombies", &GameManagerScr::SumZombies);
    type.Field("MaxSumZombies", &GameManagerScr::MaxSumZombies);
    type.Field("KilledZombies", &GameManagerScr::KilledZombies);
    type.Field("isWin", &GameManagerScr::isWin);
    type.Field("isDef", &GameManagerScr::isDef);
    type.Field("isHeroDied", &GameManagerScr::isHeroDied);
    type.Field("AlmazesCollected", &GameManagerScr::AlmazesCollected);
    // The delayed calls in this class use these names as strings, so a renamed operation must be
    // renamed in its Invoke calls too.
    type.Op("StartWave", &GameManagerScr::StartWave);
    type.Op("SetSpawns", &GameManagerScr::SetSpawns);
    type.Op("CheckWave", &GameManagerScr::CheckWave);
    type.Op("CheckTimeToWave", &GameManagerScr::CheckTimeToWave);
    type.Op("CheckHeroes", &GameManagerScr::CheckHeroes);
    type.Op("DropBoxEvent", &GameManagerScr::DropBoxEvent);
    type.Op("SendToClient", &GameManagerScr::SendToClient);
    type.Op("ClientWin", &GameManagerScr::ClientWin);
}

namespace {
// Matches the five arrays Zomb1ToSpawn to Zomb5ToSpawn: row i sets the count of spawn entry i at
// every point a wave uses.
constexpr size_t kZombieRows = 5;
constexpr int kLongestPause = 30;
constexpr int kWinBonus = 100;
constexpr int kKillsPerDiamond = 30;
constexpr float kDropBoxY = 1400;
constexpr const char* kVictoryText = "200";
constexpr const char* kFailureText = "204";

// A child by position, or null when the window's layout lacks it.
GameObject* Listed(GameObject* window, size_t entry) {
    // A null window is accepted, so callers can pass on whatever the creation of the window gave
    // them.
    auto* list = window ? window->GetComponent<GetChilds>() : nullptr;
    if (!list || entry >= list->Childs.size()) return nullptr;
    return list->Childs[entry].get();
}

void CountUpTo(GameObject* counter, float target) {
    if (auto* scr = counter ? counter->GetComponent<CounterScr>() : nullptr) scr->TargetNumber = target;
}

void SetLabel(GameObject* label, const std::string& text) {
    if (auto* scr = label ? label->GetComponent<engine::Text>() : nullptr) scr->text = text;
}

// The template's drop-box behaviour is what knows its weight; a template without one weighs 1.
float DropBoxChance(const GameObject& box) {
    // The behaviour is found by type name and its field read as text through reflection, so this
    // code needs no knowledge of its class.
    engine::Component* scr = box.GetComponentByTypeName("DropBoxScr");
    if (!scr || !scr->type()) return 1;
    auto text = scr->type()->ReadFieldText(*scr, "Chance");
    try {
        // A missing field gives 1, and so does text that std::stof cannot read, since its
        // exception is caught below.
        return text ? std::stof(*text) : 1;
    } catch (const std::exception&) {
        return 1;
    }
}
} // namespace

void GameManagerScr::Start() {
    General = GlobalControllerObject(world());
    _GeneralScr = GlobalController(General.get());
    CurrentWaveObject = world().Find("WaveTx");
    CurrentZombiesCountObject = world().Find("ZombiesTx");
    if (!IsClient()) {
        // StopLevel has already cancelled the delayed calls. Going on would book CheckHeroes after
        // that, and a stopped level could then still fail and pay out.
        if (!ReadWaves()) return;
        Invoke("StartWave", static_cast<float>(TimeToWave));
        Invoke("CheckTimeToWave", 1);
        ShowText(CurrentWaveObject, std::to_string(TimeToWave));
        ShowText(CurrentZombiesCountObject, "");
        // A client shows the server's drop boxes; boxes of its own no hero there could pick up.
        Invoke("DropBoxEvent", world().random().Range(8.0f, 15.0f));
    }
    // Booked on a client too, so each device watches the heroes of its own world and can open its
    // own failure window.
    Invoke("CheckHeroes", 1);
    Invoke("SendToClient", 1);
}

bool GameManagerScr::ReadWaves() {
    for (const auto& point : SpawnPoints) {
        SpawnPointScr* scr = point ? point->GetComponent<SpawnPointScr>() : nullptr;
        // A point without the component is added as an empty entry, which keeps the indices equal
        // to those of SpawnPoints; the error text below relies on that.
        SpawnPointsScr.emplace_back(scr);
    }
    WaveTable::Result table = WaveTable::Read(WavesFileName);
    if (table.error) {
        StopLevel(*table.error);
        return false;
    }
    for (size_t i = 0; i < SpawnPointsScr.size(); ++i) {
        const auto& scr = SpawnPointsScr[i];
        // Every listed point is checked, even one no wave uses, because SetSpawns fills five
        // entries per point.
        if (scr && scr->SpawnObjects.size() >= kZombieRows) continue;
        std::string name = SpawnPoints[i] ? "'" + SpawnPoints[i]->name() + "'" : "entry " + std::to_string(i);
        StopLevel("spawn point " + name + " of the wave table \"" + WavesFileName + "\": " +
                  (scr ? "it has " + std::to_string(scr->SpawnObjects.size()) +
                             " spawn entries, the wave table needs five"
                       : "it has no SpawnPointScr"));
        return false;
    }
    // Row 2 is the number of spawn points per wave. With counts of 2, 3 and 6 and five points in
    // the level, 6 > 5 stops the level here rather than leaving that wave short.
    int used = 0;
    for (int count : table.rows[2]) used = std::max(used, count);
    if (used > static_cast<int>(SpawnPointsScr.size())) {
        StopLevel("wave table \"" + WavesFileName + "\": a wave uses " + std::to_string(used) +
                  " spawn points, the level has " + std::to_string(SpawnPointsScr.size()));
        return false;
    }
    // The table is taken over only after all checks have passed, so a rejected one leaves MaxWaves
    // and the wave arrays untouched.
    Arrays = std::move(table.table);
    MaxWaves = table.waves;
    // The order is that of the table's rows, and the check above counts on CountSpawnPoints being
    // row 2. The list must have an entry for each of the kRowCount rows the loop moves.
    std::vector<int>* rows[] = {&MaxObjects,   &MaxDifficul,  &CountSpawnPoints, &Zomb1ToSpawn,
                                &Zomb2ToSpawn, &Zomb3ToSpawn, &Zomb4ToSpawn,     &Zomb5ToSpawn};
    for (size_t row = 0; row < WaveTable::kRowCount; ++row) *rows[row] = std::move(table.rows[row]);
    return true;
}

// Nothing of this level runs on broken data: no waves, no survival check that could pay or store
// diamonds, no zombies. The player reads why and goes back to level selection.
void GameManagerScr::StopLevel(const std::string& problem) {
    std::string message = "This level cannot start: " + problem;
    engine::Log::Error(message);
    engine::Application::Get().ReportFatalLevelError(message);
    // Drops the calls booked so far; Start then returns without booking more.
    CancelInvoke();
    for (const auto& point : SpawnPoints)
        if (point)
            if (auto* scr = point->GetComponent<SpawnPointScr>()) scr->SetEnabled(false);
    LevelErrorWindow::Show(world(), message);
}

bool GameManagerScr::IsClient() const {
    // Without a controller the level counts as not being a client, and so runs its own waves.
    return _GeneralScr && _GeneralScr->IsTwoDeviceClient();
}

int GameManagerScr::UsedSpawnPoints(int wave) const {
    // Waves count from 1 and the array from 0, so the caller must pass a wave the table has. The
    // clamp turns a negative count into no points; a count of 3 uses the first three entries of
    // SpawnPointsScr.
    int wanted = CountSpawnPoints[static_cast<size_t>(wave - 1)];
    return std::clamp(wanted, 0, static_cast<int>(SpawnPointsScr.size()));
}

int GameManagerScr::SumOfZombiesNow(int wave) const {
    // Adding through CountSum keeps a huge total at the end of the int range instead of
    // overflowing.
    int sum = 0;
    for (int i = 0; i < UsedSpawnPoints(wave); ++i)
        if (const auto& scr = SpawnPointsScr[static_cast<size_t>(i)]) sum = CountSum(sum, scr->ZombiesNow);
    return sum;
}

// The wave panel follows the level while it goes on; once it is decided the panel keeps the result.
void GameManagerScr::ShowText(const engine::Ref<GameObject>& label, const std::string& text) const {
    if (isWin || isDef) return;
    SetLabel(label.get(), text);
}

void GameManagerScr::ShowResult(const char* key) {
    const IniParser2* language = _GeneralScr ? _GeneralScr->language.get() : nullptr;
    // SetLabel is called directly, past the check in ShowText, so the result is written whatever
    // isWin and isDef say.
    SetLabel(CurrentWaveObject.get(),
             ini_get::LanguageText(language, _GeneralScr ? _GeneralScr->lang_os : "en", key));
    SetLabel(CurrentZombiesCountObject.get(), "");
}

std::string GameManagerScr::WaveTitle() const {
    const IniParser2* language = _GeneralScr ? _GeneralScr->language.get() : nullptr;
    std::string lang = _GeneralScr ? _GeneralScr->lang_os : "en";
    return ini_get::LanguageText(language, lang, "60") + " " + std::to_string(CurrentWave);
}

// The countdown's last tick and the wave's start fall on the same second; when the wave has
// started first, the tick has nothing left to count and TimeToWave stays 0 while the wave runs.
void GameManagerScr::CheckTimeToWave() {
    if (TimeToWave <= 0) return;
    TimeToWave -= 1;
    // Counting from 3, the panel gets 2 and then 1; the tick that reaches 0 writes nothing and
    // books nothing, as StartWave puts the wave's title there.
    if (TimeToWave <= 0) return;
    Invoke("CheckTimeToWave", 1);
    ShowText(CurrentWaveObject, std::to_string(TimeToWave));
}

void GameManagerScr::StartWave() {
    // Keeps the wave inside the table, since SetSpawns uses CurrentWave - 1 as an index without a
    // check of its own.
    if (CurrentWave < 1 || CurrentWave > MaxWaves) return;
    // Comes before the sum below, because SetSpawns makes each point count its zombies and the sum
    // reads those counts.
    SetSpawns();
    TimeToWave = 0;
    ShowText(CurrentWaveObject, WaveTitle());
    SumZombies = SumOfZombiesNow(CurrentWave);
    MaxSumZombies = SumZombies;
    ShowText(CurrentZombiesCountObject, std::to_string(SumZombies) + "/" + std::to_string(MaxSumZombies));
}

void GameManagerScr::SetSpawns() {
    size_t wave = static_cast<size_t>(CurrentWave - 1);
    const std::vector<int>* zombies[kZombieRows] = {&Zomb1ToSpawn, &Zomb2ToSpawn, &Zomb3ToSpawn,
                                                    &Zomb4ToSpawn, &Zomb5ToSpawn};
    for (int i = 0; i < UsedSpawnPoints(CurrentWave); ++i) {
        SpawnPointScr* point = SpawnPointsScr[static_cast<size_t>(i)].get();
        if (!point) continue;
        point->MaxSpawnObjects = MaxObjects[wave];
        point->MaxDifficul = MaxDifficul[wave];
        for (size_t entry = 0; entry < kZombieRows && entry < point->SpawnObjects.size(); ++entry)
            point->SpawnObjects[entry].ChangeCountToSpawn((*zombies[entry])[wave]);
        // Counted now rather than on the point's next frame, so the wave's panel starts from its
        // real size instead of "0/0".
        point->CountZombies();
    }
    // The first look at the wave comes after three seconds; while zombies are left, CheckWave then
    // repeats every second.
    Invoke("CheckWave", 3);
}

void GameManagerScr::CheckWave() {
    int n = CurrentWave;
    SumZombies = SumOfZombiesNow(n);
    if (SumZombies >= 1) {
        Invoke("CheckWave", 1);
        // A wave that began with a sum of 0 takes its full size from the first check that finds
        // zombies, so the panel does not read "4/0".
        if (MaxSumZombies == 0) MaxSumZombies = SumZombies;
        // The title too, for a panel that showed the failure until a revival.
        ShowText(CurrentWaveObject, WaveTitle());
        ShowText(CurrentZombiesCountObject, std::to_string(SumZombies) + "/" + std::to_string(MaxSumZombies));
        return;
    }
    // No zombies are left from here on. After the last wave the level is decided; before it, the
    // next countdown starts.
    if (n >= MaxWaves) {
        // Under the failure window the level is lost, not won: the last check waits for a revival.
        if (isDef) {
            Invoke("CheckWave", 1);
            return;
        }
        Victory();
        return;
    }
    CurrentWave = n + 1;
    // The pause grows by five seconds a wave up to 30: after wave 1 it is 5, after wave 4 it is
    // 20, and after wave 7 it is 30 rather than 35.
    TimeToWave = std::min(5 * n, kLongestPause);
    Invoke("StartWave", static_cast<float>(TimeToWave));
    Invoke("CheckTimeToWave", 1);
    ShowText(CurrentWaveObject, std::to_string(TimeToWave));
    ShowText(CurrentZombiesCountObject, "");
    MaxSumZombies = 0;
    if (_GeneralScr && !_GeneralScr->IsWeb && _GeneralScr->IsAdsOn) _GeneralScr->ShowInterAd();
}

// The win and failure tunes play as music that is not cut short by the music choice.
void GameManagerScr::PlayTune(int sound) {
    // With sound off the method leaves before StopAllMusic, so whatever music is playing goes on.
    if (!_GeneralScr || !_GeneralScr->isSound) return;
    auto& audio = world().RequireSystem<engine::AudioSystem>();
    audio.StopAllMusic();
    if (sound < static_cast<int>(_GeneralScr->Sounds.size()))
        audio.PlayMusic(_GeneralScr->Sounds[static_cast<size_t>(sound)], 1, false, true);
}

void GameManagerScr::Victory() {
    Win(1, true);
}

// A two-device client's victory pays the kills by the level's factor, as a failure does, and its
// window names no factor.
void GameManagerScr::ClientWin() {
    // LevelIndex counts from 0: index 2 pays by a factor of 3.
    Win((_GeneralScr ? _GeneralScr->LevelIndex : 0) + 1, false);
}

void GameManagerScr::Win(int factor, bool showsLevel) {
    // The first decision stands: a second call, or a win under the failure window, neither pays
    // nor opens a window.
    if (isWin || isDef) return;
    PlayTune(SoundList::WinTune);
    ShowResult(kVictoryText);
    isWin = true;
    int level = _GeneralScr ? _GeneralScr->LevelIndex : 0;
    AlmazesCollected = static_cast<float>(KilledZombies / kKillsPerDiamond);
    // The division comes first and drops the rest: 50 kills at factor 3 give 1 * 3 + 100 = 103,
    // not 5 + 100. AlmazesCollected holds the 1, without factor or bonus.
    int reward = KilledZombies / kKillsPerDiamond * factor + kWinBonus;
    if (WinObj) {
        WinCreatedObj = UniScrs::CreateUIObject(*WinObj, {0, 0, 0}, 0, {0, 0, 0});
        CountUpTo(Listed(WinCreatedObj.get(), 0), static_cast<float>(KilledZombies));
        CountUpTo(Listed(WinCreatedObj.get(), 1), static_cast<float>(reward));
        if (showsLevel)
            SetLabel(UniScrs::Child(WinCreatedObj.get(), {5, 1}), "= " + std::to_string(level + 1));
    }
    // Paid outside the window's block, so the reward does not depend on WinObj being set.
    PayAlmazes(reward);
}

// The balance is stored the moment it changes.
void GameManagerScr::PayAlmazes(int reward) {
    if (!_GeneralScr) return;
    _GeneralScr->Almazes += reward;
    engine::SettingsStore::Get().SetInt("Almazes", _GeneralScr->Almazes);
    engine::SettingsStore::Get().Save();
}

// A won level stays won: the watch ends with the victory, so a hero falling to a zombie left over
// cannot open the failure window and pay the kills again.
void GameManagerScr::CheckHeroes() {
    if (isWin) return;
    Heroes.clear();
    // The flag reads opposite to its name: it starts false on each check and turns true when a
    // living hero is found, so false after the loop means nobody is standing. A world with no
    // tagged hero counts as that too.
    isHeroDied = false;
    world().ForEachWithTag("Heroes", [this](GameObject* hero) {
        Heroes.emplace_back(hero);
        if (IsLivingHero(*hero)) isHeroDied = true;
    });
    if (isHeroDied) {
        Invoke("CheckHeroes", 1);
        return;
    }
    // No further check is booked on this path. After a revival the watch resumes only if
    // CheckHeroes is invoked again.
    Failure();
}

void GameManagerScr::Failure() {
    PlayTune(SoundList::LoseTune);
    ShowResult(kFailureText);
    // From now on ShowText writes nothing, DropBoxEvent drops nothing and CheckWave holds back the
    // victory, until the flag is cleared.
    isDef = true;
    bool waveBonus = _GeneralScr && _GeneralScr->HasSpell(spell::WaveBonus);
    int factor = (_GeneralScr ? _GeneralScr->LevelIndex : 0) + 1;
    int bonus = waveBonus ? CurrentWave : 0;
    AlmazesCollected = static_cast<float>(KilledZombies / kKillsPerDiamond);
    // With 65 kills, LevelIndex 1 and the wave bonus in wave 4 this is 2 * 2 + 4 = 8; without the
    // spell it is 4.
    int reward = KilledZombies / kKillsPerDiamond * factor + bonus;
    if (FailedObj) {
        FailedCreatedObj = UniScrs::CreateUIObject(*FailedObj, {0, 0, 0}, 0, {0, 0, 0});
        GameObject* window = FailedCreatedObj.get();
        CountUpTo(Listed(window, 0), static_cast<float>(KilledZombies));
        CountUpTo(Listed(window, 1), static_cast<float>(reward));
        SetLabel(UniScrs::Child(window, {1, 3, 1}), "= " + std::to_string(factor));
        if (waveBonus) {
            if (GameObject* badge = UniScrs::Child(window, {1, 0, 0})) badge->SetActive(true);
            SetLabel(Listed(window, 2), "= " + std::to_string(CurrentWave));
        }
    }
    PayAlmazes(reward);
    // These kills are now paid for. Starting again from zero keeps play after a revival from being
    // paid for them a second time.
    KilledZombies = 0;
}

void GameManagerScr::DropBoxEvent() {
    // Booked before the early returns below, so the chain goes on when no box fits the wave or the
    // level is decided.
    Invoke("DropBoxEvent", world().random().Range(5.0f, 8.0f));
    GoodDropBoxes.clear();
    GoodDropBoxesChance.clear();
    // Nothing new falls on a decided level; after a revival boxes fall again.
    if (isWin || isDef) return;
    for (const DropboxStruct& box : DropBoxesList) {
        // Both ends count: a box with BeginWave 2 and EndWave 4 can fall in waves 2, 3 and 4.
        if (!box.DropBxObj || box.BeginWave > CurrentWave || CurrentWave > box.EndWave) continue;
        GoodDropBoxes.push_back(box);
        // The two lists grow together, because the index chosen from the weights is used to pick
        // from GoodDropBoxes.
        GoodDropBoxesChance.push_back(DropBoxChance(*box.DropBxObj));
    }
    // An empty list has to stop here, before the choice below uses an index into it.
    if (GoodDropBoxes.empty()) return;
    if (_GeneralScr) _GeneralScr->PlaySound(SoundList::DropBoxFalls);
    const DropboxStruct& chosen =
        GoodDropBoxes[static_cast<size_t>(UniScrs::RandomWeightedChoose(GoodDropBoxesChance))];
    float x = world().random().Range(-1000.0f, 2700.0f);
    UniScrs::CreateObject(*chosen.DropBxObj, {x, kDropBoxY, 0}, 0, false);
}

void GameManagerScr::SendToClient() {
    // Sends nothing itself: once a second it redraws a client's panel from the fields, and
    // elsewhere it just books itself again. Start books no waves on a client, so the numbers shown
    // must be set from outside the wave methods.
    Invoke("SendToClient", 1);
    if (!IsClient()) return;
    // The same rule as in the server's own panel: a TimeToWave above 0 is a countdown, and 0 means
    // that the wave is running.
    if (TimeToWave <= 0) {
        ShowText(CurrentWaveObject, WaveTitle());
        ShowText(CurrentZombiesCountObject, std::to_string(SumZombies) + "/" + std::to_string(MaxSumZombies));
    } else {
        ShowText(CurrentWaveObject, std::to_string(TimeToWave));
        ShowText(CurrentZombiesCountObject, "");
    }
}

} // namespace holdout
