#include "views/power_rating_charts.h"

#include <algorithm>

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/busy_flag.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/guard.h"
#include "season/outcome.h"
#include "season/progress.h"
#include "season/ranks_power.h"
#include "season/season_load.h"
#include "season/team_database.h"
#include "session/database_build.h"
#include "session/session.h"
#include "views/analysis_cells.h"

namespace zb {

namespace {

constexpr ViewId kView = 21;

// Positions in DateIndex of the chart's newest and oldest dates: from the
// last date on or before the current one back to the first date of the
// season of Current_Year; never an empty or reversed range.
struct ChartDates {
    int32_t newest = 0, oldest = 0;
    int32_t count() const { return newest - oldest + 1; }
};

ChartDates chartDates(const SeasonDb& db) {
    ChartDates d;
    const int16_t season = FMS_SeasonOfYear(db, db.Current_Year);
    d.oldest = season >= 1 ? FMS_DateIndexOf(db, db.SeasonTable[static_cast<size_t>(season)].FirstDate) : 1;
    d.newest = std::max(d.oldest, lastGameDateOnOrBefore(db, db.Current_Date));
    return d;
}

// The team database of `date` and, in pro football, the ratings of the
// current formula on it; no message or status text while the chart runs.
void rateOn(Session& s, int16_t date) {
    SeasonDb& db = s.season;
    FMS_SetCurrentDate(db, date);
    TeamDbContext c = teamDbContext(s);
    c.ui = nullptr;
    c.currentView = kView;
    FMS_AdjustDatabase(db, s.profile, c);
    if (s.profile.ranksStats()) FMS_PowerRatings(s);
}

void setUpChart(Session& s, const ChartDates& d) {
    const SeasonDb& db = s.season;
    const int32_t teams = db.FMD_Class1_Count;
    PI_InitGrid(s, static_cast<int16_t>(teams), static_cast<int16_t>(d.count() + 1), 0, true);
    s.output.PowerChartData.reset(teams, d.count() + 1);
    s.output.PowerChartDataValid = true;
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, Html::text("Power Rating Charts"), 3, 1, 0, 1, 1);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    PI_SetGridColumn(s, 1, "Team", 0, 23);
    for (int32_t k = 1; k <= d.count(); ++k)
        PI_SetGridColumn(s, static_cast<int16_t>(k + 1), FN_DateTextL(db.DateIndex[static_cast<size_t>(d.newest - k + 1)].Date),
                         33, 6);
}

void fillColumn(Session& s, int32_t k) {
    const SeasonDb& db = s.season;
    for (int16_t r = 1; r <= db.FMD_Class1_Count; ++r) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(r)];
        const TeamRecord& team = db.TeamTable[static_cast<size_t>(t)];
        const float p = db.FMD_Power[static_cast<size_t>(t)].Power;
        PI_SetCell(s, r, 1, team.Place + " " + team.Nickname);
        PI_SetCell(s, r, static_cast<int16_t>(k + 1), FN_SignedThousandths(p));
        s.output.PowerChartData.at(r, k) = p;
    }
}

void chart(Session& s) {
    SeasonDb& db = s.season;
    const int16_t current = db.Current_Date;
    {
        BusyFlag busy(s.shell.AnalysisBusy);
        PI_HideView(s);
        MeterLoop meter(s.ui(), "Calculating Power Ratings...");
        const ChartDates d = chartDates(db);
        setUpChart(s, d);
        main_do_events(s.ui());
        // A Cancel is read once a column is full, so the chart always has
        // the first one.
        for (int32_t k = 1; k <= d.count(); ++k) {
            if (k > 1 && meter.cancelled()) break;
            // From the second date on the database steps back from the one
            // before, as the back-test's does.
            db.AllowIncremental = k > 1 ? -1 : 0;
            rateOn(s, static_cast<int16_t>(db.DateIndex[static_cast<size_t>(d.newest - k + 1)].Date));
            fillColumn(s, k);
            meter.step(k, d.count());
        }
        // The ratings are those of the current date again, not of the
        // oldest date charted.
        db.AllowIncremental = 0;
        rateOn(s, current);
    }
    main_do_events(s.ui());
    PI_ShowView(s);
}

}  // namespace

void MD_PowerRatingCharts(Session& s) {
    const AnalysisKeeper kept(s);
    ErrorInfo error;
    bool ok = true;
    {
        WaitCursor wait(s.ui());
        try {
            chart(s);
        } catch (...) {
            error = currentErrorInfo();
            ok = false;
            s.output.PowerChartDataValid = false;
            kept.putBack(s);
            try {
                if (s.profile.ranksStats()) FMS_PowerRatings(s);
            } catch (...) {
            }
        }
    }
    if (!ok)
        s.ui().msgBox(errorOccurredIn("MD_PowerRatingCharts")(error), platform::mb::OkOnly | platform::mb::Critical,
                      "Zembra");
}

}  // namespace zb
