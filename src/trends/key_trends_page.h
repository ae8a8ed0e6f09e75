#pragma once
// The Key Trends report (view 31): for every game of the current date the
// same questions about both teams over the dates at positions from..to,
// and every significant record their answers hold, with the team or the
// side of the total each one favours. Its quiet form answers for one game
// only, for the Platinum page.

#include <array>
#include <cstdint>
#include <string>

#include "output/html_text.h"
#include "trends/trend_state.h"

namespace zb {

struct Session;
class TrendEngine;
struct TrendQuery;

struct KeyTrendsAnswer {
    TrendVotes votes{};
    std::string text;  // the game's table, without the page header
};

// The page for every game of the current date; no games: no view.
void MD_KeyTrends(Session& s, int16_t fromIndex, int16_t toIndex);
// The quiet form for the game at GameTable index `game`: its votes and
// table, also left in the trend state; it shows and changes no page. A
// game not on the date answers no votes and no text.
KeyTrendsAnswer MD_KeyTrendsQuiet(Session& s, int16_t fromIndex, int16_t toIndex, int32_t game);

// The rows of one question for the query's team, after the engine tallied
// it: the ATS and over/under records at all lines and in the game's range
// that are significant, each with its pick, counted in the votes.
void MD_KeyTrendRows(const Session& s, const TrendEngine& e, const TrendQuery& query, const std::string& label,
                     int16_t situation, int16_t rangeIndex, bool firstTeam, Html& text, const TrendQuery& otherQuery,
                     TrendVotes& votes);

void registerKeyTrendsView(Session& s);

}  // namespace zb
