/*
 * Connects the trend features to a session: first the list loaders, then the history, situation,
 * key trends and alerts views.
 */
#include "trends/trend_registration.h"

#include "trends/key_trends_page.h"
#include "trends/situation_page.h"
#include "trends/team_history_page.h"
#include "trends/trend_alerts_page.h"
#include "trends/trend_files.h"

namespace zb {

void registerTrends(Session& s) {
    installTrendListHooks(s);
    registerTeamHistoryView(s);
    registerSituationView(s);
    registerKeyTrendsView(s);
    registerTrendAlertsView(s);
}

}  // namespace zb
