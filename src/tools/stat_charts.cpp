/*
 * Turns a team's selected games into a grid of texts, and that grid into a chart series with its
 * axis or into copy text. StatView_FillGrid gets each text from StatView_GameStatText, once for
 * the team and once for its opponent. StatView_DrawGraph then parses those texts instead of going
 * back to the records, so it needs a filled grid and the same statistic the grid was filled with.
 * The remaining functions translate between picker entries, counted from 0, and the team and
 * statistic tables, counted from 1.
 */
#include "tools/stat_charts.h"

#include <algorithm>
#include <cmath>

#include "output/grid_sort.h"
#include "output/window_grid.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int16_t kPossessionStat = 20;
constexpr int kStatCount = 32;

// A zero divisor counts as a result of 0, so a game without attempts still shows a number in the
// pattern.
std::string quotient(double dividend, double divisor, const char* pattern) {
    return formatNumber(divisor == 0 ? 0.0 : dividend / divisor, pattern);
}

// Yards or points per minute of possession: the minutes are rounded to
// single precision before they divide, and the quotient is single too.
std::string perMinute(int16_t dividend, int16_t seconds) {
    // 90 seconds become 1.5 minutes, so a dividend of 3 shows as 2.00.
    const float minutes = static_cast<float>(seconds / 60.0);
    if (minutes == 0) return "0.00";
    return formatNumber(static_cast<float>(dividend / minutes), "##0.00");
}

// Possession is a clock text and is charted in minutes: "31:30" becomes 31 + 30 / 60 = 31.5. It
// takes the first two and last two characters, which suits the two-digit fields
// StatView_GameStatText writes.
float chartValue(const std::string& text, int16_t stat) {
    if (stat == kPossessionStat)
        return static_cast<float>(leadingNumber(left(text, 2)) + leadingNumber(right(text, 2)) / 60);
    return static_cast<float>(leadingNumber(text));
}

}  // namespace

std::string StatView_GameStatText(const SeasonDb& db, int32_t g, int16_t t, int16_t n) {
    const GameRecord& game = db.GameTable.at(static_cast<size_t>(g));
    // A team that is not the game's visitor gets the home side, without a check that it played in
    // the game.
    const auto& side = t == game.Visitor ? game.VisitorStats : game.HomeStats;
    auto s = [&side](int k) { return side[static_cast<size_t>(k)]; };
    const int16_t yards = to16(s(4) + s(5));
    const int16_t plays = to16(s(3) + s(8));
    // Up to 19 the statistic number is also the index of the stored word. From 20 on the two part
    // ways: statistic 20 is put together from words 21 and 22, while word 20 serves below as the
    // seconds of possession.
    if (n >= 1 && n <= 19) return formatNumber(s(n), "####0");
    switch (n) {
        case 20: return formatNumber(s(21), "00") + ":" + formatNumber(s(22), "00");
        // With 21 in word 1 and 350 yards this is 2100 / 350, shown as 6.00.
        case 21: return quotient(to16(s(1) * 100), yards, "##0.00");
        case 22: return formatNumber(yards, "####0");
        case 23: return quotient(s(4), s(3), "##0.00");
        case 24: return quotient(s(5), s(8), "##0.00");
        case 25: return quotient(s(13), s(12), "##0.00");
        case 26: return quotient(s(7), s(8), "0.000");
        case 27: return quotient(s(19), s(18), "0.000");
        case 29: return perMinute(yards, s(20));
        case 30: return quotient(yards, plays, "##0.00");
        case 31: return perMinute(s(1), s(20));
        case 32: return quotient(s(1), plays, "##0.00");
        default: return {};
    }
}

StatViewGrid StatView_FillGrid(const Session& s, int16_t team, int16_t stat) {
    const SeasonDb& db = s.season;
    StatViewGrid v;
    const TeamData* d = db.validTeam(team) && static_cast<size_t>(team) < db.FMD_Data.size()
                            ? &db.FMD_Data[static_cast<size_t>(team)]
                            : nullptr;
    // Without a valid team the count is 0, so the loop below does not run and the null pointer is
    // never followed.
    v.games = d ? d->GameCount : 0;
    MainGrid& grid = v.grid;
    PI_SetGridColumns(s, grid, 5);
    const char* captions[] = {"Game", "When", "vs.", "Offense", "Defense"};
    for (size_t c = 0; c < 5; ++c) grid.columns[c].Caption = captions[c];
    grid.data.reset(v.games, 5);
    v.frameCaption = "Last " + formatNumber(v.games, "#") + " Games";
    for (int32_t i = 1; i <= v.games; ++i) {
        // Walks GameList backwards: with 5 games, row 1 shows entry 5 and row 5 shows entry 1.
        const int32_t k = v.games - i + 1;
        const int32_t g = d->GameList.at(static_cast<size_t>(k));
        const GameRecord& game = db.GameTable.at(static_cast<size_t>(g));
        const int16_t opponent = team != game.Visitor ? game.Visitor : game.Home;
        grid.data.at(i, 1) = formatNumber(k, "###");
        grid.data.at(i, 2) = FN_DateText2(game.Date);
        grid.data.at(i, 3) = db.validTeam(opponent) ? db.TeamTable[static_cast<size_t>(opponent)].ShortName : "";
        grid.data.at(i, 4) = StatView_GameStatText(db, g, team, stat);
        // The defense column is the opponent's own statistic from the same game, not a separately
        // stored value.
        grid.data.at(i, 5) = StatView_GameStatText(db, g, opponent, stat);
    }
    fitWindowGridColumns(s, grid);
    return v;
}

