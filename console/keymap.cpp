/*
 * Walks the UTF-8 bytes by hand and gives at most one key for each character, finding those
 * outside ASCII by a search of the upper half of cp437Unicode.
 */
#include "keymap.h"

#include <cstdint>

#include "font.h"

std::vector<KeyCode> textKeys(const char* text)
{
    std::vector<KeyCode> keys;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        std::uint32_t value = *p;
        int length = value < 0x80 ? 1 : (value >> 5) == 6 ? 2 : (value >> 4) == 14 ? 3 : (value >> 3) == 30 ? 4 : 1;
        if (length > 1) {
            // Keeps the payload bits of the lead byte: C3 A9 has length 2 and mask 0x1F, so 3,
            // then 0xE9.
            value &= 0x7F >> length;
            for (int i = 1; i < length && p[i]; ++i)
                value = (value << 6) | (p[i] & 0x3F);
        }
        for (int i = 0; i < length && *p; ++i)
            ++p;
        if (value >= 32 && value < 127) {
            keys.push_back(static_cast<KeyCode>(value));
            continue;
        }
        for (int c = 128; c < 256; ++c)
            if (cp437Unicode[c] == value) {
                keys.push_back(static_cast<KeyCode>(c));
                break;
            }
    }
    return keys;
}
