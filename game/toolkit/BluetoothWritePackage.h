#pragma once

#include <cstdint>
#include <vector>

namespace holdout {

// Builds one packet for the other device: fields back to back in the order they are added, 16-bit
// values low byte first, with nothing else in between. A field that does not fit the capacity
// given at construction is left out (the first such refusal is reported) and the packet is marked
// as overflowed, so that a caller never sends a packet it could not finish.
class BluetoothWritePackage {
public:
    int Position = 0;
    int SizeOfArray = 0;
    std::vector<uint8_t> Array;
    std::vector<uint8_t> newarr;
    // A field of the packet under way was refused.
    bool isOverflow = false;

    explicit BluetoothWritePackage(int SizeOfBuffer) : SizeOfArray(SizeOfBuffer) {}

    void StartPackage();
    void AddBytes(uint16_t value);
    void AddBytes(uint8_t value);
    // The finished packet is Array, trimmed to what was written; Position goes back to 0.
    void EndPackage();

private:
    // Room for `count` more bytes at Position; reports and marks the packet when there is none.
    bool Fits(int count);
};

} // namespace holdout
