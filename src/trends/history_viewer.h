#pragma once
// The History Viewer: the games behind one cell of a trend's result table,
// future and past apart, one branch per team, with a header stating the
// trend, its dates, the average score and the cell's significant records.
//
// The viewer runs the trend itself in its own engines: once as the opener
// had it, for the record "Add to My Trends" stores, and once with its
// range of dates running to the end of the game table, so that the games
// after the range (the future ones included) are listed. The opener's
// results are not touched.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trends/trend_engine.h"

namespace zb {

struct Session;

inline constexpr std::array<const char*, 7> kHistoryColumns = {"YYYY/MM/DD", "Opponent", "Score", "Line",
                                                               "ATS",        "Total",    "OU"};
inline constexpr std::array<int, 7> kHistoryColumnWidths = {130, 130, 60, 60, 60, 60, 60};
inline constexpr int32_t kHistoryHelp = 2790;

// One listed game: the listed team's place in the query and the game's
// slot among that team's games, and its seven cells.
struct HistoryItem {
    int32_t teamPosition = 0;
    int32_t slot = 0;
    std::array<std::string, 7> cells;
};

struct HistoryTeamNode {
    std::string place;
    std::vector<HistoryItem> items;
};

struct HistoryGroup {
    std::string title;  // "Future Games" or "Past Games"
    std::vector<HistoryTeamNode> teams;
};

struct HistoryView {
    TrendQuery query;  // the trend as the opener left it
    int16_t pointRange = 0;
    int16_t situation = 0;
    std::string heading;  // CR between its lines
    bool addEnabled = false;
    // The record to store: the first significant record's column and text.
    int16_t addColumn = 0;
    std::string addRecordText;
    std::vector<HistoryGroup> groups;  // none when the cell has no game
    TrendResults listed;               // the widened run
    ResultCounts recordTable;          // the unwidened run
    int16_t sortDirection = 0;
};

// Builds the viewer from the team history query, DialogMode (point range
// x 256 + situation) and the significant records of RowDetailInputs.
HistoryView historyViewLoad(Session& s);

// The summary of the games before a listed game; empty when the trend
// has no streak (AfterStreak 0).
std::string historyAfterText(const Session& s, const HistoryView& v, int32_t teamPosition, int32_t slot);
// Shows it in the "Trend Condition" box.
void historyShowAfter(Session& s, const HistoryView& v, int32_t teamPosition, int32_t slot);

// A click on a column caption: the column (0..6) to sort by as text with
// the new direction flag, or none for another caption.
std::optional<int> historySortColumn(HistoryView& v, const std::string& caption);

// Opens the History Viewer on a stored trend: its question is the team
// history query while the window is open, and the query comes back as it
// was on every way out. A trend whose dates are not in the loaded seasons
// has no history here: the user is told so.
void openStoredTrendHistory(Session& s, const TrendRecord& trend, bool addAllowed);

// "Add to My Trends". Refuses a straight-up record and a trend My Trends
// holds already; otherwise saves the list with it, then confirms.
void historyAddToMyTrends(Session& s, const HistoryView& v);

}  // namespace zb
