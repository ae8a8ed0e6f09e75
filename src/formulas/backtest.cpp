/*
 * Replays a formula over past dates and grades it. A range function picks a start position and a
 * count in DateIndex; run then steps backwards, making each date current, building its team
 * database and grading its games through testDate, and adds the day's tallies to the totals. The
 * season database and formula state are shared with the caller and changed as the test goes, so
 * the core saves the date and formula first and restores them through backToDate or putBack. The
 * Session form wraps that core with the busy flag, the meter and the failure message.
 */
#include "formulas/backtest.h"

#include <cmath>
#include <optional>

#include "formulas/prediction.h"
#include "season/busy_flag.h"
#include "season/date_index.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/progress.h"
#include "season/season_load.h"
#include "season/team_database.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

namespace {

// A result of 0 means the game got no grade; the range check keeps it out of slot 0 and any other
// code from indexing past the array.
void count(TestRecord& r, int16_t result) {
    if (result >= 1 && result <= 3) addTo(r[static_cast<size_t>(result)], 1);
}

void addRecord(TestRecord& sum, const TestRecord& day) {
    for (size_t i = 1; i <= 3; ++i) addTo(sum[i], day[i]);
}

// Reads CurrentFormula at the moment of the call. run calls it once before its loop, so every
// tested date is built with the same weights, while backToDate calls it again for the formula then
// in place.
TeamDbContext buildContext(const BacktestContext& c) {
    TeamDbContext t;
    const FormulaRecord& f = c.formulas.CurrentFormula;
    t.hasFormula = !f.Name.empty();
    t.lineSet = c.lineSet;
    t.weights = f.Weights;
    t.currentView = c.view;
    if (c.zeroHomeAdvantage) zeroHomeAdvantage(t, c.profile);
    return t;
}

// Must follow the prediction of the same game directly, because the margin and total come from the
// formula state that the next prediction writes over.
GradedGame graded(const PredictionContext& p, int32_t game, const GamePrediction& r) {
    const GameRecord& g = p.db.GameTable[static_cast<size_t>(game)];
    const size_t set = static_cast<size_t>(p.lineSet);
    GradedGame e;
    e.game = game;
    e.straightUp = r.straightUpResult;
    e.side = r.sideResult;
    e.total = r.totalResult;
    // Line and Total are held in tenths, and the line's sign is the reverse of the home margin. A
    // stored -35 becomes a margin of 3.5, so a predicted margin of 7 lies 3.5 points away.
    const float line = -(static_cast<float>(g.Line[set]) / 10.0f);
    e.sideDistance = std::fabs(p.formulas.PredictedMargin[3] - line);
    e.totalDistance = std::fabs(static_cast<float>(g.Total[set]) / 10.0f - p.formulas.PredictedTotal[3]);
    return e;
}

void testDate(const BacktestContext& c, const PredictionContext& p, BacktestDate& d) {
    const SeasonDb& db = c.db;
    d.tallies = {};
    d.games.clear();
    const SituationRecord& filter = c.formulas.CurrentFormula.Situation;
    // Relies on the games of a date standing together in GameTable. The table is 1-based, so the
    // count itself is a valid index, and it is tested before the game's date is read.
    for (int32_t g = FMS_FirstGameOfDate(db, d.date);
         g <= db.GameTableCount && db.GameTable[static_cast<size_t>(g)].Date == d.date; ++g) {
        const GamePrediction r = PMS_PredictGame(p, g, filter);
        count(d.tallies.straightUp, r.straightUpResult);
        count(d.tallies.ats, r.sideResult);
        count(d.tallies.totals, r.totalResult);
        if (r.straightUpResult || r.sideResult || r.totalResult) d.games.push_back(graded(p, g, r));
    }
    // Pushes count for nothing. With 6 wins, 4 losses and a juice of 1.1 the date gives 6 - 4.4 =
    // 1.6 units. The totals line below uses a fixed 1.1 whatever the juice.
    d.atsUnits = static_cast<float>(d.tallies.ats[1]) - static_cast<float>(d.tallies.ats[2]) * c.juice;
    d.totalsUnits = static_cast<float>(d.tallies.totals[1] - d.tallies.totals[2] * 1.1);
}

// The team database of the current date; a warning is recorded when the
// context collects them.
void build(const BacktestContext& c, const TeamDbContext& t, bool recordWarning = true) {
    if (!c.buildWarnings) return FMS_AdjustDatabase(c.db, c.profile, t);
    std::optional<std::string> warning = adjustDatabaseOrWarning(c.db, c.profile, t);
    if (warning && recordWarning) c.buildWarnings->push_back(std::move(*warning));
}

// The window the test ends on was not one it tested: no warning of it.
void backToDate(const BacktestContext& c, int16_t date) {
    FMS_SetCurrentDate(c.db, date);
    build(c, buildContext(c), false);
}

// After a failure: the date as it was, with a database built afresh.
void putBack(const BacktestContext& c, int16_t date, const FormulaRecord& formula) {
    // The formula goes back first, since backToDate takes the weights for its build from it. The
    // two flags then keep that build from stepping on from a half-finished state.
    c.formulas.CurrentFormula = formula;
    c.db.AllowIncremental = 0;
    c.db.ForceRebuild = -1;
    // Callers have already recorded the error that stopped the test, so a second failure here is
    // swallowed and does not replace it.
    try {
        backToDate(c, date);
    } catch (...) {
        c.db.FMD_Data_Def.Current_Method = 0;  // the next build starts from nothing
    }
}

void run(BacktestContext& c, const BacktestRange& range, BacktestResult& r, const BacktestDateCallback& onDate) {
    SeasonDb& db = c.db;
    const PredictionContext p{db, c.profile, c.formulas, c.lineSet, c.surFilter, c.zeroHomeAdvantage};
    const TeamDbContext rules = buildContext(c);
    const int16_t savedDate = db.Current_Date;
    int32_t j = range.start;
    float atsUnits = 0, totalsUnits = 0;
    BacktestDate d;
    for (int32_t counter = 1; counter <= range.count; ++counter) {
        // Position 1 is the earliest date. A range starting at 3 with a count of 5 tests positions
        // 3, 2 and 1, then stops at counter 4 with DatesDone 3. When every date asked for is
        // tested, DatesDone stays 0.
        if (j < 1) {
            r.Stopped = true;
            r.DatesDone = to16(counter - 1);
            break;
        }
        d.counter = counter;
        d.position = j;
        d.date = to16(db.DateIndex[static_cast<size_t>(j)].Date);
        FMS_SetCurrentDate(db, d.date);
        // The first date never gets the stepping permission: the database then still stands at the
        // date saved above, not at a tested neighbour.
        db.AllowIncremental = c.incremental && counter > 1 ? -1 : 0;
        build(c, rules);
        testDate(c, p, d);
        addRecord(r.StraightUpRecord, d.tallies.straightUp);
        addRecord(r.AtsRecord, d.tallies.ats);
        addRecord(r.TotalsRecord, d.tallies.totals);
        atsUnits += d.atsUnits;
        totalsUnits += d.totalsUnits;
        // The date is handed on before the cancel check, so a cancelled run has still counted and
        // reported its last date. The same d is refilled for the next date; a callback that keeps
        // it must copy it.
        if (onDate) onDate(d);
        const bool goOn = !c.progress || c.progress->step(counter, range.count);
        --j;
        if (!goOn) {
            r.Stopped = true;
            r.DatesDone = -1;
            break;
        }
    }
    // The stepping permission ends with the test: a later forced rebuild
    // (after new scores, say) must be a full one.
    db.AllowIncremental = 0;
    backToDate(c, savedDate);
    r.AtsUnits = atsUnits;
    r.TotalsUnits = totalsUnits;
}

}  // namespace

