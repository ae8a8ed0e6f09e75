#include "views/view_registration.h"

#include "session/session.h"
#include "shell/view_dispatch.h"
#include "views/analyze_formula.h"
#include "views/formula_databases.h"
#include "views/power_rating_charts.h"
#include "views/predict_pages.h"
#include "views/ranked_tables.h"

namespace zb {

namespace {

constexpr ViewId kAnalyzeFormulaView = 3;
constexpr ViewId kTestFormulaView = 34;

}  // namespace

void registerPredictionViews(Session& s) {
    registerPlain<MD_PredictSides>(s, view::PredictSides);
    registerPlain<MD_PredictTotals>(s, view::PredictTotals);
    // A redraw of either analysis runs it again over the last date count;
    // past seasons become this season to date.
    registerView(s, kAnalyzeFormulaView,
                 [](Session& s, const ViewSubjects&) { MD_AnalyzeFormula(s, s.shell.AnalyzeDateCount, 0, 0, 0); });
    registerView(s, kTestFormulaView,
                 [](Session& s, const ViewSubjects&) { MD_TestFormula(s, s.shell.AnalyzeDateCount); });
    s.shell.commandHooks.analyzePastSeasons = [](Session& s, int16_t first, int16_t last) {
        MD_AnalyzeFormula(s, s.shell.AnalyzeDateCount, 1, first, last);
    };
    s.mainWindow().refreshTools();
}

void registerStatisticsViews(Session& s) {
    registerPlain<MD_PowerRatings>(s, 9);
    registerPlain<MD_Records>(s, 10);
    registerPlain<MD_ScheduleDifficulty>(s, 11);
    registerPlain<MD_PointsScored>(s, 12);
    registerPlain<MD_PointsAllowed>(s, 13);
    registerPlain<MD_PowerRatingCharts>(s, 21);
    registerPlain<MD_AvgMarginOfVictory>(s, 24);
    registerPlain<MD_AvgPointSpread>(s, 42);
    registerPlain<MD_AvgTotals>(s, 43);
    // The other editions count no turnovers; theirs comes with their own
    // report columns.
    if (s.profile.edition == Edition::PF) registerPlain<MD_Turnovers>(s, 23);
}

}  // namespace zb
