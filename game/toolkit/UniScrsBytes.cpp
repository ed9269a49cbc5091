/*
 * Treats a byte vector as a queue: the Add operations append at the end, the Read operations
 * remove what they take from the front, so values must be read in the order they were written. The
 * rest packs flags into bytes and compares or raises numbers by their low byte.
 */
#include "game/toolkit/UniScrs.h"

namespace holdout {

std::vector<uint8_t> UniScrs::ArraysSum(const std::vector<uint8_t>& arr1, const std::vector<uint8_t>& arr2) {
    std::vector<uint8_t> sum(arr1);
    sum.insert(sum.end(), arr2.begin(), arr2.end());
    return sum;
}

void UniScrs::ArrayAddByte(std::vector<uint8_t>& arr1, uint8_t _byte) {
    arr1.push_back(_byte);
}

void UniScrs::ArrayAddUShort(std::vector<uint8_t>& arr1, uint16_t _ushort) {
    arr1.push_back(static_cast<uint8_t>(_ushort & 0xFF));
    arr1.push_back(static_cast<uint8_t>(_ushort >> 8));
}

void UniScrs::ArrayAddArray(std::vector<uint8_t>& arr1, const std::vector<uint8_t>& arr2) {
    // The joined array is complete before it is assigned, so an array can be added to itself.
    arr1 = ArraysSum(arr1, arr2);
}

uint8_t UniScrs::ArrayReadByte(std::vector<uint8_t>& arr1) {
    // A stored 0 gives the same result, so only the size tells the two apart.
    if (arr1.empty()) return 0;
    uint8_t first = arr1.front();
    arr1.erase(arr1.begin());
    return first;
}

uint16_t UniScrs::ArrayReadUShort(std::vector<uint8_t>& arr1) {
    if (arr1.size() < 2) return 0;
    auto value = static_cast<uint16_t>(arr1[0] | (arr1[1] << 8));
    arr1.erase(arr1.begin(), arr1.begin() + 2);
    return value;
}

bool UniScrs::isNumberContainsByte(uint16_t Number, uint8_t ByteContains) {
    return static_cast<uint8_t>(Number & 0xFF) == ByteContains;
}

uint16_t UniScrs::UShortIncreaseConflict(uint16_t Number, uint8_t ByteContains) {
    // 0x12FF with 0xFF becomes 0x1300; 0xFFFF wraps to 0.
    return isNumberContainsByte(Number, ByteContains) ? static_cast<uint16_t>(Number + 1) : Number;
}

uint8_t UniScrs::ConvertBoolArrayToByte(const std::vector<bool>& source) {
    unsigned result = 0;
    const size_t length = source.size();
    for (size_t i = 0; i < length; ++i) {
        const size_t bit = length - 1 - i;
        // {1, 0, 1} gives 5; of ten elements the first two are dropped.
        if (source[i] && bit < 8) result |= 1u << bit;
    }
    return static_cast<uint8_t>(result);
}

std::vector<bool> UniScrs::ConvertByteToBoolArray(uint8_t b) {
    std::vector<bool> bits(8);
    for (size_t i = 0; i < 8; ++i) bits[i] = ((b >> (7 - i)) & 1) != 0;
    return bits;
}

// {1, 1, 0} gives 3 here but 6 from ConvertBoolArrayToByte.
uint8_t UniScrs::ConvertToByte(const std::vector<bool>& bits) {
    unsigned result = 0;
    for (size_t i = 0; i < bits.size() && i < 8; ++i)
        if (bits[i]) result |= 1u << i;
    return static_cast<uint8_t>(result);
}

} // namespace holdout
