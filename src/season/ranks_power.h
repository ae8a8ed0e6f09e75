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

// RankFor and RankAgainst of stats 1..32 for every main-list team; rank 1
// is the best, equal values share the better rank (1, 2, 2, 4).
void FMS_RankAllStats(SeasonDb& db);
// Turns `order` (1..n, team numbers in ascending order of the compared
// value) into the ranks of one row and stat; reverses it in place unless
// lower is better.
void FMS_RankTeamsByStat(SeasonDb& db, bool lowerIsBetter, int row, int stat, std::vector<int32_t>& order);
// FMD_Power for every team number, all zero, then Power and Opp_Power of
// the main-list teams from their ranks and the formula's weights (0..45).
// Editions without stat ranks keep the ratings their model gave.
void FMS_PowerRatings(SeasonDb& db, const EditionProfile& p, std::span<const double> weights);

}  // namespace zb
