/*
 * Ranks the main-list teams on 32 stats and turns the ranks into power ratings. Ranking at once
 * and marking the ranks stale both begin by keeping the team list and method in rankWork, from
 * which later ranking works. makeRanksCurrent builds sort keys for the stale stats asked for,
 * sorts them, writes StatRanks and clears their stale bits. FMS_PowerRatings has its weighted
 * stats ranked this way before it reads a rank.
 */
#include "season/ranks_power.h"

#include <algorithm>

#include "season/edition_profile.h"
#include "season/errors.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/sorting.h"

namespace zb {

namespace {

constexpr int kRankedStats = 32;
constexpr int kWonLossPercent = 28;
constexpr int32_t kBottom = 99999999;  // sorts a team without data below every other

bool lowerIsBetter(int stat) {
    return (stat >= 9 && stat <= 12) || (stat >= 14 && stat <= 17);
}

// Windows and the derived stats compare the values as they stand; season
// totals compare per game.
bool rawMode(const SeasonDb& db, int stat) {
    // The method kept with the rank basis, not the one now in FMD_Data_Def, so a late ranking
    // compares as the build did.
    const int32_t m = db.rankWork.method;
    return m == 3 || m == 4 || stat > kSummedStats;
}

int32_t thousandths(int32_t total) {
    return to32(int64_t{total} * 1000);
}

// Unrounded, for finding ties: teams whose rounded sort keys agree share a rank only when these
// quotients agree too. No games divides by 1.
double exactPerGame(const TeamData& d, int row, int stat) {
    return static_cast<double>(thousandths(d.StatTotals[static_cast<size_t>(row)][static_cast<size_t>(stat)])) /
           (d.GameCount == 0 ? 1 : d.GameCount);
}

// What the ranks are computed for: the main-list teams in team-number
// order (the order the sort sees them) and the method of the build. Every
// stat is behind until it is ranked.
void keepRankBasis(SeasonDb& db) {
    RankWork& w = db.rankWork;
    int32_t n = 0;
    w.teams.resize(static_cast<size_t>(db.FMD_Class1_Count) + 1);
    for (int32_t t = 1; t <= db.TeamCount && static_cast<size_t>(t) < db.Class1Position.size(); ++t)
        if (db.Class1Position[static_cast<size_t>(t)] != 0 && n < db.FMD_Class1_Count)
            w.teams[static_cast<size_t>(++n)] = static_cast<int16_t>(t);
    w.teams.resize(static_cast<size_t>(n) + 1);
    for (auto* v : {&w.keys1, &w.keys2, &w.order1, &w.order2}) v->resize(static_cast<size_t>(n) + 1);
    w.method = db.FMD_Data_Def.Current_Method;
    w.stale = kEveryRankedStat;
}

void keysOf(SeasonDb& db, int stat, int32_t n, bool low) {
    RankWork& w = db.rankWork;
    // Stat 1 ranks high to low, so a team without data gets -99999999 in row 1, first in ascending
    // order and last after the reversal; its row 2 ranks low to high and gets +99999999, last as
    // it stands.
    const int32_t b = low ? kBottom : -kBottom;
    const bool raw = rawMode(db, stat);
    const size_t s = static_cast<size_t>(stat);
    for (int32_t k = 1; k <= n; ++k) {
        const TeamData& d = db.FMD_Data[static_cast<size_t>(w.teams[static_cast<size_t>(k)])];
        int32_t& v1 = w.keys1[static_cast<size_t>(k)];
        int32_t& v2 = w.keys2[static_cast<size_t>(k)];
        if (raw ? d.TooFewGames != 0 : d.GameCount == 0) {
            v1 = b;
            v2 = -b;
        } else if (raw) {
            v1 = d.StatTotals[1][s];
            v2 = d.StatTotals[2][s];
        } else {
            v1 = roundEven<int32_t>(static_cast<double>(thousandths(d.StatTotals[1][s])) / d.GameCount);
            v2 = roundEven<int32_t>(static_cast<double>(thousandths(d.StatTotals[2][s])) / d.GameCount);
        }
    }
}

void sortedTeams(SeasonDb& db, std::vector<int32_t>& keys, std::vector<int32_t>& order, int32_t n) {
    main_index_sort(keys, order, n);
    // The sort leaves positions in the key list; here each becomes the number of the team at that
    // position.
    for (int32_t i = 1; i <= n; ++i)
        order[static_cast<size_t>(i)] = db.rankWork.teams[static_cast<size_t>(order[static_cast<size_t>(i)])];
}

}  // namespace

void FMS_RankTeamsByStat(SeasonDb& db, bool lowerIsBetterFlag, int row, int stat, std::vector<int32_t>& order) {
    const int32_t n = static_cast<int32_t>(order.size()) - 1;
    if (!lowerIsBetterFlag) {
        // With n = 5, places 1 and 5 and places 2 and 4 swap; the middle one stays put whichever
        // way n / 2 rounds.
        const int32_t m = roundEven<int32_t>(n / 2.0);
        for (int32_t i = 1; i <= m; ++i)
            std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(n + 1 - i)]);
    }
    const size_t r = static_cast<size_t>(row), s = static_cast<size_t>(stat);
    auto team = [&](int32_t i) -> TeamData& {
        return db.FMD_Data.at(static_cast<size_t>(order[static_cast<size_t>(i)]));
    };
    for (int32_t i = 1; i <= n; ++i) team(i).StatRanks[r][s] = to16(i);
    const bool raw = rawMode(db, stat);
    // Going upward lets a tie carry on: for values 30, 24, 24, 24, 20 the ranks become 1, 2, 2, 2,
    // 5.
    for (int32_t i = 2; i <= n; ++i) {
        TeamData& t = team(i);
        const TeamData& u = team(i - 1);
        const bool equal =
            raw ? t.StatTotals[r][s] == u.StatTotals[r][s] : exactPerGame(t, row, stat) == exactPerGame(u, row, stat);
        if (equal) t.StatRanks[r][s] = u.StatRanks[r][s];
    }
}

