/*
 * Carries out the steps the ranked tables share: set up the grid and title, order teams or other
 * things by a key, fill cells and show the view. A caller constructs a RankedTable, ranks, writes
 * the rows and calls show last. The rankings all run through rankOrder and the session's one set
 * of sort buffers, and hand back copies of the result.
 */
#include "views/ranked_recipe.h"

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "season/fn_text.h"
#include "session/session.h"
#include "views/team_facts.h"

namespace zb {

// The wait cursor is a member, so it lasts as long as the table object. A negative rows means one
// row per main-list team; 0 is taken literally. The grid is made before setGridColumns describes
// its columns.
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
    return rankTeams(s_, key, order);
}

std::vector<int32_t> RankedTable::rankRows(int32_t count, const std::function<float(int32_t)>& key, RankOrder order) {
    return rankOrder(s_.sort, count, key, order);
}

std::vector<int32_t> rankOrder(SortBuffers& b, int32_t count, const std::function<float(int32_t)>& key,
                               RankOrder order) {
    b.resize(static_cast<size_t>(count));
    for (int32_t k = 1; k <= count; ++k) {
        // The key runs while the buffers are being filled, so it must not use the same SortBuffers
        // itself.
        const float v = key(k);
        // With keys 7.5 and 3, HighToLow stores -7.5 and -3, and the ascending sort then puts 7.5
        // first.
        b.SortValues[static_cast<size_t>(k)] = order == RankOrder::HighToLow ? -v : v;
        b.SortIndex[static_cast<size_t>(k)] = k;
    }
    UT_SortValuesWithIndex(b, count);
    // The copy includes the unused slot 0, so callers take size() - 1 as the number of rows.
    return {b.SortIndex.begin(), b.SortIndex.end()};
}

std::vector<int16_t> rankTeams(Session& s, const std::function<float(int16_t)>& key, RankOrder order) {
    const SeasonDb& db = s.season;
    auto teamAt = [&](int32_t p) { return db.Class1Teams[static_cast<size_t>(p)]; };
    const std::vector<int32_t> positions =
        rankOrder(s.sort, db.FMD_Class1_Count, [&](int32_t p) { return key(teamAt(p)); }, order);
    std::vector<int16_t> teams(positions.size(), 0);
    // Turns list positions into team numbers: if position 4 ranks first and Class1Teams[4] is 57,
    // teams[1] becomes 57.
    for (size_t r = 1; r < positions.size(); ++r) teams[r] = teamAt(positions[r]);
    return teams;
}

// Unlike the result of rankTeams, both the list taken and the list returned start at slot 0. The
// sort counts from 1, hence the - 1 at both lookups.
std::vector<int16_t> byStandings(Session& s, const std::vector<int16_t>& teams) {
    const std::vector<int32_t> order = rankOrder(
        s.sort, static_cast<int32_t>(teams.size()),
        [&](int32_t k) { return standingsKey(dataOf(s.season, teams[static_cast<size_t>(k) - 1])); },
        RankOrder::LowToHigh);
    std::vector<int16_t> sorted;
    for (size_t m = 1; m < order.size(); ++m) sorted.push_back(teams[static_cast<size_t>(order[m]) - 1]);
    return sorted;
}

void RankedTable::rankAndTeam(int16_t row, int16_t team) {
    PI_SetCell(s_, row, 1, formatNumber(row, "##0"));
    PI_SetCell(s_, row, 2, fullName(s_.season, team));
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
