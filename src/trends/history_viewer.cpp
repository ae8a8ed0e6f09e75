/*
 * Turns a trend query and one cell of its result table into a list of games with a heading, and
 * stores such a trend or reopens a stored one. historyViewLoad reads shared session state (the
 * team history query, DialogMode and the detail records), runs two engines and lets listGames sort
 * the matches into groups. Later calls work from the resulting HistoryView, whose team positions
 * and slots index its own widened results, so a view must be used with the season data it was
 * loaded from. openStoredTrendHistory works the other way: it fills that shared state first, then
 * calls the opener.
 */
#include "trends/history_viewer.h"

#include <cstdlib>

#include "output/row_detail.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/session.h"
#include "trends/my_trends_add.h"
#include "trends/recent_form.h"
#include "trends/trend_session.h"
#include "trends/trend_texts.h"

namespace zb {

namespace {

constexpr int32_t kHomeBit = 0x40;  // the slot's team plays at home
constexpr const char* kCrLf = "\r\n";

// Situation 1 accepts all eight bits; 2 to 9 pick one bit each, so 5 gives 1 << 3 = 8. Other
// numbers give 0, which no cell can match.
int32_t situationMask(int16_t situation) {
    if (situation == 1) return 255;
    if (situation >= 2 && situation <= 9) return 1 << (situation - 2);
    return 0;
}

// A cell holds its point range above the low byte and its situation bits within it. 0x0318 is
// range 3 with bits 8 and 16, so it counts for situations 5 and 6, and for 1. The all-lines range
// accepts a cell of whatever range.
bool inCell(const HistoryView& v, int16_t allLines, int32_t cell) {
    const int32_t range = cell >> 8;
    return (v.pointRange == allLines || range == v.pointRange) && (cell & 255 & situationMask(v.situation)) != 0;
}

// What a listed game says of its team: the slot, its game, the side.
struct GameOfSlot {
    // These references point into the view's results and the season's game table, so a GameOfSlot
    // must not outlive either.
    const TrendGameSlot& slot;
    const GameRecord& game;
    int16_t team;
    bool home;
    int16_t line, total;  // tenths, the active line set

