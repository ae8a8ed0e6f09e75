#include "views/view_registration.h"

#include "session/session.h"
#include "shell/view_dispatch.h"
#include "views/predict_pages.h"
#include "views/ranked_tables.h"

namespace zb {

void registerPredictionViews(Session& s) {
    registerPlain<MD_PredictSides>(s, view::PredictSides);
    registerPlain<MD_PredictTotals>(s, view::PredictTotals);
}

void registerStatisticsViews(Session& s) {
    registerPlain<MD_PowerRatings>(s, 9);
    registerPlain<MD_Records>(s, 10);
    registerPlain<MD_ScheduleDifficulty>(s, 11);
    registerPlain<MD_PointsScored>(s, 12);
    registerPlain<MD_PointsAllowed>(s, 13);
    registerPlain<MD_AvgMarginOfVictory>(s, 24);
    registerPlain<MD_AvgPointSpread>(s, 42);
    registerPlain<MD_AvgTotals>(s, 43);
    // The other editions count no turnovers; theirs comes with their own
    // report columns.
    if (s.profile.edition == Edition::PF) registerPlain<MD_Turnovers>(s, 23);
}

}  // namespace zb
