/*
 * Fills the main grid with box-score statistics in two ways: MD_StatsByTeam lists every category
 * of one team, MD_StatsByCategory lists one category for every main-list team in rank order. Both
 * call makeRanksCurrent first, because the ranks they show and sort by are read from the team
 * records, not worked out here. Totals come from StatTotals, side 1 offense and side 2 defense,
 * and go through perGameValue; the category number then decides the format. The grid and the
 * heading cells are filled between PI_HideView and PI_ShowView.
 */
#include "views/team_statistics.h"

#include <string>

#include "output/grid_data.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/ranks_power.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/shell_text.h"
#include "views/page_cells.h"
#include "views/ranked_recipe.h"
#include "views/team_facts.h"

namespace zb {

namespace {

constexpr int kTimeOfPossession = 20;  // seconds; shown as minutes and seconds
constexpr int kFirstRatio = 21;        // 21..32 are ratios stored x 1000
constexpr int kFirstShare = 26;        // 26..32 are shares shown "0.000"
constexpr int32_t kHighlight = 8388608;

size_t at(int v) { return static_cast<size_t>(v); }

// The per-game divisor: the game count, 1 without games.
float divisor(const TeamData& d) { return d.GameCount == 0 ? 1.0f : static_cast<float>(d.GameCount); }

// A category's per-game value: the ratios as they are, the counts per game.
float perGameValue(int stat, int32_t total, float games) {
    // A stored 4250 gives 4.25 however many games there are, while a count of 245 over 10 games
    // gives 24.5.
    if (stat >= kFirstRatio) return static_cast<float>(total) / 1000.0f;
    return static_cast<float>(total) / games;
}

Html recordCells(const char* label, const std::string& record) {
    return "<TD>" + kPageFont + Html::text(label) + "</TD><TD>" + kPageFont + Html::text(record) + "<TD>";
}

void recordsPane(Session& s, const TeamData& d) {
    const auto& R = d.Record;
    // Overall less conference: 10-6 overall with 8-4 in the conference leaves 2-2. Both are read
    // from the flat Record array as a group's base plus the result's offset.
    const std::string nonConference =
        FN_RecordText(static_cast<int16_t>(R[rec::Overall + rec::Won] - R[rec::Conference + rec::Won]),
                      static_cast<int16_t>(R[rec::Overall + rec::Lost] - R[rec::Conference + rec::Lost]),
                      static_cast<int16_t>(R[rec::Overall + rec::Tied] - R[rec::Conference + rec::Tied]));
    // One table spread over three cells: the first opens it and the last closes it, so they must
    // all be sent, in this order.
    const Html rows[3] = {
        Html("<TABLE WIDTH=500 BORDER=0 CELLPADDING=2 CELLSPACING=0>") + "<TR>" +
            recordCells("Overall Record:", recordText(d, rec::Overall)) +
            recordCells("Conf. Record:", recordText(d, rec::Conference)),
        "<TR>" + recordCells("Non-Conf. Record:", nonConference) +
            recordCells("Division Record:", recordText(d, rec::Division)),
        "<TR>" + recordCells("Home Record:", recordText(d, rec::Home)) +
            recordCells("Away Record:", recordText(d, rec::Away)) + "</TABLE>"};
    // Rows 2 to 4; the team's name takes row 1.
    for (int16_t r = 0; r < 3; ++r) PI_HTMLCell(s.output, rows[r], 3, 2, kHighlight, static_cast<int16_t>(r + 2), 1);
}

}  // namespace

void MD_StatsByTeam(Session& s, int16_t p) {
    makeRanksCurrent(s.season);
    const SeasonDb& db = s.season;
    if (p < 1 || p > db.FMD_Class1_Count) return;
    WaitCursor wait(s.ui());
    const int16_t team = db.Class1Teams[at(p)];
    const TeamData& d = dataOf(db, team);
    PI_HideView(s);
    PI_InitGrid(s, kStatisticCount, 7, 0, true);
    PI_BeginHTML(s.output, 5, 1);
    PI_HTMLCell(s.output, Html::text(fullName(db, team)), 3, 1, 0, 1, 1);
    recordsPane(s, d);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    // Offense fills columns 2 to 4 and defense 5 to 7; the loop below counts on this order.
    const RankedColumn columns[] = {{"Statistic Category", 0, 25, 3}, {"Offense Total", 0, 25, 2},
                                    {"Offense Average", 0, 25, 2},    {"Offense Rank", 0, 25, 2},
                                    {"Defense Total", 0, 25, 2},      {"Defense Average", 0, 25, 2},
                                    {"Defense Rank", 0, 25, 2}};
    setGridColumns(s, columns);
    const float games = divisor(d);
    GridData& grid = s.output.grid.data;
    for (int16_t stat = 1; stat <= kStatisticCount; ++stat) {
        grid.setSubject(stat, RowSubjectKind::Stat, stat);
        PI_SetCell(s, stat, 1, s.profile.StatNames.at(at(stat)));
        for (int side = 1; side <= 2; ++side) {
            const int32_t total = d.StatTotals[at(side)][at(stat)];
            const float average = perGameValue(stat, total, games);
            std::string totalText, averageText;
            // The tests run from the narrowest range to the widest: a share is also at or above
            // kFirstRatio, so testing that first would print it with two decimals. Possession time
            // lies below both limits, so it is divided by the games: 18000 seconds over 10 games
            // is 1800, half an hour.
            if (stat == kTimeOfPossession) {
                totalText = averageText = main_time_text(average);
            } else if (stat >= kFirstShare) {
                // A ratio has no total of its own, so both columns show the same text.
                totalText = averageText = formatNumber(average, "0.000");
            } else if (stat >= kFirstRatio) {
                totalText = averageText = formatNumber(average, "####0.00");
            } else {
                totalText = formatNumber(total, "#######0");
                averageText = formatNumber(average, "#####0.0");
            }
            const int16_t rank = side == 1 ? d.RankFor(stat) : d.RankAgainst(stat);
            const int16_t column = static_cast<int16_t>(side == 1 ? 2 : 5);
            PI_SetCell(s, stat, column, totalText);
            PI_SetCell(s, stat, static_cast<int16_t>(column + 1), averageText);
            PI_SetCell(s, stat, static_cast<int16_t>(column + 2), formatNumber(rank, "###0"));
        }
    }
    PI_ShowView(s);
}

void MD_StatsByCategory(Session& s, int16_t chosen) {
    makeRanksCurrent(s.season);
    const SeasonDb& db = s.season;
    const EditionProfile& profile = s.profile;
    if (chosen < 1 || chosen > kStatisticCount) return;
    WaitCursor wait(s.ui());
    const bool defense = s.shell.OffDefChoice == 2;
    // A category listed twice is shown by its first number.
    int16_t stat = chosen;
    // The chosen number matches itself, so the search ends with a value at the latest there: if 5
    // and 9 bear the same name, 9 becomes 5. Trailing blanks are ignored. From here on stat, not
    // chosen, selects names, ranks and totals.
    for (int16_t k = 1; k <= kStatisticCount; ++k) {
        if (rtrim(profile.StatNames.at(at(k))) == rtrim(profile.StatNames.at(at(chosen)))) {
            stat = k;
            break;
        }
    }
    std::string name = defense ? profile.StatNamesAgainst.at(at(stat)) : profile.StatNames.at(at(stat));
    if (defense) {
        // These replace the name from StatNamesAgainst; other categories keep it. The cases go by
        // stat, the first number of a repeated name.
        switch (stat) {
            case 1: name = "Points Allowed"; break;
            case 12: name = "Punts Forced"; break;
            case 14: name = "Fumbles Forced"; break;
            case 15: name = "Fumbles Recovered"; break;
            default: break;
        }
    }
    PI_HideView(s);
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, Html::text(rtrim(name) + (defense ? " (Defense)" : " (Offense)")), 3, 1, 0, 1, 1);
    const int16_t n = db.FMD_Class1_Count;
    // The teams take rows 1 to n and the league average n + 1.
    PI_InitGrid(s, static_cast<int16_t>(n + 2), 4, 0, true);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    // Named so that the pointer taken from it for the column head stays valid through
    // setGridColumns.
    const std::string total = "Total " + name;
    const RankedColumn columns[] = {
        {"League Rank", 17, 8, 2}, {"Team Name", 0, 25, 3}, {total.c_str(), 18, 15, 2}, {"Average Per Game", 18, 15, 2}};
    setGridColumns(s, columns);
    SortBuffers& b = s.sort;
    b.resize(static_cast<size_t>(n));
    for (int16_t j = 1; j <= n; ++j) {
        const int16_t t = db.Class1Teams[at(j)];
        // The sort key is the stored rank, not the statistic, so no rule is needed here for
        // whether high or low is good. The team number travels along in SortIndex.
        b.SortValues[at(j)] = defense ? dataOf(db, t).RankAgainst(stat) : dataOf(db, t).RankFor(stat);
        b.SortIndex[at(j)] = t;
    }
    UT_SortValuesWithIndex(b, n);
    // The team last chosen for a team view stands out in capitals.
    const int16_t chosenTeam = s.shell.subjects.TeamPosition >= 1 && s.shell.subjects.TeamPosition <= n
                                   ? db.Class1Teams[at(s.shell.subjects.TeamPosition)]
                                   : 0;
    float sum = 0;
    GridData& grid = s.output.grid.data;
    for (int16_t j = 1; j <= n; ++j) {
        const int16_t t = static_cast<int16_t>(b.SortIndex[at(j)]);
        grid.setSubject(j, RowSubjectKind::Team, t);
        const TeamData& d = dataOf(db, t);
        const int32_t total = d.StatTotals[defense ? 2 : 1][at(stat)];
        const float average = perGameValue(stat, total, divisor(d));
        // Each team's average counts once, whatever its number of games: 20.0 and 30.0 give a
        // league average of 25.0.
        sum += average;
        const std::string team = fullName(db, t);
        PI_SetCell(s, j, 1, formatNumber(defense ? d.RankAgainst(stat) : d.RankFor(stat), "#0"));
        PI_SetCell(s, j, 2, t == chosenTeam ? upper(team) : team);
        if (stat == kTimeOfPossession) {
            // Possession time gets no total here, unlike in MD_StatsByTeam, which repeats the
            // average in that column.
            PI_SetCell(s, j, 3, "N/A");
            PI_SetCell(s, j, 4, main_time_text(average));
        } else if (stat >= kFirstShare) {
            PI_SetCell(s, j, 3, formatNumber(average, "0.000"));
            PI_SetCell(s, j, 4, formatNumber(average, "0.000"));
        } else if (stat >= kFirstRatio) {
            PI_SetCell(s, j, 3, formatNumber(average, "#####0.00"));
            PI_SetCell(s, j, 4, formatNumber(average, "#####0.00"));
        } else {
            PI_SetCell(s, j, 3, formatNumber(total, "#######0"));
            PI_SetCell(s, j, 4, formatNumber(average, "#####0.00"));
        }
    }
    // Over every main-list team, teams without games included.
    const float mean = n == 0 ? 0.0f : sum / static_cast<float>(n);
    PI_SetCell(s, static_cast<int16_t>(n + 1), 2, "League Average");
    // Ratios below the shares and plain counts use the same two-decimal format, so one branch
    // serves both. Without teams this is row 1 and shows the zero mean.
    PI_SetCell(s, static_cast<int16_t>(n + 1), 4,
               stat == kTimeOfPossession ? main_time_text(mean)
               : stat >= kFirstShare     ? formatNumber(mean, "0.000")
                                         : formatNumber(mean, "####0.00"));
    PI_ShowView(s);
}

}  // namespace zb
