/*
 * Builds a page in two forms side by side: a table of the cells as given and a growing HTML text.
 * PI_BeginHTML has to run first, as it sizes the table and replaces the former HTML. Row and
 * column place a cell only in the table; in the HTML the cells follow the order of the calls.
 */
#include "output/html_page.h"

#include "output/output_state.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "season/season_db.h"

namespace zb {

namespace {
size_t cellIndex(const HtmlPage& page, int row, int column) {
    if (row < 1 || row > page.HtmlRowCount || column < 1 || column > page.HtmlColumnCount)
        throw ZbError(err::SubscriptOutOfRange);
    return static_cast<size_t>(row - 1) * static_cast<size_t>(page.HtmlColumnCount) + static_cast<size_t>(column - 1);
}
}  // namespace

HtmlCell& HtmlPage::cell(int row, int column) { return cells[cellIndex(*this, row, column)]; }
const HtmlCell& HtmlPage::cell(int row, int column) const { return cells[cellIndex(*this, row, column)]; }

Html teamLink(const SeasonDb& db, int16_t team, const Html& prefix) {
    // The link already is markup, so it does not pass through Html::text as the plain place name
    // does.
    return Html::builtMarkup(FN_TeamLink(db, team, prefix.str()));
}

Html teamPlace(const SeasonDb& db, int16_t team) {
    return Html::text(db.TeamTable.at(static_cast<size_t>(team)).Place);
}

void PI_BeginHTML(OutputState& out, int16_t rows, int16_t columns) {
    HtmlPage& page = out.page;
    // A negative count becomes 0, and every cell position then raises the subscript error.
    page.HtmlRowCount = rows < 0 ? 0 : rows;
    page.HtmlColumnCount = columns < 0 ? 0 : columns;
    page.cells.assign(static_cast<size_t>(page.HtmlRowCount) * static_cast<size_t>(page.HtmlColumnCount), HtmlCell{});
    page.buffer.replace("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=0 MARGINHEIGHT=0 MARGINWIDTH=0>");
}

void PI_HTMLCell(OutputState& out, const Html& text, int16_t align, int16_t bold, int32_t value, int16_t row,
                 int16_t column) {
    // Comes before the append, so a position outside the table throws with the HTML unchanged.
    out.page.cell(row, column) = HtmlCell{text.str(), align, bold, value};
    Html cell;
    if (align == 3) cell += "<CENTER>";
    if (bold == 1)
        cell += Html("<B>") + HtmlFontLarge + text + "</FONT></B>";
    else
        cell += Html(HtmlFontNormal) + text + "</FONT>";
    if (align == 3) cell += "</CENTER>";
    out.page.buffer.append(cell);
}

}  // namespace zb
