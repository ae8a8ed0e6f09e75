#pragma once
// The detail window of a row of the main grid: the box score of a team
// page's game, the detailed prediction of a game, the history of a trend,
// a statistic chart or a power-rating graph. The inputs go into
// RowDetailInputs, then the window is shown modally. The windows come with
// their own subsystems and register themselves in RowDetailWindows; until
// one is there, its rows open nothing. A row of a grid view opens the
// subject it was drawn for (GridData's row subjects), so a sorted or
// expanded grid opens what each row shows; a row without one opens nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zb {

struct Session;

// A trend the history viewer shows: its result column (4 against the
// spread, 7 over/under, 1 straight up) and its 20-character record text.
struct HistoryTrendEntry {
    int16_t ResultColumn = 0;
    std::string RecordText;
};

// What the detail windows read; each keeps its value until the next action
// or link sets it.
struct RowDetailInputs {
    bool BoxScoreViewOnly = false;
    int32_t DetailGameIndex = 0;  // GameTable index
    int16_t DetailVisitor = 0;
    int16_t DetailHome = 0;
    std::string WindowCaption;  // the box score's and the power graph's caption
    std::vector<HistoryTrendEntry> HistoryTrends;  // 1..HistoryTrendCount
    int16_t HistoryTrendCount = 0;
    bool HistoryAddAllowed = false;
    int16_t ChartTeam = 0;
    int16_t ChartStat = 0;
};

struct RowDetailWindows {
    std::function<void(Session&)> editGame;            // frmEditGame, the box score
    // frmDetailed2 in pro football, frmDetailed in the rating editions.
    std::function<void(Session&)> detailedPrediction;
    std::function<void(Session&)> history;             // frmHistory
    std::function<void(Session&)> statView;            // frmStatView
    std::function<void(Session&)> power;               // frmPower
    // IN_PredictGame(visitor, home, game, 0): run before the detailed
    // prediction opens, so that the current formula's prediction is in place.
    std::function<void(Session&, int16_t visitor, int16_t home, int32_t game)> predictGame;
};

inline constexpr char kPowerGraphCaption[] = "Graph:  Power Ratings Season To Date";
// A detailed prediction's game code of a game at a neutral site, outside
// pro football.
inline constexpr int32_t kNeutralSiteMode = 1000;

// The pro football PI_OpenRowDetail for the grid's current row.
void openRowDetail(Session& s);

// The pieces every edition's row detail is made of. The selected row of
// GridData, 0 when there is none.
int32_t selectedGridRow(const Session& s);
// The game of row r of Predict Sides (sides) or Predict Totals: the current
// date's games in rotation order. 0 past the date's games, and for a game
// without a line (sides) or a total of its own.
int32_t predictionRowGame(Session& s, int32_t r, bool sides);
// Opens the detailed prediction of a game of the table: its teams and
// index, and its game code in DialogMode (plus kNeutralSiteMode at a
// neutral site outside pro football). With `predict` the current formula
// predicts the pairing first.
void openGameDetail(Session& s, int32_t game, bool predict);
void openTrendHistory(Session& s, int32_t r);
// Views 19 (oneTeam: the row's statistic of the view's team) and 20 (the
// row's team in the view's statistic).
void openStatChart(Session& s, int32_t r, bool oneTeam);
void openPowerGraph(Session& s, int32_t r);

}  // namespace zb
