// Predictions of every game of the sample, date after date backwards as
// the back-test walks: the team database stepped from date to date, whose
// ranks are computed only as the predictions ask for them, must predict
// exactly what a database rebuilt from nothing and ranked in full at each
// date predicts, for formulas of every database method.
#include <gtest/gtest.h>

#include "formulas/formula_files.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

::testing::AssertionResult samePrediction(const GamePrediction& a, const GamePrediction& b) {
    if (a.winner != b.winner || a.loser != b.loser || a.margin != b.margin || a.sidePick != b.sidePick ||
        a.totalPick != b.totalPick || a.straightUpResult != b.straightUpResult || a.sideResult != b.sideResult ||
        a.totalResult != b.totalResult)
        return ::testing::AssertionFailure() << "margin " << a.margin << " vs " << b.margin << ", winner " << a.winner
                                             << " vs " << b.winner;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SteppedPredictions, EqualThoseOfAFullRebuildOverTheSample) {
    // Today after the last game: the walk starts behind every date.
    SampleSession sample(Edition::PF, {2022, 6, 1, 12, 0, 0});
    LoadedSession& ls = sample.ls;
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    ASSERT_GE(s.formulas.FormulaCount, 4);
    int predicted = 0;
    for (int16_t f = 1; f <= s.formulas.FormulaCount; ++f) {
        const std::string name = s.formulas.FormulaNames[static_cast<size_t>(f)];
        ASSERT_TRUE(FMS_ReadFormula(s, name)) << name;
        FMS_SetCurrentDate(db, static_cast<int16_t>(db.DateIndex[static_cast<size_t>(db.DateCount)].Date));
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        for (int16_t p = static_cast<int16_t>(db.DateCount - 1); p >= 1; --p) {
            const int16_t date = dateAt(db, p);
            goTo(s, date);
            SeasonDb full = fullRebuildOf(db, s.profile, headlessContext(s));
            FormulaState fullFormulas = s.formulas;
            const PredictionContext stepped = predictionContext(s);
            const PredictionContext rebuilt{full, s.profile, fullFormulas, stepped.lineSet, stepped.surFilter};
            const DateIndexEntry& e = db.DateIndex[static_cast<size_t>(p)];
            for (int32_t g = e.FirstGame; g < e.FirstGame + e.Games; ++g) {
                const GamePrediction a = PMS_PredictGame(stepped, g, s.formulas.CurrentFormula.Situation);
                const GamePrediction b = PMS_PredictGame(rebuilt, g, s.formulas.CurrentFormula.Situation);
                ASSERT_TRUE(samePrediction(a, b)) << name << " game " << g;
                ASSERT_EQ(s.formulas.PredictedMargin, fullFormulas.PredictedMargin) << name << " game " << g;
                ASSERT_EQ(s.formulas.PredictedTotal, fullFormulas.PredictedTotal) << name << " game " << g;
                if (a.margin != kNoPrediction && a.winner != 0) ++predicted;
            }
        }
    }
    // The walk must reach the predictions, not only games without one.
    EXPECT_GT(predicted, 1000);
}