BacktestContext backtestContext(Session& s) {
    // The values go by the declaration order of BacktestContext, so a field inserted among its
    // first eight would shift them. The tables are the session's own, and a test on this context
    // changes them.
    BacktestContext c{s.season,
                      s.profile,
                      s.formulas,
                      s.settings.Default_Lines,
                      s.settings.FormulaSurFilter,
                      s.shell.JuiceFactor,
                      nullptr,
                      s.shell.CurrentView};
    c.zeroHomeAdvantage = s.season.LineShifter.NeutralZeroHomeAdv;
    return c;
}

// The database and formula state are copies, but profile stays a reference into the session, which
// must outlive these tables.
BacktestTables::BacktestTables(const Session& s)
    : db(s.season),
      formulas(s.formulas),
      profile(s.profile),
      lineSet(s.settings.Default_Lines),
      surFilter(s.settings.FormulaSurFilter),
      juice(s.shell.JuiceFactor),
      zeroHomeAdvantage(s.season.LineShifter.NeutralZeroHomeAdv) {}

// The context refers to this object's own db and formulas, so the object must stay alive and in
// place while the context is used.
BacktestContext BacktestTables::context(Progress* progress, int16_t view) {
    BacktestContext c{db, profile, formulas, lineSet, surFilter, juice, progress, view};
    c.zeroHomeAdvantage = zeroHomeAdvantage;
    return c;
}

std::string backtestCaption(const std::string& formulaName, int16_t lineSet) {
    std::string lines;
    if (lineSet <= 1)
        lines = "using Downloaded Lines...";
    else if (lineSet == 5)
        lines = "using \"Downloaded + My Lines 1\"...";
    else
        lines = "using \"My Lines " + std::to_string(lineSet - 1) + "\"...";
    return "Analyzing Formula " + formulaName + " " + lines;
}

