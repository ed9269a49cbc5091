#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/shell/AdvertsBase.h"
#include "game/shell/GameOptions.h"
#include "game/shell/IniParser2.h"
#include "game/shell/PointGrid.h"
#include "game/shell/WaveManagerBase.h"
#include "game/toolkit/BluetoothReadPackage.h"
#include "game/toolkit/BluetoothWritePackage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

// The one global controller on "GeneralObj": it lives from the menu to the end of the program and
// holds everything that outlives a scene (balance, stored arrays, language table, sound list), the
// per-level money and purchase arrays the level's behaviours share, and the scene-switching, pause,
// exit and sound operations the interface calls by name.
class GeneralScr : public engine::Behaviour {
public:
    // --- persistence and platform
    bool first = false;
    bool IsWeb = false;
    bool IsMobileVal = false;

    // --- sound: the global list played by index (docs/sounds.md)
    std::vector<engine::Asset<engine::SoundClip>> Sounds;
    bool isSound = true;

    // --- mirrors of the stored progress
    int Almazes = 0;
    std::vector<int> SpellsArray = std::vector<int>(30);
    std::vector<int> LevelsArray = std::vector<int>(10);
    std::vector<int> WeaponsLevelsArray = std::vector<int>(20);
    int CountRuns = 0;
    bool IsAdsOn = false;
    // The player's choices of the options window, read at start (GameOptions).
    GameOptions options;

    // --- constants
    std::vector<float> WeaponsDmgKoefArray{0.5f, 0.4f, 0.4f, 0.3f, 0.3f, 0.3f};
    float MapYMin = -350;
    float MapYMax = -100;

    // --- language
    std::string lang_os = "en";
    // Null when the table could not be read: labels then show their key.
    std::unique_ptr<IniParser2> language;

    // --- level state, reset at each level load
    float Money = 0;
    float Money2 = 0;
    std::vector<int> BuyArray = std::vector<int>(20);
    std::vector<int> BuyArray2 = std::vector<int>(20);
    std::vector<int> BuyArray3 = std::vector<int>(20);
    std::vector<int> BuyArray4 = std::vector<int>(20);
    std::vector<int> TypeOfBarricade = std::vector<int>(4);
    int TypeOfBarricade1 = 0;
    int TypeOfBarricade2 = 0;
    int ReturnMoney1 = 0;
    int ReturnMoney2 = 0;
    int LevelIndex = 0;
    int PlayersCount = 1;
    bool isPaused = false;
    engine::Ref<engine::GameObject> HeroObj;
    // The wave manager (GameManagerScr) of the level, or none. Its library is built on this one, so
    // the controller reads its fields by name.
    engine::Ref<WaveManagerBase> _GameManagerScr;
    std::vector<engine::Ref<engine::Transform>> FindedZombies;
    // FindedZombies filed by where they stood when the list was made: the crowd check of every
    // zombie asks it for its neighbours instead of walking the whole list.
    PointGrid FindedZombiesGrid;
    std::vector<engine::Ref<engine::GameObject>> FindedItems;
    uint16_t ID = 0;

    // --- templates and interface references (scene data)
    engine::Ref<engine::GameObject> HeroObjToCreate;
    engine::Ref<engine::GameObject> BotObj;
    std::vector<engine::Asset<engine::SkeletonData>> HeroScins;
    engine::Ref<engine::GameObject> PauseObj;
    engine::Ref<engine::GameObject> OptionsObj;
    // The frame-rate label, shown when the player asked for it.
    engine::Ref<engine::GameObject> FpsObj;
    engine::Ref<engine::GameObject> RateUsObj;
    engine::Ref<engine::GameObject> Particle;
    std::vector<engine::Ref<engine::GameObject>> ParticlesObj;
    std::vector<engine::Ref<engine::GameObject>> DopObjects;
    std::vector<engine::Asset<engine::Sprite>> WeaponsSprites;
    engine::Ref<engine::GameObject> RewardAdBt;
    engine::Ref<engine::GameObject> PlayBt;

    // --- two-device play: single device (neither flag), server (both) or client (isMultiplayer
    // alone). Behaviours that act by mode ask the two questions below rather than the flags.
    bool isMultiplayer = false;
    bool isServer = false;
    engine::Ref<engine::GameObject> PlayerLeftObj;
    // The hero replica a client shows the server's heroes by, the waiting screen of a host and the
    // device list of a joining device.
    engine::Ref<engine::GameObject> HeroReplicaObj;
    engine::Ref<engine::GameObject> HostWindowObj;
    engine::Ref<engine::GameObject> JoinWindowObj;
    std::vector<engine::Ref<engine::GameObject>> ZombiesB;
    BluetoothWritePackage WritePackage{2048};
    BluetoothReadPackage ReadPackage;
    BluetoothWritePackage WriteMiniPackage{64};
    BluetoothReadPackage ReadMiniPackage;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // This device shows another device's level: it runs no waves, deals no damage and leaves a
    // level for the menu.
    bool IsTwoDeviceClient() const { return isMultiplayer && !isServer; }
    // What covers this device (the pause window, an advert) stops the level (holds its clock)
    // only when one device plays alone: in two-device play the other device goes on, so they stop
    // nothing. The one place where the mode decides.
    bool CoverStopsPlay() const { return !isMultiplayer; }
    bool PauseStopsPlay() const { return isPaused && CoverStopsPlay(); }
    // The reason the pause holds the level's clock by (engine::World::HoldLevelClock).
    static constexpr const char* kPauseHold = "pause";

