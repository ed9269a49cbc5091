/*
 * Turns the messages of two-device play into packets and back. Write puts down the kind byte, lets
 * the overload for the message's type add its fields and closes with the check. Read tests length
 * and check first, picks the reader by the kind byte and hands the message out if the body was
 * used up exactly and held no refused value. Writer and reader of a kind must take the same fields
 * in the same order and width, since a packet carries no field names. A reader does not stop at a
 * bad value: it clears `ok`, and the verdict falls at the end.
 */
#include "game/twodevice/NetMessages.h"

#include "game/toolkit/BluetoothReadPackage.h"
#include "game/toolkit/BluetoothWritePackage.h"

#include <algorithm>
#include <cmath>

namespace holdout::net {

namespace {

constexpr float kCoordinateScale = 4;
constexpr int kCoordinateOffset = 32768;
// A scale of 127 around 128 gives the bytes 1 to 255, with the centred stick exactly on 128.
constexpr float kStickScale = 127;
constexpr int kStickOffset = 128;
// Seeds the check, so that a packet of zeros is not a sound one.
constexpr uint16_t kCheckSeed = 0x5A17;

} // namespace

uint16_t PacketCheck(std::span<const uint8_t> bytes) {
    // The sums start from the two halves of the seed, 23 and 90. For the single byte 1, a becomes
    // 24 and b 114, so the check is 114 * 256 + 24 = 29208.
    uint32_t a = kCheckSeed & 0xFF, b = kCheckSeed >> 8;
    for (uint8_t byte : bytes) {
        a = (a + byte) % 255;
        // b adds up the running values of a, which makes the check depend on the order of the
        // bytes and not just on their sum.
        b = (b + a) % 255;
    }
    return static_cast<uint16_t>((b << 8) | a);
}

namespace {

// The first flag lands in bit 0: {true, false, true} gives 5.
uint8_t Bits(std::initializer_list<bool> flags) {
    uint8_t bits = 0, bit = 1;
    for (bool flag : flags) {
        if (flag) bits |= bit;
        bit = static_cast<uint8_t>(bit << 1);
    }
    return bits;
}

bool Bit(uint8_t bits, int n) {
    return (bits >> n) & 1;
}

// The writer side: every field goes through the codec, which refuses what does not fit.
class Out {
public:
    Out() { package_.StartPackage(); }
    void Byte(uint8_t v) { package_.AddBytes(v); }
    void UShort(uint16_t v) { package_.AddBytes(v); }
    // The low half goes first: 70000 is written as 4464 and then 1.
    void UInt(uint32_t v) {
        UShort(static_cast<uint16_t>(v & 0xFFFF));
        UShort(static_cast<uint16_t>(v >> 16));
    }
    void Point(float x, float y) {
        UShort(PackCoordinate(x));
        UShort(PackCoordinate(y));
    }
    std::vector<uint8_t> Finish() {
        // The check is taken before it is appended, so it covers the kind byte and the fields but
        // not itself. Position is signed; a negative value would turn into a huge size_t, hence
        // the max.
        const uint16_t check =
            PacketCheck({package_.Array.data(), static_cast<size_t>(std::max(package_.Position, 0))});
        UShort(check);
        package_.EndPackage();
        // A message that did not fit gives an empty vector instead of a cut packet.
        if (package_.isOverflow) return {};
        return package_.Array;
    }

private:
    BluetoothWritePackage package_{static_cast<int>(kLongestPacket)};
};

// The reader side: a field past the end reads as 0 and marks the packet short; `ok` also turns
// false on a value no writer of ours gives.
class In {
public:
    explicit In(std::vector<uint8_t> body) { reader_.StartRead(std::move(body)); }
    uint8_t Byte() { return reader_.ReadByte(); }
    uint16_t UShort() { return reader_.ReadUShort(); }
    uint32_t UInt() {
        // The low half is read in a statement of its own because C++ sets no order for the two
        // operands of |.
        const uint32_t low = UShort();
        return low | (static_cast<uint32_t>(UShort()) << 16);
    }
    void Point(float& x, float& y) {
        x = UnpackCoordinate(UShort());
        y = UnpackCoordinate(UShort());
    }
    // A count of at most `most` entries.
    size_t Count(size_t most) {
        // A count over the limit becomes 0, so a list is not resized beyond what a writer could
        // have sent. Once `ok` is false, later counts give 0 too.
        const size_t n = Byte();
        if (n > most) ok = false;
        return ok ? n : 0;
    }
    size_t WideCount(size_t most) {
        const size_t n = UShort();
        if (n > most) ok = false;
        return ok ? n : 0;
    }
    // A byte of flags of which only the lowest `used` bits may be set.
    uint8_t Flags(int used) {
        const uint8_t bits = Byte();
        // With `used` at 3, the byte 8 leaves 1 after the shift and is refused, while 7 leaves 0.
        if (bits >> used) ok = false;
        return bits;
    }
    bool Whole() const { return ok && !reader_.isShort && reader_.Remaining() == 0; }

