/*
 * Reports the significant trends of both teams in the current date's games, either as an HTML page
 * for all of them or quietly for one game as votes and text. gameTable clears the votes and calls
 * teamQuestions once for each side; that runs an engine on a plain team query, then changes the
 * same query question by question. After a tally, MD_KeyTrendRows turns the starred records into
 * table rows and casts one vote per row. The rows read the engine's latest table, so a tally must
 * come before the rows it feeds.
 */
#include "trends/key_trends_page.h"

#include <optional>
#include <vector>

#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/view_dispatch.h"
#include "trends/trend_page_parts.h"
#include "trends/trend_session.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
constexpr size_t kFirstTeam = 0, kSecondTeam = 1, kOver = 2, kUnder = 3;

// The engine of the report: the sigma test at 1.5 with the user's minimum
// sample; the user's own settings are never touched.
TrendEngineInputs keyTrendsInputs(Session& s) {
    TrendEngineInputs in = trendEngineInputs(s);
    in.significance.method = 2;
    in.significance.std = 1.5;
    return in;
}

// The games of the current date in rotation order; nullopt when it has none.
std::optional<std::vector<int32_t>> datesGames(Session& s) {
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(s.season, s.sort, s.settings.Default_Lines, count, first);
    if (count == 0) return std::nullopt;
    std::vector<int32_t> games;
    // SortIndex counts from 1 within the date, so with first at 101 an entry of 3 means game 103.
    for (int16_t k = 1; k <= count; ++k) games.push_back(first + s.sort.SortIndex[static_cast<size_t>(k)] - 1);
    return games;
}

// Every question about one team of the game.
void teamQuestions(Session& s, const TrendEngineInputs& in, const TrendGame& game, bool firstTeam, int16_t from,
                   int16_t to, Html& body, TrendVotes& votes) {
    const SeasonDb& db = s.season;
    const GameRecord& g = db.GameTable[static_cast<size_t>(game.index)];
    const int16_t team = firstTeam ? game.first : game.second;
    const int16_t other = firstTeam ? game.second : game.first;
    const TrendQuery otherQuery = plainTeamQuery(other, from, to);
    TrendQuery q = plainTeamQuery(team, from, to);
    TrendEngine e(in);
    e.run(q);
    const auto rows = [&](const std::string& label, int16_t situation) {
        MD_KeyTrendRows(s, e, q, label, situation, game.range, firstTeam, body, otherQuery, votes);
    };
    // Filters and tallies again with the changed query; without this the rows would repeat the
    // results of the question before.
    const auto ask = [&](const std::string& label) {
        e.TMS_FilterGames(q);
        e.TMS_TallyResults(q);
        rows(label, 1);
    };
    // On a pick or without a line neither team plays as the favourite or
    // the underdog, so neither is asked about those roles.
    rows("All Games", 1);
    // The roles are cells of the one full run above, so no new tally is needed between them.
    if (game.roles) firstTeam ? rows("As Favorite", 4) : rows("As Dog", 5);
    if (game.homeAndAway) {
        if (g.Home == team) {
            rows("As Home", 2);
            if (game.roles) firstTeam ? rows("As Home Favorite", 6) : rows("As Home Dog", 7);
        } else {
            rows("As Away", 3);
            if (game.roles) firstTeam ? rows("As Away Favorite", 8) : rows("As Away Dog", 9);
        }
    }
    // The questions about the team's runs read its slot of the current
    // date; without one (slot 0) none is asked.
    const TrendGameSlot slot = slotOnDate(e, db.Current_Date);
    for (const RunQuestion& question : kRunQuestions) {
        std::string label;
        if (askAfterRun(slot, question, q, label)) ask(label);
    }
    // Good is taken first if both bits are set, so at most one of the two questions is asked. The
    // streak of 1 limits the condition to the previous game.
    const bool good = slot.PrevAfter & after::GoodTeam, bad = slot.PrevAfter & after::BadTeam;
    if (good || bad) {
        q.AfterBits = good ? after::GoodTeam : after::BadTeam;
        q.AfterStreak = 1;
        ask(good ? "After Playing a Good Team" : "After Playing a Bad Team");
    }
    // The bits of the questions above must go, or the postseason and head-to-head questions would
    // carry that condition too.
    q.AfterBits = 0;
    if (g.GameCode > 3 && (slot.OpponentKinds & opp::PostSeason)) {
        q.OppKind = opp::PostSeason;
        ask("Postseason Games");
    }
    // Replaces the postseason kind, so the head-to-head question is not limited to postseason
    // meetings.
    q.OppKind = opp::HeadToHead;
    q.OppValue = other;
    ask("vs. " + db.TeamTable[static_cast<size_t>(other)].Place);
    // Each call overwrites these, so after a full report they hold the last question about the
    // second team of the last game.
    s.trends.LastQuery = q;
    s.trends.LastRun = e.results();
}

