/*
 * Checks the packet code by taking messages through Write and Read and by handing Read damaged
 * bytes. Filled, default and full-length messages must come back equal, and an input packet is
 * also compared byte by byte, which pins the layout itself and not just the agreement of the two
 * functions. The refusal cases are built by cutting or altering good packets and sealing them
 * again, so that a correct check does not hide the rule under test. Random bytes come last.
 */
#include "game/twodevice/NetMessages.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace holdout::net;

// The check is taken over the body before anything is appended, then added low byte first. A check
// computed after the first push_back would cover one of its own bytes and match nothing.
std::vector<uint8_t> Sealed(std::vector<uint8_t> body) {
    const uint16_t check = PacketCheck(body);
    body.push_back(static_cast<uint8_t>(check & 0xFF));
    body.push_back(static_cast<uint8_t>(check >> 8));
    return body;
}

// `packet` with byte `at` set to `value`, sealed again with a good check.
std::vector<uint8_t> Changed(std::vector<uint8_t> packet, size_t at, uint8_t value) {
    // Drops the two old check bytes first, so `at` counts from the kind byte and must fall before
    // the check. The packet needs at least two bytes here, or the size would wrap.
    packet.resize(packet.size() - 2);
    packet[at] = value;
    return Sealed(std::move(packet));
}

// Every hero differs from the others, so swapped or repeated entries break the comparison.
// Coordinates are multiples of a quarter because the round trip is compared exactly: hero 3 stands
// at -1040 + 750.75 = -289.25.
WorldMsg FullWorld() {
    WorldMsg m;
    m.tick = 65535;
    m.wave = 3;
    m.waves = 8;
    m.zombies = 12;
    m.zombiesMax = 20;
    m.kills = 31;
    m.timeToWave = 0;
    m.money = 123456;
    m.money2 = 7;
    m.result = Result::Won;
    for (int k = 0; k < 4; ++k) {
        HeroState h;
        h.x = -1040 + 250.25f * static_cast<float>(k);
        h.y = -350 + 0.75f * static_cast<float>(k);
        h.right = k % 2 == 0;
        h.dead = k == 3;
        h.hit = k == 1;
        h.hp = static_cast<uint16_t>(100 - k);
        h.maxHp = 100;
        h.look = static_cast<uint8_t>(k);
        h.weapon = static_cast<uint8_t>(k + 3);
        h.shots = static_cast<uint8_t>(250 + k);
        h.spells[0] = h.spells[19] = h.spells[static_cast<size_t>(k + 5)] = true;
        h.weaponLevels = {1, 2, 3, 4, 5, static_cast<uint8_t>(k)};
        m.heroes.push_back(h);
    }
    m.boxes = {{1, 0, 100, 1400}, {2, 11, -1000, 0}};
    m.items = {{65535, 4, 3000, -100}};
    return m;
}

TEST(NetMessages, EveryKindReadsBackAsItWasWritten) {
    // Filled to the packet's limit, with cycling values. Entry 6, for example, gets id 7, kind 7,
    // x 3094, both flags set and act 6 % 4 = 2.
    ZombiesMsg crowd{9, {}};
    for (size_t i = 0; i < kZombiesPerPacket; ++i)
        crowd.zombies.push_back({static_cast<uint16_t>(i + 1), static_cast<uint8_t>(i % 25 + 1),
                                 static_cast<uint8_t>(i % 7), 3100 - static_cast<float>(i), -100.5f,
                                 i % 2 == 0, i % 3 == 0, static_cast<Act>(i % 4)});
    const Message messages[] = {
        InputMsg{-1, 1, 255, 3},
        InputMsg{0, 0, 0, 0},
        FullWorld(),
        WorldMsg{},
        crowd,
        ZombiesMsg{1, {}},
        ZombiesGoneMsg{std::vector<uint16_t>(kMostGone, 77)},
        LevelMsg{2, "Game_level3"},
        SelectionMsg{9},
        EndMsg{EndReason::HostLeft},
    };
    for (const Message& sent : messages) {
        // The index names the message type and not the place in the list, so both input messages
        // show the same number.
        SCOPED_TRACE(sent.index());
        const std::vector<uint8_t> packet = Write(sent);
        ASSERT_FALSE(packet.empty()) << "it fits a packet";
        EXPECT_LE(packet.size(), kLongestPacket);
        const std::optional<Message> read = Read(packet);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == sent);
    }
}