BacktestRange backtestRange(const SeasonDb& db, int16_t dateCount) {
    BacktestRange r;
    r.start = lastGameDateOnOrBefore(db, db.Current_Date - 1);
    if (dateCount != -1) {
        // The count is not cut to the dates that exist; run stops by itself when it passes
        // position 1.
        r.count = dateCount;
        return r;
    }
    if (db.SeasonCount < 1) return r;
    int16_t first = db.SeasonTable[1].FirstDate;
    // Searches from the latest season down, and the strict comparison makes a season's opening
    // date fall to the season before. If no season began earlier, season 1 stays chosen.
    for (int16_t i = db.SeasonCount; i >= 1; --i)
        if (db.SeasonTable[static_cast<size_t>(i)].FirstDate < db.Current_Date) {
            first = db.SeasonTable[static_cast<size_t>(i)].FirstDate;
            break;
        }
    // Both ends count: a start at 40 and a first date at 31 give 10 dates.
    r.count = std::max(0, r.start - FMS_DateIndexOf(db, first) + 1);
    return r;
}

BacktestRange pastSeasonsRange(const SeasonDb& db, int16_t firstYear, int16_t lastYear) {
    const int16_t first = FMS_SeasonOfYear(db, firstYear), last = FMS_SeasonOfYear(db, lastYear);
    if (first < 1 || last < 1) return {};
    BacktestRange r;
    r.start = lastGameDateOnOrBefore(db, db.SeasonTable[static_cast<size_t>(last)].LastDate);
    // Takes the position after the last game date before the season, which holds even if FirstDate
    // itself has no games. If that earlier date is at 120 and the range starts at 180, it runs
    // from 121 and holds 60 dates. Years given in reverse order clamp to 0.
    const int32_t from = lastGameDateOnOrBefore(db, db.SeasonTable[static_cast<size_t>(first)].FirstDate - 1) + 1;
    r.count = std::max(0, r.start - from + 1);
    return r;
}

bool UT_BacktestDates(BacktestContext& c, const BacktestRange& range, BacktestResult& result,
                      const BacktestDateCallback& onDate, ErrorInfo* error) {
    const int16_t savedDate = c.db.Current_Date;
    const FormulaRecord savedFormula = c.formulas.CurrentFormula;
    // The test fills a local result, so the caller's is left untouched when it fails.
    BacktestResult r;
    try {
        run(c, range, r, onDate);
    } catch (...) {
        if (error) *error = currentErrorInfo();
        putBack(c, savedDate, savedFormula);
        return false;
    }
    result = r;
    return true;
}

bool UT_BacktestFormula(Session& s, const BacktestRun& run, BacktestResult& result) {
    BusyFlag busy(s.shell.AnalysisBusy);
    BacktestContext c = backtestContext(s);
    c.incremental = run.incremental;
    const bool zeroingSkipped = run.storedResults && c.zeroHomeAdvantage;
    if (run.storedResults) c.zeroHomeAdvantage = false;
    const int16_t savedDate = s.season.Current_Date;
    const FormulaRecord savedFormula = s.formulas.CurrentFormula;
    ErrorInfo error;
    bool ok = false;
    try {
        // The meter lives only inside this block, so it is gone before any failure message is
        // shown. Nothing after the block may use c.progress.
        MeterLoop meter(s.ui(), run.caption, run.showMeter);
        c.progress = &meter;
        ok = UT_BacktestDates(c, run.range, result, run.onDate, &error);
    } catch (...) {
        // The meter's own yields failed.
        error = currentErrorInfo();
        putBack(c, savedDate, savedFormula);
    }
    // Ratings that weigh the home advantage were put back without the
    // zeroing: the next build makes them whole again.
    if (zeroingSkipped && s.profile.rateTeams) {
        // Comes before the check of ok, so a failed test gets this rebuild as well.
        s.season.ForceRebuild = -1;
        FMS_AdjustDatabase(s, s.shell.CurrentView);
    }
    if (!ok) {
        s.formulas.CurrentFormula = savedFormula;
        s.ui().setHourglass(false);
        if (run.error)
            *run.error = error;
        else
            reportAnalysisFailure(s, error, "UT_BacktestFormula");
        return false;
    }
    main_do_events(s.ui());
    return true;
}

bool UT_BacktestFormula(Session& s, int16_t DateCount, BacktestResult& result, bool ShowMeter, bool Incremental,
                        bool StoredResults) {
    // onDate and error stay unset, so a failure of this form is shown to the user.
    BacktestRun run;
    run.storedResults = StoredResults;
    run.range = backtestRange(s.season, DateCount);
    run.caption = backtestCaption(s.formulas.CurrentFormula.Name, s.settings.Default_Lines);
    run.showMeter = ShowMeter;
    run.incremental = Incremental;
    return UT_BacktestFormula(s, run, result);
}

std::string analysisFailureText(const ErrorInfo& e, const std::string& where) {
    if (e.number == err::OutOfMemory) return kBacktestFailedMessage;
    return "Error occurred in " + where + "\r\n" + e.description;
}

void reportAnalysisFailure(Session& s, const ErrorInfo& e, const std::string& where) {
    const int icon = e.number == err::OutOfMemory ? platform::mb::Exclamation : platform::mb::Critical;
    s.ui().msgBox(analysisFailureText(e, where), platform::mb::OkOnly | icon, "Zembra");
}

}  // namespace zb
