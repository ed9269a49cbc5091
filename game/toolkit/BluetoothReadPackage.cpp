/*
 * Walks a byte array with Position as the cursor; each read or skip asks Has first and moves on
 * only if the whole field is there. StartRead must come first for each packet, as it clears
 * isShort.
 */
#include "game/toolkit/BluetoothReadPackage.h"

#include <cstddef>
#include <utility>

namespace holdout {

void BluetoothReadPackage::StartRead(std::vector<uint8_t> _array) {
    Array = std::move(_array);
    Position = 0;
    isShort = false;
}

bool BluetoothReadPackage::Has(int count) {
    if (Position >= 0 && count <= Remaining()) return true;
    isShort = true;
    // Going to the end keeps a later one-byte read from picking up half of a failed 16-bit field.
    Position = static_cast<int>(Array.size());
    return false;
}

uint16_t BluetoothReadPackage::ReadUShort() {
    _UShort = 0;
    if (Has(2)) {
        const std::size_t at = static_cast<std::size_t>(Position);
        _UShort = static_cast<uint16_t>(Array[at] | (Array[at + 1] << 8));
        Position += 2;
    }
    return _UShort;
}

uint8_t BluetoothReadPackage::ReadByte() {
    _Byte = 0;
    if (Has(1)) {
        _Byte = Array[static_cast<std::size_t>(Position)];
        Position += 1;
    }
    return _Byte;
}

void BluetoothReadPackage::SkipByte() {
    if (Has(1)) Position += 1;
}

void BluetoothReadPackage::SkipUShort() {
    if (Has(2)) Position += 2;
}

} // namespace holdout