    bool ok = true;

private:
    BluetoothReadPackage reader_;
};

uint8_t PackStick(float v) {
    // The nearest step is taken: 0.5 becomes 63.5, rounds to 64 and travels as 192, which reads
    // back as 64 / 127, about 0.504.
    return static_cast<uint8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kStickScale) + kStickOffset);
}

float UnpackStick(uint8_t b) {
    // PackStick gives no byte 0; it would come out as -128 / 127, which the clamp brings to -1.
    return std::clamp((static_cast<int>(b) - kStickOffset) / kStickScale, -1.0f, 1.0f);
}

void WriteBody(Out& out, const InputMsg& m) {
    out.Byte(PackStick(m.x));
    out.Byte(PackStick(m.y));
    out.Byte(m.builds);
    out.Byte(m.cancels);
}

void WriteThings(Out& out, const std::vector<ThingState>& things, size_t most) {
    // Entries beyond `most` are left out, and the count written is the trimmed one, so it matches
    // the entries that follow and passes the reader's limit.
    const size_t n = std::min(things.size(), most);
    out.Byte(static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) {
        out.UShort(things[i].id);
        out.Byte(things[i].kind);
        out.Point(things[i].x, things[i].y);
    }
}

// The packet fits even with full lists: 20 bytes up to the result, 1 + 4 * 21 for the heroes, 1 +
// 24 * 7 for the boxes and 1 + 40 * 7 for the items make 555, and kind and check bring it to 558.
void WriteBody(Out& out, const WorldMsg& m) {
    out.UShort(m.tick);
    out.Byte(m.wave);
    out.Byte(m.waves);
    out.UShort(m.zombies);
    out.UShort(m.zombiesMax);
    out.UShort(m.kills);
    out.Byte(m.timeToWave);
    out.UInt(m.money);
    out.UInt(m.money2);
    out.Byte(static_cast<uint8_t>(m.result));
    const size_t heroes = std::min(m.heroes.size(), kHeroCount);
    out.Byte(static_cast<uint8_t>(heroes));
    for (size_t i = 0; i < heroes; ++i) {
        const HeroState& h = m.heroes[i];
        out.Point(h.x, h.y);
        out.Byte(Bits({h.right, h.dead, h.hit}));
        out.UShort(h.hp);
        out.UShort(h.maxHp);
        out.Byte(h.look);
        out.Byte(h.weapon);
        out.Byte(h.shots);
        // Twenty spells take three bytes, lowest bit first: spell 10 is bit 2 of the second byte.
        // The inner bound stops at spell 19, so the upper four bits of the last byte stay 0.
        for (size_t s = 0; s < kSpellCount; s += 8) {
            uint8_t bits = 0;
            for (size_t k = 0; k < 8 && s + k < kSpellCount; ++k)
                if (h.spells[s + k]) bits = static_cast<uint8_t>(bits | (1u << k));
            out.Byte(bits);
        }
        for (uint8_t level : h.weaponLevels) out.Byte(level);
    }
    WriteThings(out, m.boxes, kMostBoxes);
    WriteThings(out, m.items, kMostItems);
}

