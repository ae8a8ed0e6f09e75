/*
 * Runs the trend engine over a query and shows the outcome as header cells plus a grid with one
 * row per situation, then registers that drawing with the view dispatcher. The query lives in the
 * session: stepping and clearing edit it there, and the next draw reads it afresh. The engine
 * lasts only for one draw, so what the page needs afterwards (the row source, the last query and
 * its results) is copied out before the drawing ends.
 */
#include "trends/team_history_page.h"

#include <memory>

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "session/session.h"
#include "shell/view_dispatch.h"
#include "trends/trend_page_parts.h"
#include "trends/trend_session.h"

namespace zb {

namespace {

// PI_SetGridColumn takes the flags before the width, the reverse of the order here; both fields
// are int16_t, so a swap would compile unnoticed.
struct Column {
    const char* caption;
    int16_t width, flags;
};
// Entry c - 1 describes grid column c. The tenth column has no entry because it is hidden.
constexpr Column kColumns[] = {{"Show Pts", 5, 0x21}, {"Situation", 14, 0x20}, {"Lines", 11, 0x20},
                               {"ATS", 14, 0x21},     {"Pct", 8, 0x21},        {"Over vs. Under", 14, 0x21},
                               {"Pct", 8, 0x21},      {"SUR", 14, 0x21},       {"Pct", 8, 0x21}};

// The rows expand from a copy of the page's own results, so that a later
// engine run elsewhere never changes what a row opens into.
TrendRowSource rowSource(const TrendVocabulary& v, const TrendEngine& e) {
    // Both lambdas share this one copy through the pointer, and the significance settings are
    // captured by value, so neither refers to the engine, which is gone once the page is drawn.
    auto table = std::make_shared<const ResultCounts>(e.resultTable());
    const SignificanceSettings sig = e.inputs().significance;
    TrendRowSource src;
    src.PointRangeNames = v.PointRangeNames;
    src.cellRecord = [table, sig](int16_t situation, int16_t range, int16_t column) {
        return TMS_CellRecord(*table, sig, situation, range, column);
    };
    src.cellPct = [table](int16_t situation, int16_t range, int16_t column) {
        return TMS_CellPct(*table, situation, range, column);
    };
    return src;
}

bool mainListTeam(const SeasonDb& db, int16_t team) {
    // validTeam has to come first, since it guards the index into TeamTable.
    return db.validTeam(team) && db.TeamTable[static_cast<size_t>(team)].Status(db.Current_Year) == 1;
}

bool queryTeamsValid(Session& s) {
    const TrendQuery& q = s.trends.TeamHistoryQuery;
    if (q.TeamsUsed < 1) return false;
    // Teams counts from 1. The size test keeps a TeamsUsed larger than the container from reading
    // past its end.
    for (int i = 1; i <= q.TeamsUsed; ++i)
        if (static_cast<size_t>(i) >= q.Teams.size() || !mainListTeam(s.season, q.Teams[static_cast<size_t>(i)]))
            return false;
    return true;
}

// The next or previous team of the main list, wrapping at both ends; the
// description keeps everything from its first comma on.
void stepTeam(Session& s, int16_t direction) {
    TrendQuery& q = s.trends.TeamHistoryQuery;
    const SeasonDb& db = s.season;
    const int16_t count = db.FMD_Class1_Count;
    if (q.TeamsUsed != 1 || count < 1) return;
    // Stays 0 when the query's team is not in the list; stepping forward then lands on the first
    // team and stepping back on the last.
    int16_t at = 0;
    for (int16_t i = 1; i <= count; ++i)
        if (db.Class1Teams[static_cast<size_t>(i)] == q.Teams[1]) at = i;
    if (direction < 0)
        at = at <= 1 ? count : static_cast<int16_t>(at - 1);
    else
        at = at >= count ? 1 : static_cast<int16_t>(at + 1);
    q.Teams[1] = db.Class1Teams[static_cast<size_t>(at)];
    const std::string old = q.Description.value_or(std::string());
    const size_t comma = old.find(',');
    // The comma itself is kept: "Ohio, at home" becomes the new name followed by ", at home".
    q.Description = teamName(db, q.Teams[1]) + (comma == std::string::npos ? std::string() : old.substr(comma));
}

}  // namespace

void MD_TeamHistory(Session& s, TrendQuery& query) {
    WaitCursor wait(s.ui());
    OutputState& out = s.output;
    PI_HideView(s);
    PI_BeginHTML(out, 4, 1);
    PI_HTMLCell(out, "Team History", 3, 1, 0, 1, 1);
    // Line 1 ends at the first carriage return; without one, the whole
    // description is line 1.
    const std::string description = query.Description.value_or(std::string());
    const size_t cr = description.find('\r');
    PI_HTMLCell(out, Html::text(description.substr(0, cr)), 3, 2, 0, 2, 1);
    // The test is needed because npos + 1 wraps to 0, which would repeat the whole description on
    // this line.
    PI_HTMLCell(out, Html::text(cr == std::string::npos ? std::string() : description.substr(cr + 1)), 3, 2, 0, 3, 1);

    TrendEngine e(trendEngineInputs(s));
    e.run(query);

    const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
    PI_InitGrid(s, 9, 10, 0, true);
    // This container counts from 0, so index 9 is the column that g.at below calls 10.
    s.output.grid.columns.at(9).Visible = false;
    PI_ArrangePanes(s);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    for (int16_t c = 1; c <= 9; ++c) {
        const Column& col = kColumns[c - 1];
        PI_SetGridColumn(s, c, col.caption, col.flags, col.width);
    }
    GridData& g = out.grid.data;
    const ResultCounts& t = e.resultTable();
    const SignificanceSettings& sig = e.inputs().significance;
    const int16_t all = v.AllLinesIndex;
    for (int16_t situation = 1; situation <= 9; ++situation) {
        g.at(situation, 1) = "+";
        g.at(situation, 2) = v.SituationCaptions[static_cast<size_t>(situation - 1)];
        g.at(situation, 3) = "All Lines";
        g.at(situation, 4) = TMS_CellRecord(t, sig, situation, all, kAgainstSpread);
        g.at(situation, 5) = TMS_CellPct(t, situation, all, kAgainstSpread);
        g.at(situation, 6) = TMS_CellRecord(t, sig, situation, all, kOverUnder);
        g.at(situation, 7) = TMS_CellPct(t, situation, all, kOverUnder);
        g.at(situation, 8) = TMS_CellRecord(t, sig, situation, all, kStraightUp);
        g.at(situation, 9) = TMS_CellPct(t, situation, all, kStraightUp);
        // Situations stay below 256, so the code splits again by dividing: range 10 with situation
        // 3 gives 2563. The row subject carries the same number.
        g.at(situation, 10) = std::to_string(all * 256 + situation);
        g.setSubject(situation, RowSubjectKind::Trend, all * 256 + situation);
    }
    out.trendRows = rowSource(v, e);
    out.TrendRowsShown = true;
    s.trends.LastQuery = query;
    s.trends.LastRun = e.results();
    PI_ShowView(s);
}

void registerTeamHistoryView(Session& s) {
    ViewEntry entry;
    // The query is looked up at draw time instead of being captured, so a step or a clear shows on
    // the next draw.
    entry.draw = [](Session& s, const ViewSubjects&) { MD_TeamHistory(s, s.trends.TeamHistoryQuery); };
    entry.subjectValid = queryTeamsValid;
    entry.clearSubject = [](Session& s) { s.trends.TeamHistoryQuery = TrendQuery{}; };
    entry.stepSubject = stepTeam;
    registerView(s, view::TeamHistory, std::move(entry));
    s.shell.commandHooks.teamHistoryTeamCount = [](const Session& s) {
        return static_cast<int32_t>(s.trends.TeamHistoryQuery.TeamsUsed);
    };
}

}  // namespace zb
