/*
 * Converts Windows-1252 text to UTF-8: each byte is mapped to its code point, through a table for
 * 0x80 to 0x9F, and then encoded in one to three bytes.
 */
#include "platform/code_page.h"

namespace zb {

namespace {
// Code points of bytes 0x80..0x9F; 0 where the code page leaves a byte unused.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char16_t cp1252CodePoint(unsigned char c) {
    // Outside the table's range a byte equals its code point; 0x80 takes entry 0, 0x20AC.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) return kHigh[c - 0x80];
    return c;
}

std::string cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        const char16_t u = cp1252CodePoint(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            // 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // 0x20AC becomes E2 82 AC. Three bytes are enough for any 16-bit code point.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}
}  // namespace zb
