#include "views/ranked_recipe.h"

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "season/fn_text.h"
#include "session/session.h"

namespace zb {

RankedTable::RankedTable(Session& s, const std::string& title, std::span<const RankedColumn> columns, int16_t rows)
    : s_(s), wait_(s.ui()) {
    PI_HideView(s);
    PI_InitGrid(s, rows < 0 ? s.season.FMD_Class1_Count : rows, static_cast<int16_t>(columns.size()), 0, true);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, Html::text(title), 3, 1, 0, 1, 1);
    PI_ShowDefaultPage(s);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    setGridColumns(s, columns);
}

void setGridColumns(Session& s, std::span<const RankedColumn> columns) {
    int16_t k = 1;
    for (const RankedColumn& c : columns) {
        PI_SetGridColumn(s, k, c.caption, c.flags, c.width);
        s.output.GridColumnKind.at(static_cast<size_t>(k++)) = c.kind;
    }
}

std::vector<int16_t> RankedTable::rank(const std::function<float(int16_t)>& key, RankOrder order) {
    const SeasonDb& db = s_.season;
    const int32_t n = db.FMD_Class1_Count;
    SortBuffers& b = s_.sort;
    b.resize(static_cast<size_t>(n));
    for (int32_t p = 1; p <= n; ++p) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(p)];
        const float v = key(t);
        b.SortValues[static_cast<size_t>(p)] = order == RankOrder::HighToLow ? -v : v;
        b.SortIndex[static_cast<size_t>(p)] = t;
    }
    UT_SortValuesWithIndex(b, n);
    std::vector<int16_t> teams(static_cast<size_t>(n) + 1, 0);
    for (int32_t r = 1; r <= n; ++r)
        teams[static_cast<size_t>(r)] = static_cast<int16_t>(b.SortIndex[static_cast<size_t>(r)]);
    return teams;
}

void RankedTable::rankAndTeam(int16_t row, int16_t team) {
    const TeamRecord& t = s_.season.TeamTable.at(static_cast<size_t>(team));
    PI_SetCell(s_, row, 1, formatNumber(row, "##0"));
    PI_SetCell(s_, row, 2, t.Place + " " + t.Nickname);
}

void RankedTable::cell(int16_t row, int16_t column, const std::string& text) {
    PI_SetCell(s_, row, column, text);
}

void RankedTable::show() {
    PI_ShowView(s_);
}

float perGame(double value, int32_t count) {
    return count == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(count);
}

}  // namespace zb
