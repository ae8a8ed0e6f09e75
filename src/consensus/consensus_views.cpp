/*
 * Ties each consensus view number to the function that draws it, so the view dispatch can reach
 * the reports through the session.
 */
#include "consensus/consensus_views.h"

#include "consensus/consensus_analysis.h"
#include "consensus/consensus_parms.h"
#include "consensus/consensus_reports.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb {

void registerConsensusViews(Session& s) {
    registerView(s, kConsensusSidesView, [](Session& s, const ViewSubjects&) { MD_ConsensusSides(s); });
    registerView(s, kConsensusTotalsView, [](Session& s, const ViewSubjects&) { MD_ConsensusTotals(s); });
    registerView(s, kConsensusStraightUpView, [](Session& s, const ViewSubjects&) { MD_ConsensusStraightUp(s); });
    // This view and the next read their argument from s.shell when drawn, not when registered, so
    // it has to be set before the view is shown.
    registerView(s, kConsensusAnalysisView,
                 [](Session& s, const ViewSubjects&) { MD_ConsensusAnalysis(s, s.shell.AnalyzeDateCount); });
    registerView(s, kConsensusParmsView,
                 [](Session& s, const ViewSubjects&) { MD_ConsensusParms(s, s.shell.ConsensusParmsGroup); });
}

}  // namespace zb
