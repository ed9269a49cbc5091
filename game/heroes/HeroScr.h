#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/shell/HeroBase.h"
#include "game/toolkit/BluetoothWritePackage.h"

#include <string>
#include <vector>

namespace holdout {

class CameraMove;
class GameManagerScr;
class GeneralScr;
class HpInObjectScr;
class PreviewOwner;

// One hero on the field: steering from its joystick (or its partner logic), facing and walking,
// the slow-down near zombies, knockback, the map bounds and the pull back into view, sight and
// automatic fire with the six weapons, hit flash, regeneration, death and revival, construction
// and collecting drop boxes. MaxHp, Hp, isDie and PlayerNumber live in HeroBase.
class HeroScr : public HeroBase {
public:
    // The weapons, numbered 1 to 6; arrays of the weapon table are indexed by number - 1.
    static constexpr int kWeaponCount = 6;

    bool isBot = false;
    engine::Asset<engine::SkeletonData> newScin;
    float WalkSpeed = 4;
    float ReloadTime = 0.5f;
    int Weapon = 1;
    bool StartShoot = false;
    bool IsRight = true;

    // --- the weapon table (AmmoCost and AddAmmoVals by weapon number - 2)
    std::vector<std::string> AnimName{"Shoot_Revolver", "Shoot_Revolver", "Shoot_Drobovik",
                                      "Shoot_Avtomat",  "Shoot_RPD",      "Shoot_Granatamet"};
    std::vector<std::string> WeaponsName{"Revolver", "Uzi", "Drobovik", "Avtomat", "RPD", "Granatamet"};
    std::vector<float> WeaponsTimeReload{0.5f, 0.3f, 0.5f, 0.22f, 0.15f, 0.7f};
    std::vector<float> WeaponsDmg{1.0f, 1.0f, 1.0f, 0.9f, 0.8f, 10.0f};
    std::vector<float> EffectDeltaX{70, 48, 105, 85, 130, 80};
    std::vector<float> EffectDeltaY{64, 72, 68, 68, 63, 70};
    std::vector<int> WeaponAmmo{99, 100, 40, 200, 300, 10};
    std::vector<int> WeaponMaxAmmo{99, 100, 40, 200, 300, 10};
    std::vector<int> WeaponClipAmmo{12, 200, 70, 250, 300, 20};
    std::vector<int> WeaponClipMaxAmmo{12, 200, 70, 250, 300, 20};
    std::vector<int> AmmoCost{7, 10, 10, 15, 70};
    std::vector<int> AddAmmoVals{30, 10, 30, 50, 3};

    std::vector<engine::Ref<engine::GameObject>> Bullets;
    std::vector<engine::Ref<engine::GameObject>> Effects;
    engine::Vec3 DmgPowerGet;
    bool isHeroShooting = false;
    engine::Ref<engine::GameObject> General;
    engine::Ref<engine::GameObject> _Camera;
    engine::Ref<GeneralScr> _GeneralScr;
    bool isShooting = false;
    engine::Ref<HpInObjectScr> HpBar;

    // --- construction: item kinds 0-2 barricades, 3 turret, 4 diamond factory
    int ConstructIndex = -1;
    std::vector<engine::Ref<engine::GameObject>> ConstructObjects;
    engine::Ref<engine::GameObject> ConstructObject;
    std::vector<engine::Ref<engine::GameObject>> ItemsToCreate;
    // The shop panel or construction window the preview carried was bought or picked from; none
    // for a drop box's.
    engine::Ref<PreviewOwner> ConstructOwner;

    engine::Ref<GameManagerScr> _GameManagerScr;
    std::vector<engine::Ref<engine::GameObject>> DopObjects;
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";
    engine::Ref<CameraMove> _CameraMove;
    bool IsSeeEnemy = false;
    engine::Ref<engine::GameObject> AmmoBuyObj;
    engine::Ref<engine::GameObject> BarricadeAcceptObj;
    engine::Ref<engine::GameObject> JoyStickObj;
    std::vector<engine::Asset<engine::Sprite>> SpritesColors;
    std::string HeroBuildButton;
    engine::Ref<engine::GameObject> CreatedBar;
    int TypeBar = 0;
    float DistanceToSlowSpeed = 2000;
    float ZombiesToSlowSpeed = 1;
    std::vector<engine::Ref<engine::GameObject>> DropBoxes;
    bool Reloading = false;
    int FakeWeapon = 1;
    bool isMig = false;
    // The packet of this hero's news for the other device.
    BluetoothWritePackage WritePackage{10};

    void Start() override;
    void Update() override;

    void RegenerateHP();
    void ZombieHit();
    void ReturnColor();

    // Construction (HeroConstruction.cpp). A preview found in a drop box has no owner; one bought
    // in a shop or picked in the construction window is settled with its owner by whichever
    // control confirms or drops it, and when it expires.
    void SetConstruct(int Index);
    void SetConstructFor(int Index, PreviewOwner& owner);
    void ConstructOk();
    void ConstructCancel();
    // A preview hangs on the hero and has not been confirmed or expired yet.
    bool CarriesPreview() const;

    // Weapons (HeroWeapons.cpp).
    void Shoot();
    void ShootCheck();
    void ShootStart();
    void ShootEnd();
    void ChangeWeapon();
    bool CheckAmmo();
    void Reload();
    void SoundReload();
    void CheckWeaponImageObj();
    // The selection steps shared by weapon changes, the empty-magazine fallback and pick-ups.
    void SelectWeapon(int w);
    // The sound of one shot of weapon `w` (1 to 6), for a replica that shows the shot elsewhere.
    static int ShotSound(int w);

    // Per-frame step of collecting the drop boxes in reach (HeroDropBoxes.cpp).
    void CollectDropBoxes();

private:
    // --- construction
    void StartPreview(int index, PreviewOwner* owner);
    void SettlePreview(engine::GameObject* built);

    // --- set-up
    void BindControls();
    void ApplyStartSpells();
    void KeepWeaponTable();

    // --- the per-frame steps of the hero's life
    void Knockback();
    void CountSlowingZombies();
    void Steer();
    void ShowJoystickAlive();
    void ShowJoystickWaiting(bool hideDesktopPanel);
    void DieIfKilled();
    void KeepInBounds();
    void AnimateWalk();
    void LookForEnemies();
    // False when a dead hero stays down this frame.
    bool ReviveIfDue();
    void PullIntoView();

    // --- the per-frame weapon steps (HeroWeapons.cpp)
    void BoundMagazine();
    void ShowAmmoLabel();
    void FallBackToRevolver();
    void ShowAmmoBuyButton();
    void FireAs(int f);
    float UpgradedDamage(int f) const;

    bool Spell(int index) const;
    // The level is won or lost (the failure window is up).
    bool LevelDecided() const;
    // No part of the joystick panel shows: the panel of a hero fallen on a decided level.
    bool PanelEmpty() const;
    // Played with keys (GeneralScr::IsKeyboardPlay): the joystick panel shows its keyboard hints.
    bool KeyboardPlay() const;
    engine::GameObject* JoystickChild(int index) const;
    engine::GameObject* OverheadChild(int index) const;

    // The input button that drops the preview carried ("Cancel" + player number).
    std::string cancelButton_;
};

} // namespace holdout
