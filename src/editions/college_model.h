#pragma once
// The college rating model of the college football and college basketball
// editions: one rating per main-list team from its blowout-limited margin
// per game, its conference's adjustment and three passes over the
// strength of its schedule; and the prediction of a game from the two
// ratings. Also the games of one date, which all four rating editions list
// where pro football lists a week.

#include <cstdint>

namespace zb {

struct EditionProfile;
struct GamePrediction;
struct PredictionContext;
struct SeasonDb;
struct TeamDbContext;

namespace college {

// Re-creates FMD_Power from FMD_Data for Current_Year's main list. Fixed
// point 100000 = one point in 32 bits (overflow is an error); Power and
// Opp_Power in points times the spread multiplier.
void FMS_RateTeams(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx);

// The stages M0, M1, M1, M3 in PredictedMargin and T0..T3 in PredictedTotal
// (the home team favoured by a positive margin), then the picks and
// grades. A team off the main list gets no prediction.
GamePrediction PMS_EvaluateFormula(const PredictionContext& c, int32_t game);

// WeekGames = the games of the date in table order; returns their count. A
// date without games leaves WeekGames(1) = 0.
int16_t FMS_GamesForDate(SeasonDb& db, int16_t date);

}  // namespace college
}  // namespace zb
