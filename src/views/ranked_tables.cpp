/*
 * Fills the ranked statistics views: points, power, records, turnovers, margins, spreads and
 * totals. Each view constructs a RankedTable, ranks the teams by one key, walks the rows from 1
 * and calls show at the end. Season figures come from the team's StatTotals and Record, while most
 * home and away splits are added up again from the single games. The views that differ only in
 * source or captions share pointsTable, lineTable or powerTable.
 */
#include "views/ranked_tables.h"

#include <array>
#include <vector>

#include "output/html_page.h"
#include "season/fn_text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/ranked_recipe.h"
#include "views/team_facts.h"

namespace zb {

namespace {

// Positions of a statistic within StatTotals[side]; kPoints also indexes the VisitorStats and
// HomeStats of a game.
constexpr int kPoints = 1;
constexpr int kInterceptions = 9;
constexpr int kFumblesLost = 15;
// First index of StatTotals: the team's own figures, or those of its opponents in the same games.
constexpr size_t kOwn = 1, kOpponents = 2;

std::string average(float v) {
    return formatNumber(v, "##0.00");
}

// Ties are left out of the divisor: 6 won, 3 lost and 1 tied gives 6 / 9 = 0.667. A team with no
// decided game gets 0.
float winShare(int32_t won, int32_t lost) {
    return perGame(won, won + lost);
}
std::string share(int32_t won, int32_t lost) {
    return formatNumber(winShare(won, lost), "0.000");
}

// A sum and a count of games on each side of the field.
struct SideSums {
    double home = 0, away = 0;
    int32_t homeGames = 0, awayGames = 0;
    void add(bool atHome, double v) {
        (atHome ? home : away) += v;
        ++(atHome ? homeGames : awayGames);
    }
    float homeMean() const { return perGame(home, homeGames); }
    float awayMean() const { return perGame(away, awayGames); }
    // Weighted by games and not the middle of the two side means: 60 in 2 home games and 10 in 1
    // away game give 70 / 3 = 23.33, not 20.
    float mean() const { return perGame(home + away, homeGames + awayGames); }
};

// Points per game overall and on each side: the team's own (scored) or
// its opponents' (allowed).
void pointsTable(Session& s, const char* title, const char* averageCaption, const char* homeCaption, bool allowed) {
    const RankedColumn columns[] = {kRankColumn,
                                    kTeamColumn,
                                    {averageCaption, 33, 12, 2},
                                    {homeCaption, 33, 12, 2},
                                    {"Avg Away", 33, 12, 2},
                                    {"Record", 33, 12, 5}};
    RankedTable table(s, title, columns);
    const size_t side = allowed ? kOpponents : kOwn;
    auto overall = [&](int16_t t) {
        const TeamData& d = dataOf(s.season, t);
        return perGame(d.StatTotals[side][kPoints], d.GameCount);
    };
    // Fewest points allowed ranks first, but most points scored.
    const std::vector<int16_t> teams = table.rank(overall, allowed ? RankOrder::LowToHigh : RankOrder::HighToLow);
    for (int16_t r = 1; r < static_cast<int16_t>(teams.size()); ++r) {
        const int16_t t = teams[static_cast<size_t>(r)];
        const TeamData& d = dataOf(s.season, t);
        SideSums sums;
        for (int16_t g = 1; g <= d.GameCount; ++g) {
            const GameRecord& game = gameOf(s.season, d, g);
            // A team that is not the visitor counts as at home, so a neutral-site game goes to the
            // side on which the game record lists the team.
            const bool atHome = game.Visitor != t;
            // Picks whose points to read: the home side's when a home team's scoring or an away
            // team's allowance is wanted. For a home team with allowed set, true != true is false,
            // so the visitor's points are added.
            const bool homePoints = atHome != allowed;
            sums.add(atHome, homePoints ? game.HomeStats[kPoints] : game.VisitorStats[kPoints]);
        }
        table.rankAndTeam(r, t);
        // The overall mean comes from the season totals that also gave the rank, whereas the two
        // side means come from the games just added up.
        table.cell(r, 3, average(overall(t)));
        table.cell(r, 4, average(sums.homeMean()));
        table.cell(r, 5, average(sums.awayMean()));
        table.cell(r, 6, recordText(d, rec::Overall));
    }
    table.show();
}

// A mean of the line (from the team's own side) or of the total over the
// team's games that have one in the line set in force.
SideSums lineSums(const Session& s, int16_t t, bool totals) {
    const TeamData& d = dataOf(s.season, t);
    const size_t set = static_cast<size_t>(s.settings.Default_Lines);
    SideSums sums;
    for (int16_t g = 1; g <= d.GameCount; ++g) {
        const GameRecord& game = gameOf(s.season, d, g);
        const bool atHome = game.Visitor != t;
        if (totals) {
            // A stored total of 0 means there is none, and the game is left out of both sum and
            // count. A line of 0 is different: it is a pick and counts, and only kNoLine is
            // skipped.
            if (game.Total.at(set) != 0) sums.add(atHome, game.Total[set] / 10.0f);
        } else if (game.Line.at(set) != kNoLine) {
            const float x = game.Line[set] / 10.0f;
            // The stored line is from the home team's side, so the visitor takes it with the sign
            // turned: -35 adds -3.5 for the home team and 3.5 for the visitor.
            sums.add(atHome, atHome ? x : -x);
        }
    }
    return sums;
}

void lineTable(Session& s, const char* title, const char* caption, bool totals) {
    const RankedColumn columns[] = {
        kRankColumn, kTeamColumn, {caption, 33, 12, 2}, {"Home", 33, 12, 2}, {"Away", 33, 12, 2}};
    RankedTable table(s, title, columns);
    // A team with no line or total in the set has a mean of 0 and is ranked by that 0. In the
    // spread table this places it between the teams favoured on average and the underdogs.
    auto mean = [&](int16_t t) { return lineSums(s, t, totals).mean(); };
    // Spreads rank from low to high because a favourite's line is negative: an average of -7 comes
    // before one of 3.
    const std::vector<int16_t> teams = table.rank(mean, totals ? RankOrder::HighToLow : RankOrder::LowToHigh);
    auto text = [totals](float v) { return totals ? average(v) : FN_SignedThousandthsTrim(v); };
    for (int16_t r = 1; r < static_cast<int16_t>(teams.size()); ++r) {
        const int16_t t = teams[static_cast<size_t>(r)];
        const SideSums sums = lineSums(s, t, totals);
        table.rankAndTeam(r, t);
        table.cell(r, 3, text(sums.mean()));
        table.cell(r, 4, text(sums.homeMean()));
        table.cell(r, 5, text(sums.awayMean()));
    }
    table.show();
}

}  // namespace

// The first of columns also decides the ranking, so the span must not be empty. The Record column
// is added after the power columns, however many there are.
void powerTable(Session& s, const char* title, std::span<const PowerColumn> columns, bool blankBand) {
    std::vector<RankedColumn> grid{kRankColumn, kTeamColumn};
    for (const PowerColumn& c : columns) grid.push_back({c.caption, 33, 12, 4});
    grid.push_back({"Record", 33, 12, 5});
    RankedTable table(s, title, grid);
    // The ratings must be calculated before rank is called, since its key and the cells both read
    // FMD_Power. For profiles that do not rank statistics, the values already held there are used.
    if (s.profile.ranksStats()) FMS_PowerRatings(s);
    // PowerColumn holds a pointer to a member of PowerRecord, so one reader serves whichever
    // rating a column names.
    auto value = [&](int16_t t, const PowerColumn& c) { return s.season.FMD_Power.at(static_cast<size_t>(t)).*c.value; };
    const std::vector<int16_t> teams = table.rank([&](int16_t t) { return value(t, columns[0]); }, RankOrder::HighToLow);
    for (int16_t r = 1; r < static_cast<int16_t>(teams.size()); ++r) {
        const int16_t t = teams[static_cast<size_t>(r)];
        table.rankAndTeam(r, t);
        int16_t k = 3;
        for (const PowerColumn& c : columns) table.cell(r, k++, FN_SignedThousandths(value(t, c)));
        // After the loop k stands on the column behind the last power column: with one power
        // column that is 4, where Record was placed.
        table.cell(r, k, recordText(dataOf(s.season, t), rec::Overall));
    }
    // The table's constructor has already written the title to the page, so the text can be
    // emptied only after it, and before the view is shown.
    if (blankBand) s.output.page.buffer.replace({});
    table.show();
}

void MD_PointsAllowed(Session& s) {
    pointsTable(s, "Points Allowed", "Avg Points Allowed", "Avg At Home", true);
}

void MD_PointsScored(Session& s) {
    pointsTable(s, "Points Scored", "Avg Points Scored", "Avg at Home", false);
}

void MD_PowerRatings(Session& s) {
    const PowerColumn columns[] = {{"Overall Power", &PowerRecord::Power}};
    powerTable(s, "Power Ratings", columns, true);
}

// Ranks by the opponents' power with the highest first, so the hardest schedule is at the top.
void MD_ScheduleDifficulty(Session& s) {
    const PowerColumn columns[] = {{"Opponent Power", &PowerRecord::Opp_Power}};
    powerTable(s, "Schedule Difficulty", columns, false);
}

void MD_Records(Session& s) {
    const RankedColumn columns[] = {kRankColumn,
                                    kTeamColumn,
                                    {"Overall Record", 33, 10, 5},
                                    {"Pct.", 33, 10, 6},
                                    {"Home Record", 33, 10, 5},
                                    {"Pct.", 33, 10, 6},
                                    {"Away Record", 33, 10, 5},
                                    {"Pct.", 33, 10, 6},
                                    {"ATS Record", 33, 10, 5},
                                    {"Pct.", 33, 10, 6},
                                    {"OU Record", 33, 10, 5},
                                    {"Pct.", 33, 10, 6}};
    RankedTable table(s, "Records", columns);
    auto overall = [&](int16_t t) {
        const TeamData& d = dataOf(s.season, t);
        // Record is one flat array: the start of a group, such as Overall, Spread or OverUnder,
        // plus the outcome gives the slot.
        return winShare(d.Record[rec::Overall + rec::Won], d.Record[rec::Overall + rec::Lost]);
    };
    const std::vector<int16_t> teams = table.rank(overall, RankOrder::HighToLow);
    // Writes a record and the share of wins in the column to its right, so the groups start at
    // every second column, 3 to 11. The tied count appears in the record but does not enter the
    // share.
    auto group = [&](int16_t r, int16_t column, int16_t won, int16_t lost, int16_t tied) {
        table.cell(r, column, FN_RecordText(won, lost, tied));
        table.cell(r, column + 1, share(won, lost));
    };
    for (int16_t r = 1; r < static_cast<int16_t>(teams.size()); ++r) {
        const int16_t t = teams[static_cast<size_t>(r)];
        const TeamData& d = dataOf(s.season, t);
        // Home and away are counted again from the scores of the games.
        std::array<std::array<int16_t, 4>, 2> sides{};  // [home?][won, lost, tied]
        for (int16_t g = 1; g <= d.GameCount; ++g) {
            const GameRecord& game = gameOf(s.season, d, g);
            const bool atHome = game.Visitor != t;
            const int own = atHome ? game.HomeStats[kPoints] : game.VisitorStats[kPoints];
            const int other = atHome ? game.VisitorStats[kPoints] : game.HomeStats[kPoints];
            // atHome serves as the index, 1 for home and 0 for away: a visitor losing 17 to 24
            // raises sides[0][rec::Lost].
            ++sides[atHome][own > other ? rec::Won : own < other ? rec::Lost : rec::Tied];
        }
        table.rankAndTeam(r, t);
        const auto& R = d.Record;
        group(r, 3, R[rec::Overall + rec::Won], R[rec::Overall + rec::Lost], R[rec::Overall + rec::Tied]);
        group(r, 5, sides[1][rec::Won], sides[1][rec::Lost], sides[1][rec::Tied]);
        group(r, 7, sides[0][rec::Won], sides[0][rec::Lost], sides[0][rec::Tied]);
        group(r, 9, R[rec::Spread + rec::Won], R[rec::Spread + rec::Lost], R[rec::Spread + rec::Tied]);
        group(r, 11, R[rec::OverUnder + rec::Won], R[rec::OverUnder + rec::Lost], R[rec::OverUnder + rec::Tied]);
    }
    table.show();
}

void MD_Turnovers(Session& s) {
    // The two net columns are numbers too, so a heading click orders them
    // as numbers.
    const RankedColumn columns[] = {kRankColumn,
                                    kTeamColumn,
                                    {"Offense Allowed", 32, 25, 2},
                                    {"Defense Forced", 32, 25, 2},
                                    {"Net Turnovers", 33, 12, 2},
                                    {"Avg Net Turnovers", 33, 12, 2}};
    RankedTable table(s, "Turnovers", columns);
    // With kOwn this is what the team gave away, with kOpponents what it took. The first term is
    // widened so that the sum is made in 64 bits.
    auto turnovers = [](const TeamData& d, size_t side) {
        return static_cast<int64_t>(d.StatTotals[side][kInterceptions]) + d.StatTotals[side][kFumblesLost];
    };
    auto netPerGame = [&](int16_t t) {
        const TeamData& d = dataOf(s.season, t);
        // Positive when the team took more than it gave: 24 forced and 18 allowed over 12 games
        // give 6 / 12 = 0.5.
        return perGame(static_cast<double>(turnovers(d, kOpponents) - turnovers(d, kOwn)), d.GameCount);
    };
    // The rank follows the average, so the net column need not fall from row to row: a net of 5 in
    // 8 games, 0.625, stands above 6 in 12, 0.5.
    const std::vector<int16_t> teams = table.rank(netPerGame, RankOrder::HighToLow);
    for (int16_t r = 1; r < static_cast<int16_t>(teams.size()); ++r) {
        const int16_t t = teams[static_cast<size_t>(r)];
        const TeamData& d = dataOf(s.season, t);
        const int64_t allowed = turnovers(d, kOwn), forced = turnovers(d, kOpponents);
        table.rankAndTeam(r, t);
        table.cell(r, 3, formatNumber(static_cast<double>(allowed), "###0"));
        table.cell(r, 4, formatNumber(static_cast<double>(forced), "###0"));
        table.cell(r, 5, formatNumber(static_cast<double>(forced - allowed), "###0"));
        table.cell(r, 6, formatNumber(netPerGame(t), "##0.000"));
    }
    table.show();
}

void MD_AvgMarginOfVictory(Session& s) {
    const RankedColumn columns[] = {
        kRankColumn, kTeamColumn, {"AMOV", 33, 12, 2}, {"Home", 33, 12, 2}, {"Away", 33, 12, 2}};
    RankedTable table(s, "Average Margin of Victory", columns);
    auto margin = [&](int16_t t) {
        const TeamData& d = dataOf(s.season, t);
        // The cast makes the subtraction run in double. 300 points scored and 260 allowed over 10
        // games give a margin of 4; a losing team's margin is negative.
        return perGame(static_cast<double>(d.StatTotals[kOwn][kPoints]) - d.StatTotals[kOpponents][kPoints],
                       d.GameCount);
    };
    const std::vector<int16_t> teams = table.rank(margin, RankOrder::HighToLow);
    for (int16_t r = 1; r < static_cast<int16_t>(teams.size()); ++r) {
        const int16_t t = teams[static_cast<size_t>(r)];
        const TeamData& d = dataOf(s.season, t);
        double home = 0, away = 0;
        for (int16_t g = 1; g <= d.GameCount; ++g) {
            const GameRecord& game = gameOf(s.season, d, g);
            // Each difference is taken from the team's own side, so a visitor's 17 to 24 loss adds
            // -7 to away.
            if (game.Visitor == t)
                away += game.VisitorStats[kPoints] - game.HomeStats[kPoints];
            else
                home += game.HomeStats[kPoints] - game.VisitorStats[kPoints];
        }
        table.rankAndTeam(r, t);
        table.cell(r, 3, average(margin(t)));
        // The divisors are the team's stored HomeCount and AwayCount, not a count made in the loop
        // above as SideSums would keep, so the loop's split into home and away has to agree with
        // them. A side without games shows 0.
        table.cell(r, 4, average(perGame(home, d.HomeCount)));
        table.cell(r, 5, average(perGame(away, d.AwayCount)));
    }
    table.show();
}

void MD_AvgPointSpread(Session& s) {
    lineTable(s, "Average Point Spread", "Avg Pt Spread", false);
}

void MD_AvgTotals(Session& s) {
    lineTable(s, "Average Totals", "Avg Total", true);
}

}  // namespace zb
