/*
 * Sets up a hero and runs its life frame by frame. Start finds the shared controller, completes
 * the weapon table, binds the player's controls and then applies the spells, since each step reads
 * what the earlier ones set. Update moves the hero by knockback and steering, settles death,
 * clamps the position, and only then looks for enemies and fires. Hp, isDie and ZombiesToSlowSpeed
 * carry results from one step to the next, so the order of the calls matters. The block at the end
 * registers fields and operations by name.
 */
#include "game/heroes/HeroScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/heroes/BarricadeAcceptScr.h"
#include "game/heroes/BotControlScr.h"
#include "game/heroes/CameraMove.h"
#include "game/heroes/HpInObjectScr.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/Spells.h"
#include "game/toolkit/UniScrs.h"
#include "game/waves/GameManagerScr.h"

#include <algorithm>
#include <cmath>

namespace holdout {

using engine::GameObject;
using engine::Input;
using engine::Vec3;

namespace {
constexpr float kMapXMin = -1040;
constexpr float kMapXMax = 3000;
// 680 units, squared.
constexpr float kSightDistance2 = 462400;
constexpr float kKnockbackDecay = 1.1f;
constexpr float kPullMargin = 50;
constexpr float kPullStep = 60;
// Units per second, while kPullStep caps a single frame; the cap takes over once a frame lasts
// 0.12 seconds or more.
constexpr float kPullSpeed = 500;
constexpr float kBoostedMaxHp = 120;
constexpr float kFastWalk = 1.7f;
constexpr int kStartBarricades = 4;

// The joystick panel's children.
constexpr int kStickA = 0;
constexpr int kStickB = 1;
constexpr int kWaitingPanel = 2;
constexpr int kDesktopPanel = 3;
constexpr int kDesktopConfirm = 4;

void SetActive(GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
// A null object counts as hidden, so a hero without a joystick panel has an empty one for
// PanelEmpty.
bool Showing(const GameObject* obj) {
    return obj && obj->activeSelf();
}
// The colour marker is a picture on the interface or in the world; either takes the sprite.
void SetPicture(GameObject& marker, const engine::Asset<engine::Sprite>& sprite) {
    if (auto* image = marker.GetComponent<engine::Image>()) image->sprite = sprite;
    if (auto* renderer = marker.GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}
} // namespace

void HeroScr::Start() {
    General = GlobalControllerObject(world());
    _GeneralScr = GlobalController(General.get());
    // Must precede CheckWeaponImageObj and ApplyStartSpells, which index the weapon arrays without
    // a range check.
    KeepWeaponTable();
    BindControls();
    if (GameObject* camera = world().Find("Main Camera")) {
        _CameraMove = camera->GetComponent<CameraMove>();
        _Camera = camera;
    }
    // Spell needs _GeneralScr, set above. MaxHp has to be final before Hp is filled from it and
    // the health bar is initialised.
    if (Spell(spell::Tough)) MaxHp = kBoostedMaxHp;
    Hp = MaxHp;
    DmgPowerGet = {0, 0, 0};
    GameObject* manager = world().Find("GameManager");
    _GameManagerScr = manager ? manager->GetComponent<GameManagerScr>() : nullptr;
    if (_GeneralScr && _GeneralScr->IsTwoDeviceClient())
        UniScrs::AnimAssetInit(engine::Ref<GameObject>(&gameObject()), newScin);
    HpBar = gameObject().GetComponent<HpInObjectScr>();
    if (!isBot && HpBar) HpBar->InitHp(MaxHp, Hp);
    CheckWeaponImageObj();
    ApplyStartSpells();
}

// Player n steers with joystick n, confirms construction with button n and shows colour n; a
// number outside 1..4 takes none of them.
void HeroScr::BindControls() {
    const int n = PlayerNumber;
    if (n < 1 || n > 4) return;
    // Only the axes drop the number for player 1: it reads "Horizontal" and "Build1", player 3
    // reads "Horizontal3" and "Build3".
    const std::string suffix = n == 1 ? "" : std::to_string(n);
    HorizontalAxis = "Horizontal" + suffix;
    VerticalAxis = "Vertical" + suffix;
    HeroBuildButton = "Build" + std::to_string(n);
    cancelButton_ = "Cancel" + std::to_string(n);
    BarricadeAcceptObj = world().Find("BarricadeOkBt" + std::to_string(n));
    if (BarricadeAcceptObj) {
        BarricadeAcceptObj->SetActive(false);
        if (auto* accept = BarricadeAcceptObj->GetComponent<BarricadeAcceptScr>()) accept->parent = this;
    }
    JoyStickObj = world().Find("Joystick" + std::to_string(n));
    if (isBot && JoyStickObj) JoyStickObj->SetActive(false);
    // From here on only human players are served: a bot gets no ammunition button, keyboard hint
    // or colour marker.
    if (isBot) return;
    // The interface's ammunition button of this player, when the template names none.
    if (GameObject* canvas = AmmoBuyObj ? nullptr : world().Find("Canvas"))
        AmmoBuyObj = UniScrs::FindObject(canvas, "AmmoBuyBt" + std::to_string(n));
    // In keyboard play the confirm hint inside the desktop panel replaces the button found above,
    // which stays hidden. Both start hidden.
    if (KeyboardPlay()) {
        BarricadeAcceptObj = UniScrs::Child(JoystickChild(kDesktopPanel), {kDesktopConfirm});
        SetActive(BarricadeAcceptObj.get(), false);
    }
    GameObject* marker = OverheadChild(1);
    if (marker && static_cast<size_t>(n) <= SpritesColors.size()) SetPicture(*marker, SpritesColors[n - 1]);
}

void HeroScr::ApplyStartSpells() {
    if (Spell(spell::Regeneration)) Invoke("RegenerateHP", 1);
    if (Spell(spell::UziStart)) {
        // Filled before the selection, because SelectWeapon starts a reload when it finds an empty
        // magazine with rounds in reserve.
        WeaponClipAmmo[1] = WeaponClipMaxAmmo[1];
        SelectWeapon(2);
    }
    if (Spell(spell::FastWalk)) WalkSpeed *= kFastWalk;
    // Spell is true only when _GeneralScr is set, so the pointer needs no check of its own here.
    if (Spell(spell::StartBarricades) && !_GeneralScr->BuyArray2.empty())
        _GeneralScr->BuyArray2[0] = kStartBarricades;
    for (auto [owned, weapon] : {std::pair{spell::BigDrobovik, 3}, std::pair{spell::BigAvtomat, 4}}) {
        if (!Spell(owned)) continue;
        // The bound is doubled together with the rounds; otherwise BoundMagazine would cut the
        // extra rounds off again. With the declared table the Drobovik goes from 70 to 140 and the
        // Avtomat from 250 to 500.
        WeaponClipMaxAmmo[weapon - 1] *= 2;
        WeaponClipAmmo[weapon - 1] = WeaponClipMaxAmmo[weapon - 1];
    }
}

void HeroScr::Update() {
    // A player number outside 1..4 has no build or cancel button to press.
    if (!isBot && !HeroBuildButton.empty() && Input::GetButtonDown(HeroBuildButton) &&
        transform().childCount() > 1)
        ConstructOk();
    if (!isBot && !cancelButton_.empty() && Input::GetButtonDown(cancelButton_) && CarriesPreview()) {
        if (_GeneralScr) _GeneralScr->Click();
        ConstructCancel();
    }
    // Bounded before the label is drawn, so an overfull magazine is never shown.
    BoundMagazine();
    ShowAmmoLabel();
    CollectDropBoxes();
    if (!isBot && HpBar) HpBar->SetHp(Hp);
    Knockback();
    // Reset before each count, so the slow-down does not pile up over frames and the divisor in
    // Steer and AnimateWalk is at least 1.
    ZombiesToSlowSpeed = 1;
    // Comes after the drop boxes, so an ammunition box can still refill an emptied weapon before
    // it is given up.
    FallBackToRevolver();
    ShowAmmoBuyButton();
    CountSlowingZombies();
    Steer();
    DieIfKilled();
    KeepInBounds();
    AnimateWalk();
    LookForEnemies();
    // StartShoot blocks a second start until ShootCheck clears it, which happens only while
    // isHeroShooting is false. An enemy in sight therefore draws a shot at once and the next no
    // sooner than ReloadTime later.
    if (!StartShoot && IsSeeEnemy && !isDie) {
        StartShoot = true;
        Shoot();
        Invoke("ShootCheck", ReloadTime);
    }
    engine::Ref<GameObject> self(&gameObject());
    // A finished shot returns to standing here; a fallen hero is left out so that it keeps its
    // death pose.
    if (!isDie && UniScrs::isAnimComplete(self)) {
        UniScrs::SetAnim(self, "Stand", true, 1);
        isShooting = false;
    }
    // A bot is revived like a player but never pulled into view.
    if (!ReviveIfDue() || isBot) return;
    PullIntoView();
}

// Knockback is per frame, not per second, and fades by a tenth each frame.
void HeroScr::Knockback() {
    // A push of 10 moves the hero by 10, then by about 9.1, and by about 110 in all. KeepInBounds
    // runs later in the frame and stops it at the map's edge.
    transform().SetPosition(transform().position() + DmgPowerGet);
    DmgPowerGet = {DmgPowerGet.x / kKnockbackDecay, DmgPowerGet.y / kKnockbackDecay,
                   DmgPowerGet.z / kKnockbackDecay};
}

void HeroScr::CountSlowingZombies() {
    if (Spell(spell::NoSlowDown) || !_GeneralScr) return;
    const Vec3 here = transform().position();
    // DistanceToSlowSpeed is compared with a squared distance, so its default of 2000 reaches
    // about 45 units. Three zombies that near make the divisor 4 and cut a WalkSpeed of 4 to 1.
    for (const auto& zombie : _GeneralScr->FindedZombies)
        if (zombie && UniScrs::SqrtDistance2(zombie->position(), here) < DistanceToSlowSpeed)
            ZombiesToSlowSpeed += 1;
}

// Steering is per frame and ignores the frame rate, as the joystick always did. A fallen hero's
// panel says it is back next wave while the level goes on; once the level is decided no wave
// brings it back, and the panel shows nothing.
void HeroScr::Steer() {
    if (isDie) {
        if (isBot) return;
        if (LevelDecided())
            SetActive(JoystickChild(kWaitingPanel), false);
        else if (!Showing(JoystickChild(kWaitingPanel)))
            ShowJoystickWaiting(true);
        return;
    }
    if (!isBot) {
        const float h = Input::GetAxis(HorizontalAxis);
        const float v = Input::GetAxis(VerticalAxis);
        transform().SetPosition(transform().position() + Vec3{h, v, 0} * (WalkSpeed / ZombiesToSlowSpeed));
    }
    // This brings the controls back after a revival. ReviveIfDue runs later in the frame than
    // Steer, so the panel changes on the following Update.
    if (!isBot && (Showing(JoystickChild(kWaitingPanel)) || PanelEmpty())) ShowJoystickAlive();
}

bool HeroScr::PanelEmpty() const {
    // The confirm hint is left out because it sits inside the desktop panel, not beside it.
    for (int child : {kStickA, kStickB, kWaitingPanel, kDesktopPanel})
        if (Showing(JoystickChild(child))) return false;
    return true;
}

bool HeroScr::LevelDecided() const {
    return _GameManagerScr && (_GameManagerScr->isWin || _GameManagerScr->isDef);
}

void HeroScr::ShowJoystickAlive() {
    const bool desktop = KeyboardPlay();
    SetActive(JoystickChild(kStickA), !desktop);
    SetActive(JoystickChild(kStickB), !desktop);
    SetActive(JoystickChild(kWaitingPanel), false);
    SetActive(JoystickChild(kDesktopPanel), desktop);
}

void HeroScr::ShowJoystickWaiting(bool hideDesktopPanel) {
    SetActive(JoystickChild(kStickA), false);
    SetActive(JoystickChild(kStickB), false);
    if (hideDesktopPanel) SetActive(JoystickChild(kDesktopPanel), false);
    SetActive(JoystickChild(kWaitingPanel), true);
}

void HeroScr::DieIfKilled() {
    // isDie is set below, so the panel, the animation and the spell's object come once per fall
    // and not on every frame at zero health.
    if (isDie || Hp > 0) return;
    if (!isBot && !Showing(JoystickChild(kWaitingPanel))) ShowJoystickWaiting(KeyboardPlay());
    isDie = true;
    UniScrs::SetAnim(engine::Ref<GameObject>(&gameObject()), "Die", false, 1);
    if (Spell(spell::LastStand) && !DopObjects.empty() && DopObjects[0])
        UniScrs::CreateObject(*DopObjects[0], transform().position(), 0, false);
}

void HeroScr::KeepInBounds() {
    const float yMin = _GeneralScr ? _GeneralScr->MapYMin : -350;
    const float yMax = _GeneralScr ? _GeneralScr->MapYMax : -100;
    const Vec3 p = transform().position();
    // Depth is forced to 0, which also drops any z that knockback added.
    transform().SetPosition({std::clamp(p.x, kMapXMin, kMapXMax), std::clamp(p.y, yMin, yMax), 0});
}

// A stick pushed straight up or down turns the hero to face left, as it always has.
void HeroScr::AnimateWalk() {
    if (isDie || isBot) return;
    engine::Ref<GameObject> self(&gameObject());
    const float h = Input::GetAxis(HorizontalAxis);
    const float v = Input::GetAxis(VerticalAxis);
    const float push = std::sqrt(h * h + v * v);
    if (push > 0) {
        // Walking starts only from the standing pose, so moving does not cut off a shot's
        // animation.
        if (UniScrs::isAnimName(self, "Stand")) UniScrs::SetAnim(self, "Walk", true, 1);
        // The legs keep pace with the ground speed: a full push at WalkSpeed 4 plays at 2, and at
        // 0.5 with three zombies near.
        UniScrs::SetAnimTimeScale(self, push * WalkSpeed * 0.5f / ZombiesToSlowSpeed);
        UniScrs::SetAnimFlipX(self, h <= 0);
        IsRight = h > 0;
    } else if (UniScrs::isAnimName(self, "Walk")) {
        UniScrs::SetAnim(self, "Stand", true, 1);
    }
}

// Only a zombie on the side the hero faces counts, however close one behind it is.
void HeroScr::LookForEnemies() {
    IsSeeEnemy = false;
    if (!_GeneralScr) return;
    float sight = kSightDistance2;
    // A bot brings its own sight range, squared like the default.
    if (isBot)
        if (auto* bot = gameObject().GetComponent<BotControlScr>()) sight = bot->DistanceToSeeZombie;
    const Vec3 here = transform().position();
    for (const auto& zombie : _GeneralScr->FindedZombies) {
        if (!zombie) continue;
        const Vec3 there = zombie->position();
        const bool inCameraStrip =
            _CameraMove && there.x > _CameraMove->LeftBoard && there.x < _CameraMove->RightBoard;
        // A zombie beyond the sight range still counts while its x lies between the camera's
        // boards, whatever its height.
        if (UniScrs::SqrtDistance2(there, here) >= sight && !inCameraStrip) continue;
        // A zombie at exactly the hero's x is on neither side and is not seen.
        if (IsRight ? there.x > here.x : there.x < here.x) {
            IsSeeEnemy = true;
            return;
        }
    }
}

// A fallen hero stands up again once the countdown to the next wave has begun, unless the level
// is over; without a wave manager it stays down.
bool HeroScr::ReviveIfDue() {
    if (!isDie) return true;
    if (!_GameManagerScr) return false;
    if (_GameManagerScr->TimeToWave < 1 || LevelDecided()) return false;
    isDie = false;
    // Health has to come back together with isDie, or DieIfKilled would fell the hero again on the
    // next frame.
    Hp = MaxHp;
    return true;
}

// The left edge first, then the right edge from wherever the first pull left the hero.
void HeroScr::PullIntoView() {
    if (!_CameraMove || !_Camera) return;
    const float halfWidth = _CameraMove->frustumWidth / 2;
    const float cx = _Camera->transform().position().x;
    const float step = std::min(kPullStep, kPullSpeed * world().time().deltaTime);
    Vec3 p = transform().position();
    // With the camera at 0 and a half width of 400, a hero at -370 is pulled right, since -420
    // lies beyond the edge at -400.
    if (p.x - kPullMargin < cx - halfWidth) p.x += step;
    if (p.x + kPullMargin > cx + halfWidth) p.x -= step;
    transform().SetPosition(p);
}

void HeroScr::RegenerateHP() {
    // Queued again before the health test, so the chain goes on while the hero is down and healing
    // resumes after a revival. A hero with 120 MaxHp gains 1.2 every two seconds.
    Invoke("RegenerateHP", 2);
    if (Hp > 0) Hp = std::min(Hp + MaxHp / 100, MaxHp);
}

void HeroScr::ZombieHit() {
    UniScrs::SetAnimColor(engine::Ref<GameObject>(&gameObject()), 1, 0.2f, 0.2f, 1);
    // isMig is true for as long as the red tint lasts.
    isMig = true;
    Invoke("ReturnColor", 0.3f);
}

void HeroScr::ReturnColor() {
    isMig = false;
    UniScrs::SetAnimColor(engine::Ref<GameObject>(&gameObject()), 1, 1, 1, 1);
}

bool HeroScr::Spell(int index) const {
    return _GeneralScr && _GeneralScr->HasSpell(index);
}

bool HeroScr::KeyboardPlay() const {
    return _GeneralScr && _GeneralScr->IsKeyboardPlay();
}

GameObject* HeroScr::JoystickChild(int index) const {
    return UniScrs::Child(JoyStickObj.get(), {index});
}

GameObject* HeroScr::OverheadChild(int index) const {
    // The hero's first child holds the overhead objects: the ammunition label at 0 and the colour
    // marker at 1.
    return UniScrs::Child(&gameObject(), {0, index});
}

HOLDOUT_REFLECT(HeroScr) {
    // WeaponClipMaxAmmo is not registered and KeepWeaponTable does not fill it up; it relies on
    // its six declared defaults.
    type.Field("isBot", &HeroScr::isBot)
        .Field("newScin", &HeroScr::newScin)
        .Field("WalkSpeed", &HeroScr::WalkSpeed)
        .Field("ReloadTime", &HeroScr::ReloadTime)
        .Field("Weapon", &HeroScr::Weapon)
        .Field("StartShoot", &HeroScr::StartShoot)
        .Field("IsRight", &HeroScr::IsRight)
        .Field("MaxHp", &HeroScr::MaxHp)
        .Field("Hp", &HeroScr::Hp)
        .Field("AnimName", &HeroScr::AnimName)
        .Field("WeaponsName", &HeroScr::WeaponsName)
        .Field("WeaponsTimeReload", &HeroScr::WeaponsTimeReload)
        .Field("WeaponsDmg", &HeroScr::WeaponsDmg)
        .Field("EffectDeltaX", &HeroScr::EffectDeltaX)
        .Field("EffectDeltaY", &HeroScr::EffectDeltaY)
        .Field("WeaponAmmo", &HeroScr::WeaponAmmo)
        .Field("WeaponMaxAmmo", &HeroScr::WeaponMaxAmmo)
        .Field("WeaponClipAmmo", &HeroScr::WeaponClipAmmo)
        .Field("Bullets", &HeroScr::Bullets)
        .Field("Effects", &HeroScr::Effects)
        .Field("DmgPowerGet", &HeroScr::DmgPowerGet)
        .Field("isHeroShooting", &HeroScr::isHeroShooting)
        .Field("isDie", &HeroScr::isDie)
        .Field("isShooting", &HeroScr::isShooting)
        .Field("ConstructIndex", &HeroScr::ConstructIndex)
        .Field("ConstructObjects", &HeroScr::ConstructObjects)
        .Field("ItemsToCreate", &HeroScr::ItemsToCreate)
        .Field("DopObjects", &HeroScr::DopObjects)
        .Field("PlayerNumber", &HeroScr::PlayerNumber)
        .Field("IsSeeEnemy", &HeroScr::IsSeeEnemy)
        .Field("AmmoBuyObj", &HeroScr::AmmoBuyObj)
        .Field("SpritesColors", &HeroScr::SpritesColors)
        .Field("Reloading", &HeroScr::Reloading)
        .Field("isMig", &HeroScr::isMig);
    // Invoke names its target by string, as in "ShootCheck" or "Reload", and the compiler does not
    // check these. Rename a method here and in those calls together.
    type.Op("RegenerateHP", &HeroScr::RegenerateHP)
        .Op("ZombieHit", &HeroScr::ZombieHit)
        .Op("ReturnColor", &HeroScr::ReturnColor)
        .Op("ConstructOk", &HeroScr::ConstructOk)
        .Op("ConstructCancel", &HeroScr::ConstructCancel)
        .Op("Shoot", &HeroScr::Shoot)
        .Op("ShootCheck", &HeroScr::ShootCheck)
        .Op("ShootStart", &HeroScr::ShootStart)
        .Op("ShootEnd", &HeroScr::ShootEnd)
        .Op("ChangeWeapon", &HeroScr::ChangeWeapon)
        .Op("Reload", &HeroScr::Reload)
        .Op("SoundReload", &HeroScr::SoundReload)
        .Op("CheckWeaponImageObj", &HeroScr::CheckWeaponImageObj);
}

} // namespace holdout
