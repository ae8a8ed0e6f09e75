#pragma once
// The seven fonts of screen and printer output, kept in the settings file.
// Entries in order: screen titles, screen normal text, screen grid data,
// printer titles, printer normal text, printer grid data, printer header.

#include <array>
#include <cstdint>
#include <string>

namespace zb {

struct FontEntry {
    std::string Label;
    std::string Face;
    int16_t Size = 0;
    int16_t Bold = 0;  // flags: non-zero counts as set
    int16_t Italic = 0;
    int16_t Underline = 0;
};

inline constexpr int kFontEntries = 7;
inline constexpr int kScreenGridFont = 2;  // the formula dialogs' grids

struct FontSettings {
    FontSettings();
    std::array<FontEntry, kFontEntries> entries;
    FontEntry& operator[](int i) { return entries.at(static_cast<size_t>(i)); }
    const FontEntry& operator[](int i) const { return entries.at(static_cast<size_t>(i)); }
};

// Puts the seven entries back to the program's default fonts.
void PI_DefaultFonts(FontSettings& fonts);

}  // namespace zb
