#pragma once
// The league ranks of every statistic of the team database, for the
// team's own figures and for what it allowed, and the power ratings and
// strength of schedule computed from them (pro football).

#include <cstdint>
#include <span>
#include <vector>

namespace zb {

struct EditionProfile;
struct SeasonDb;

// A set of ranked stats: bit s - 1 stands for stat s (1..32), both rows.
using RankedStats = uint32_t;
inline constexpr RankedStats kEveryRankedStat = 0xFFFFFFFFu;

// RankFor and RankAgainst of stats 1..32 for every main-list team, now;
// rank 1 is the best, equal values share the better rank (1, 2, 2, 4).
void FMS_RankAllStats(SeasonDb& db);

// A build ranks nothing: it marks every rank as behind its totals and
// keeps the main list and the method the ranks are to be computed for.
// Each rank is then computed when it is first asked for, with the result
// the ranking at the build would have given.
void markRanksStale(SeasonDb& db);
// Makes the ranks of `stats` current, ranking those behind the build.
// Every reader of ranks calls it first (the accessors refuse a rank that
// is behind); a prediction asks for the stats its formula weights.
void makeRanksCurrent(SeasonDb& db, RankedStats stats = kEveryRankedStat);
// The stats whose weight (0..45, stats at 1..32) is not 0.
RankedStats weightedStats(std::span<const double> weights);

// Turns `order` (1..n, team numbers in ascending order of the compared
// value) into the ranks of one row and stat; reverses it in place unless
// lower is better. Compares as the last ranking's method says.
void FMS_RankTeamsByStat(SeasonDb& db, bool lowerIsBetter, int row, int stat, std::vector<int32_t>& order);
// FMD_Power for every team number, all zero, then Power and Opp_Power of
// the main-list teams from the ranks of the weighted stats (made current
// first) and the formula's weights (0..45).
// Editions without stat ranks keep the ratings their model gave.
void FMS_PowerRatings(SeasonDb& db, const EditionProfile& p, std::span<const double> weights);

}  // namespace zb
