#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace holdout::net {

// What two copies of the game say to each other during two-device play. Every packet is
//   kind (1 byte) | fields of that kind | check (16 bits)
// built and read with BluetoothWritePackage and BluetoothReadPackage. The check is a Fletcher sum
// of everything before it, so a damaged or stray packet is told apart from ours; a packet that is
// short, too long, of an unknown kind, with a wrong check or with bytes left over is refused.

// No packet is longer than the receive buffer of the link ("GBtObj").
inline constexpr size_t kLongestPacket = 900;
inline constexpr size_t kHeroCount = 4;
inline constexpr size_t kSpellCount = 20;
inline constexpr size_t kWeaponCount = 6;
// Zombies in one packet of the zombie state: a crowd takes several packets a tick.
inline constexpr size_t kZombiesPerPacket = 96;
inline constexpr size_t kMostBoxes = 24;
inline constexpr size_t kMostItems = 40;
inline constexpr size_t kMostGone = 400;
inline constexpr size_t kLongestSceneName = 64;

enum class Kind : uint8_t {
    Input = 1,       // client to server: the stick and the build and cancel presses
    World = 2,       // server to client: labels, money, heroes, drop boxes, placed items, the result
    Zombies = 3,     // server to client: up to kZombiesPerPacket zombies
    ZombiesGone = 4, // server to client (reliable): zombies that died since the last tick
    Level = 5,       // server to client (reliable): the level the server has started
    Selection = 6,   // server to client: the level shown on the server's level selection
    End = 7,         // server to client (reliable): the server's level is over
};

// The client's controls. Presses are counted, so a lost packet loses none of them.
struct InputMsg {
    float x = 0, y = 0; // the stick, each in [-1, 1]
    uint8_t builds = 0;
    uint8_t cancels = 0;
    bool operator==(const InputMsg&) const = default;
};

struct HeroState {
    float x = 0, y = 0;
    bool right = true, dead = false, hit = false;
    uint16_t hp = 0, maxHp = 0;
    // 0 the template's look, n the controller's HeroScins[n - 1].
    uint8_t look = 0;
    uint8_t weapon = 1;
    // Counts the shots fired, so the client plays each one it hears of.
    uint8_t shots = 0;
    std::array<bool, kSpellCount> spells{};
    std::array<uint8_t, kWeaponCount> weaponLevels{};
    bool operator==(const HeroState&) const = default;
};

// A drop box or a placed item: `kind` indexes the link's template lists.
struct ThingState {
    uint16_t id = 0;
    uint8_t kind = 0;
    float x = 0, y = 0;
    bool operator==(const ThingState&) const = default;
};

enum class Result : uint8_t { None = 0, Won = 1, Lost = 2 };

struct WorldMsg {
    uint16_t tick = 0;
    uint8_t wave = 0, waves = 0;
    uint16_t zombies = 0, zombiesMax = 0, kills = 0;
    uint8_t timeToWave = 0;
    uint32_t money = 0, money2 = 0;
    Result result = Result::None;
    std::vector<HeroState> heroes;
    std::vector<ThingState> boxes, items;
    bool operator==(const WorldMsg&) const = default;
};

// What a zombie is doing, for the animation the replica plays.
enum class Act : uint8_t { Walk = 0, Attack = 1, Spell = 2, Hurt = 3 };

struct ZombieState {
    uint16_t id = 0;
    uint8_t type = 1, skin = 0;
    float x = 0, y = 0;
    bool flip = false, hit = false;
    Act act = Act::Walk;
    bool operator==(const ZombieState&) const = default;
};

struct ZombiesMsg {
    uint16_t tick = 0;
    std::vector<ZombieState> zombies;
    bool operator==(const ZombiesMsg&) const = default;
};

struct ZombiesGoneMsg {
    std::vector<uint16_t> ids;
    bool operator==(const ZombiesGoneMsg&) const = default;
};

struct LevelMsg {
    uint8_t levelIndex = 0;
    std::string scene;
    bool operator==(const LevelMsg&) const = default;
};

struct SelectionMsg {
    uint8_t levelIndex = 0;
    bool operator==(const SelectionMsg&) const = default;
};

// Why the client's level ends.
enum class EndReason : uint8_t { Won = 1, Lost = 2, HostLeft = 3 };

struct EndMsg {
    EndReason reason = EndReason::HostLeft;
    bool operator==(const EndMsg&) const = default;
};

using Message = std::variant<InputMsg, WorldMsg, ZombiesMsg, ZombiesGoneMsg, LevelMsg, SelectionMsg, EndMsg>;

std::vector<uint8_t> Write(const Message& message);
// The check a packet ends with, of all its bytes before it.
uint16_t PacketCheck(std::span<const uint8_t> bytes);
// Nothing for a packet that is not one of ours, whole and sound.
std::optional<Message> Read(std::span<const uint8_t> packet);

// A position on the field as it travels: a quarter of a unit, within +-8191 units.
uint16_t PackCoordinate(float value);
float UnpackCoordinate(uint16_t packed);

} // namespace holdout::net
