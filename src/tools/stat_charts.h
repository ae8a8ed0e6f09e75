#pragma once
// The stat charts of frmStatView: for one team and one statistic, the
// statistic's value in every game of the team's current selection beside
// its opponent's in the same game, as a grid (the most recent game first)
// and as a chart of either series (the oldest game first), with the value
// axis, its ticks and the grid's copy text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/grid_data.h"

namespace zb {

struct EditionProfile;
struct SeasonDb;
struct Session;

inline constexpr int16_t kOffenseColumn = 4;  // the team's own values
inline constexpr int16_t kDefenseColumn = 5;  // its opponents' values

// The chart types the picker offers, in its order; the codes are the
// chart's own.
struct StatChartType {
    const char* caption;
    int16_t code;
};
inline constexpr std::array<StatChartType, 5> kStatChartTypes = {{
    {" 2D Bar Chart", 3}, {" 3D Bar Chart", 4}, {" Line Chart", 6}, {" Area Chart", 8}, {" 3D Pie Chart", 2}}};
inline constexpr int16_t kBarChart = 3, k3DBarChart = 4, kLineChart = 6, kAreaChart = 8, kPieChart = 2;

// The value of statistic n (1..32) for team t's side of game g; an empty
// text for statistic 28 and numbers outside 1..32.
std::string StatView_GameStatText(const SeasonDb& db, int32_t g, int16_t t, int16_t n);

struct StatViewGrid {
    int16_t games = 0;          // N, the team's GameCount
    std::string frameCaption;   // "Last N Games", or "No Data to Graph" without games
    MainGrid grid;              // rows 1..N, columns "Game", "When", "vs.", "Offense", "Defense"
};

// StatView_FillGrid for ChartTeam and ChartStat, with the columns fitted.
StatViewGrid StatView_FillGrid(const Session& s, int16_t team, int16_t stat);

struct StatViewChart {
    bool shown = false;  // false without games
    std::string title;   // "Offense" or "Defense"
    // The points 1..count (index 0 unused) with their labels; one game gets
    // a second point of 0 with an empty label.
    std::vector<float> values;
    std::vector<std::string> labels;
    float upper = 1, lower = 0;
    int16_t ticks = 10;  // intervals of the value axis
};

// StatView_DrawGraph from the chart column (4 or 5) of the grid.
StatViewChart StatView_DrawGraph(const StatViewGrid& grid, int16_t column, int16_t stat);

struct ValueAxis {
    float upper = 1, lower = 0;
    int16_t ticks = 10;
};
// The value axis of values between min and max.
ValueAxis statChartAxis(float max, float min);

// The grid as text: the captions, then each row, the texts of a line
// separated by tabs and each line ended by a carriage return alone.
std::string statViewCopyText(const StatViewGrid& grid);

// The pickers: " Place Nickname" per team of the main list and each
// statistic of StatNamesSorted followed by a blank; the entries (from 0)
// that show a team and a statistic, 0 when none does; the statistic an
// entry names, 1 when none.
std::vector<std::string> statViewTeamEntries(const SeasonDb& db);
int statViewTeamEntry(const SeasonDb& db, int16_t team);
std::vector<std::string> statViewStatEntries(const EditionProfile& p);
int statViewStatEntry(const EditionProfile& p, int16_t stat);
int16_t statOfEntry(const EditionProfile& p, const std::string& entry);

}  // namespace zb
