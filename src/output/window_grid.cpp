/*
 * Prepares a window's grid and fits its columns to their contents. The set-up comes first, because
 * it replaces the columns and sets the heading font used for measuring; captions and data must be
 * filled in before the fitting.
 */
#include "output/window_grid.h"

#include <algorithm>

#include "output/grid_protocol.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

void PI_SetGridColumns(const Session& s, MainGrid& grid, int count) {
    const FontEntry& font = s.fonts[kScreenGridFont];
    grid.NormalFont = font;
    grid.NormalFont.Bold = 0;
    grid.HeadingFont = font;
    grid.HeadingFont.Bold = -1;
    grid.HeadingLines = 1;
    grid.HighlightRow = false;
    // Drops earlier columns with their captions and widths; a negative count gives no columns.
    grid.columns.assign(static_cast<size_t>(std::max(0, count)), GridColumn{});
}

void fitWindowGridColumns(const Session& s, MainGrid& grid) {
    const FontEntry& font = s.fonts[kScreenGridFont];
    auto widest = [&](const FontEntry& f, const std::string& text) {
        float w = 0;
        // Lines are separated by CR, so a two-line caption needs the width of its longer line, not
        // of both.
        for (const std::string& line : split(text, '\r')) w = std::max(w, PI_TextWidth(s, f, line));
        return w;
    };
    const float margin = PI_TextWidth(s, font, "00");
    for (size_t i = 0; i < grid.columns.size(); ++i) {
        // The headings show in bold: measured so, they are never cut.
        float w = widest(grid.HeadingFont, grid.columns[i].Caption);
        const int32_t column = static_cast<int32_t>(i) + 1;
        // A column the data does not reach is sized by its caption alone.
        if (column <= grid.data.columns())
            for (int32_t row = 1; row <= grid.data.rows(); ++row)
                w = std::max(w, widest(font, grid.data.at(row, column)));
        grid.columns[i].Width = w + margin;
    }
}

}  // namespace zb