    void PlaySound(int index);
    void PlaySoundS(const std::string& index);
    void PlaySound_18();
    void LoadScene(const std::string& _Scene);
    // The scene of the level shown on the level-selection screen ("LevelsBt").
    void LoadGameLevelScene();
    void LoadSceneClient();
    void LoadSceneClientServer();
    void RestartLevel();
    void RestartLevelClient();
    void Pause();
    // The options window, over whatever is on the screen (the menu or the pause window).
    void OpenOptions();
    // Brings the game in line with `options`: sound, volumes, language (texts change at once),
    // the frame-rate label and adverts. Full screen is the platform's and is asked for apart.
    void ApplyOptions();
    void GameExit();
    uint16_t GetID();
    static std::string GetLanguage();
    // A page on a phone or a tablet: the platform has found the player's fingers to be the main
    // pointer.
    static bool CheckIfMobile();
    // The game is played with keys and gamepads rather than by touch: the desktop program, or a
    // web page on a desktop. The level's joysticks then show keyboard hints instead of sticks.
    bool IsKeyboardPlay() const;
    void SetPlayersNumber(const std::string& numb);
    void LogText(const std::string&) {}
    // Hosting and joining a two-device game.
    void CreateServer();
    void CreateClient();
    // Hosting: the link opens the game and the waiting screen shows until a device joins.
    void initServer();
    // Joining: the list of the games found on the network, with the search button and an address
    // to type.
    void showDevices();
    // A level scene ("Game_level" in its name) and the level-selection scene.
    static bool IsLevelScene(const std::string& scene);
    static bool IsLevelSelectionScene(const std::string& scene);
    // The transport switches itself on and off as it is used.
    void BluetoothOn() {}
    void BluetoothOff() {}

    void OnSceneLoaded(const engine::SceneInfo& scene);

    // --- adverts, through the advertising behaviour on this object
    // An interstitial, when the adverts between waves are on and one is ready; the wave manager
    // asks between waves.
    void ShowInterAd();
    // The same a second later, for interface buttons.
    void ShowInterAdLater();
    // A rewarded video, when one is ready (on the web, as soon as one is).
    void ShowRewardedAd();
    void WatchVideoAd();
    // The game's own advert: the click, then `_url` in the player's browser.
    void UrlOwnAd(const std::string& _url);
    // The game has no banners: the call every kBannerEvery seconds finds none to load.
    static constexpr float kBannerEvery = 20;
    void LoadBanner() {}
    // The advertising behaviour beside the controller, or null.
    AdvertsBase* Adverts() const;

    // Spell `index` (game/shell/Spells.h) is bought: its entry of SpellsArray is 1. An index the
    // array does not reach is a spell nobody owns.
    bool HasSpell(int index) const;

    // The interface click, kept playing across the scene load that may follow.
    void Click();

private:
    const engine::Asset<engine::SoundClip>* Sound(int index) const;
    void PrepareLevel();
    // Hero 1 from the human template, heroes 2 to 4 human or partner by the number of players.
    void CreateHeroes();
    engine::GameObject* CreateHero(const engine::GameObject& original, float y);
    // A rewarded advert paid out during a level: every hero stands up and the failure is undone.
    void ReviveHeroes();
    // A rewarded advert paid out on level selection: five diamonds.
    void PayAdvertDiamonds();
    void PrepareLevelSelection();
    // Level selection in two-device play: the play button follows the chosen level's lock, and a
    // signed-in player is shown the window of the game services' player.
    void KeepTwoDeviceLevelSelection();
    // Whether the program has a transport that can connect to another device.
    bool CanConnect() const;
    bool CallLink(const char* operation);
    void ChooseMusic();
    // Escape or a gamepad's Start opens the pause window over a level that shows no window; the
    // pause window's own keys close it again.
    void PauseOnRequest();
    // Holds the level's clock exactly while the pause stops a level.
    void HoldLevelWhilePaused();
    // A rewarded advert is ready to show.
    bool RewardLoaded() const;
    // The level is counting down between waves: an object "GameManager" exists and its wave
    // manager's TimeToWave is above 0.
    bool IsBetweenWaves() const;
    // The wave manager on "GameManager", or null when the scene has none.
    WaveManagerBase* LevelWaveManager() const;

    int sceneHandler_ = 0;
    std::vector<engine::Vec3> zombiePositions_;
};

// How every behaviour and command finds the controller: the object "GeneralObj", which the menu
// brings along to every scene; null when the world has none (a scene played on its own, a bare
// test world).
engine::GameObject* GlobalControllerObject(const engine::World& world);
// The controller on that object, or null.
GeneralScr* GlobalController(const engine::World& world);
// The controller on an object kept as the controller's (the `General` fields), or null.
GeneralScr* GlobalController(const engine::GameObject* general);

} // namespace holdout
