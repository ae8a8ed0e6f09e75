#pragma once
// The home and away rating model of the pro basketball and pro hockey
// editions: every main-list team rated once for its home games and once
// for its road games, against the schedule it met there; and the
// prediction of a game from the home team's home rating and the visitor's
// road rating, with the home-stand and road-trip weights.

#include <cstdint>

namespace zb {

struct EditionProfile;
struct GamePrediction;
struct PredictionContext;
struct SeasonDb;
struct TeamDbContext;

namespace proBasketball {

// Re-creates FMD_Power from FMD_Data for the main list: the home and away
// bases, one schedule pass from the bases, and the six powers. Teams off
// the main list stay zero (and count as 0 in a schedule's divisor).
void FMS_RateTeams(SeasonDb& db, const EditionProfile& p, const TeamDbContext& ctx);

// The stages M0, M1, M1, M3 in PredictedMargin and T0..T3 in PredictedTotal
// (the home team favoured by a positive margin), then the picks and
// grades. Every game gets a prediction.
GamePrediction PMS_EvaluateFormula(const PredictionContext& c, int32_t game);

}  // namespace proBasketball
}  // namespace zb