// One game's table: its heading, both teams' trends and the closing.
Html gameTable(Session& s, const TrendEngineInputs& in, int32_t index, int16_t from, int16_t to, TrendVotes& votes) {
    const TrendGame game = trendGame(s, index);
    Html body = "<TABLE WIDTH=90% BORDER=0 CELLPADDING=0 CELLSPACING=0><TR><TD ALIGN=LEFT><B>" + kFont +
                Html::text(gameHeading(s, game)) + "</B></TD><TD WIDTH=25%>" + kFont + "Recommend</TD></TR>";
    // Cleared once here, since both teams add to the same votes and the full report reuses one
    // object for all games.
    votes = {};
    teamQuestions(s, in, game, true, from, to, body, votes);
    teamQuestions(s, in, game, false, from, to, body, votes);
    // A row and a vote come together in MD_KeyTrendRows, so no votes means no rows.
    if (votes == TrendVotes{})
        body += "<TR><TD ALIGN=LEFT>" + kFont + "There are no Significant Trends to report</TD></TR>";
    return body + "</TABLE><P></P>";
}

}  // namespace

// Looks at four cells for one situation: against the spread and over/under, first over all lines
// and then in the game's own point range. A record is reported if it carries a star; the star and
// what follows it are not printed.
void MD_KeyTrendRows(const Session& s, const TrendEngine& e, const TrendQuery& query, const std::string& label,
                     int16_t situation, int16_t rangeIndex, bool firstTeam, Html& text, const TrendQuery& otherQuery,
                     TrendVotes& votes) {
    const SeasonDb& db = s.season;
    const ResultCounts& t = e.resultTable();
    const SignificanceSettings& sig = e.inputs().significance;
    const TrendVocabulary& v = *e.inputs().vocabulary;
    const std::string name = teamName(db, query.team(1)), other = teamName(db, otherQuery.team(1));
    const size_t own = firstTeam ? kFirstTeam : kSecondTeam, theirs = firstTeam ? kSecondTeam : kFirstTeam;
    for (const int16_t range : {v.AllLinesIndex, rangeIndex}) {
        const std::string where = range == v.AllLinesIndex
                                      ? " (All Lines)"
                                      : " (" + trim(v.PointRangeNames.at(static_cast<size_t>(range))) + ")";
        for (const int16_t column : {kAgainstSpread, kOverUnder}) {
            const std::string record = TMS_CellRecord(t, sig, situation, range, column);
            const size_t star = record.find('*');
            if (star == std::string::npos) continue;
            const bool ats = column == kAgainstSpread;
            text += "<TR><TD ALIGN=LEFT>" + kFont +
                    Html::text(name + " are " + record.substr(0, star) + (ats ? " ATS " : " O/U ") + label + where) +
                    "</TD>";
            // The cell's count against that of the next column picks the side: 12 to 3 against the
            // spread votes for the named team, 3 to 12 for its opponent, and 3 to 12 in totals
            // votes under.
            const bool more = t(situation, range, column) > t(situation, range, column + 1);
            if (ats) {
                ++votes[more ? own : theirs];
                text += "<TD ALIGN=LEFT>" + kFont + Html::text(more ? name : other) + "</TD>";
            } else {
                ++votes[more ? kOver : kUnder];
                text += "<TD ALIGN=LEFT>" + kFont + (more ? Html("Over</TD>") : Html("Under</TD>"));
            }
        }
    }
}

void MD_KeyTrends(Session& s, int16_t fromIndex, int16_t toIndex) {
    WaitCursor wait(s.ui());
    const std::optional<std::vector<int32_t>> games = datesGames(s);
    if (!games) return MD_Switch(s, view::None);
    const SeasonDb& db = s.season;
    OutputState& out = s.output;
    PI_HideView(s);
    PI_BeginHTML(out, 2, 1);
    const Html header = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + kFont +
                        "<CENTER><H3>Key Trends Report</H3>" +
                        "<P>Game Date: " + Html::text(FN_DayTitle(db.Current_Date)) + "</P>" + "<P>Trends From " +
                        Html::text(dateTextAt(db, fromIndex)) + " To " + Html::text(dateTextAt(db, toIndex)) +
                        "<P></P></CENTER>";
    PI_ArrangePanes(s);
    const TrendEngineInputs in = keyTrendsInputs(s);
    Html body;
    TrendVotes votes{};
    for (int32_t game : *games) body += gameTable(s, in, game, fromIndex, toIndex, votes);
    // The page goes into the buffer in one step once all games are done, and is shown after that.
    out.page.buffer.replace(header + body);
    PI_ShowView(s);
}

KeyTrendsAnswer MD_KeyTrendsQuiet(Session& s, int16_t fromIndex, int16_t toIndex, int32_t game) {
    WaitCursor wait(s.ui());
    TrendState& state = s.trends;
    // The last answer is cleared first, so an early return or a game that is not on the date
    // leaves no old votes or text.
    state.KeyTrendVotes = {};
    state.KeyTrendsText.clear();
    const std::optional<std::vector<int32_t>> games = datesGames(s);
    if (!games) {
        MD_Switch(s, view::None);
        return {};
    }
    const TrendEngineInputs in = keyTrendsInputs(s);
    dateTextAt(s.season, fromIndex), dateTextAt(s.season, toIndex);
    for (int32_t g : *games)
        if (g == game) state.KeyTrendsText = gameTable(s, in, g, fromIndex, toIndex, state.KeyTrendVotes).str();
    return {state.KeyTrendVotes, state.KeyTrendsText};
}

void registerKeyTrendsView(Session& s) {
    // The date range comes from the subjects of each view call, not from the registration.
    registerView(s, view::KeyTrends,
                 [](Session& s, const ViewSubjects& j) { MD_KeyTrends(s, j.FromDateIndex, j.ToDateIndex); });
}

}  // namespace zb
