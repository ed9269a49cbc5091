/*
 * Checks the packet writer and reader, and the byte helpers in UniScrs that share their layout.
 * The writer is used as StartPackage, AddBytes, EndPackage, after which Array holds the finished
 * packet; the reader takes that array in StartRead. A packet carries values only, without types or
 * lengths, so reads must follow the order of the writes. Neither side goes past its limit: the
 * writer refuses a value and sets isOverflow, and the reader returns 0 and sets isShort.
 */
#include "engine/core/Log.h"
#include "game/toolkit/BluetoothReadPackage.h"
#include "game/toolkit/BluetoothWritePackage.h"
#include "game/toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PacketCodec, WritesLowByteFirstAndReadsBack) {
    BluetoothWritePackage writer(16);
    writer.StartPackage();
    // The argument's type picks the size, so the explicit uint16_t matters. 258 is 0x0102, stored
    // as the low byte 2 and then the high byte 1.
    writer.AddBytes(uint16_t{258});
    writer.AddBytes(uint8_t{7});
    writer.EndPackage();
    // EndPackage cuts the array to the 3 bytes written, out of the 16 allowed, and puts Position
    // back to 0.
    EXPECT_EQ(writer.Array, (Bytes{2, 1, 7}));
    EXPECT_EQ(writer.Position, 0);
    EXPECT_FALSE(writer.isOverflow);

    BluetoothReadPackage reader;
    reader.StartRead(writer.Array);
    EXPECT_EQ(reader.ReadUShort(), 258);
    EXPECT_EQ(reader.ReadByte(), 7);
    EXPECT_EQ(reader.Position, 3);
    // The latest value of each size also stays available in a field after the read.
    EXPECT_EQ(reader._UShort, 258);
    EXPECT_EQ(reader._Byte, 7);
    EXPECT_FALSE(reader.isShort);

    // A writer builds packet after packet, each replacing the last.
    writer.StartPackage();
    writer.AddBytes(uint8_t{9});
    writer.EndPackage();
    EXPECT_EQ(writer.Array, (Bytes{9}));
}

TEST(PacketCodec, WriterRefusesWhatDoesNotFitAndSaysSoOnce) {
    engine::Log::ClearRecent();
    BluetoothWritePackage writer(3);
    // This refusal must not carry over into the packet that follows, which is checked after
    // StartPackage.
    writer.AddBytes(uint8_t{1}); // before StartPackage there is no room at all
    EXPECT_TRUE(writer.isOverflow);
    writer.StartPackage();
    EXPECT_FALSE(writer.isOverflow) << "a new packet starts clean";
    writer.AddBytes(uint16_t{0xABCD});
    writer.AddBytes(uint16_t{0x1234}); // 2 bytes at byte 2 of 3: refused whole
    EXPECT_TRUE(writer.isOverflow);
    // The refused short left nothing behind, not even its low byte, so the last byte is still free
    // for the 5.
    EXPECT_EQ(writer.Position, 2);
    writer.AddBytes(uint8_t{5}); // one byte still fits
    writer.AddBytes(uint8_t{6});
    writer.EndPackage();
    EXPECT_EQ(writer.Array, (Bytes{0xCD, 0xAB, 5}));
    int reports = 0;
    for (const auto& entry : engine::Log::Recent())
        if (entry.text.find("at most 3 bytes") != std::string::npos) ++reports;
    // Several writes were refused, yet the log holds a single entry naming the limit.
    EXPECT_EQ(reports, 1);
}

// A packet of every length from empty to one byte past its layout (a short, a byte, a short, a
// byte): what lies inside reads as written, what lies past the end reads as 0, and the reader
// never leaves the packet.
TEST(PacketCodec, ReaderStaysInsidePacketsOfEveryLength) {
    // The layout splits this as 34 12, 56, 78 9A, BC. The seventh byte, EE, is the surplus for the
    // longest case.
    const Bytes full{0x34, 0x12, 0x56, 0x78, 0x9A, 0xBC, 0xEE};
    const int layout = 6;
    for (int length = 0; length <= layout + 1; ++length) {
        BluetoothReadPackage reader;
        reader.StartRead(Bytes(full.begin(), full.begin() + length));
        // The reads are separate statements because their order decides which bytes each one gets.
        const uint16_t a = reader.ReadUShort();
        const uint8_t b = reader.ReadByte();
        const uint16_t c = reader.ReadUShort();
        const uint8_t d = reader.ReadByte();
        SCOPED_TRACE("length " + std::to_string(length));
        EXPECT_EQ(a, length >= 2 ? 0x1234 : 0);
        EXPECT_EQ(b, length >= 3 ? 0x56 : 0);
        EXPECT_EQ(c, length >= 5 ? 0x9A78 : 0);
        // A read that does not fit uses up the rest of the packet. At length 4 the second short
        // finds only 0x78 and gives 0, and this read then gives 0 as well instead of picking up
        // the 0x78.
        EXPECT_EQ(d, length >= 6 ? 0xBC : 0);
        // Ending exactly at the last byte, at length 6, does not count as short; only a read
        // beyond it does.
        EXPECT_EQ(reader.isShort, length < layout);
        EXPECT_LE(reader.Position, length);
        EXPECT_EQ(reader.Remaining(), length > layout ? 1 : 0) << "a longer packet shows what is left";
    }
}

