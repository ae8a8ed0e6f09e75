/*
 * Builds a page about one game: HTML header cells first, then a grid whose left four columns
 * belong to the game's first team and right four to its second. For each team a local engine runs
 * one plain query, and the same query object is then altered step by step, filtered and tallied
 * again for the later blocks. The row writer reads whatever tally the engine holds at that moment,
 * so each block must be written before the next tally. The session carries the grid, the season
 * data and the last query and results, which the second team's pass overwrites.
 */
#include "trends/situation_page.h"

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "session/session.h"
#include "shell/view_dispatch.h"
#include "trends/trend_page_parts.h"
#include "trends/trend_session.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
constexpr int kPoints = 1;

// Gives "0" games an average of zero instead of dividing by it. The division is done in double and
// only the quotient is narrowed, so 250 points over 12 games, 20.83, is shown as 20.8.
std::string average(int64_t total, int16_t games) {
    const float v = games ? static_cast<float>(static_cast<double>(total) / games) : 0.0f;
    return formatNumber(v, "###.0");
}

// The fourth cell divides the sum of both point totals by the same game count, so it is not built
// from the two rounded averages beside it.
Html averagesRow(const SeasonDb& db, int16_t team) {
    const TeamData& d = db.FMD_Data.at(static_cast<size_t>(team));
    const int64_t pf = d.StatTotals[1][kPoints], pa = d.StatTotals[2][kPoints];
    return "<TR><TD>" + kFont + Html::text(db.TeamTable[static_cast<size_t>(team)].Place) + "</TD><TD>" + kFont +
           Html::text(average(pf, d.GameCount)) + "</TD><TD>" + kFont + Html::text(average(pa, d.GameCount)) +
           "</TD><TD>" + kFont + Html::text(average(pf + pa, d.GameCount)) + "</TD></TR>";
}

Html averagesTable(const SeasonDb& db, int16_t first, int16_t second) {
    return "<BR>" + Html::text(db.FMD_Database) + "<BR><TABLE BORDER=1 CELLPADDING=2 CELLSPACING=0 WIDTH=400>" + kFont +
           "<TR><TD>" + kFont + "Team</TD><TD>" + kFont + "Avg PF</TD><TD>" + kFont + "Avg PA</TD><TD>" + kFont +
           "Avg Total</TD></TR>" + averagesRow(db, first) + averagesRow(db, second);
}

// Every block of one team's column: the situations of the plain query,
// the runs that end with the team's previous game, postseason and head to
// head.
void teamBlocks(Session& s, const TrendGame& game, bool firstTeam, int16_t from, int16_t to, int16_t slotDate) {
    const SeasonDb& db = s.season;
    const GameRecord& g = db.GameTable[static_cast<size_t>(game.index)];
    const int16_t team = firstTeam ? game.first : game.second;
    const int16_t other = firstTeam ? game.second : game.first;
    // The first team fills columns 1 to 4 and the second 5 to 8, so the two passes never touch
    // each other's cells.
    const int16_t column = firstTeam ? 1 : 5;
    const bool home = g.Home == team;
    TrendQuery q = plainTeamQuery(team, from, to);
    TrendEngine e(trendEngineInputs(s));
    // This one run serves every block below; the later ones only filter and tally again on the
    // same engine.
    e.run(q);
    const auto block = [&](const std::string& label, int16_t situation, int16_t row) {
        MD_SituationRow(s, e, label, situation, game.range, row, column);
    };
    block("All Games", 1, 1);
    // Unlike Key Trends, a pick or a game without a line keeps these rows:
    // the home team, listed first, is asked as the favourite.
    block(firstTeam ? "As Favorite" : "As Dog", firstTeam ? 4 : 5, 4);
    // Home and away rows are left out when the game has no home side. The combined situations run
    // from 6 to 9: a first team that is away gets 8, "As Away Favorite", while a second team at
    // home gets 7, "As Home Dog".
    if (game.homeAndAway) {
        block(home ? "As Home" : "As Away", home ? 2 : 3, 7);
        const std::string side = home ? "As Home " : "As Away ";
        block(side + (firstTeam ? "Favorite" : "Dog"), home ? (firstTeam ? 6 : 7) : (firstTeam ? 8 : 9), 10);
    }
    // The runs of wins, covers, overs and home games (or their
    // opposites) in rows 13, 16, 19 and 22.
    const TrendGameSlot slot = slotOnDate(e, slotDate);
    // The row depends on k alone, so a question that is skipped leaves its own rows unwritten and
    // moves no later block: k = 2 is at row 19 in any case.
    for (int k = 0; k < 4; ++k) {
        std::string label;
        if (!askAfterRun(slot, kRunQuestions[k], q, label)) continue;
        e.TMS_FilterGames(q);
        e.TMS_TallyResults(q);
        block(label, 1, static_cast<int16_t>(13 + 3 * k));
    }
    // The after condition of the last run asked must go, or it would also narrow the postseason
    // and head-to-head blocks.
    q.AfterBits = 0;
    if (g.GameCode > 3 && (slot.OpponentKinds & opp::PostSeason)) {
        q.OppKind = opp::PostSeason;
        e.TMS_FilterGames(q);
        e.TMS_TallyResults(q);
        block("Postseason Games", 1, 25);
    }
    // Replaces the postseason kind if it was set, so this block counts all meetings with the other
    // team and not just postseason ones.
    q.OppKind = opp::HeadToHead;
    q.OppValue = other;
    e.TMS_FilterGames(q);
    e.TMS_TallyResults(q);
    block("vs. " + db.TeamTable.at(static_cast<size_t>(other)).Place, 1, 28);
    // What is kept is the head-to-head query, the last one tallied.
    s.trends.LastQuery = q;
    s.trends.LastRun = e.results();
}

}  // namespace

