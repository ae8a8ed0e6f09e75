#include "formulas/backtest.h"

#include "formulas/prediction.h"
#include "season/busy_flag.h"
#include "season/date_index.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/progress.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "session/session.h"

namespace zb {

namespace {

// The tallies of one date.
struct DateTally {
    TestRecord straightUp{}, ats{}, totals{};
};

void count(TestRecord& r, int16_t result) {
    if (result >= 1 && result <= 3) addTo(r[static_cast<size_t>(result)], 1);
}

void addRecord(TestRecord& sum, const TestRecord& day) {
    for (size_t i = 1; i <= 3; ++i) addTo(sum[i], day[i]);
}

// Dates to test: DateCount, or for -1 every date from the season start
// (the first season that starts before the current date) to the entry `j`.
int32_t datesToTest(const SeasonDb& db, int16_t dateCount, int32_t j) {
    if (dateCount != -1) return dateCount;
    if (db.SeasonCount < 1) return 0;
    int16_t start = db.SeasonTable[1].FirstDate;
    for (int16_t i = db.SeasonCount; i >= 1; --i)
        if (db.SeasonTable[static_cast<size_t>(i)].FirstDate < db.Current_Date) {
            start = db.SeasonTable[static_cast<size_t>(i)].FirstDate;
            break;
        }
    return j - FMS_DateIndexOf(db, start) + 1;
}

DateTally testDate(Session& s, const PredictionContext& c, int16_t date) {
    const SeasonDb& db = s.season;
    DateTally t;
    const SituationRecord& filter = s.formulas.CurrentFormula.Situation;
    for (int32_t g = FMS_FirstGameOfDate(db, date);
         g <= db.GameTableCount && db.GameTable[static_cast<size_t>(g)].Date == date; ++g) {
        const GamePrediction p = PMS_PredictGame(c, g, filter);
        count(t.straightUp, p.straightUpResult);
        count(t.ats, p.sideResult);
        count(t.totals, p.totalResult);
    }
    return t;
}

void backToDate(Session& s, int16_t date) {
    FMS_SetCurrentDate(s.season, date);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
}

void run(Session& s, int16_t dateCount, BacktestResult& r, bool showMeter, bool incremental) {
    BusyFlag busy(s.shell.AnalysisBusy);
    SeasonDb& db = s.season;
    int32_t j = FMS_DateIndexOf(db, db.Current_Date) - 1;
    const int32_t dates = datesToTest(db, dateCount, j);
    const int16_t savedDate = db.Current_Date;
    const PredictionContext c = predictionContext(s);
    const float juice = s.shell.JuiceFactor;
    float atsUnits = 0, totalsUnits = 0;
    {
        MeterLoop meter(s.ui(), backtestCaption(s.formulas.CurrentFormula.Name, s.settings.Default_Lines), showMeter);
        for (int32_t counter = 1; counter <= dates; ++counter) {
            if (j < 1) {
                r.Stopped = true;
                r.DatesDone = to16(counter - 1);
                break;
            }
            const int16_t date = to16(db.DateIndex[static_cast<size_t>(j)].Date);
            FMS_SetCurrentDate(db, date);
            db.AllowIncremental = incremental && counter > 1 ? -1 : 0;
            FMS_AdjustDatabase(s, s.shell.CurrentView);
            const DateTally t = testDate(s, c, date);
            addRecord(r.StraightUpRecord, t.straightUp);
            addRecord(r.AtsRecord, t.ats);
            addRecord(r.TotalsRecord, t.totals);
            atsUnits += static_cast<float>(t.ats[1]) - static_cast<float>(t.ats[2]) * juice;
            totalsUnits += static_cast<float>(t.totals[1] - t.totals[2] * 1.1);
            const bool goOn = meter.step(counter, dates);
            --j;
            if (!goOn) {
                r.Stopped = true;
                r.DatesDone = -1;
                break;
            }
        }
        // The stepping permission ends with the test: a later forced
        // rebuild (after new scores, say) must be a full one.
        db.AllowIncremental = 0;
        backToDate(s, savedDate);
    }
    main_do_events(s.ui());
    r.AtsUnits = atsUnits;
    r.TotalsUnits = totalsUnits;
}

// Turns the line shifter's home-advantage zeroing off for its lifetime.
// Ratings built meanwhile lack it, so the next build after is a full one.
class ZeroingSuspended {
public:
    explicit ZeroingSuspended(Session& s) : s_(s) { s_.season.LineShifter.NeutralZeroHomeAdv = false; }
    ~ZeroingSuspended() {
        s_.season.LineShifter.NeutralZeroHomeAdv = true;
        if (s_.profile.rateTeams) s_.season.ForceRebuild = -1;
    }
    ZeroingSuspended(const ZeroingSuspended&) = delete;
    ZeroingSuspended& operator=(const ZeroingSuspended&) = delete;

private:
    Session& s_;
};

}  // namespace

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

bool UT_BacktestFormula(Session& s, int16_t DateCount, BacktestResult& result, bool ShowMeter, bool Incremental,
                        bool StoredResults) {
    SeasonDb& db = s.season;
    const int16_t savedDate = db.Current_Date;
    const FormulaRecord savedFormula = s.formulas.CurrentFormula;
    BacktestResult r;
    try {
        if (StoredResults && db.LineShifter.NeutralZeroHomeAdv) {
            // The formula's own record knows nothing of the what-if.
            ZeroingSuspended plain(s);
            run(s, DateCount, r, ShowMeter, Incremental);
        } else {
            run(s, DateCount, r, ShowMeter, Incremental);
        }
    } catch (...) {
        // Back to where the test began, with a database built afresh.
        s.formulas.CurrentFormula = savedFormula;
        db.AllowIncremental = 0;
        db.ForceRebuild = -1;
        try {
            backToDate(s, savedDate);
        } catch (...) {
            db.FMD_Data_Def.Current_Method = 0;  // the next build starts from nothing
        }
        s.ui().setHourglass(false);
        s.ui().msgBox(kBacktestFailedMessage, platform::mb::Exclamation, "Zembra");
        return false;
    }
    result = r;
    return true;
}

}  // namespace zb