TEST(PacketCodec, SkipsPastTheEndMarkThePacketShort) {
    BluetoothReadPackage reader;
    reader.StartRead({1, 2, 3});
    reader.SkipUShort();
    EXPECT_EQ(reader.Position, 2);
    // This takes the third and last byte, which is still within the packet. The next skip is the
    // first one past the end.
    reader.SkipByte();
    EXPECT_FALSE(reader.isShort);
    reader.SkipByte();
    EXPECT_TRUE(reader.isShort);
    EXPECT_EQ(reader.Position, 3);
    reader.StartRead({1});
    EXPECT_FALSE(reader.isShort) << "a new packet starts clean";
    reader.SkipUShort();
    EXPECT_TRUE(reader.isShort);
    // The failed skip of a short used up the single byte, so the 1 in the packet is no longer
    // handed out.
    EXPECT_EQ(reader.ReadByte(), 0);
}

TEST(ByteArrays, AddAndReadInTheCodecsLayout) {
    Bytes array{9};
    // The Add helpers append at the back, while the Read helpers below remove what they return
    // from the front, so the array works as a queue.
    UniScrs::ArrayAddUShort(array, 258);
    UniScrs::ArrayAddByte(array, 7);
    UniScrs::ArrayAddArray(array, {4, 5});
    EXPECT_EQ(array, (Bytes{9, 2, 1, 7, 4, 5}));
    EXPECT_EQ(UniScrs::ArraysSum({1}, {2, 3}), (Bytes{1, 2, 3}));
    EXPECT_EQ(UniScrs::ArrayReadByte(array), 9);
    EXPECT_EQ(UniScrs::ArrayReadUShort(array), 258);
    // The two reads took the 9 and then the pair 2, 1 away from the front.
    EXPECT_EQ(array, (Bytes{7, 4, 5}));

    Bytes one{7};
    // This differs from BluetoothReadPackage, where a short read that does not fit uses up the
    // remaining byte.
    EXPECT_EQ(UniScrs::ArrayReadUShort(one), 0) << "too short: 0, and the byte stays";
    EXPECT_EQ(one, (Bytes{7}));
    Bytes none;
    EXPECT_EQ(UniScrs::ArrayReadByte(none), 0);
    EXPECT_TRUE(none.empty());
}

TEST(ByteArrays, BitConversions) {
    const std::vector<bool> one = UniScrs::ConvertByteToBoolArray(1);
    EXPECT_EQ(one, (std::vector<bool>{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(UniScrs::ConvertBoolArrayToByte(one), 1);
    EXPECT_EQ(UniScrs::ConvertByteToBoolArray(0x80).front(), true) << "most significant first";
    // Every byte must survive the round trip. The counter is an int because a uint8_t could never
    // reach 256 and end the loop.
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(UniScrs::ConvertBoolArrayToByte(UniScrs::ConvertByteToBoolArray(static_cast<uint8_t>(b))),
                  b);
    // Three elements: element 0 is bit 2. Ten: elements 0 and 1 would be bits 9 and 8, lost.
    EXPECT_EQ(UniScrs::ConvertBoolArrayToByte({true, false, false}), 4);
    // Elements 2 to 9 become bits 7 to 0. Element 2 gives 0x80 and element 9 gives 1, together
    // 0x81.
    EXPECT_EQ(
        UniScrs::ConvertBoolArrayToByte({true, true, true, false, false, false, false, false, false, true}),
        0x81);
    // ConvertToByte numbers its bits the opposite way round from ConvertBoolArrayToByte, so the
    // two cannot stand in for each other.
    EXPECT_EQ(UniScrs::ConvertToByte({true, false, true}), 5) << "element 0 is the least significant bit";
    EXPECT_EQ(UniScrs::ConvertToByte({false, false, false, false, false, false, false, false, true}), 0)
        << "only the first byte";
    EXPECT_EQ(UniScrs::ConvertToByte({}), 0);
}

TEST(ByteArrays, LowByteConflicts) {
    EXPECT_TRUE(UniScrs::isNumberContainsByte(0x1207, 7)) << "the high byte is not looked at";
    EXPECT_FALSE(UniScrs::isNumberContainsByte(0x0712, 7));
    // A number whose low byte matches is raised by one, which moves it off the byte; one that does
    // not match, as in the next line, is returned unchanged.
    EXPECT_EQ(UniScrs::UShortIncreaseConflict(0x1207, 7), 0x1208);
    EXPECT_EQ(UniScrs::UShortIncreaseConflict(0x1208, 7), 0x1208);
    EXPECT_EQ(UniScrs::UShortIncreaseConflict(0xFFFF, 0xFF), 0) << "16-bit, wrapping";
}

} // namespace
} // namespace holdout
