#pragma once
// The grids of the formula windows: drawn and measured in the screen grid
// font, each column as wide as its widest text plus a margin.

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <vector>

class QTableWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

// The "Screen Grid Data" font of FontSettings.
QFont formulaGridFont(const Session& session);

// A read-only grid with these headings, no row numbers, one row selected
// at a time.
void prepareFormulaGrid(QTableWidget& grid, const QStringList& headings);

// Sets each column to its widest heading or cell in `font` (the widest
// line of a text of several lines), times its share (1 where none is
// given, rounded to whole pixels halves to even), plus the width of
// `margin` and the room the grid keeps around a text. A column of a share
// below 1 wraps its texts at blanks, so it is at least as wide as its
// widest word.
void fitFormulaGrid(QTableWidget& grid, const QFont& font, const QString& margin, const std::vector<double>& shares = {});

// The width a cell's text, or a heading, has in a column `width` wide.
int cellTextWidth(const QTableWidget& grid, int width);
int headingTextWidth(const QTableWidget& grid, int width);
// The height of `text` wrapped at blanks to lines of `width`.
int wrappedTextHeight(const QFontMetrics& metrics, const QString& text, int width);

}  // namespace zb::ui
