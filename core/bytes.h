// Byte-level helpers shared by the packed loops of the step and the de Bruijn sweeps.
#pragma once

#include <cstdint>
#include <cstring>

// Eight bytes as one word, byte i in bits 8i .. 8i + 7, whatever the machine's order.
inline std::uint64_t loadWord(const std::uint8_t* p)
{
    std::uint64_t word = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&word, p, sizeof word);
#else
    for (int i = 0; i < 8; ++i)
        word |= static_cast<std::uint64_t>(p[i]) << (8 * i);
#endif
    return word;
}
