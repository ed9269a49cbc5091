/*
 * Carries the state of a run across scene loads and serves each scene from it. Start reads
 * progress and options from the settings store and subscribes to scene loads; after that
 * OnSceneLoaded prepares a level or the level selection, and Update refreshes the lists of zombies
 * and items, the pause state and the music every frame. Purchases, levels and money live in fields
 * that other behaviours reach through GlobalController. One controller, marked by `first`, does
 * this work; a later one destroys itself.
 */
#include "game/shell/GeneralScr.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/platform/net/TransportSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/CounterScr.h"
#include "game/shell/HeroBase.h"
#include "game/shell/LevelSelectionBase.h"
#include "game/shell/SoundList.h"
#include "game/shell/SparkleAt.h"
#include "game/shell/Spells.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/GetChilds.h"
#include "game/toolkit/UniScrs.h"

#include <algorithm>

namespace holdout {

using engine::GameObject;
using engine::SettingsStore;

// Some of the operation names are also passed to Invoke as strings further down ("ShowInterAd",
// "PlaySound_18", "initServer", "showDevices"), so a rename here has to be made there too.
HOLDOUT_REFLECT(GeneralScr) {
    type.Field("first", &GeneralScr::first);
    type.Field("IsWeb", &GeneralScr::IsWeb);
    type.Field("IsMobileVal", &GeneralScr::IsMobileVal);
    type.Field("Sounds", &GeneralScr::Sounds);
    type.Field("isSound", &GeneralScr::isSound);
    type.Field("Almazes", &GeneralScr::Almazes);
    type.Field("SpellsArray", &GeneralScr::SpellsArray);
    type.Field("LevelsArray", &GeneralScr::LevelsArray);
    type.Field("WeaponsLevelsArray", &GeneralScr::WeaponsLevelsArray);
    type.Field("CountRuns", &GeneralScr::CountRuns);
    type.Field("IsAdsOn", &GeneralScr::IsAdsOn);
    type.Field("WeaponsDmgKoefArray", &GeneralScr::WeaponsDmgKoefArray);
    type.Field("MapYMin", &GeneralScr::MapYMin);
    type.Field("MapYMax", &GeneralScr::MapYMax);
    type.Field("lang_os", &GeneralScr::lang_os);
    type.Field("Money", &GeneralScr::Money);
    type.Field("Money2", &GeneralScr::Money2);
    type.Field("BuyArray", &GeneralScr::BuyArray);
    type.Field("BuyArray2", &GeneralScr::BuyArray2);
    type.Field("BuyArray3", &GeneralScr::BuyArray3);
    type.Field("BuyArray4", &GeneralScr::BuyArray4);
    type.Field("TypeOfBarricade", &GeneralScr::TypeOfBarricade);
    type.Field("TypeOfBarricade1", &GeneralScr::TypeOfBarricade1);
    type.Field("TypeOfBarricade2", &GeneralScr::TypeOfBarricade2);
    type.Field("ReturnMoney1", &GeneralScr::ReturnMoney1);
    type.Field("ReturnMoney2", &GeneralScr::ReturnMoney2);
    type.Field("LevelIndex", &GeneralScr::LevelIndex);
    type.Field("PlayersCount", &GeneralScr::PlayersCount);
    type.Field("isPaused", &GeneralScr::isPaused);
    type.Field("HeroObj", &GeneralScr::HeroObj);
    type.Field("FindedZombies", &GeneralScr::FindedZombies);
    type.Field("FindedItems", &GeneralScr::FindedItems);
    type.Field("ID", &GeneralScr::ID);
    type.Field("HeroObjToCreate", &GeneralScr::HeroObjToCreate);
    type.Field("BotObj", &GeneralScr::BotObj);
    type.Field("HeroReplicaObj", &GeneralScr::HeroReplicaObj);
    type.Field("HostWindowObj", &GeneralScr::HostWindowObj);
    type.Field("JoinWindowObj", &GeneralScr::JoinWindowObj);
    type.Field("HeroScins", &GeneralScr::HeroScins);
    type.Field("PauseObj", &GeneralScr::PauseObj);
    type.Field("OptionsObj", &GeneralScr::OptionsObj);
    type.Field("FpsObj", &GeneralScr::FpsObj);
    type.Field("RateUsObj", &GeneralScr::RateUsObj);
    type.Field("Particle", &GeneralScr::Particle);
    type.Field("ParticlesObj", &GeneralScr::ParticlesObj);
    type.Field("DopObjects", &GeneralScr::DopObjects);
    type.Field("WeaponsSprites", &GeneralScr::WeaponsSprites);
    type.Field("RewardAdBt", &GeneralScr::RewardAdBt);
    type.Field("PlayBt", &GeneralScr::PlayBt);
    type.Field("isMultiplayer", &GeneralScr::isMultiplayer);
    type.Field("isServer", &GeneralScr::isServer);
    type.Field("PlayerLeftObj", &GeneralScr::PlayerLeftObj);
    type.Field("ZombiesB", &GeneralScr::ZombiesB);

    type.Op("PlaySoundS", &GeneralScr::PlaySoundS);
    type.Op("PlaySound_18", &GeneralScr::PlaySound_18);
    type.Op("LoadScene", &GeneralScr::LoadScene);
    type.Op("LoadGameLevelScene", &GeneralScr::LoadGameLevelScene);
    type.Op("LoadSceneClient", &GeneralScr::LoadSceneClient);
    type.Op("LoadSceneClientServer", &GeneralScr::LoadSceneClientServer);
    type.Op("RestartLevel", &GeneralScr::RestartLevel);
    type.Op("RestartLevelClient", &GeneralScr::RestartLevelClient);
    type.Op("Pause", &GeneralScr::Pause);
    type.Op("OpenOptions", &GeneralScr::OpenOptions);
    type.Op("GameExit", &GeneralScr::GameExit);
    type.Op("ShowInterAd", &GeneralScr::ShowInterAd);
    type.Op("ShowInterAdLater", &GeneralScr::ShowInterAdLater);
    type.Op("ShowRewardedAd", &GeneralScr::ShowRewardedAd);
    type.Op("WatchVideoAd", &GeneralScr::WatchVideoAd);
    type.Op("UrlOwnAd", &GeneralScr::UrlOwnAd);
    type.Op("LoadBanner", &GeneralScr::LoadBanner);
    type.Op("GetID", &GeneralScr::GetID);
    type.Op("SetPlayersNumber", &GeneralScr::SetPlayersNumber);
    type.Op("LogText", &GeneralScr::LogText);
    type.Op("CreateServer", &GeneralScr::CreateServer);
    type.Op("CreateClient", &GeneralScr::CreateClient);
    type.Op("initServer", &GeneralScr::initServer);
    type.Op("showDevices", &GeneralScr::showDevices);
    type.Op("BluetoothOn", &GeneralScr::BluetoothOn);
    type.Op("BluetoothOff", &GeneralScr::BluetoothOff);
}

namespace {
constexpr float kStartMoney = 75;
constexpr int kAdvertDiamonds = 5;
constexpr float kHeroX = 669;
constexpr float kHero1Y = -230;
constexpr float kPartnersY = -397;
constexpr float kHeroScatter = 100;
// Slot 1 is created by itself; CreateHeroes fills slots 2 to 4 in a loop.
constexpr int kHeroSlots = 4;

bool IsLevel(const std::string& scene) {
    return GeneralScr::IsLevelScene(scene);
}
bool IsLevelSelection(const std::string& scene) {
    return GeneralScr::IsLevelSelectionScene(scene);
}

// The array the store holds under `key`, grown to at least the length the field has now.
void LoadStoredArray(const std::string& key, std::vector<int>& field) {
    // The stored array is brought to length first, so the read that follows can replace the field
    // without making it shorter.
    UniScrs::StoredIntArrayInit(key, static_cast<int>(field.size()));
    field = UniScrs::StoredIntArrayGet(key);
}
} // namespace

engine::GameObject* GlobalControllerObject(const engine::World& world) {
    return world.Find("GeneralObj");
}

GeneralScr* GlobalController(const engine::World& world) {
    return GlobalController(GlobalControllerObject(world));
}

// Null is passed along at each stage: no object or no controller on it gives null, and callers
// such as CounterScr then fall back to defaults.
GeneralScr* GlobalController(const engine::GameObject* general) {
    return general ? general->GetComponent<GeneralScr>() : nullptr;
}

// Returning to the menu brings a second "GeneralObj" along; the first one keeps the run's state.
void GeneralScr::Awake() {
    world().DontDestroyOnLoad(&gameObject());
    // The search counts this controller as well, so a size of 1 means that there is no other.
    if (world().FindObjectsOfType<GeneralScr>(true).size() == 1) {
        first = true;
    } else if (!first) {
        world().Destroy(&gameObject());
    }
}

void GeneralScr::Start() {
    // A second controller stops here, and Update stops it likewise. Otherwise it would count the
    // run twice and subscribe to scene loads beside the first one.
    if (!first) return;
    IsWeb = engine::Application::Get().platform() == engine::PlatformKind::Web;
    world().SetTargetFrameRate(60);
    SettingsStore& store = SettingsStore::Get();
    IsAdsOn = GameOptions::ReadFlag(store, GameOptions::kAdsKey, true);
    InvokeRepeating("LoadBanner", kBannerEvery, kBannerEvery);
    LoadStoredArray("SpellsArray", SpellsArray);
    LoadStoredArray("LevelsArray", LevelsArray);
    LoadStoredArray("WeaponsLevelsArray", WeaponsLevelsArray);
    // Begins with the system's language. ApplyOptions at the end compares the player's choice with
    // it, and refreshes the labels only when the two differ. The table on the next line must be
    // loaded by then, as the labels read from it.
    lang_os = GetLanguage() == "ru" ? "ru" : "en";
    language = IniParser2::LoadOrReport("lang");
    Almazes = store.GetInt("Almazes", 0);
    // The handler holds a Ref and tests it before the call, so it does nothing once the controller
    // is gone; OnDestroy also removes it.
    sceneHandler_ =
        world().AddSceneLoadedHandler([self = engine::Ref<GeneralScr>(this)](const engine::SceneInfo& scene) {
            if (self) self->OnSceneLoaded(scene);
        });
    // The store holds the number of the coming start. The first start reads the default 1 and
    // writes 2, the second reads 2 and writes 3, and the third reads 3 and opens the rate-us
    // window, except on the web. From here on the field is one ahead of the current run.
    CountRuns = store.GetInt("CountRuns", 1);
    if (CountRuns == 3 && !IsWeb && RateUsObj) RateUsObj->SetActive(true);
    CountRuns += 1;
    // Saved at once: a run that writes nothing else would otherwise never count, and the rate-us
    // window would come on the third start only by chance.
    store.SetInt("CountRuns", CountRuns);
    store.Save();
    IsMobileVal = CheckIfMobile();
    options = GameOptions::Load(store);
    ApplyOptions();
}

// Brings the running game in line with `options`. Sound, volumes, adverts and the frame counter
// are set on every call; texts are taken again only when the language section has changed.
void GeneralScr::ApplyOptions() {
    isSound = options.sound;
    IsAdsOn = options.adsOn;
    auto& audio = world().RequireSystem<engine::AudioSystem>();
    // The percentage becomes a fraction, 70 to 0.7. Without the cast the integer division would
    // give 0 for every volume below 100.
    audio.SetMusicVolume(static_cast<float>(options.musicVolume) / GameOptions::kMaxVolume);
    audio.SetSoundVolume(static_cast<float>(options.soundVolume) / GameOptions::kMaxVolume);
    if (FpsObj) FpsObj->SetActive(options.showFps);
    // A language given on the command line holds for the run.
    const std::string section = engine::Application::Get().languageOverridden()
                                    ? GetLanguage()
                                    : options.LanguageSection(GetLanguage());
    if (section == lang_os) return;
    // Set before the loops, because CounterScr::Relabel reads lang_os from this controller.
    lang_os = section;
    for (ini_get* label : world().FindObjectsOfType<ini_get>(true)) label->Resfresh();
    for (CounterScr* counter : world().FindObjectsOfType<CounterScr>(true)) counter->Relabel();
    // The heading of the level selection is written by code, so it is prepared again to appear in
    // the new language.
    if (IsLevelSelection(world().activeScene().name)) PrepareLevelSelection();
}

void GeneralScr::OnDestroy() {
    // A controller that returned early from Start has no handler to remove.
    if (sceneHandler_) world().RemoveSceneLoadedHandler(sceneHandler_);
}

// The order matters inside a level: isPaused is settled from the open windows first, then
// PauseOnRequest and HoldLevelWhilePaused act on it.
void GeneralScr::Update() {
    if (!first) return;
    const std::string& scene = world().activeScene().name;
    if (IsLevelSelection(scene)) {
        if (RewardAdBt) RewardAdBt->SetActive(RewardLoaded() || IsWeb);
        // One reward flag serves two purposes, and the scene decides which: diamonds in the level
        // selection, revived heroes in a level.
        if (AdvertsBase* ads = Adverts(); ads && ads->IsReward) PayAdvertDiamonds();
    }
    if (IsLevel(scene)) {
        // Child 9 of the failure window's panel offers to go on after a rewarded advert.
        if (GameObject* failed = world().Find("WindowFailedObj(Clone)")) {
            engine::Transform* panel = failed->transform().GetChild(1);
            if (engine::Transform* button = panel ? panel->GetChild(9) : nullptr)
                button->gameObject().SetActive(RewardLoaded());
        }
        // Refilled in place: every frame asks, and the lists keep their room.
        UniScrs::FindTransformsWithTag("Zombies", FindedZombies);
        // Entry k is the place of FindedZombies[k]; both lists are filled again before the grid is
        // built from them, so the three agree within the frame.
        zombiePositions_.clear();
        for (const auto& zombie : FindedZombies) zombiePositions_.push_back(zombie->position());
        FindedZombiesGrid.Build(zombiePositions_);
        world().FindGameObjectsWithTag("Items", FindedItems);
        // The window itself is the pause state. Destroying it is enough to go on with the level,
        // as the next frame no longer finds it.
        isPaused = world().Find("WindowPauseObj(Clone)") != nullptr;
        if (AdvertsBase* ads = Adverts(); ads && ads->IsReward) ReviveHeroes();
        PauseOnRequest();
    }
    if (IsLevelSelection(scene) && isMultiplayer) KeepTwoDeviceLevelSelection();
    HoldLevelWhilePaused();
    ChooseMusic();
}

void GeneralScr::PauseOnRequest() {
    // Asks for no second pause window, and opens none over another window. A window already queued
    // for destruction does not count, so a request in the frame in which one closes still works.
    if (!engine::Input::pauseRequested() || isPaused) return;
    for (GameObject* window : world().FindGameObjectsWithTag("Windows"))
        if (!window->destroyQueued()) return;
    Pause();
}

// Called every frame and once more from Pause. Hold and release pass the same kPauseHold, which
// pairs them.
void GeneralScr::HoldLevelWhilePaused() {
    if (PauseStopsPlay())
        world().HoldLevelClock(kPauseHold);
    else
        world().ReleaseLevelClock(kPauseHold);
}

void GeneralScr::KeepTwoDeviceLevelSelection() {
    if (PlayBt && PlayBt->activeInHierarchy())
        if (auto* button = PlayBt->GetComponent<engine::Button>()) {
            // The range is checked before the array is read. Only the value 1 means unlocked, and
            // level 0 can be played whatever the array holds.
            const bool unlocked = LevelIndex >= 0 && LevelIndex < static_cast<int>(LevelsArray.size()) &&
                                  LevelsArray[static_cast<size_t>(LevelIndex)] == 1;
            button->interactable = unlocked || LevelIndex == 0;
        }
    // No window is made while an object tagged "Loader" exists; without that test this line could
    // add one every frame.
    if (PlayerLeftObj && engine::Application::Get().gameServicesSignedIn() && !world().FindWithTag("Loader"))
        UniScrs::CreateUIObject(*PlayerLeftObj, {0, 0, 0}, 0, {0, 0, 0});
}

void GeneralScr::PayAdvertDiamonds() {
    // Update has checked that the adverts exist, which this method relies on. The flag is cleared
    // first, since Update would otherwise pay again in the next frame.
    Adverts()->IsReward = false;
    // The new total is written and saved at once: 12 diamonds become 17, both in the field and in
    // the store.
    Almazes += kAdvertDiamonds;
    SettingsStore::Get().SetInt("Almazes", Almazes);
    SettingsStore::Get().Save();
    if (GameObject* place = world().Find("AlmazImg"); Particle && place)
        SparkleAt(*Particle, place->transform().position());
    Invoke("PlaySound_18", 0.2f);
}

// The failure watch starts again a second later, as it does at the start of a level.
void GeneralScr::ReviveHeroes() {
    // Relies on Update's check for the adverts, as PayAdvertDiamonds does, and clears the flag so
    // that the heroes are revived once per reward.
    Adverts()->IsReward = false;
    for (GameObject* hero : world().FindGameObjectsWithTag("Heroes")) {
        auto* life = hero->GetComponent<HeroBase>();
        // Objects tagged "Heroes" without a HeroBase have no life to restore and are passed over.
        if (!life) continue;
        life->Hp = life->MaxHp;
        life->isDie = false;
    }
    if (GameObject* failed = world().Find("WindowFailedObj(Clone)")) world().Destroy(failed);
    // Without a wave manager the heroes are still revived; only the failure watch is not started
    // again.
    if (!_GameManagerScr) return;
    // Both flags are cleared before CheckHeroes is due, so the check starts from a level that is
    // not lost.
    _GameManagerScr->isDef = false;
    _GameManagerScr->isHeroDied = false;
    _GameManagerScr->Invoke("CheckHeroes", 1);
}

// The calm track in the menus and between waves, the battle track during a wave. A track that is
// playing goes on, and the win and failure tunes are never cut short.
void GeneralScr::ChooseMusic() {
    // Runs every frame, so a change of wave, scene or sound option is heard without anyone
    // announcing it. The early returns keep it from starting the same track over and over.
    auto& audio = world().RequireSystem<engine::AudioSystem>();
    if (!isSound) {
        audio.StopAllMusic(0);
        return;
    }
    const std::string& scene = world().activeScene().name;
    // Calm is chosen outside a level or between waves. A level without a wave manager counts as
    // not between waves and gets the battle track.
    int chosen = !IsLevel(scene) || IsBetweenWaves() ? SoundList::CalmMusic : SoundList::BattleMusic;
    const auto* track = Sound(chosen);
    // Leaves before anything is stopped, so a missing clip lets the current music play on.
    if (!track) return;
    // If the chosen track or either of the two tunes is playing, there is nothing to change; the
    // chosen track waits until a tune has ended.
    for (int playing : {chosen, SoundList::WinTune, SoundList::LoseTune})
        if (const auto* clip = Sound(playing); clip && audio.IsPlayingAsMusic(*clip)) return;
    audio.StopAllMusic();
    audio.PlayMusic(*track, 1, true, true);
}

// Gives a pointer into Sounds, or null for a negative index, one past the end or an empty entry.
// The pointer holds only as long as the list is not changed. The warning is keyed by index, since
// ChooseMusic asks every frame and would flood the log.
const engine::Asset<engine::SoundClip>* GeneralScr::Sound(int index) const {
    if (index < 0 || index >= static_cast<int>(Sounds.size()) || !Sounds[static_cast<size_t>(index)]) {
        engine::Log::WarningOnce("GeneralScr.Sound." + std::to_string(index),
                                 "GeneralScr on '" + gameObject().name() + "': the sound list has no clip " +
                                     std::to_string(index) + " (it holds " + std::to_string(Sounds.size()) +
                                     " entries)");
        return nullptr;
    }
    return &Sounds[static_cast<size_t>(index)];
}

void GeneralScr::PlaySound(int index) {
    // Tested before the lookup, so with the sound off a missing clip is not even reported.
    if (!isSound) return;
    if (const auto* clip = Sound(index)) world().RequireSystem<engine::AudioSystem>().PlaySound(*clip);
}

void GeneralScr::PlaySoundS(const std::string& index) {
    // The number comes as text: "18" plays entry 18 of the list, while text that does not parse is
    // logged and nothing is played.
    auto number = UniScrs::ParseDecimal(index);
    if (!number) {
        engine::Log::Warning("GeneralScr.PlaySoundS: \"" + index + "\" is not a sound number");
        return;
    }
    PlaySound(*number);
}

void GeneralScr::PlaySound_18() {
    // Takes no argument, so PayAdvertDiamonds can invoke it by name after a delay.
    PlaySound(SoundList::Purchase);
}

// Kept playing across the scene load that usually follows.
void GeneralScr::Click() {
    if (!isSound) return;
    if (const auto* clip = Sound(SoundList::Click))
        world().RequireSystem<engine::AudioSystem>().PlaySound(*clip, 1, true);
}

void GeneralScr::LoadScene(const std::string& _Scene) {
    Click();
    world().LoadScene(_Scene);
}

void GeneralScr::LoadGameLevelScene() {
    Click();
    // The scene's name comes from the level list on "LevelsBt". A missing object, a missing list
    // and a LevelIndex that the list does not know all end in the same warning, and the current
    // scene stays.
    GameObject* levels = world().Find("LevelsBt");
    auto* selection = levels ? levels->GetComponent<LevelSelectionBase>() : nullptr;
    auto scene = selection ? selection->LevelSceneName(LevelIndex) : std::nullopt;
    if (!scene) {
        engine::Log::Warning("GeneralScr.LoadGameLevelScene: no level " + std::to_string(LevelIndex) +
                             " on a level list of \"LevelsBt\"");
        return;
    }
    world().LoadScene(*scene);
}

void GeneralScr::LoadSceneClient() {
    Click();
    // A two-device client goes back to the main menu scene, everyone else to the level selection.
    world().LoadScene(IsTwoDeviceClient() ? "Main_level" : "Levels_level");
}

void GeneralScr::LoadSceneClientServer() {
    LoadSceneClient();
}

void GeneralScr::RestartLevel() {
    Click();
    // Loads the active scene again by its index; OnSceneLoaded then prepares the level from the
    // start, with new heroes and money.
    world().LoadScene(world().activeScene().index);
}

void GeneralScr::RestartLevelClient() {
    RestartLevel();
}

void GeneralScr::Pause() {
    Click();
    if (!PauseObj) {
        engine::Log::WarningOnce("GeneralScr.PauseObj", "GeneralScr on '" + gameObject().name() +
                                                            "': no pause window template (PauseObj) is set");
        return;
    }
    // A scale of 0 keeps the template's own.
    GameObject* window = UniScrs::CreateUIObject(*PauseObj, {0, 0, 0}, 0, {0, 0, 0});
    // The first entry of the window's child list carries the kill counter. Its target has to be
    // set before the counter's Start, which divides it into steps. If a part is missing, the
    // counter keeps the target of its template.
    auto* list = window->GetComponent<GetChilds>();
    GameObject* kills = list && !list->Childs.empty() ? list->Childs[0].get() : nullptr;
    auto* counter = kills ? kills->GetComponent<CounterScr>() : nullptr;
    if (WaveManagerBase* manager = LevelWaveManager(); counter && manager)
        counter->TargetNumber = static_cast<float>(manager->KilledZombies);
    // The level stops at once, not from the controller's next frame.
    isPaused = true;
    HoldLevelWhilePaused();
}

void GeneralScr::OpenOptions() {
    Click();
    if (!OptionsObj) {
        engine::Log::WarningOnce("GeneralScr.OptionsObj",
                                 "GeneralScr on '" + gameObject().name() +
                                     "': no options window template (OptionsObj) is set");
        return;
    }
    UniScrs::CreateUIObject(*OptionsObj, {0, 0, 0}, 0, {0, 0, 0});
}

// Looked up on each call and null when no advertising behaviour sits on this object, so callers
// test the result before use.
AdvertsBase* GeneralScr::Adverts() const {
    return gameObject().GetComponent<AdvertsBase>();
}

bool GeneralScr::RewardLoaded() const {
    const AdvertsBase* ads = Adverts();
    return ads && ads->IsRewardLoaded;
}

void GeneralScr::ShowInterAd() {
    // IsAdsOn switches off only these adverts. ShowRewardedAd does not ask it, because the player
    // calls for a rewarded video.
    if (AdvertsBase* ads = Adverts(); ads && IsAdsOn && ads->IsInterLoaded) ads->ShowInter();
}

void GeneralScr::ShowInterAdLater() {
    // The conditions are tested when the second is over, not now, so an advert that finishes
    // loading meanwhile can still be shown.
    Invoke("ShowInterAd", 1);
}

void GeneralScr::ShowRewardedAd() {
    // On the web the show is asked for even when no video is reported ready, which matches the
    // button that stays visible there in the level selection.
    if (AdvertsBase* ads = Adverts(); ads && (ads->IsRewardLoaded || IsWeb)) ads->ShowReward();
}

void GeneralScr::WatchVideoAd() {
    ShowRewardedAd();
}

void GeneralScr::UrlOwnAd(const std::string& _url) {
    PlaySound(SoundList::Click);
    engine::Application::Get().OpenURL(_url);
}

bool GeneralScr::IsBetweenWaves() const {
    WaveManagerBase* manager = LevelWaveManager();
    // TimeToWave above 0 means that the next wave is still being waited for; without a wave
    // manager the answer is false.
    return manager && manager->TimeToWave > 0;
}

WaveManagerBase* GeneralScr::LevelWaveManager() const {
    // Found by name on each call, so the result always belongs to the current scene. PrepareLevel
    // keeps one in _GameManagerScr for ReviveHeroes.
    GameObject* manager = world().Find("GameManager");
    return manager ? manager->GetComponent<WaveManagerBase>() : nullptr;
}

void GeneralScr::GameExit() {
    Click();
    engine::Application::Get().Quit();
}

// Hosting and joining go on by name a moment later, in the two-device part of the game; without a
// transport that can connect there is nobody to host for or to join, so nothing changes.
void GeneralScr::CreateServer() {
    if (CanConnect()) Invoke("initServer", 0);
}

void GeneralScr::CreateClient() {
    if (CanConnect()) Invoke("showDevices", 0);
}

bool GeneralScr::IsLevelScene(const std::string& scene) {
    // A level is known by a part of its name, so "Game_level3" counts. The level selection is
    // matched by its whole name, and "Levels_level" does not contain "Game_level", so no scene is
    // both.
    return scene.find("Game_level") != std::string::npos;
}

bool GeneralScr::IsLevelSelectionScene(const std::string& scene) {
    return scene == "Levels_level";
}

// The waiting screen goes to level selection once a device has joined.
void GeneralScr::initServer() {
    // The link is asked first, and the waiting window opens only if it answered; a failed call has
    // already been logged by CallLink.
    if (!CallLink("GBt_ServerCreate") || !HostWindowObj) return;
    GameObject* window = UniScrs::CreateUIObject(*HostWindowObj, {0, 0, 0}, 0, {0, 0, 0});
    // Where the other player can type to join, should the search not find this game.
    constexpr const char* kThisComputer = "417";
    std::string where;
    for (const std::string& address :
         world().RequireSystem<engine::TransportSystem>().transport().HostAddresses())
        where += (where.empty() ? " " : ", ") + address;
    GameObject* label = UniScrs::FindObject(window, "HostAddressTx");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    // With no address to show, the label keeps the text of its template.
    if (text && !where.empty())
        text->text = ini_get::LanguageText(language.get(), lang_os, kThisComputer) + where;
}

// The device list starts a search as it opens.
void GeneralScr::showDevices() {
    if (JoinWindowObj) UniScrs::CreateUIObject(*JoinWindowObj, {0, 0, 0}, 0, {0, 0, 0});
}

// The link is in the two-device part of the game, which is built on this one: it is asked by name,
// as buttons ask.
bool GeneralScr::CallLink(const char* operation) {
    GameObject* link = world().Find("GBtObj");
    engine::Component* behaviour = link ? link->GetComponentByTypeName("GBtScr") : nullptr;
    // Tested from left to right, so the type is not asked of a missing component. An operation
    // that the link does not carry out ends in the same warning and false.
    if (!behaviour || !behaviour->type() ||
        !behaviour->type()->CallOperation(*behaviour, operation, nullptr)) {
        engine::Log::Warning(std::string("GeneralScr: there is no link \"GBtObj\" to ") + operation);
        return false;
    }
    return true;
}

bool GeneralScr::CanConnect() const {
    return world().RequireSystem<engine::TransportSystem>().transport().available();
}

uint16_t GeneralScr::GetID() {
    // Counts up before it returns: PrepareLevel sets ID to 0, so the first number given out after
    // that is 1.
    return ++ID;
}

bool GeneralScr::CheckIfMobile() {
    // True only for a browser on a touch screen; a native build on a phone gives false.
    return engine::Application::Get().platform() == engine::PlatformKind::Web &&
           engine::Application::Get().touchScreen();
}

bool GeneralScr::IsKeyboardPlay() const {
    // A native phone build is neither web nor desktop, so it is ruled out here although
    // IsMobileVal is false for it.
    return !IsMobileVal && (IsWeb || engine::Application::Get().platform() == engine::PlatformKind::Desktop);
}

std::string GeneralScr::GetLanguage() {
    return engine::Application::Get().systemLanguage() == "ru" ? "ru" : "en";
}

void GeneralScr::SetPlayersNumber(const std::string& numb) {
    // Text that is not a number leaves PlayersCount as it was.
    auto number = UniScrs::ParseDecimal(numb);
    if (!number) {
        engine::Log::Warning("GeneralScr.SetPlayersNumber: \"" + numb + "\" is not a number of players");
        return;
    }
    PlayersCount = *number;
}

bool GeneralScr::HasSpell(int index) const {
    // An index outside the array reads as a spell the player does not have, so callers need no
    // check of their own.
    return index >= 0 && index < static_cast<int>(SpellsArray.size()) &&
           SpellsArray[static_cast<size_t>(index)] == 1;
}

// The pause window went with the scene it was over.
void GeneralScr::OnSceneLoaded(const engine::SceneInfo& scene) {
    isPaused = false;
    if (IsLevel(scene.name)) PrepareLevel();
    if (IsLevelSelection(scene.name)) PrepareLevelSelection();
}

void GeneralScr::PrepareLevel() {
    // Comes before the search for "Hero1Obj" below, since CreateHeroes makes that hero and gives
    // it the name.
    CreateHeroes();
    ID = 0;
    Money = 0;
    Money2 = 0;
    if (HasSpell(spell::StartMoney)) {
        Money = kStartMoney;
        Money2 = kStartMoney;
    }
    HeroObj = world().Find("Hero1Obj");
    // Kept for the length of the level; ReviveHeroes uses it to start the failure watch again.
    _GameManagerScr = LevelWaveManager();
    // The length of BuyArray sets how many entries are cleared, and the minimum keeps a shorter
    // array from being overrun: with lengths 10 and 8, the second loses 8 entries.
    for (auto* array : {&BuyArray, &BuyArray2, &BuyArray3, &BuyArray4})
        std::fill_n(array->begin(), std::min(array->size(), BuyArray.size()), 0);
    isPaused = false;
}

// Partners start below the strip; the map bounds of their first frame bring them onto it.
void GeneralScr::CreateHeroes() {
    if (!HeroObjToCreate) {
        engine::Log::WarningOnce("GeneralScr.HeroObjToCreate",
                                 "GeneralScr on '" + gameObject().name() +
                                     "': no hero template (HeroObjToCreate) is set");
        return;
    }
    // A client shows the server's heroes by replicas in the same slots.
    const bool client = IsTwoDeviceClient() && HeroReplicaObj;
    // This local `first` is the hero of slot 1 and hides the controller's member of the same name.
    GameObject* first = CreateHero(client ? *HeroReplicaObj : *HeroObjToCreate, kHero1Y);
    std::string name = client ? "Hero1Obj" : first->name();
    // The copy's suffix is 7 characters long: "Hero1Obj(Clone)" becomes "Hero1Obj", the name
    // PrepareLevel looks for. A client sets that name outright, whatever its replica template is
    // called.
    if (size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone, 7);
    first->SetName(name);
    for (int k = 2; k <= kHeroSlots; ++k) {
        // Slots up to PlayersCount get the hero template and the rest get bots: with 2 players,
        // slot 2 is a hero and slots 3 and 4 are bots.
        const engine::Ref<GameObject>& original = client              ? HeroReplicaObj
                                                  : PlayersCount >= k ? HeroObjToCreate
                                                                      : BotObj;
        if (!original) {
            engine::Log::WarningOnce("GeneralScr.BotObj", "GeneralScr on '" + gameObject().name() +
                                                              "': no partner template (BotObj) is set");
            // Only this slot stays empty; the numbers and names of the others do not move up.
            continue;
        }
        GameObject* hero = CreateHero(*original, kPartnersY);
        if (auto* slot = hero->GetComponent<HeroBase>()) slot->PlayerNumber = k;
        hero->SetName("Hero" + std::to_string(k) + "Obj");
        // Slot 2 takes look 0 and slot 4 look 2. Slot 1 keeps the look of its template, and a slot
        // without an entry keeps its own as well.
        const size_t look = static_cast<size_t>(k - 2);
        if (look < HeroScins.size() && HeroScins[look] && hero->GetComponent<engine::SkeletonAnimation>())
            UniScrs::AnimAssetInit(engine::Ref<GameObject>(hero), HeroScins[look]);
    }
}

GameObject* GeneralScr::CreateHero(const GameObject& original, float y) {
    const engine::Vec3 scatter = UniScrs::RandomVector3(kHeroScatter);
    // The scatter moves a hero in x and y only; its z is dropped, so all heroes are created at
    // depth 0.
    return world().Instantiate(original, {kHeroX + scatter.x, y + scatter.y, 0}, 0);
}

// Runs when the scene is loaded and again from ApplyOptions after a change of language, so it may
// be repeated on the same scene.
void GeneralScr::PrepareLevelSelection() {
    // The button may start hidden: it is found among the interface's hidden objects too.
    GameObject* canvas = world().Find("Canvas");
    RewardAdBt = canvas ? UniScrs::FindObject(canvas, "VideoAdsBt") : world().Find("VideoAdsBt");
    // The same test as in Update, made here so that the button is right before the controller's
    // next frame.
    if (RewardAdBt) RewardAdBt->SetActive(RewardLoaded() || IsWeb);
    static const char* const kHeadings[] = {"50", "51", "84", "85"};
    // Two devices: the host chooses for both.
    constexpr const char* kHostHeading = "415";
    constexpr const char* kClientHeading = "416";
    // PlayersCount picks an entry of kHeadings, 2 giving "51", so a count outside 1 to 4 must not
    // get further. The heading then keeps its text, with two devices as well.
    if (PlayersCount < 1 || PlayersCount > 4) return;
    GameObject* heading = world().Find("LevelsTx");
    auto* label = heading ? heading->GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    const char* key = !isMultiplayer ? kHeadings[PlayersCount - 1] : isServer ? kHostHeading : kClientHeading;
    label->text = ini_get::LanguageText(language.get(), lang_os, key);
}

} // namespace holdout