    int16_t points() const { return home ? game.HomeStats[1] : game.VisitorStats[1]; }
    int16_t opponentPoints() const { return home ? game.VisitorStats[1] : game.HomeStats[1]; }
    bool noLine() const { return std::abs(line) == kNoLine; }
    // The team's spread in tenths.
    int32_t spread() const { return home ? line : -line; }
};

GameOfSlot gameOfSlot(const Session& s, const HistoryView& v, int32_t t, int32_t slot) {
    const TrendGameSlot& g = v.listed.TMD_Data.at(static_cast<size_t>(t)).at(static_cast<size_t>(slot));
    const GameRecord& game = s.season.GameTable.at(static_cast<size_t>(g.GameIndex));
    const size_t set = static_cast<size_t>(s.settings.Default_Lines);
    return {g, game, v.query.team(t), (g.OpponentKinds & kHomeBit) != 0, game.Line.at(set), game.Total.at(set)};
}

std::string lineText(const GameOfSlot& g) {
    if (g.noLine()) return "NL";
    if (g.line == 0) return "PK";
    return formatNumber(g.spread() / 10.0, "##0.0");
}

// Works in tenths to stay in whole numbers. A 24-20 home win at line -35 gives 40 - 35 = 5, won;
// the visitor gets -40 + 35 = -5, lost; at line -40 both get 0, a push. A game without a line or a
// visitor score shows dashes.
std::string atsText(const GameOfSlot& g, const char* won, const char* push, const char* lost) {
    if (g.noLine() || g.game.VisitorStats[1] == kNotPlayed) return "---";
    const int32_t m = 10 * (g.points() - g.opponentPoints()) + g.spread();
    return m > 0 ? won : m == 0 ? push : lost;
}

// The total is compared in tenths as well: 24-20 is 440, over a total of 435 and a push at 440. A
// total of 0 counts as none.
std::string ouText(const GameOfSlot& g, const char* over, const char* push, const char* under) {
    if (g.total == 0 || g.game.VisitorStats[1] == kNotPlayed) return "---";
    const int32_t p = 10 * (g.game.VisitorStats[1] + g.game.HomeStats[1]);
    return p > g.total ? over : p == g.total ? push : under;
}

std::string teamName(const SeasonDb& db, int16_t team) {
    const TeamRecord& r = db.TeamTable.at(static_cast<size_t>(team));
    return r.Place + " " + r.Nickname;
}

const std::string& placeOf(const SeasonDb& db, int16_t team) { return db.TeamTable.at(static_cast<size_t>(team)).Place; }

HistoryItem itemOf(const Session& s, const HistoryView& v, int32_t t, int32_t slot) {
    const GameOfSlot g = gameOfSlot(s, v, t, slot);
    HistoryItem item{t, slot, {}};
    item.cells = {FN_DateAndWeekday(g.slot.GameDate),
                  (g.home ? "" : "at ") + teamName(s.season, g.slot.Opponent),
                  FN_ScorePairText(g.points(), g.opponentPoints()),
                  lineText(g),
                  atsText(g, "WON", "PUSH", "LOST"),
                  FN_TotalText(static_cast<float>(g.total / 10.0)),
                  ouText(g, "OVER", "PUSH", "UNDER")};
    return item;
}

// The description up to its third comma.
std::string trendPart(const TrendDescription& d) {
    // An absent description becomes an empty text. In "A, B, C, D" the commas are found at 1, 4
    // and 7 and the text is cut to "A, B, C"; with fewer than three commas it is returned whole.
    const std::string text = d.value_or("");
    size_t at = std::string::npos;
    for (int i = 0, from = 0; i < 3; ++i, from = static_cast<int>(at) + 1) {
        at = text.find(',', static_cast<size_t>(from));
        if (at == std::string::npos) return text;
    }
    return text.substr(0, at);
}

std::string significantText(const RowDetailInputs& in) {
    std::string text;
    for (int16_t i = 1; i <= in.HistoryTrendCount && static_cast<size_t>(i) < in.HistoryTrends.size(); ++i) {
        const HistoryTrendEntry& e = in.HistoryTrends[static_cast<size_t>(i)];
        const char* label = e.ResultColumn == kStraightUp      ? "SUR:  "
                            : e.ResultColumn == kAgainstSpread ? "ATS:  "
                            : e.ResultColumn == kOverUnder     ? "OU:  "
                                                               : nullptr;
        if (label) text += label + trim(e.RecordText) + "  ";
    }
    return text;
}

// Walks the widened results by team position and match number, both from 1. A team position joins
// a group with its first game there, so it can stand in both groups but not twice in one.
void listGames(const Session& s, HistoryView& v, int16_t allLines) {
    const TrendResults& r = v.listed;
    float scored = 0, allowed = 0;
    int32_t played = 0;
    HistoryGroup future{"Future Games", {}}, past{"Past Games", {}};
    for (int32_t t = 1; t <= v.query.TeamsUsed && static_cast<size_t>(t) < r.MatchedCount.size(); ++t) {
        bool inFuture = false, inPast = false;
        for (int32_t k = 1; k <= r.MatchedCount[static_cast<size_t>(t)]; ++k) {
            if (!inCell(v, allLines, r.MatchedCells[static_cast<size_t>(t)][static_cast<size_t>(k)])) continue;
            const int32_t slot = r.MatchedGames[static_cast<size_t>(t)][static_cast<size_t>(k)];
            const GameOfSlot g = gameOfSlot(s, v, t, slot);
            // The averages take in finished games alone, while unplayed ones are still listed.
            if (g.game.VisitorStats[1] != kNotPlayed && g.game.HomeStats[1] != kNotPlayed) {
                scored += static_cast<float>(g.points());
                allowed += static_cast<float>(g.opponentPoints());
                ++played;
            }
            // A game of the current date itself goes to the future group, even when its score is
            // already in.
            const bool isPast = g.slot.GameDate < s.season.Current_Date;
            HistoryGroup& group = isPast ? past : future;
            bool& started = isPast ? inPast : inFuture;
            if (!started) group.teams.push_back({placeOf(s.season, g.team), {}});
            started = true;
            group.teams.back().items.push_back(itemOf(s, v, t, slot));
        }
    }
    // The groups stay empty here, which historyViewLoad tests before it adds the significant
    // records to the heading.
    if (future.teams.empty() && past.teams.empty()) {
        v.heading = "No Games";
        return;
    }
    const float avgScored = played ? scored / static_cast<float>(played) : 0.0f;
    const float avgAllowed = played ? allowed / static_cast<float>(played) : 0.0f;
    const TrendVocabulary& words = TMS_Elaborate(s.profile.edition);
    // The unchecked situation index holds because a game was listed, and situationMask lets one
    // through only for situations 1 to 9.
    v.heading = "Trend:  " + trendPart(v.query.Description) + ", " +
                words.SituationCaptions[static_cast<size_t>(v.situation - 1)] + ", " +
                words.PointRangeNames.at(static_cast<size_t>(v.pointRange)) + "\r" +
                TMS_WhenText(s.season, words, v.query) + "\r" + "Avg Pts Scored:  " + formatNumber(avgScored, "##0.0") +
                "   Avg Pts Allowed:  " + formatNumber(avgAllowed, "##0.0") +
                "   Avg MOV:  " + formatNumber(avgScored - avgAllowed, "##0.0") + "\r";
    v.groups = {std::move(future), std::move(past)};
}

// "Place Winning Pct = 0.500" for the team and the opponent of a slot.
std::string winningPcts(const Session& s, const HistoryView& v, int32_t t, int32_t slot, const char* heading) {
    std::string text = std::string(heading) + kCrLf + "\n";
    const auto& slots = v.listed.TMD_Data.at(static_cast<size_t>(t));
    // A caller may ask for the slot before the first one; slot 0 has no game, so the heading
    // stands alone.
    if (slot < 1 || static_cast<size_t>(slot) >= slots.size()) return text;
    const TrendGameSlot& g = slots[static_cast<size_t>(slot)];
    const int16_t games = s.settings.GoodBad_ngames;
    const int16_t team = v.query.team(t);
    for (int16_t who : {team, g.Opponent})
        text += placeOf(s.season, who) + " Winning Pct = " +
                formatNumber(TMS_TeamRecentPct(s.season, who, games, g.GameIndex), "0.000") + kCrLf;
    return text;
}

}  // namespace

HistoryView historyViewLoad(Session& s) {
    HistoryView v;
    v.query = s.trends.TeamHistoryQuery;
    const int32_t mode = s.ui().dialog.DialogMode;
    // DialogMode 773 splits into point range 3 and situation 773 - 768 = 5.
    v.pointRange = static_cast<int16_t>(mode >> 8);
    v.situation = static_cast<int16_t>(mode - v.pointRange * 256);
    const TrendEngineInputs inputs = trendEngineInputs(s);
    TrendEngine asShown(inputs);
    asShown.run(v.query);
    // The table is kept from the run as shown, since the widened run can count further games and
    // would then no longer fit the stored record text.
    v.recordTable = asShown.resultTable();
    // The built date index ends at its last date: its last position ends
    // the range at the end of the game table.
    TrendQuery widened = v.query;
    widened.ToIndex = s.season.DateCount;
    TrendEngine wide(inputs);
    wide.run(widened);
    v.listed = wide.results();

    const RowDetailInputs& in = s.output.detail;
    const bool hasRecord = in.HistoryTrendCount >= 1 && in.HistoryTrends.size() > 1;
    if (hasRecord) {
        v.addColumn = in.HistoryTrends[1].ResultColumn;
        v.addRecordText = in.HistoryTrends[1].RecordText;
    }
    // historyAddToMyTrends reads recordTable at this cell, so adding is enabled only for a
    // situation and point range within these bounds.
    const bool cellKnown = v.situation >= 1 && v.situation <= 9 && v.pointRange >= 0 &&
                           v.pointRange <= inputs.vocabulary->AllLinesIndex;
    v.addEnabled = in.HistoryAddAllowed && hasRecord && cellKnown && v.addColumn != kStraightUp;
    listGames(s, v, inputs.vocabulary->AllLinesIndex);
    const std::string significant = significantText(in);
    // The heading ends in CR at this point, so the records start a line of their own.
    if (!v.groups.empty() && !significant.empty()) v.heading += "Significant Trend:  " + significant;
    return v;
}

std::string historyAfterText(const Session& s, const HistoryView& v, int32_t t, int32_t slot) {
    const TrendQuery& q = v.query;
    const int16_t n = q.AfterStreak;
    if (n == 0) return {};
    std::string text = "Summary of the " + std::to_string(n) + " previous games(s) that match this trend condition:" +
                       kCrLf + kCrLf;
    const SeasonDb& db = s.season;
    // Slot 5 with a streak of 3 lists slots 4, 3 and 2; slot 2 lists slot 1 alone, since slots
    // start at 1.
    for (int32_t j = slot - 1; j >= 1 && j >= slot - n; --j) {
        const GameOfSlot g = gameOfSlot(s, v, t, j);
        text += FN_DateAndWeekday(g.slot.GameDate) + ", " + placeOf(db, g.team) + (g.home ? " vs " : " at ") +
                teamName(db, g.slot.Opponent) + ", " + FN_ScorePairText(g.points(), g.opponentPoints()) + ", " +
                "Line = " + lineText(g) + ", " + atsText(g, "ATS WON", "ATS PUSH", "ATS LOST") + ", " +
                "OU = " + FN_TotalText(static_cast<float>(g.total / 10.0)) + ", " +
                ouText(g, "O/U OVER", "O/U PUSH", "O/U UNDER") + " " + kCrLf + kCrLf;
    }
    // Winning percentages are added just where the trend's condition depends on good or bad teams:
    // here for the previous game, below for the current one.
    if (q.AfterBits & (after::GoodTeam | after::BadTeam))
        text += winningPcts(s, v, t, slot - 1, "Previous game winning percentages:");
    text += kCrLf;
    if (q.TeamKind == team_kind::Bad || q.TeamKind == team_kind::Good || q.OppKind == opp::GoodTeams ||
        q.OppKind == opp::BadTeams)
        text += winningPcts(s, v, t, slot, "Current game winning percentages:");
    text += kCrLf;
    return text;
}

void historyShowAfter(Session& s, const HistoryView& v, int32_t t, int32_t slot) {
    const std::string text = historyAfterText(s, v, t, slot);
    if (!text.empty()) s.ui().msgBox(text, platform::mb::OkOnly, "Trend Condition");
}

std::optional<int> historySortColumn(HistoryView& v, const std::string& caption) {
    for (size_t c = 0; c < kHistoryColumns.size(); ++c) {
        if (caption != kHistoryColumns[c]) continue;
        // The direction flips with each click on a known caption, whichever column it is; from 0
        // the first click gives 1. An unknown caption leaves it alone.
        v.sortDirection = v.sortDirection == 0 ? 1 : 0;
        return static_cast<int>(c);
    }
    return std::nullopt;
}

void openStoredTrendHistory(Session& s, const TrendRecord& trend, bool addAllowed) {
    // A trend saved while other seasons were loaded has no history here.
    if (!trendDatesKnown(s.season, TMS_Elaborate(s.profile.edition), trend.Def)) {
        s.ui().msgBox("The dates of this trend are not in this database.", platform::mb::OkOnly, "Zembra");
        return;
    }
    const auto& open = s.output.detailWindows.history;
    if (!open) return;
    // The saved copy is taken before q is overwritten, and the destructor puts it back even if
    // open throws. The opener must therefore be done with the query before it returns.
    struct KeepQuery {
        TrendQuery& query;
        TrendQuery saved;
        ~KeepQuery() { query = saved; }
    } keep{s.trends.TeamHistoryQuery, s.trends.TeamHistoryQuery};
    TrendQuery& q = s.trends.TeamHistoryQuery;
    q = TMS_UnpackTrend(s.season, trend);
    q.Description = TMS_Describe(s.season, TMS_Elaborate(s.profile.edition), q);
    // Packed as historyViewLoad splits it: range 3 and situation 5 give 773.
    s.ui().dialog.DialogMode = trend.PointRange * 256 + trend.Situation;
    RowDetailInputs& in = s.output.detail;
    in.HistoryTrends = {HistoryTrendEntry{}, HistoryTrendEntry{trend.Column, trend.RecordText}};
    in.HistoryTrendCount = 1;
    in.HistoryAddAllowed = addAllowed;
    open(s);
}

void historyAddToMyTrends(Session& s, const HistoryView& v) {
    if (v.addColumn != kAgainstSpread && v.addColumn != kOverUnder) {
        s.ui().msgBox(
            "You cannot save a SUR significant trend to the MyTrends list.  Only ATS and OU significant trends can be "
            "saved.",
            platform::mb::OkOnly, "Zembra");
        return;
    }
    TrendRecord r;
    r.Def = TMS_PackQuery(v.query);
    // A one-team query that ran over several teams is stored as a trend of all teams.
    if (v.query.TeamKind == team_kind::One && v.query.TeamsUsed > 1) r.Def.TeamKind = team_kind::All;
    r.Column = v.addColumn;
    r.RecordText = v.addRecordText;
    // Pads a short text with blanks or cuts a long one, as the record text has a fixed length.
    r.RecordText.resize(kTrendRecordTextLength, ' ');
    r.PointRange = v.pointRange;
    r.Situation = v.situation;
    setTrendUnits(r, v.recordTable(v.situation, v.pointRange, v.addColumn),
                  v.recordTable(v.situation, v.pointRange, v.addColumn + 1), s.shell.JuiceFactor);
    const std::string kind = r.Column == kOverUnder ? "OU" : "ATS";
    // The text callback refers to the local kind, so it must be used before this function returns.
    addToMyTrendsFile(s, r, "This trend already exists in the MyTrends list and cannot be added again!",
                      [&kind](int32_t count) {
                          return "Added " + kind + " significant trend to My Trends List!  Currently there are " +
                                 std::to_string(count) + " trends in your list.";
                      });
}

}  // namespace zb