void FMS_RankAllStats(SeasonDb& db) {
    keepRankBasis(db);
    makeRanksCurrent(db);
}

void markRanksStale(SeasonDb& db) {
    keepRankBasis(db);
    const RankWork& w = db.rankWork;
    for (size_t k = 1; k < w.teams.size(); ++k) {
        TeamData& d = db.FMD_Data.at(static_cast<size_t>(w.teams[k]));
        for (size_t row = 1; row <= 2; ++row)
            std::fill(d.StatRanks[row].begin() + 1, d.StatRanks[row].begin() + 1 + kRankedStats, kStaleRank);
    }
}

RankedStats weightedStats(std::span<const double> weights) {
    RankedStats stats = 0;
    // Negative weights count too, and a short span is read only to its end. Weights at stats 1 and
    // 3 alone give 1 + 4 = 5.
    for (int a = 1; a <= kRankedStats && static_cast<size_t>(a) < weights.size(); ++a)
        if (weights[static_cast<size_t>(a)] != 0) stats |= RankedStats{1} << (a - 1);
    return stats;
}

void makeRanksCurrent(SeasonDb& db, RankedStats stats) {
    RankWork& w = db.rankWork;
    const RankedStats todo = w.stale & stats;
    if (todo == 0) return;
    const int32_t n = static_cast<int32_t>(w.teams.size()) - 1;
    for (int a = 1; a <= kRankedStats; ++a) {
        if (!(todo & (RankedStats{1} << (a - 1)))) continue;
        bool low = lowerIsBetter(a);
        keysOf(db, a, n, low);
        sortedTeams(db, w.keys1, w.order1, n);
        sortedTeams(db, w.keys2, w.order2, n);
        FMS_RankTeamsByStat(db, low, 1, a, w.order1);
        // What a team allowed ranks the other way round, except the
        // won/loss percent, which both rows hold alike.
        if (a != kWonLossPercent) low = !low;
        FMS_RankTeamsByStat(db, low, 2, a, w.order2);
    }
    // Cleared last: if ranking throws, the stats stay stale and the next call ranks them again.
    w.stale &= ~todo;
}

void FMS_PowerRatings(SeasonDb& db, const EditionProfile& p, std::span<const double> weights) {
    if (!p.ranksStats()) return;
    // The rating loop indexes weights up to the larger of 32 and SpreadMultiplierParam, so the
    // size must exceed both.
    if (weights.size() <= static_cast<size_t>(std::max<int>(kRankedStats, p.SpreadMultiplierParam)))
        throw ZbError(err::SubscriptOutOfRange);
    const size_t teams = static_cast<size_t>(db.TeamCount) + 1;
    if (db.FMD_Power.size() == teams)
        std::fill(db.FMD_Power.begin(), db.FMD_Power.end(), PowerRecord{});
    else
        db.FMD_Power.assign(teams, PowerRecord{});
    if (db.FMD_Data.size() != teams) return;
    // A stat without weight adds nothing: its ranks are left to be made
    // current by whoever reads them.
    makeRanksCurrent(db, weightedStats(weights));

    const int32_t n = db.FMD_Class1_Count;
    for (int16_t k = 1; k <= n; ++k) {
        const size_t t = static_cast<size_t>(db.Class1Teams[static_cast<size_t>(k)]);
        const TeamData& d = db.FMD_Data[t];
        float power = 0;
        for (int j = 1; j <= kRankedStats; ++j) {
            // The same test as in weightedStats: a stat passed over there may still be stale, and
            // its ranks must not be read.
            if (weights[static_cast<size_t>(j)] == 0) continue;
            // Rank 1 scores n and rank n scores 1: with 32 teams, ranks 1 and 32 give 32 + 1 = 33.
            const int32_t score = (n + 1 - d.RankFor(j)) + (n + 1 - d.RankAgainst(j));
            power = static_cast<float>(power + score * weights[static_cast<size_t>(j)]);
        }
        power = power / 200.0f;
        // Centres the scale on 0 when the weights add up to 100: with 32 teams, first in
        // everything gives 6400 / 200 - 16.5 = 15.5, last in everything -15.5.
        power = static_cast<float>(power - (n + 1) / 2.0);
        db.FMD_Power[t].Power = static_cast<float>(power * weights[static_cast<size_t>(p.SpreadMultiplierParam)]);
    }
    // Each opponent counts with its power now; one outside the main list
    // has none.
    for (int16_t k = 1; k <= n; ++k) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(k)];
        const TeamData& d = db.FMD_Data[static_cast<size_t>(t)];
        // Needs every Power finished, hence the second pass. An opponent met twice counts twice,
        // and an unlisted one adds 0 but still counts as a game: 6, 3 and an unlisted one average
        // 3.
        float sum = 0;
        for (int16_t g = 1; g <= d.GameCount; ++g) {
            const GameRecord& game = db.GameTable[static_cast<size_t>(d.GameList[static_cast<size_t>(g)])];
            const int16_t opponent = game.Home == t ? game.Visitor : game.Home;
            sum += db.FMD_Power[static_cast<size_t>(opponent)].Power;
        }
        db.FMD_Power[static_cast<size_t>(t)].Opp_Power = d.GameCount == 0 ? 0.0f : sum / d.GameCount;
    }
}

}  // namespace zb
