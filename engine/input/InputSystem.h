#pragma once

#include "engine/core/World.h"
#include "engine/input/ControlMap.h"
#include "engine/input/InputBackend.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A mouse or a finger as the interface and pointer picking see it.
struct PointerState {
    static constexpr int kMouse = -1;

    int id = kMouse;       // kMouse, or the touch id
    Vec2 position;         // screen pixels, origin bottom-left, y up
    bool held = false;     // down now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame (the pointer is gone next frame if it was a finger)
};

// The input module: reads the backend once at the start of every frame and answers, for the whole
// frame, the named axes "Horizontal", "Vertical", "Horizontal2" .. "Vertical4" and the named buttons
// of the four players ("Build1" .. "Build4", "Shop1", ...: a PlayerButton's name and the player
// number), the pointers, and whether a pause was asked for.
//
// A player's axes combine their keys, their gamepad and their on-screen joystick: the sum, cut to
// a length of 1, so that a diagonal is no faster than a straight line on any device.
class InputSystem final : public EngineSystem {
public:
    InputSystem();

    // The platform sets its backend at start-up; until then a scripted backend with nothing
    // pressed stands in (the headless simulator keeps it).
    void SetBackend(std::shared_ptr<InputBackend> backend);
    InputBackend& backend() const { return *backend_; }

    void SetControls(ControlMap controls) {
        controls_ = std::move(controls);
        ++controlsVersion_;
    }
    const ControlMap& controls() const { return controls_; }
    // Counts the changes of the controls, so labels that show the keys know when to look again.
    int controlsVersion() const { return controlsVersion_; }
    // Reads a controls file (see ControlsFile); a damaged one is reported and the defaults apply.
    void LoadControls(const std::filesystem::path& file);
    // Where the controls were read from and changes are written: the player's file unless
    // LoadControls named another.
    const std::filesystem::path& controlsFile() const { return controlsFile_; }

    void BeginFrame(World& world) override;
    // Reads the backend unless it was already read this frame (the interface reads input before
    // dispatching pointer events, whichever system runs first).
    void Poll(World& world);

    // Named axes in [-1, 1] and named buttons; unknown names read 0 / false and are reported once.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Player 1 .. 4: the combined steering vector and the build button.
    Vec2 PlayerAxes(int player) const;
    // An on-screen joystick's deflection for a player (length at most 1); (0, 0) when let go.
    void SetVirtualStick(int player, Vec2 value);

    // A named key held down now, the first in the order of the key names; nothing when none is.
    // For choosing a new key: waiting for the keys of the click to be let go, then taking one.
    std::optional<int> HeldKey() const;
    // A button of any gamepad held down now.
    std::optional<int> HeldGamepadButton() const;

    // Escape or a gamepad's Start went down this frame.
    bool pauseRequested() const { return pauseRequested_; }

    const std::vector<PointerState>& pointers() const { return pointers_; }
    // The mouse (or, without one, the first finger); what the interface's hover and pointer
    // picking follow.
    const PointerState* primaryPointer() const;
    Vec2 mousePosition() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Window size in the same units as pointer positions.
    Vec2 screenSize() const { return screenSize_; }

    // The player slot (1 .. 4) a gamepad is assigned to, or 0.
    int PlayerOfGamepad(int joystick) const;

private:
    struct PlayerState {
        Vec2 device; // keys and gamepad
        Vec2 stick;  // on-screen joystick
        std::array<bool, kPlayerButtonCount> held{}, before{};
    };
    struct ButtonState {
        bool held = false, before = false;
    };

    void AssignGamepads();
    void ReadPlayers();
    void ReadPointers();
    bool KeyHeld(int key);
    bool AnyKey(const std::vector<int>& keys);
    const PlayerState* Player(int player) const;
    // A named button's state now and in the frame before; none (reported once) for an unknown name.
    std::optional<ButtonState> Button(std::string_view name) const;

    std::shared_ptr<InputBackend> backend_;
    ControlMap controls_;
    std::filesystem::path controlsFile_;
    int controlsVersion_ = 0;
    uint64_t polledFrame_ = 0;
    std::array<PlayerState, ControlMap::kPlayers> players_;
    std::array<int, ControlMap::kPlayers> padOfPlayer_; // joystick id, -1 for none
    // This frame's answer of the backend for each key: -1 not asked yet, 0 up, 1 down.
    std::array<int8_t, key::Last + 1> keyStates_{};
    bool pauseHeld_ = false;
    bool pauseRequested_ = false;
    std::vector<PointerState> pointers_;
    // Last frame's, kept with its buffer for the next.
    std::vector<PointerState> previousPointers_;
    std::array<bool, mouse::Count> mouseHeld_{}, mouseBefore_{};
    Vec2 screenSize_;
};

} // namespace engine
