/*
 * Fills a zeroed buffer of fixed capacity through Position and then trims it. The order is
 * StartPackage, the AddBytes calls, EndPackage, and then a look at isOverflow, which stays set
 * until the next StartPackage.
 */
#include "game/toolkit/BluetoothWritePackage.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace holdout {

void BluetoothWritePackage::StartPackage() {
    // A negative capacity counts as 0, so each field is refused.
    Array.assign(static_cast<size_t>(std::max(SizeOfArray, 0)), 0);
    Position = 0;
    isOverflow = false;
}

bool BluetoothWritePackage::Fits(int count) {
    // A refusal leaves Position alone, so a smaller field added afterwards may still go in.
    if (Position >= 0 && Position + count <= static_cast<int>(Array.size())) return true;
    isOverflow = true;
    engine::Log::WarningOnce("BluetoothWritePackage.overflow." + std::to_string(SizeOfArray),
                             "a packet of at most " + std::to_string(SizeOfArray) +
                                 " bytes has no room for a field of " + std::to_string(count) + " at byte " +
                                 std::to_string(Position) + ": the field is left out");
    return false;
}

void BluetoothWritePackage::AddBytes(uint16_t value) {
    if (!Fits(2)) return;
    // 0x1234 is stored as 0x34, 0x12.
    Array[static_cast<size_t>(Position)] = static_cast<uint8_t>(value & 0xFF);
    Array[static_cast<size_t>(Position) + 1] = static_cast<uint8_t>(value >> 8);
    Position += 2;
}

void BluetoothWritePackage::AddBytes(uint8_t value) {
    if (!Fits(1)) return;
    Array[static_cast<size_t>(Position)] = value;
    Position += 1;
}

void BluetoothWritePackage::EndPackage() {
    const size_t written = static_cast<size_t>(std::clamp(Position, 0, static_cast<int>(Array.size())));
    newarr.assign(Array.begin(), Array.begin() + static_cast<std::ptrdiff_t>(written));
    // Array loses its spare room here; StartPackage gives it back.
    Array = newarr;
    Position = 0;
}

} // namespace holdout
