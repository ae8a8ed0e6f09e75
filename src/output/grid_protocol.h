#pragma once
// The grid protocol of the grid views: PI_InitGrid sets the main grid up,
// PI_SetGridColumn each column, PI_SetCell the cells; PI_ShowView later
// fits the columns to their contents (PI_FitGridColumns).

#include <cstdint>
#include <string>

#include "formulas/font_settings.h"

namespace zb {

struct Session;

inline constexpr int kScreenNormalFont = 1;  // column widths, title page height

// Empties GridData to R rows (1 when R is 0) and C columns, resets the sort
// tables and the trend rows, and shows two-line headings. When the grid
// cannot be prepared (C of 0, no memory for the cells) it shows
// "Error:  Out of Memory" and returns with the grid as far as it got.
void PI_InitGrid(Session& s, int16_t rows, int16_t columns, int16_t keep, bool highlightRow);

// Column k (from 1): the grid fonts, its caption, its width of n characters
// of "M" halves in the normal text font, and its alignment (flag 0x01
// centred, else 0x02 right-aligned). Headings are always centred.
void PI_SetGridColumn(Session& s, int16_t column, const std::string& caption, int16_t flags, int16_t widthChars);

// The text colour of column k's cells, a 0xBBGGRR value.
void PI_SetGridColumnColor(Session& s, int16_t column, int32_t color);

// Row 0 sets the caption of column k; any other row stores the text.
void PI_SetCell(Session& s, int16_t row, int16_t column, const std::string& text);

void PI_ViewFontHook(const FontEntry& font);

// Trims every cell and makes each column as wide as its widest heading part
// (bold, split after the first blank) or cell, at least "0000", plus "00".
void PI_FitGridColumns(Session& s);

float PI_TextWidth(const Session& s, const FontEntry& font, const std::string& text);
float PI_TextHeight(const Session& s, const FontEntry& font, const std::string& text);

}  // namespace zb