ValueAxis statChartAxis(float max, float min) {
    ValueAxis a;
    // Values that all lie within 0 to 1, such as ratios, get the fixed axis 0 to 1; all others get
    // ends on whole steps.
    if (max > 1 || min < 0) {
        const float step = max - min >= 10 ? 10.0f : 1.0f;
        // One step is added above and taken off below, so a maximum on a step still stays under
        // the top. For 37 and 12 the step is 10 and the axis runs from 0 to 40; for 6.2 and 3.4
        // the step is 1 and it runs from 2 to 7.
        a.upper = static_cast<float>((std::floor(max / step) + 1) * step);
        a.lower = std::max(0.0f, static_cast<float>((std::floor(min / step) - 1) * step));
    } else {
        a.upper = 1;
        a.lower = 0;
    }
    const float range = a.upper - a.lower;
    a.ticks = 1;
    // Takes the largest count up to 11 that divides the range into whole intervals: a range of 40
    // gives 10 intervals of 4, and a range of 5 gives 5 of 1.
    for (int16_t t = 11; t >= 1; --t) {
        const float q = range / t;
        if (std::fabs(q - std::floor(q)) < 0.001f) {
            a.ticks = t;
            break;
        }
    }
    // The axis 0 to 1 divides evenly by 1 only, and so ends up with 10 intervals of 0.1.
    if (a.ticks == 1) a.ticks = 10;
    return a;
}

StatViewChart StatView_DrawGraph(const StatViewGrid& v, int16_t column, int16_t stat) {
    StatViewChart c;
    const int32_t n = v.games;
    if (n <= 0) return c;
    c.shown = true;
    c.title = column == kOffenseColumn ? "Offense" : "Defense";
    c.values.assign(1, 0);
    c.labels.assign(1, "");
    // Starting values far outside the expected data, so that the first point replaces both.
    float max = -100000000.0f, min = 100000000.0f;
    for (int32_t p = 1; p <= n; ++p) {
        // Reads the grid from its last row up, which puts the oldest game first. Point p therefore
        // carries the same number as the "Game" column of the row it came from.
        const float value = chartValue(v.grid.data.at(n - p + 1, column), stat);
        max = std::max(max, value);
        min = std::min(min, value);
        c.values.push_back(value);
        c.labels.push_back(formatNumber(p, "##"));
    }
    // Added after the extremes are taken, so the extra 0 does not stretch the axis.
    if (n == 1) {
        c.values.push_back(0);
        c.labels.push_back(formatNumber(0, "##"));
    }
    const ValueAxis a = statChartAxis(max, min);
    c.upper = a.upper;
    c.lower = a.lower;
    c.ticks = a.ticks;
    return c;
}

std::string statViewCopyText(const StatViewGrid& v) {
    auto line = [](const std::vector<std::string>& texts) {
        std::string l;
        // The last text of a line gets the carriage return in place of a tab. Without games the
        // result is the caption line alone.
        for (size_t i = 0; i < texts.size(); ++i) l += texts[i] + (i + 1 < texts.size() ? "\t" : "\r");
        return l;
    };
    std::vector<std::string> captions;
    for (const GridColumn& c : v.grid.columns) captions.push_back(c.Caption);
    std::string text = line(captions);
    for (int32_t r = 1; r <= v.grid.data.rows(); ++r) {
        std::vector<std::string> row;
        for (int32_t c = 1; c <= v.grid.data.columns(); ++c) row.push_back(v.grid.data.at(r, c));
        text += line(row);
    }
    return text;
}

std::vector<std::string> statViewTeamEntries(const SeasonDb& db) {
    std::vector<std::string> entries;
    for (int16_t i = 1; i <= db.FMD_Class1_Count && static_cast<size_t>(i) < db.Class1Teams.size(); ++i) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(i)];
        // An invalid team still gets a blank entry; skipping it would shift the later entries away
        // from the positions statViewTeamEntry returns.
        entries.push_back(db.validTeam(t) ? " " + db.TeamTable[static_cast<size_t>(t)].Place + " " +
                                                db.TeamTable[static_cast<size_t>(t)].Nickname
                                          : " ");
    }
    return entries;
}

int statViewTeamEntry(const SeasonDb& db, int16_t team) {
    for (int16_t i = 1; i <= db.FMD_Class1_Count && static_cast<size_t>(i) < db.Class1Teams.size(); ++i)
        if (db.Class1Teams[static_cast<size_t>(i)] == team) return i - 1;
    return 0;
}

std::vector<std::string> statViewStatEntries(const EditionProfile& p) {
    std::vector<std::string> entries;
    for (int i = 1; i <= kStatCount && static_cast<size_t>(i) < p.StatNamesSorted.size(); ++i)
        entries.push_back(p.StatNamesSorted[static_cast<size_t>(i)] + " ");
    return entries;
}

int statViewStatEntry(const EditionProfile& p, int16_t stat) {
    if (stat < 1 || static_cast<size_t>(stat) >= p.StatNames.size()) return 0;
    // The picker's order differs from the statistic numbers, so the name is the link between the
    // two tables. Trailing blanks are trimmed on both sides, and the first match wins.
    const std::string name = rtrim(p.StatNames[static_cast<size_t>(stat)]);
    for (int i = 1; i <= kStatCount && static_cast<size_t>(i) < p.StatNamesSorted.size(); ++i)
        if (rtrim(p.StatNamesSorted[static_cast<size_t>(i)]) == name) return i - 1;
    return 0;
}

int16_t statOfEntry(const EditionProfile& p, const std::string& entry) {
    // Trimming removes the blank that statViewStatEntries put behind the name.
    const std::string name = rtrim(entry);
    for (int16_t i = 1; i <= kStatCount && static_cast<size_t>(i) < p.StatNames.size(); ++i)
        if (rtrim(p.StatNames[static_cast<size_t>(i)]) == name) return i;
    return 1;
}

}  // namespace zb
