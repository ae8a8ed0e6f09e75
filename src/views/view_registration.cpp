/*
 * Fills the view dispatch with a drawing function for each view of the prediction and statistics
 * pages. Views that need just the session go through registerPlain; the others get a lambda that
 * adds further arguments, from the ViewSubjects handed over, from the shell's state or as
 * constants. The lambdas capture nothing and use the session passed at the time of drawing, so
 * they see values as they are then, not as they were at registration. Some of the statistics views
 * depend on the edition; the prediction views do not.
 */
#include "views/view_registration.h"

#include "session/session.h"
#include "shell/view_dispatch.h"
#include "views/analyze_formula.h"
#include "views/formula_databases.h"
#include "views/formula_list.h"
#include "views/group_records.h"
#include "views/platinum_page.h"
#include "views/platinum_summary.h"
#include "views/pool_picks.h"
#include "views/power_rating_charts.h"
#include "views/predict_pages.h"
#include "views/ranked_tables.h"
#include "views/rpi.h"
#include "views/second_list_team.h"
#include "views/stadiums.h"
#include "views/standings.h"
#include "views/stat_leaders.h"
#include "views/team_page.h"
#include "views/team_statistics.h"

namespace zb {

namespace {

// Registering replaces what a number held before, so these must differ from each other and from
// the other views' numbers.
constexpr ViewId kAnalyzeFormulaView = 3;
constexpr ViewId kPoolPicksView = 22;
constexpr ViewId kTestFormulaView = 34;
constexpr ViewId kAnalyzePlatinumView = 38;

}  // namespace

void registerPredictionViews(Session& s) {
    registerPlain<MD_PredictSides>(s, view::PredictSides);
    registerPlain<MD_PredictTotals>(s, view::PredictTotals);
    registerPlain<MD_PoolPicks>(s, kPoolPicksView);
    // The Formulas page comes back in the last order chosen.
    registerView(s, view::FormulaList, [](Session& s, const ViewSubjects&) {
        int16_t key = s.shell.FormulaListKey, order = s.shell.FormulaListOrder;
        MD_FormulaList(s, key, order);
    });
    // A redraw of either analysis runs it again over the last date count;
    // past seasons become this season to date.
    registerView(s, kAnalyzeFormulaView,
                 [](Session& s, const ViewSubjects&) { MD_AnalyzeFormula(s, s.shell.AnalyzeDateCount, 0, 0, 0); });
    registerView(s, kTestFormulaView,
                 [](Session& s, const ViewSubjects&) { MD_TestFormula(s, s.shell.AnalyzeDateCount); });
    registerView(s, view::PlatinumPage, [](Session& s, const ViewSubjects&) { MD_PlatinumPage(s, 0); });
    registerView(s, view::PlatinumSummary, [](Session& s, const ViewSubjects&) { MD_PlatinumSummary(s, 0); });
    registerView(s, kAnalyzePlatinumView,
                 [](Session& s, const ViewSubjects&) { MD_AnalyzePlatinum(s, s.shell.AnalyzeDateCount); });
    // Past seasons are run through this hook, not through a view: the 1 and the range of seasons
    // stand where a redraw passes three zeros.
    s.shell.commandHooks.analyzePastSeasons = [](Session& s, int16_t first, int16_t last) {
        MD_AnalyzeFormula(s, s.shell.AnalyzeDateCount, 1, first, last);
    };
    // Comes last, when the views and the hook are already in place.
    s.mainWindow().refreshTools();
}

// The common forms come first: an edition's own form of a view registers
// after them and replaces it.
void registerStatisticsViews(Session& s) {
    const Edition e = s.profile.edition;
    const bool proFootball = e == Edition::PF;
    registerPlain<MD_PowerRatings>(s, 9);
    registerPlain<MD_Records>(s, 10);
    registerPlain<MD_ScheduleDifficulty>(s, 11);
    registerPlain<MD_PointsScored>(s, 12);
    registerPlain<MD_PointsAllowed>(s, 13);
    registerPlain<MD_InterDivisionRecords>(s, 14);
    registerPlain<MD_InterConferenceRecords>(s, 16);
    // Needs a lambda because of the extra argument; the team page calls the same function with
    // false, for the table it fills.
    registerView(s, 18, [](Session& s, const ViewSubjects&) { MD_RPI(s, true); });
    registerPlain<MD_PowerRatingCharts>(s, 21);
    registerPlain<MD_AvgMarginOfVictory>(s, 24);
    registerPlain<MD_AvgPointSpread>(s, 42);
    registerPlain<MD_AvgTotals>(s, 43);
    // The position goes through as it is: MD_ViewTeam itself turns away one outside the main list.
    registerView(s, view::TeamPage, [](Session& s, const ViewSubjects& j) { MD_ViewTeam(s, j.TeamPosition); });
    registerView(s, view::Standings, [](Session& s, const ViewSubjects& j) { MD_Standings(s, j.StandingsKind); });
    // In other editions this function leaves the view's number without a drawing function.
    if (e == Edition::CF || e == Edition::CB)
        registerView(s, view::SecondListTeam,
                     [](Session& s, const ViewSubjects& j) { MD_NonDivision1ATeam(s, j.SecondListTeam); });
    // The other editions' team records hold points only, and their
    // stadiums report comes with their own report columns.
    if (proFootball) {
        registerPlain<MD_Turnovers>(s, 23);
        registerPlain<MD_Stadiums>(s, 33);
        registerPlain<MD_StatLeaders>(s, 39);
        registerPlain<MD_YardageRankings>(s, 41);
        registerView(s, view::StatsByTeam,
                     [](Session& s, const ViewSubjects& j) { MD_StatsByTeam(s, j.TeamPosition); });
        // The side is not a subject: MD_StatsByCategory reads it from s.shell.OffDefChoice on
        // drawing.
        registerView(s, view::StatsByCategory,
                     [](Session& s, const ViewSubjects& j) { MD_StatsByCategory(s, j.StatNumber); });
    }
}

}  // namespace zb
