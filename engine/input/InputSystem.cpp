/*
 * Reads keyboard, mouse, touches and gamepads once a frame and keeps the result as per-player
 * state and a list of pointers. Poll seats the gamepads first, then reads the players, then the
 * pointers, because the player pass relies on the seating. Each pass keeps the previous frame's
 * held flags beside the new ones, and presses and releases are the difference between the two. The
 * name-based queries only parse a name and look at that stored state, so answers stay the same
 * throughout a frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInputBackend.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class AxisKind { Horizontal, Vertical };

// "Horizontal" / "Vertical" are player 1; "Horizontal2" .. "Vertical4" players 2 to 4.
bool ParseNumbered(std::string_view name, std::string_view stem, bool plainIsOne, int& player) {
    // What follows the stem must be a whole number and nothing else: "Build2" gives player 2,
    // while "Build2x" and "Buildings1" are refused.
    if (name.substr(0, stem.size()) != stem) return false;
    std::string_view rest = name.substr(stem.size());
    if (rest.empty()) {
        player = 1;
        // Axes allow the bare stem for player 1, buttons do not: "Horizontal" is valid, "Build" is
        // not.
        return plainIsOne;
    }
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size()) return false;
    player = n;
    // Where the bare stem means player 1, numbers start at 2, so "Horizontal1" is refused while
    // "Build1" is accepted. The player is written even when the result is false, so callers must
    // test the result first.
    return n >= (plainIsOne ? 2 : 1) && n <= ControlMap::kPlayers;
}

bool ParseAxis(std::string_view name, AxisKind& kind, int& player) {
    if (ParseNumbered(name, "Horizontal", true, player))
        kind = AxisKind::Horizontal;
    else if (ParseNumbered(name, "Vertical", true, player))
        kind = AxisKind::Vertical;
    else
        return false;
    return true;
}

// A gamepad button, or a trigger pulled past half-way (its axis rests at -1).
bool PadPressed(const GamepadState& s, int code) {
    // The range test comes first because the code is used as an index; the trigger codes are
    // handled after it, and any other code counts as not pressed.
    if (code >= 0 && code < pad::ButtonCount) return s.buttons[code] != 0;
    if (code == pad::LeftTriggerButton) return s.axes[pad::LeftTrigger] > 0;
    if (code == pad::RightTriggerButton) return s.axes[pad::RightTrigger] > 0;
    return false;
}

bool AnyPadPressed(const GamepadState& s, const std::vector<int>& codes) {
    return std::any_of(codes.begin(), codes.end(), [&](int code) { return PadPressed(s, code); });
}

// "Build1", "Shop2": a player button's name and the player number after it.
bool ParseButton(std::string_view name, int& button, int& player) {
    const auto& table = PlayerButtonTable();
    for (size_t b = 0; b < table.size(); ++b)
        if (ParseNumbered(name, table[b].name, false, player)) {
            button = static_cast<int>(b);
            return true;
        }
    return false;
}

// Shortens long vectors only: (1, 1) becomes about (0.71, 0.71), so diagonals are no faster than
// straight lines, while a half-pushed stick keeps its length.
Vec2 CutToUnit(Vec2 v) {
    float len = v.Length();
    return len > 1 ? v / len : v;
}

} // namespace

InputSystem::InputSystem()
    : backend_(std::make_shared<ScriptedInputBackend>()), controls_(ControlMap::Defaults()),
      controlsFile_(ControlsFile::DefaultPath()) {
    // -1 marks a player without a gamepad.
    padOfPlayer_.fill(-1);
}

void InputSystem::SetBackend(std::shared_ptr<InputBackend> backend) {
    // A null backend is replaced by a scripted one, so polling can use the pointer without a test.
    backend_ = backend ? std::move(backend) : std::make_shared<ScriptedInputBackend>();
    // Joystick numbers belong to the backend that gave them, so the seating starts over at the
    // next poll.
    padOfPlayer_.fill(-1);
}

void InputSystem::LoadControls(const std::filesystem::path& file) {
    // The path is remembered even if loading fails; in that case the defaults are installed and
    // the reason is logged.
    controlsFile_ = file;
    auto result = ControlsFile::Load(file);
    if (result.error) Log::Warning(*result.error);
    SetControls(std::move(result.map));
}

void InputSystem::BeginFrame(World& world) {
    Poll(world);
}

void InputSystem::Poll(World& world) {
    // Only the first call in a frame reads the devices. A second read would copy the new held
    // flags over the previous ones and wipe out the frame's presses and releases.
    if (polledFrame_ == world.time().frameCount) return;
    polledFrame_ = world.time().frameCount;
    screenSize_ = backend_->WindowSize();
    AssignGamepads();
    ReadPlayers();
    ReadPointers();
}

void InputSystem::AssignGamepads() {
    // Vacated seats are cleared before new pads are placed, so a pad connected in the same frame
    // can take one. With pads 0 and 1 on players 1 and 2, unplugging pad 0 leaves player 2 where
    // they are and opens player 1's place to the next pad.
    for (int& pad : padOfPlayer_)
        if (pad >= 0 && !backend_->GamepadPresent(pad)) pad = -1;
    for (int j = 0; j < pad::MaxGamepads; ++j) {
        if (!backend_->GamepadPresent(j) || PlayerOfGamepad(j) != 0) continue;
        auto free = std::find(padOfPlayer_.begin(), padOfPlayer_.end(), -1);
        // With every seat taken, further pads wait until one becomes free.
        if (free == padOfPlayer_.end()) break;
        *free = j;
    }
}

// A backend may answer a key tapped between two frames once only (GLFW's sticky keys), so every
// key is asked once a frame and each of its bindings (one key may serve two buttons) reads that
// answer.
bool InputSystem::KeyHeld(int key) {
    // The code is an index into keyStates_, so codes outside the key range read as not held.
    if (key < 0 || key > key::Last) return false;
    int8_t& state = keyStates_[static_cast<size_t>(key)];
    // A negative state means the key has not been asked in this frame; 0 and 1 are the stored
    // answer.
    if (state < 0) state = backend_->KeyDown(key) ? 1 : 0;
    return state == 1;
}

bool InputSystem::AnyKey(const std::vector<int>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return KeyHeld(k); });
}

void InputSystem::ReadPlayers() {
    // Forgets the last frame's answers; this has to come before the first AnyKey.
    keyStates_.fill(-1);
    bool pause = AnyKey(controls_.pauseKeys);
    // Every connected pad is asked, including one that has no player.
    for (int j = 0; j < pad::MaxGamepads; ++j) {
        GamepadState s;
        if (!backend_->GamepadPresent(j) || !backend_->GetGamepadState(j, s)) continue;
        pause = pause || AnyPadPressed(s, controls_.padPause);
    }
    // True only in the frame in which pause goes from not held to held. Holding the key, or
    // pressing a second pause button meanwhile, does not ask again.
    pauseRequested_ = pause && !pauseHeld_;
    pauseHeld_ = pause;

    for (int i = 0; i < ControlMap::kPlayers; ++i) {
        const PlayerKeys& keys = controls_.players[i];
        PlayerState& p = players_[i];
        // Opposite keys cancel out: left and right together give 0.
        Vec2 v{static_cast<float>(AnyKey(keys.right)) - static_cast<float>(AnyKey(keys.left)),
               static_cast<float>(AnyKey(keys.up)) - static_cast<float>(AnyKey(keys.down))};
        std::array<bool, kPlayerButtonCount> held{};
        for (size_t b = 0; b < held.size(); ++b) held[b] = AnyKey(keys.buttons[b]);
        GamepadState s;
        if (padOfPlayer_[i] >= 0 && backend_->GetGamepadState(padOfPlayer_[i], s)) {
            // The stick's vertical axis is negative when pushed up, so it is negated to match the
            // keys, where up is +1.
            Vec2 stick{s.axes[pad::LeftX], -s.axes[pad::LeftY]};
            // The dead zone applies to the stick's whole length, not to each axis. With 0.2, a
            // push of (0.15, 0.15) has a length of about 0.21 and counts in full, without
            // rescaling.
            if (stick.Length() >= controls_.padDeadZone) v += stick;
            v += Vec2{
                static_cast<float>(s.buttons[pad::DpadRight]) - static_cast<float>(s.buttons[pad::DpadLeft]),
                static_cast<float>(s.buttons[pad::DpadUp]) - static_cast<float>(s.buttons[pad::DpadDown])};
            for (size_t b = 0; b < held.size(); ++b)
                held[b] = held[b] || AnyPadPressed(s, controls_.padButtons[b]);
        }
        // Keys, stick and D-pad are added up and can exceed 1 together, hence the cut.
        p.device = CutToUnit(v);
        // The old flags must be saved before the new ones replace them.
        p.before = p.held;
        p.held = held;
    }
}

void InputSystem::ReadPointers() {
    // The last frame's list becomes the previous one, and the swap lets both vectors keep their
    // storage.
    previousPointers_.swap(pointers_);
    pointers_.clear();
    const std::vector<PointerState>& previous = previousPointers_;
    // Window coordinates grow downwards and screen coordinates upwards: in a window 720 high, y
    // 100 becomes 620.
    auto toScreen = [&](Vec2 window) { return Vec2{window.x, screenSize_.y - window.y}; };
    // Looks only for pointers that were still held. An id whose finger was lifted in the last
    // frame therefore counts as a new press when it comes back.
    auto before = [&](int id) -> const PointerState* {
        for (auto& p : previous)
            if (p.id == id && p.held) return &p;
        return nullptr;
    };

    mouseBefore_ = mouseHeld_;
    for (int b = 0; b < mouse::Count; ++b)
        mouseHeld_[b] = backend_->HasMouse() && backend_->MouseButtonDown(b);
    // The mouse is listed in every frame, pressed or not, while a finger appears only when down
    // and for one frame after it is lifted.
    if (backend_->HasMouse()) {
        PointerState m;
        m.position = toScreen(backend_->CursorPosition());
        m.held = mouseHeld_[mouse::Left];
        m.pressed = m.held && !mouseBefore_[mouse::Left];
        m.released = !m.held && mouseBefore_[mouse::Left];
        pointers_.push_back(m);
    }
    std::vector<TouchPoint> touches = backend_->Touches();
    for (auto& t : touches) {
        PointerState p;
        p.id = t.id;
        p.position = toScreen(t.position);
        p.held = true;
        p.pressed = before(t.id) == nullptr;
        pointers_.push_back(p);
    }
    for (auto& p : previous) {
        bool still =
            std::any_of(touches.begin(), touches.end(), [&](const TouchPoint& t) { return t.id == p.id; });
        // A lifted finger is no longer reported by the backend, so its release is made from the
        // last known entry and position. Since that entry is not held, it is not repeated in the
        // next frame.
        if (p.id != PointerState::kMouse && p.held && !still) {
            PointerState gone = p;
            gone.held = gone.pressed = false;
            gone.released = true;
            pointers_.push_back(gone);
        }
    }
}

// Asks the backend directly, so the answer is the state at the time of the call rather than that
// of the last poll. If several keys are down, the first in the list wins.
std::optional<int> InputSystem::HeldKey() const {
    static const std::vector<int> keys = NamedKeys();
    for (int k : keys)
        if (backend_->KeyDown(k)) return k;
    return std::nullopt;
}

// Searches every connected pad, seated or not, and returns the lowest pressed button of the first
// pad that has one.
std::optional<int> InputSystem::HeldGamepadButton() const {
    for (int j = 0; j < pad::MaxGamepads; ++j) {
        GamepadState s;
        if (!backend_->GamepadPresent(j) || !backend_->GetGamepadState(j, s)) continue;
        for (int b = 0; b < pad::ButtonCount; ++b)
            if (s.buttons[b]) return b;
    }
    return std::nullopt;
}

const InputSystem::PlayerState* InputSystem::Player(int player) const {
    return player >= 1 && player <= ControlMap::kPlayers ? &players_[player - 1] : nullptr;
}

Vec2 InputSystem::PlayerAxes(int player) const {
    const PlayerState* p = Player(player);
    // The virtual stick is stored apart from the devices and keeps its value until it is set
    // again. The sum is cut once more because both parts can be at full length.
    return p ? CutToUnit(p->device + p->stick) : Vec2{};
}

void InputSystem::SetVirtualStick(int player, Vec2 value) {
    if (player >= 1 && player <= ControlMap::kPlayers) players_[player - 1].stick = CutToUnit(value);
}

float InputSystem::GetAxis(std::string_view name) const {
    // Gets a value only when ParseAxis succeeds, so the early return below must stay ahead of its
    // use.
    AxisKind kind;
    int player = 0;
    if (!ParseAxis(name, kind, player)) {
        Log::WarningOnce("input axis " + std::string(name),
                         "Input: there is no axis named \"" + std::string(name) +
                             "\" (axes: Horizontal, Vertical, Horizontal2 .. Vertical4)");
        return 0;
    }
    Vec2 v = PlayerAxes(player);
    return kind == AxisKind::Horizontal ? v.x : v.y;
}

// An unknown name gives no state and a warning, and the three queries below then answer false.
std::optional<InputSystem::ButtonState> InputSystem::Button(std::string_view name) const {
    int button = 0, player = 0;
    if (ParseButton(name, button, player))
        if (const PlayerState* p = Player(player))
            return ButtonState{p->held[static_cast<size_t>(button)], p->before[static_cast<size_t>(button)]};
    Log::WarningOnce("input button " + std::string(name),
                     "Input: there is no button named \"" + std::string(name) +
                         "\" (buttons: Build1 .. Build4, Cancel1 .. Cancel4, Shop1 .. Shop4 and the others "
                         "of docs/controls.md)");
    return std::nullopt;
}

bool InputSystem::GetButton(std::string_view name) const {
    auto b = Button(name);
    return b && b->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    auto b = Button(name);
    return b && b->held && !b->before;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    auto b = Button(name);
    return b && !b->held && b->before;
}

const PointerState* InputSystem::primaryPointer() const {
    // The mouse takes precedence; without one, the first touch stands in, which may be a finger
    // lifted in this very frame.
    for (auto& p : pointers_)
        if (p.id == PointerState::kMouse) return &p;
    return pointers_.empty() ? nullptr : &pointers_.front();
}

Vec2 InputSystem::mousePosition() const {
    const PointerState* p = primaryPointer();
    return p ? p->position : Vec2{};
}

bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < mouse::Count && mouseHeld_[button];
}

bool InputSystem::GetMouseButtonDown(int button) const {
    // GetMouseButton checks the range first, which keeps the index into mouseBefore_ valid.
    return GetMouseButton(button) && !mouseBefore_[button];
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < mouse::Count && !mouseHeld_[button] && mouseBefore_[button];
}

// Players are counted from 1, so 0 is free to mean that no player has the pad. AssignGamepads
// relies on that.
int InputSystem::PlayerOfGamepad(int joystick) const {
    for (int i = 0; i < ControlMap::kPlayers; ++i)
        if (padOfPlayer_[i] == joystick) return i + 1;
    return 0;
}

} // namespace engine
