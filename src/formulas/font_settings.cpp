/*
 * Supplies the default fonts, both for a new FontSettings and for a reset. Row order matters,
 * because callers index the entries by position: kScreenGridFont, 2, is the third row.
 */
#include "formulas/font_settings.h"

namespace zb {

FontSettings::FontSettings() { PI_DefaultFonts(*this); }

void PI_DefaultFonts(FontSettings& fonts) {
    fonts.entries = {{
        {"Screen Titles", "MS Sans Serif", 14, 0, 0, 0},
        {"Screen Normal Text", "MS Sans Serif", 8, 0, 0, 0},
        {"Screen Grid Data", "MS Sans Serif", 8, 0, 0, 0},
        {"Printer Titles", "Arial", 18, -1, 0, 0},
        {"Printer Normal Text", "Arial", 10, 0, 0, 0},
        {"Printer Grid Data", "Arial", 10, 0, 0, 0},
        {"Printer Header Text", "Arial", 10, -1, 0, 0},
    }};
}

}  // namespace zb