void WriteBody(Out& out, const ZombiesMsg& m) {
    out.UShort(m.tick);
    // At 9 bytes each, 96 zombies take 864 bytes, or 870 with tick, count, kind and check. Further
    // ones are dropped here, so the caller has to split a larger crowd first.
    const size_t n = std::min(m.zombies.size(), kZombiesPerPacket);
    out.Byte(static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) {
        const ZombieState& z = m.zombies[i];
        out.UShort(z.id);
        out.Byte(z.type);
        out.Byte(z.skin);
        out.Point(z.x, z.y);
        // Flip and hit take bits 0 and 1, the act bits 2 and 3. A flipped zombie in Act::Spell
        // gives 1 | (2 << 2) = 9.
        out.Byte(static_cast<uint8_t>(Bits({z.flip, z.hit}) | (static_cast<uint8_t>(z.act) << 2)));
    }
}

void WriteBody(Out& out, const ZombiesGoneMsg& m) {
    const size_t n = std::min(m.ids.size(), kMostGone);
    out.UShort(static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) out.UShort(m.ids[i]);
}

void WriteBody(Out& out, const LevelMsg& m) {
    out.Byte(m.levelIndex);
    const size_t n = std::min(m.scene.size(), kLongestSceneName);
    out.Byte(static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) out.Byte(static_cast<uint8_t>(m.scene[i]));
}

void WriteBody(Out& out, const SelectionMsg& m) {
    out.Byte(m.levelIndex);
}

void WriteBody(Out& out, const EndMsg& m) {
    out.Byte(static_cast<uint8_t>(m.reason));
}

InputMsg ReadInput(In& in) {
    InputMsg m;
    m.x = UnpackStick(in.Byte());
    m.y = UnpackStick(in.Byte());
    m.builds = in.Byte();
    m.cancels = in.Byte();
    return m;
}

std::vector<ThingState> ReadThings(In& in, size_t most) {
    std::vector<ThingState> things(in.Count(most));
    for (ThingState& t : things) {
        t.id = in.UShort();
        t.kind = in.Byte();
        in.Point(t.x, t.y);
    }
    return things;
}

WorldMsg ReadWorld(In& in) {
    WorldMsg m;
    m.tick = in.UShort();
    m.wave = in.Byte();
    m.waves = in.Byte();
    m.zombies = in.UShort();
    m.zombiesMax = in.UShort();
    m.kills = in.UShort();
    m.timeToWave = in.Byte();
    m.money = in.UInt();
    m.money2 = in.UInt();
    const uint8_t result = in.Byte();
    // The cast below checks nothing, so a number outside the enum has to be refused here.
    if (result > static_cast<uint8_t>(Result::Lost)) in.ok = false;
    m.result = static_cast<Result>(result);
    m.heroes.resize(in.Count(kHeroCount));
    for (HeroState& h : m.heroes) {
        in.Point(h.x, h.y);
        const uint8_t flags = in.Flags(3);
        h.right = Bit(flags, 0);
        h.dead = Bit(flags, 1);
        h.hit = Bit(flags, 2);
        h.hp = in.UShort();
        h.maxHp = in.UShort();
        h.look = in.Byte();
        h.weapon = in.Byte();
        // Weapons are numbered from 1 to 6; a 0 or a 7 spoils the whole packet, not just this
        // hero.
        if (h.weapon < 1 || h.weapon > kWeaponCount) in.ok = false;
        h.shots = in.Byte();
        for (size_t s = 0; s < kSpellCount; s += 8) {
            const uint8_t bits = in.Byte();
            for (size_t k = 0; k < 8 && s + k < kSpellCount; ++k)
                h.spells[s + k] = Bit(bits, static_cast<int>(k));
        }
        for (uint8_t& level : h.weaponLevels) level = in.Byte();
    }
    m.boxes = ReadThings(in, kMostBoxes);
    m.items = ReadThings(in, kMostItems);
    return m;
}

ZombiesMsg ReadZombies(In& in) {
    ZombiesMsg m;
    m.tick = in.UShort();
    m.zombies.resize(in.Count(kZombiesPerPacket));
    for (ZombieState& z : m.zombies) {
        z.id = in.UShort();
        z.type = in.Byte();
        z.skin = in.Byte();
        in.Point(z.x, z.y);
        // With four bits allowed, flags >> 2 lies between 0 and 3, and each of these is an Act, so
        // the cast needs no test.
        const uint8_t flags = in.Flags(4);
        z.flip = Bit(flags, 0);
        z.hit = Bit(flags, 1);
        z.act = static_cast<Act>(flags >> 2);
    }
    return m;
}