// The layout the other copy of the game reads: kind, fields low byte first, the check last.
TEST(NetMessages, AnInputPacketHasItsFixedBytes) {
    const std::vector<uint8_t> packet = Write(InputMsg{1, -1, 2, 3});
    // One kind byte, four one-byte fields and two check bytes make seven. The assertion also
    // guards the indexing below.
    ASSERT_EQ(packet.size(), 7u);
    EXPECT_EQ(packet[0], 1) << "the kind";
    EXPECT_EQ(packet[1], 255) << "stick x: 1 is 128 + 127";
    EXPECT_EQ(packet[2], 1) << "stick y: -1 is 128 - 127";
    EXPECT_EQ(packet[3], 2);
    EXPECT_EQ(packet[4], 3);
    const uint16_t check = PacketCheck(std::span(packet).first(5));
    EXPECT_EQ(packet[5], check & 0xFF);
    EXPECT_EQ(packet[6], check >> 8);
    EXPECT_EQ(UnpackCoordinate(PackCoordinate(-1140.25f)), -1140.25f);
    // 8191.75 is 32767 quarters, the top of a signed 16-bit number.
    EXPECT_EQ(UnpackCoordinate(PackCoordinate(1e9f)), 8191.75f) << "far off the field is held at the edge";
}

// Everything that is not a whole, sound packet of ours is refused.
TEST(NetMessages, ShortLongStrayOrUnsoundPacketsAreRefused) {
    const std::vector<uint8_t> good = Write(LevelMsg{0, "Game_level1"});
    std::vector<uint8_t> wrongCheck = good;
    wrongCheck.back() ^= 1;
    // Only the old check is cut off before the zero is added. Sealing it again in the table leaves
    // the surplus byte as the sole reason to refuse it.
    std::vector<uint8_t> extraByte(good.begin(), good.end() - 2);
    extraByte.push_back(0);
    // Cuts the check and the last letter of the name, while the length byte still promises eleven
    // letters.
    std::vector<uint8_t> missingByte(good.begin(), good.end() - 3);
    // A world packet: the kind, 19 bytes of labels and money, the result, the heroes.
    const std::vector<uint8_t> world = Write(WorldMsg{});
    const std::vector<uint8_t> hero = Write(WorldMsg{.heroes = {HeroState{}}});
    constexpr size_t kResultAt = 20;
    // The same places accept 2 and 6, so the refusals of 3 and 0 in the table come from the values
    // and not from the way the packets are altered.
    ASSERT_TRUE(Read(Changed(world, kResultAt, 2))) << "the result's place";
    // From the result at 20: two bytes for the result and the hero count, four of position, one of
    // flags, four of health and one for the look put the weapon at 32.
    ASSERT_TRUE(Read(Changed(hero, kResultAt + 2 + 4 + 1 + 4 + 1, 6))) << "the weapon's place";
    struct Case {
        const char* what;
        std::vector<uint8_t> packet;
    } cases[] = {
        {"empty", {}},
        {"a check alone", Sealed({})},
        {"wrong check", wrongCheck},
        {"a byte left over", Sealed(extraByte)},
        {"a byte missing", Sealed(missingByte)},
        {"unknown kind", Sealed({0})},
        {"unknown kind 200", Sealed({200, 1})},
        {"more zombies than a packet holds", Sealed({3, 0, 0, static_cast<uint8_t>(kZombiesPerPacket + 1)})},
        {"result out of range", Changed(world, kResultAt, 3)},
        {"more heroes than four", Changed(world, kResultAt + 1, 5)},
        {"a weapon 0", Changed(hero, kResultAt + 2 + 4 + 1 + 4 + 1, 0)},
        {"zombie flags with unused bits", Sealed({3, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0x10})},
        {"a scene name that is a path", Sealed({5, 0, 5, '.', '.', '/', 'x', 'y'})},
        {"an empty scene name", Sealed({5, 0, 0})},
        {"an end for no reason", Sealed({7, 0})},
        {"longer than any packet of ours", Sealed(std::vector<uint8_t>(kLongestPacket, 6))},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(c.packet)) << c.what;
    EXPECT_TRUE(Read(good));
}

// The check makes a packet of stray bytes all but impossible to take for one of ours.
TEST(NetMessages, RandomBytesAreNeverASoundPacket) {
    // The fixed seed repeats the same packets on each run. A 16-bit check alone would pass about
    // 100000 / 65536, or one to two of them, by chance, so the rules on kind and length matter
    // here too.
    std::mt19937 random(7);
    int accepted = 0;
    for (int i = 0; i < 100000; ++i) {
        std::vector<uint8_t> packet(random() % 64);
        for (uint8_t& b : packet) b = static_cast<uint8_t>(random());
        accepted += Read(packet) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 0);
}

} // namespace
