#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/ranks_power.h"
#include "season/season_db.h"
#include "season/team_database.h"

using namespace zb;

namespace {

// A team database of `teams` teams whose main list is `main`, built by
// `method`, every team with room for four games.
SeasonDb league(int16_t teams, const std::vector<int16_t>& main, int32_t method = 2) {
    SeasonDb db;
    db.TeamCount = teams;
    db.TeamGames.resize(static_cast<size_t>(teams) + 1);
    for (auto& g : db.TeamGames) g.Count = 4;
    db.Class1Teams = {0};
    db.Class1Teams.insert(db.Class1Teams.end(), main.begin(), main.end());
    db.FMD_Class1_Count = static_cast<int16_t>(main.size());
    db.Class1Position.assign(static_cast<size_t>(teams) + 1, 0);
    for (size_t k = 1; k < db.Class1Teams.size(); ++k)
        db.Class1Position[static_cast<size_t>(db.Class1Teams[k])] = static_cast<int16_t>(k);
    FMS_DimensionTeamData(db);
    db.FMD_Data_Def.Current_Method = method;
    return db;
}

// Team totals of one stat for teams 1..n: (games, own total, allowed total).
struct Totals {
    int16_t games;
    int32_t own, allowed;
};
void setStat(SeasonDb& db, int stat, const std::vector<Totals>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        TeamData& d = db.FMD_Data[i + 1];
        d.GameCount = rows[i].games;
        d.StatTotals[1][static_cast<size_t>(stat)] = rows[i].own;
        d.StatTotals[2][static_cast<size_t>(stat)] = rows[i].allowed;
    }
}

std::vector<int16_t> ranks(const SeasonDb& db, int row, int stat, int teams) {
    std::vector<int16_t> r;
    for (int t = 1; t <= teams; ++t)
        r.push_back(db.FMD_Data[static_cast<size_t>(t)].StatRanks[static_cast<size_t>(row)][static_cast<size_t>(stat)]);
    return r;
}

using R = std::vector<int16_t>;

}  // namespace

TEST(StatRanks, DirectionsTiesAndTheWonLossPercent) {
    SeasonDb db = league(4, {1, 2, 3, 4});
    setStat(db, 2, {{1, 30, 5}, {1, 20, 5}, {1, 20, 7}, {1, 10, 1}});  // first downs: more is better
    setStat(db, 9, {{1, 3, 0}, {1, 1, 5}, {1, 2, 2}, {1, 4, 1}});      // interceptions thrown / forced
    setStat(db, 28, {{1, 500, 500}, {1, 750, 750}, {1, 250, 250}, {1, 1000, 1000}});
    FMS_RankAllStats(db);
    EXPECT_EQ(ranks(db, 1, 2, 4), (R{1, 2, 2, 4}));
    EXPECT_EQ(ranks(db, 2, 2, 4), (R{2, 2, 4, 1}));  // fewest allowed is best
    EXPECT_EQ(ranks(db, 1, 9, 4), (R{3, 1, 2, 4}));  // fewest thrown is best
    EXPECT_EQ(ranks(db, 2, 9, 4), (R{4, 1, 2, 3}));  // most forced is best
    EXPECT_EQ(ranks(db, 1, 28, 4), (R{3, 2, 4, 1}));
    EXPECT_EQ(ranks(db, 2, 28, 4), ranks(db, 1, 28, 4));
}

