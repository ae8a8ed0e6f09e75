/*
 * Sets up the main grid in the output state, fills it and fits its columns. PI_InitGrid has to
 * come first, because it sizes the column list and GridData that the other functions index. Here
 * only PI_InitGrid tells the window to read the grid again; the setters and the fitting just
 * change the stored state.
 */
#include "output/grid_protocol.h"

#include <algorithm>
#include <new>

#include "season/errors.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

// More cells than this cannot be shown or fitted in any useful time.
constexpr long long kMaxGridCells = 16'000'000;

GridColumn& gridColumn(Session& s, int16_t column) {
    auto& columns = s.output.grid.columns;
    if (column < 1 || static_cast<size_t>(column) > columns.size()) throw ZbError(err::SubscriptOutOfRange);
    return columns[static_cast<size_t>(column - 1)];
}

// A throw leaves the later steps undone. With 0 columns, for example, GridData is resized but the
// sort tables keep their former contents.
void prepareGrid(Session& s, int16_t rows, int16_t columns, bool highlightRow) {
    OutputState& out = s.output;
    MainGrid& grid = out.grid;
    grid.columns.clear();
    grid.CurrentRow = 0;
    if (columns < 0) throw ZbError(err::OutOfMemory);
    grid.columns.resize(static_cast<size_t>(columns));
    int32_t shownRows = rows == 0 ? 1 : rows;
    // 20,000 rows of 1,000 columns make 20,000,000 cells, which is over the limit and ends in the
    // same message as a real lack of memory.
    if (shownRows < 0 || static_cast<long long>(shownRows) * columns > kMaxGridCells) throw std::bad_alloc();
    grid.data.reset(shownRows, columns);
    if (columns < 1) throw ZbError(err::SubscriptOutOfRange);
    // One element more than there are columns, so that a column number from 1 is the index;
    // element 0 stays unused.
    out.GridColumnKind.assign(static_cast<size_t>(columns) + 1, 0);
    // A heading click negates the direction before it sorts. Starting at -1 makes the first click
    // on a column ascending, while column 1, set to 1 below, turns descending.
    out.GridSortOrder.assign(static_cast<size_t>(columns) + 1, -1);
    out.GridSortOrder[1] = 1;
    out.GridSortColumn = 1;
    out.TrendRowsShown = false;
    grid.HeadingLines = 2;
    grid.HighlightRow = highlightRow;
    out.PowerChartDataValid = false;
}

}  // namespace

void PI_InitGrid(Session& s, int16_t rows, int16_t columns, int16_t, bool highlightRow) {
    try {
        prepareGrid(s, rows, columns, highlightRow);
    } catch (const std::exception&) {
        s.ui().msgBox("Error:  Out of Memory", platform::mb::OkOnly, "Zembra");
    }
    // Also runs after a failure, so that the window does not go on showing the previous grid.
    s.mainWindow().gridChanged();
}

void PI_SetGridColumn(Session& s, int16_t column, const std::string& caption, int16_t flags, int16_t widthChars) {
    MainGrid& grid = s.output.grid;
    // The fonts belong to the whole grid, so each call sets them again. The heading font keeps its
    // own Italic.
    const FontEntry& data = s.fonts[kScreenGridFont];
    grid.NormalFont.Bold = data.Bold;
    grid.NormalFont.Italic = data.Italic;
    grid.NormalFont.Size = data.Size;
    grid.NormalFont.Face = data.Face;
    grid.HeadingFont.Bold = -1;
    grid.HeadingFont.Size = data.Size;
    grid.HeadingFont.Face = data.Face;

    GridColumn& c = gridColumn(s, column);
    // The count is in half widths of "M": 10 with an "M" of 180 gives 900. The division is in
    // floating point, so an odd count loses nothing.
    c.Width = widthChars * PI_TextWidth(s, s.fonts[kScreenNormalFont], "M") / 2;
    c.Caption = caption;
    if (flags & 0x01)
        c.Align = ColumnAlign::Center;
    else if (flags & 0x02)
        c.Align = ColumnAlign::Right;
}

void PI_SetGridColumnColor(Session& s, int16_t column, int32_t color) {
    gridColumn(s, column).TextColor = color;
}

void PI_SetCell(Session& s, int16_t row, int16_t column, const std::string& text) {
    if (row == 0)
        gridColumn(s, column).Caption = text;
    else
        s.output.grid.data.at(row, column) = text;
}

void PI_ViewFontHook(const FontEntry&) {}

// Replaces the widths that PI_SetGridColumn gave, so it has to run after the cells are filled.
void PI_FitGridColumns(Session& s) {
    MainGrid& grid = s.output.grid;
    const FontEntry& font = s.fonts[kScreenGridFont];
    FontEntry bold = font;
    bold.Bold = -1;
    auto width = [&](const FontEntry& f, const std::string& text) { return PI_TextWidth(s, f, text); };
    for (size_t i = 0; i < grid.columns.size(); ++i) {
        const std::string& caption = grid.columns[i].Caption;
        // Only the first blank splits a caption: "Net Yards Avg" is measured as "Net " and "Yards
        // Avg".
        size_t blank = caption.find(' ');
        float heading = blank == std::string::npos
                            ? width(bold, caption)
                            : std::max(width(bold, caption.substr(0, blank + 1)), width(bold, caption.substr(blank + 1)));
        double h = roundEven<int32_t>(heading);
        int32_t column = static_cast<int32_t>(i) + 1;
        if (column <= grid.data.columns()) {
            for (int32_t row = 1; row <= grid.data.rows(); ++row) {
                std::string& cell = grid.data.at(row, column);
                // cell is a reference, so the trimmed text stays in GridData.
                cell = trim(cell);
                float w = width(font, cell);
                if (w > h) h = roundEven<int32_t>(w);
            }
        }
        h = std::max(h, static_cast<double>(width(font, "0000")));
        grid.columns[i].Width = h + width(font, "00");
    }
}

float PI_TextWidth(const Session& s, const FontEntry& font, const std::string& text) {
    return s.window->textWidth(font, text);
}

float PI_TextHeight(const Session& s, const FontEntry& font, const std::string& text) {
    return s.window->textHeight(font, text);
}

}  // namespace zb
