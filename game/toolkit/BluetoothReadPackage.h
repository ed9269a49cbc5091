#pragma once

#include <cstdint>
#include <vector>

namespace holdout {

// Reads a packet field by field in the order it was written. The packet comes from another
// device, so nothing is read outside it: a field past its end reads as 0 and marks the packet as
// short (isShort), which the caller tests before trusting what it read.
class BluetoothReadPackage {
public:
    int Position = 0;
    std::vector<uint8_t> Array;
    uint16_t _UShort = 0;
    uint8_t _Byte = 0;
    // A field was asked for past the end of the packet.
    bool isShort = false;

    void StartRead(std::vector<uint8_t> _array);
    uint16_t ReadUShort();
    uint8_t ReadByte();
    void SkipByte();
    void SkipUShort();
    // Bytes not read yet.
    int Remaining() const { return static_cast<int>(Array.size()) - Position; }

private:
    // Whether `count` bytes are there at Position; otherwise the packet is short and the
    // position goes to its end.
    bool Has(int count);
};

} // namespace holdout