TEST(StatRanks, SeasonTotalsCompareByGameWindowsAsTheyStand) {
    // Team 1: 10 in one game; team 2: 15 in two.
    for (int32_t method : {2, 3}) {
        SeasonDb db = league(2, {1, 2}, method);
        setStat(db, 4, {{1, 10, 0}, {2, 15, 0}});
        FMS_RankAllStats(db);
        EXPECT_EQ(ranks(db, 1, 4, 2), method == 2 ? (R{1, 2}) : (R{2, 1})) << method;
    }
    // A team without games is last in both rows; its tie value is 0, so it
    // shares the rank of a team above it at exactly 0, and of another
    // team without games.
    SeasonDb db = league(4, {1, 2, 3, 4});
    setStat(db, 2, {{2, 4, 2}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    FMS_RankAllStats(db);
    EXPECT_EQ(ranks(db, 1, 2, 4), (R{1, 2, 2, 2}));
    EXPECT_EQ(ranks(db, 2, 2, 4), (R{2, 1, 3, 3}));
    // Per game 333.3 and 333.0 are both 333 as sort keys but not equal:
    // consecutive ranks in the order the sort left them.
    SeasonDb near = league(3, {1, 2, 3});
    setStat(near, 2, {{3, 1, 0}, {1000, 333, 0}, {1, 1000, 0}});
    FMS_RankAllStats(near);
    EXPECT_EQ(ranks(near, 1, 2, 3), (R{3, 2, 1}));
}

TEST(StatRanks, OnlyTheMainListIsRankedWhateverItsTeamNumbers) {
    SeasonDb db = league(5, {2, 4, 5});
    for (int16_t t : {1, 2, 3, 4, 5}) {
        db.FMD_Data[static_cast<size_t>(t)].GameCount = 1;
        db.FMD_Data[static_cast<size_t>(t)].StatTotals[1][1] = 10 * t;
    }
    FMS_RankAllStats(db);
    EXPECT_EQ(ranks(db, 1, 1, 5), (R{0, 3, 0, 2, 1}));
}

// A build leaves its ranks to be computed as they are asked for: each
// comes out as the ranking at the build would have given it, though the
// method changed since, and a rank not asked for is refused, not read.
TEST(StatRanks, RankedWhenAskedForAsAtTheBuild) {
    SeasonDb db = league(3, {1, 2, 3}, 2);
    setStat(db, 4, {{1, 10, 3}, {2, 15, 1}, {1, 6, 2}});
    setStat(db, 9, {{1, 2, 0}, {2, 3, 4}, {1, 1, 1}});
    SeasonDb atBuild = db;
    FMS_RankAllStats(atBuild);
    markRanksStale(db);
    db.FMD_Data_Def.Current_Method = 3;  // a later call without a formula, say
    EXPECT_THROW(db.FMD_Data[1].RankFor(4), ZbError);

    makeRanksCurrent(db, weightedStats(std::array<double, 46>{0, 0, 0, 0, 50}));
    EXPECT_EQ(ranks(db, 1, 4, 3), ranks(atBuild, 1, 4, 3));
    EXPECT_EQ(ranks(db, 2, 4, 3), ranks(atBuild, 2, 4, 3));
    EXPECT_EQ(db.FMD_Data[2].RankAgainst(4), atBuild.FMD_Data[2].RankAgainst(4));
    EXPECT_THROW(db.FMD_Data[2].RankAgainst(9), ZbError);

    makeRanksCurrent(db);
    for (int stat = 1; stat <= 32; ++stat)
        for (int row : {1, 2}) EXPECT_EQ(ranks(db, row, stat, 3), ranks(atBuild, row, stat, 3)) << stat;
}

TEST(PowerRatings, FromRanksWeightsAndOpponents) {
    const EditionProfile pf = FMS_Constants(Edition::PF);
    SeasonDb db = league(5, {1, 2, 3, 4});
    // Games 1 and 2 against team 2, game 3 at team 5 outside the main list.
    db.GameTable.resize(4);
    db.GameTable[1].Visitor = 1, db.GameTable[1].Home = 2;
    db.GameTable[2].Visitor = 2, db.GameTable[2].Home = 1;
    db.GameTable[3].Visitor = 1, db.GameTable[3].Home = 5;
    TeamData& t1 = db.FMD_Data[1];
    t1.GameCount = 3;
    t1.GameList = {0, 1, 2, 3, 0};
    const std::array<std::array<int16_t, 2>, 4> stat2 = {{{1, 2}, {2, 2}, {2, 4}, {4, 1}}};  // RankFor, RankAgainst
    for (size_t t = 1; t <= 4; ++t) {
        db.FMD_Data[t].StatRanks[1][2] = stat2[t - 1][0];
        db.FMD_Data[t].StatRanks[2][2] = stat2[t - 1][1];
    }
    std::array<double, 46> w{};
    w[2] = 100;
    w[34] = 1;
    FMS_PowerRatings(db, pf, w);
    ASSERT_EQ(db.FMD_Power.size(), 6u);
    // ((5 - 1) + (5 - 2)) x 100 / 200 - 2.5 = 1.
    const float expected[] = {1.0f, 0.5f, -0.5f, 0.0f};
    for (size_t t = 1; t <= 4; ++t) EXPECT_FLOAT_EQ(db.FMD_Power[t].Power, expected[t - 1]) << t;
    EXPECT_FLOAT_EQ(db.FMD_Power[1].Opp_Power, (0.5f + 0.5f + 0.0f) / 3);
    EXPECT_EQ(db.FMD_Power[2].Opp_Power, 0.0f);  // no games
    EXPECT_EQ(db.FMD_Power[5].Power, 0.0f);

    // Without weights every team is -(n + 1) / 2 times the multiplier; a
    // multiplier of 0 leaves every power at 0.
    w = {};
    w[34] = 2;
    FMS_PowerRatings(db, pf, w);
    for (size_t t = 1; t <= 4; ++t) EXPECT_FLOAT_EQ(db.FMD_Power[t].Power, -5.0f) << t;
    w[2] = 100;
    w[34] = 0;
    FMS_PowerRatings(db, pf, w);
    for (size_t t = 1; t <= 4; ++t) EXPECT_EQ(db.FMD_Power[t].Power, 0.0f) << t;

    // An edition whose model fills the ratings keeps them.
    db.FMD_Power[1].Power = 3.5f;
    FMS_PowerRatings(db, FMS_Constants(Edition::CB), w);
    EXPECT_EQ(db.FMD_Power[1].Power, 3.5f);
}
