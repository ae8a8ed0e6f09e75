/*
 * Gathers what the trend engine needs from the session: its database, its edition's vocabulary,
 * its settings and the view on show. The inputs point into the session's database, so the session
 * must outlive them.
 */
#include "trends/trend_session.h"

#include "session/session.h"
#include "trends/recent_form.h"

namespace zb {

namespace {
constexpr ViewId kTrendAlertsView = 32;
}

GoodBadSettings goodBadSettings(const Settings& t) {
    // Filled by position, so this order must follow the fields of GoodBadSettings.
    return {t.GoodBad_badpct, t.GoodBad_goodpct, t.GoodBad_ngames};
}

SignificanceSettings significanceSettings(const Settings& t) {
    return {t.SigTestMethod, t.SigTestStd, t.SigTestMin};
}

TrendEngineInputs trendEngineInputs(Session& s) {
    TMS_FillRecentForm(s.season, s.settings.GoodBad_ngames);
    TrendEngineInputs in;
    in.db = &s.season;
    in.vocabulary = &TMS_Elaborate(s.profile.edition);
    in.lineSet = s.settings.Default_Lines;
    in.goodBad = goodBadSettings(s.settings);
    in.significance = significanceSettings(s.settings);
    in.juiceFactor = s.shell.JuiceFactor;
    in.currentDate = s.season.Current_Date;
    in.keepCurrentDate = s.shell.CurrentView == view::TeamHistory || s.shell.CurrentView == kTrendAlertsView;
    return in;
}

}  // namespace zb