// Fills two rows and four columns from the given corner: row 13, column 5 covers rows 13 and 14,
// columns 5 to 8. The cell under the label is not written.
void MD_SituationRow(Session& s, const TrendEngine& e, const std::string& label, int16_t situation, int16_t range,
                     int16_t row, int16_t column) {
    GridData& g = s.output.grid.data;
    const ResultCounts& t = e.resultTable();
    const SignificanceSettings& sig = e.inputs().significance;
    const TrendVocabulary& v = *e.inputs().vocabulary;
    g.at(row, column) = label;
    g.at(row, column + 1) = "All Lines";
    g.at(row, column + 2) = TMS_CellRecordPadded(t, sig, situation, v.AllLinesIndex, kAgainstSpread);
    g.at(row, column + 3) = TMS_CellRecordPadded(t, sig, situation, v.AllLinesIndex, kOverUnder);
    g.at(row + 1, column + 1) = v.PointRangeNames.at(static_cast<size_t>(range));
    g.at(row + 1, column + 2) = TMS_CellRecordPadded(t, sig, situation, range, kAgainstSpread);
    g.at(row + 1, column + 3) = TMS_CellRecordPadded(t, sig, situation, range, kOverUnder);
}

void MD_SituationAnalysis(Session& s, int16_t visitor, int16_t home, int32_t game, int16_t from, int16_t to) {
    WaitCursor wait(s.ui());
    const SeasonDb& db = s.season;
    OutputState& out = s.output;
    PI_HideView(s);
    PI_BeginHTML(out, 11, 1);
    PI_HTMLCell(out, "Situation Analysis<BR>", 3, 1, 0, 1, 1);
    PI_InitGrid(s, 50, 8, 0, true);
    PI_ArrangePanes(s);

    // The order of the teams comes from here, not from the visitor and home arguments; the
    // averages, the column titles and both passes below follow it.
    const TrendGame g = trendGame(s, game, visitor, home);
    PI_HTMLCell(out, Html::text(gameHeading(s, g)) + "<BR>", 3, 2, 0, 2, 1);
    PI_HTMLCell(out, "Trends From " + Html::text(dateTextAt(db, from)) + " To " + Html::text(dateTextAt(db, to)), 3, 2,
                0, 3, 1);
    PI_HTMLCell(out, averagesTable(db, g.first, g.second), 3, 2, 0, 4, 1);

    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    const std::string first = teamName(db, g.first), second = teamName(db, g.second);
    const std::pair<std::string, int16_t> columns[] = {
        {first, 0x20},  {"Lines", 0x20}, {"ATS", 0x21}, {"Over vs. Under", 0x21},
        {second, 0x20}, {"Lines", 0x21}, {"ATS", 0x21}, {"Over vs. Under", 0x21}};
    const int16_t widths[] = {10, 6, 10, 10, 10, 6, 10, 10};
    // Grid columns count from 1 and the two arrays from 0, hence the c - 1.
    for (int16_t c = 1; c <= 8; ++c) PI_SetGridColumn(s, c, columns[c - 1].first, columns[c - 1].second, widths[c - 1]);

    // The first team is done before the second's scan replaces the tables.
    const int16_t toDate = to >= 1 && to <= db.DateCount ? static_cast<int16_t>(db.DateIndex[to].Date) : int16_t{0};
    teamBlocks(s, g, true, from, to, toDate);
    teamBlocks(s, g, false, from, to, db.Current_Date);
    PI_ShowView(s);
}

void registerSituationView(Session& s) {
    registerView(s, view::SituationAnalysis, [](Session& s, const ViewSubjects& j) {
        MD_SituationAnalysis(s, j.SituationVisitor, j.SituationHome, j.SituationGame, j.FromDateIndex, j.ToDateIndex);
    });
}

}  // namespace zb
