#pragma once
// Seeded random leagues and trend queries for comparing the trend engine
// with the oracle: several seasons, conference moves, a conference of one
// division, games not played, picks, games without a line, totals of 0,
// neutral sites, postseason games, the rolling database.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "fixtures/load_fixture.h"
#include "trends/trend_records.h"

namespace zb::test {

struct RandomLeague {
    // Its seasons point back at the builder, so it stays where it is made.
    std::unique_ptr<FixtureBuilder> fx;
    platform::CivilTime today;
    FormulaSpec formula;
    std::vector<int16_t> confCodes;  // the conference codes the teams use
};

RandomLeague randomLeague(uint32_t seed);

// Sets the session's line set, good/bad settings and view at random.
void randomTrendSettings(std::mt19937& rng, Session& s);

// A query over any team kind, opponent kind, after condition, streak,
// margin, rest mode and date filter of the loaded league.
TrendQuery randomTrendQuery(std::mt19937& rng, const Session& s, const RandomLeague& league);

}  // namespace zb::test
