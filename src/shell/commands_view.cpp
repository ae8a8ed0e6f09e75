/*
 * Ties the View menu's command ids to code that picks a subject and shows a view. Where a view
 * needs a subject, the command opens a window, takes the answer from the shared dialog record,
 * checks its range, stores it in s.shell.subjects and only then calls showView, so the view finds
 * its subject in place. Commands that need no choice go straight to showView with a fixed view id.
 * The next and previous commands hand over to UT_StepItem, which moves the stored subject.
 */
#include "session/session.h"
#include "shell/command_shapes.h"
#include "shell/date_stepping.h"
#include "shell/view_dispatch.h"

namespace zb {

namespace {

constexpr const char* kViewTeam = "frmViewTeam";
// Which team list frmViewTeam offers.
constexpr int32_t kMainList = 1;
constexpr int32_t kSecondList = 2;

// Asks for a team of the main list; the view then shows its position.
void teamChoice(Session& s, const std::string& caption, ViewId v) {
    platform::DialogProtocol& d = s.ui().dialog;
    d.DialogMode = kMainList;
    showWindow(s, kViewTeam, caption);
    const SeasonDb& db = s.season;
    // DialogMode goes in as the list number and comes back as a 1-based position. Left untouched
    // it still reads 1, which is also a valid position, so the range test alone cannot tell a
    // choice from a cancel; DialogResult must be 1 as well.
    if (d.DialogResult != 1 || d.DialogMode < 1 || d.DialogMode > db.FMD_Class1_Count) return;
    ViewSubjects& j = s.shell.subjects;
    j.TeamPosition = static_cast<int16_t>(d.DialogMode);
    j.TeamNumber = db.Class1Teams[static_cast<size_t>(j.TeamPosition)];
    showView(s, v);
}

// Like teamChoice, but only the position is kept. With an empty second list the count is 0, so no
// answer passes the range test and the view stays as it was.
void secondListTeam(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    d.DialogMode = kSecondList;
    showWindow(s, kViewTeam, "View Non Division-1 Team");
    if (d.DialogResult != 1 || d.DialogMode < 1 || d.DialogMode > s.season.FMD_Class2_Count) return;
    s.shell.subjects.SecondListTeam = static_cast<int16_t>(d.DialogMode);
    showView(s, view::SecondListTeam);
}

void statsByCategory(Session& s) {
    platform::DialogProtocol& d = s.ui().dialog;
    showWindow(s, "frmViewStat", "View Statistics by Category");
    // The answer is the statistic's own number, 1 to kStatisticCount, the same range UT_StepItem
    // later wraps through.
    if (d.DialogResult != 1 || d.DialogMode < 1 || d.DialogMode > kStatisticCount) return;
    s.shell.subjects.StatNumber = static_cast<int16_t>(d.DialogMode);
    showView(s, view::StatsByCategory);
}

// The chart window opens on the last team and statistic it showed, at
// first on the first team of the main list and statistic 1.
void statCharts(Session& s) {
    RowDetailInputs& v = s.output.detail;
    // 0 means nothing has been charted yet. Class1Teams is read from index 1, so the count is
    // tested first; with an empty list ChartTeam stays 0 and the next opening tries again.
    if (v.ChartTeam == 0 && s.season.FMD_Class1_Count > 0) v.ChartTeam = s.season.Class1Teams[1];
    if (v.ChartStat == 0) v.ChartStat = 1;
    showWindow(s, "frmStatView");
}

void standings(Session& s, int16_t kind) {
    s.shell.subjects.StandingsKind = kind;
    showView(s, view::Standings);
}

// The records between groups of teams: by division where the league has
// divisions of its own (pro basketball and hockey), else by conference.
ViewId groupRecordsView(const Session& s) {
    return s.profile.edition == Edition::PB || s.profile.edition == Edition::PH ? 14 : 16;
}

// The view id is captured by value because the command runs long after this call has returned.
void registerShowView(Session& s, const char* id, ViewId v) {
    registerToolCommand(s, id, [v](Session& s) { showView(s, v); }, needs({}, {v}));
}

}  // namespace

void registerViewCommands(Session& s) {
    registerToolCommand(
        s, "id_ViewStatsByTeam", [](Session& s) { teamChoice(s, "View Statistics by Team", view::StatsByTeam); },
        needs({kViewTeam}, {view::StatsByTeam}));
    registerToolCommand(s, "id_ViewStatsByCategory", statsByCategory, needs({"frmViewStat"}, {view::StatsByCategory}));
    registerToolCommand(s, "id_ViewStatsStatCharts", statCharts, needs({"frmStatView"}));
    registerToolCommand(
        s, "id_ViewTeamInfo", [](Session& s) { teamChoice(s, "View Team", view::TeamPage); },
        needs({kViewTeam}, {view::TeamPage}));
    const std::pair<const char*, int16_t> kinds[] = {
        {"id_ViewStandingsByDivision", 0}, {"id_ViewStandingsByConference", 1}, {"id_ViewStandingsByLeague", 2}};
    for (auto [id, kind] : kinds)
        registerToolCommand(s, id, [kind](Session& s) { standings(s, kind); }, needs({}, {view::Standings}));
    // Both group record ids get the same view. groupRecordsView is asked once, here, so s.profile
    // must already hold the edition when the commands are registered.
    const std::pair<const char*, ViewId> views[] = {
        {"id_ViewStatisticsPointsScored", 12},
        {"id_ViewStatLeaders", 39},
        {"id_YardageRankings", 41},
        {"id_ViewStatisticsPointsAllowed", 13},
        {"id_ViewPowerRatingsCurrentFormula", 9},
        {"id_ViewPowerRatingsRatingPercentageIndexRPI", 18},
        {"id_ViewPowerRatingsCharts", 21},
        {"id_ViewScheduleDifficulty", 11},
        {"id_ViewRecords", 10},
        {"id_ViewStadiums", 33},
        {"id_ViewInterDivisionRecords", groupRecordsView(s)},
        {"id_ViewInterConferenceRecords", groupRecordsView(s)},
        {"id_ViewKeyFactorsAverageMarginofVictory", 24},
        {"id_ViewKeyFactorsAvgPs", 42},
        {"id_ViewKeyFactorsAvgTotals", 43},
        {"id_ViewKeyFactorsTurnovers", 23},
    };
    for (auto [id, v] : views) registerShowView(s, id, v);
    registerToolCommand(s, "id_ViewNonDivision1ATeams", secondListTeam, needs({kViewTeam}, {view::SecondListTeam}));
    registerWindowCommand(s, "id_ViewFormula", "frmViewFormula");
    registerToolCommand(s, "id_ViewNextView", [](Session& s) { UT_StepItem(s, 1); });
    registerToolCommand(s, "id_ViewPreviousView", [](Session& s) { UT_StepItem(s, -1); });
}

}  // namespace zb
