#pragma once
// What the trend subsystem keeps for the run: the team history query, the
// trend list on show and the work list windows add to, and the results
// of the last engine run of the trend pages.

#include <array>
#include <cstdint>
#include <string>

#include "trends/trend_engine.h"
#include "trends/trend_records.h"

namespace zb {

// Key trends favouring the first team against the spread, the second team,
// the over and the under.
using TrendVotes = std::array<int16_t, 4>;

struct TrendState {
    // The question of the Team History view; its dialog edits it in place.
    TrendQuery TeamHistoryQuery;
    // The list loaded last (My Trends or a Seeker list) with its header,
    // and the copy of My Trends that windows append to and save at once.
    TrendListData TrendList;
    TrendListData MyTrendsWork;
    // The last engine run of a trend page, and the query it ran.
    TrendQuery LastQuery;
    TrendResults LastRun;
    // What the quiet Key Trends run left for its one game.
    TrendVotes KeyTrendVotes{};
    std::string KeyTrendsText;
    // The Trend Alerts page's own copy of the list it shows (its links
    // name trends of it), which list that is, and its re-entry guard.
    TrendListData AlertsList;
    bool AlertsListIsMyTrends = false;
    bool TrendAlertsBusy = false;
};

}  // namespace zb