ZombiesGoneMsg ReadZombiesGone(In& in) {
    ZombiesGoneMsg m;
    m.ids.resize(in.WideCount(kMostGone));
    for (uint16_t& id : m.ids) id = in.UShort();
    return m;
}

// A scene name is letters, digits and underscores: it names a scene file, nothing more.
bool SceneNameChar(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

LevelMsg ReadLevel(In& in) {
    LevelMsg m;
    m.levelIndex = in.Byte();
    const size_t n = in.Count(kLongestSceneName);
    if (n == 0) in.ok = false;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = in.Byte();
        if (!SceneNameChar(c)) in.ok = false;
        m.scene.push_back(static_cast<char>(c));
    }
    return m;
}

EndMsg ReadEnd(In& in) {
    const uint8_t reason = in.Byte();
    if (reason < static_cast<uint8_t>(EndReason::Won) || reason > static_cast<uint8_t>(EndReason::HostLeft))
        in.ok = false;
    return {static_cast<EndReason>(reason)};
}

Kind KindOf(const Message& message) {
    // The table follows the order of the alternatives in Message, because index() is a position in
    // the variant. A type added or moved there needs the same change here, or packets go out under
    // the wrong kind.
    static constexpr Kind kKinds[] = {Kind::Input, Kind::World,     Kind::Zombies, Kind::ZombiesGone,
                                      Kind::Level, Kind::Selection, Kind::End};
    return kKinds[message.index()];
}

} // namespace

uint16_t PackCoordinate(float value) {
    // The clamp works on the scaled value, so a far-off position sticks to the edge of the range
    // instead of wrapping. For 10.3 the scaled value is 41.2, rounded to 41 and sent as 32809,
    // which unpacks to 10.25.
    const long scaled = std::lround(std::clamp(value * kCoordinateScale, -32768.0f, 32767.0f));
    return static_cast<uint16_t>(scaled + kCoordinateOffset);
}

float UnpackCoordinate(uint16_t packed) {
    return static_cast<float>(static_cast<int>(packed) - kCoordinateOffset) / kCoordinateScale;
}

std::vector<uint8_t> Write(const Message& message) {
    Out out;
    out.Byte(static_cast<uint8_t>(KindOf(message)));
    std::visit([&](const auto& m) { WriteBody(out, m); }, message);
    return out.Finish();
}

std::optional<Message> Read(std::span<const uint8_t> packet) {
    // Kind and check alone take three bytes. The test also keeps size() - 2 from wrapping below
    // zero.
    if (packet.size() < 3 || packet.size() > kLongestPacket) return std::nullopt;
    const size_t body = packet.size() - 2;
    const uint16_t check = static_cast<uint16_t>(packet[body] | (packet[body + 1] << 8));
    if (check != PacketCheck(packet.first(body))) return std::nullopt;
    // The reader gets the fields alone, without the kind before them and the check after them, so
    // Whole can ask that nothing remains.
    In in(std::vector<uint8_t>(packet.begin() + 1, packet.begin() + static_cast<std::ptrdiff_t>(body)));
    std::optional<Message> message;
    switch (static_cast<Kind>(packet[0])) {
    case Kind::Input:
        message = ReadInput(in);
        break;
    case Kind::World:
        message = ReadWorld(in);
        break;
    case Kind::Zombies:
        message = ReadZombies(in);
        break;
    case Kind::ZombiesGone:
        message = ReadZombiesGone(in);
        break;
    case Kind::Level:
        message = ReadLevel(in);
        break;
    case Kind::Selection:
        message = SelectionMsg{in.Byte()};
        break;
    case Kind::End:
        message = ReadEnd(in);
        break;
    default:
        return std::nullopt;
    }
    if (!in.Whole()) return std::nullopt;
    return message;
}

} // namespace holdout::net
