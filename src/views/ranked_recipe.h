#pragma once
// The ranked-table recipe of the statistics views: one key per team of the
// main list, the shared ascending sort (keys negated to rank from high to
// low), rank = row number, a title band above the main grid and the
// column sort kinds.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/wait_cursor.h"

namespace zb {

struct Session;
struct SortBuffers;

struct RankedColumn {
    const char* caption;
    int16_t flags;  // 1 cells centred; 32 heading centred; 33 both
    int16_t width;  // half widths of "M"; PI_ShowView fits it
    int16_t kind;   // GridColumnKind; 0 compares the texts
};

enum class RankOrder { LowToHigh, HighToLow };

class RankedTable {
public:
    // Hides the view, makes a grid of one row per main-list team (or of
    // `rows` rows) with these columns and shows the title in the band above
    // it.
    RankedTable(Session& s, const std::string& title, std::span<const RankedColumn> columns, int16_t rows = -1);

    // The teams in rank order, rows 1..N (slot 0 unused). Equal keys get
    // consecutive ranks in the order the shared sort leaves them.
    std::vector<int16_t> rank(const std::function<float(int16_t team)>& key, RankOrder order);
    // The same for the things 1..count of a table of another kind: the
    // thing of each row, rows 1..count.
    std::vector<int32_t> rankRows(int32_t count, const std::function<float(int32_t)>& key, RankOrder order);
    // The rank and team cells of a row: "##0" and place, blank, nickname.
    void rankAndTeam(int16_t row, int16_t team);
    void cell(int16_t row, int16_t column, const std::string& text);
    void show();

private:
    Session& s_;
    WaitCursor wait_;
};

// The things 1..count ordered by their keys through the shared sort
// (negated to rank from high to low): the thing of each row 1..count,
// slot 0 unused. Equal keys keep the order the sort leaves them in.
std::vector<int32_t> rankOrder(SortBuffers& b, int32_t count, const std::function<float(int32_t)>& key,
                               RankOrder order);
// The main-list teams in rank order, rows 1..N.
std::vector<int16_t> rankTeams(Session& s, const std::function<float(int16_t team)>& key, RankOrder order);

// The teams in the order of the standings (standingsKey): the best
// winning fraction first, teams without games last.
std::vector<int16_t> byStandings(Session& s, const std::vector<int16_t>& teams);

// Columns 1, 2, ... of the main grid: caption, flags, width and sort kind.
void setGridColumns(Session& s, std::span<const RankedColumn> columns);

// The ranks and team names take the first two columns of every table.
inline constexpr RankedColumn kRankColumn{"Rank", 1, 8, 2};
inline constexpr RankedColumn kTeamColumn{"Team", 32, 25, 3};

// value / count in single precision, 0 without a count.
float perGame(double value, int32_t count);

}  // namespace zb
