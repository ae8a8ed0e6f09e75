#pragma once
// What the Situation Analysis and Key Trends pages share: the two teams of
// a game in the order the pages list them, its point range, whether the
// home and away rows apply, the plain query of one team, and the slot of
// the game in a team's scan.

#include <cstdint>
#include <string>
#include <utility>

#include "trends/trend_engine.h"

namespace zb {

struct Session;
struct SeasonDb;
struct GameRecord;

// The side a line favours: the visitor when the home team's line (in
// tenths) is above 0, the home team when it is below, neither on a pick
// or without a line (990).
enum class Favoured { Neither, Visitor, Home };
Favoured lineFavours(int16_t line);

// The teams of a game in the order the trend pages list them: the
// favourite first, by the line itself, so a visitor favoured by half a
// point comes first; the home team first on a pick or without a line.
struct TrendGame {
    int32_t index = 0;
    int16_t line = 0, total = 0;  // tenths, line set in force
    int16_t first = 0, second = 0;
    // The line makes the first team the favourite and the second the
    // underdog; false on a pick or without a line.
    bool roles = true;
    int16_t range = 0;         // point range of the line
    bool homeAndAway = false;  // the rows as home and away team apply
};
// The game at GameTable index `game` between `visitor` and `home` (the
// game's own teams unless a caller stored them).
TrendGame trendGame(const Session& s, int32_t game, int16_t visitor, int16_t home);
TrendGame trendGame(const Session& s, int32_t game);

// "at " for the home team of the game, else nothing.
std::string sidePrefix(const GameRecord& g, int16_t team);
// Place and nickname.
std::string teamName(const SeasonDb& db, int16_t team);
// "by" line: "[at ]A by 3.5 [at ]B    O/U 44.5".
std::string gameHeading(const Session& s, const TrendGame& g);

// One team after any game against any opponent over the dates at
// positions from..to.
TrendQuery plainTeamQuery(int16_t team, int16_t from, int16_t to);

// The last slot of the first team position dated `date`; slot 0 (all
// zero) when there is none.
const TrendGameSlot& slotOnDate(const TrendEngine& e, int16_t date);

// The runs a slot counts before its game, one kind at a time: 0 wins or
// losses, 1 covers or failures, 2 overs or unders, 3 home or away games,
// 4 games as favourite or underdog. A question asks after the first run
// when it is not 0, else after the second.
struct RunQuestion {
    int kind;
    int32_t firstBit, secondBit;
    const char *firstSuffix, *secondSuffix;
};
inline constexpr RunQuestion kRunQuestions[] = {
    {0, after::Winning, after::Losing, " Wins", " Losses"},
    {1, after::WinningATS, after::LosingATS, " ATS Wins", " ATS Loss"},
    {2, after::GoingOver, after::GoingUnder, " Overs", " Unders"},
    {3, after::AtHome, after::OnTheRoad, " Home", " Away"},
    {4, after::AsFav, after::AsDog, " As Fav", " As Dog"},
};
std::pair<int16_t, int16_t> runsBefore(const TrendGameSlot& slot, int kind);

// Sets the query to ask after the run of the question, if the slot holds
// one, with the label "After N" and its suffix; false when it holds none.
bool askAfterRun(const TrendGameSlot& slot, const RunQuestion& question, TrendQuery& q, std::string& label);

// The display text of a date position; outside the index raises the
// subscript error.
const std::string& dateTextAt(const SeasonDb& db, int32_t position);

}  // namespace zb
