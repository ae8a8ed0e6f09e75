#pragma once
// The grids of the formula windows: drawn and measured in the screen grid
// font, each column as wide as its widest text plus a margin.

#include <QFont>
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
// `margin`.
void fitFormulaGrid(QTableWidget& grid, const QFont& font, const QString& margin, const std::vector<double>& shares = {});

}  // namespace zb::ui
