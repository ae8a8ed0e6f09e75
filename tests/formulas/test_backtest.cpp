// Back-tests worked out by hand. The formula HOME predicts the home team by
// 3 and a total of 40 + 1.5 at every game away from a neutral site (every
// game of the league totals 40), the visitor by 1 and a total of 40 at a
// neutral site; its window is 0 to 99.
//
//   date  game          score  line  total  SU    side          over/under
//   10/03 3 at 1        21-19  none  37     lost  -             over won
//         4 at 2        13-27  -1.5  40     won   home won      over push
//   09/26 1 at 4        30-10  +7    44     lost  home lost     under won
//         2 at 3 (ntr)  20-20  -1    40     tie   visitor won   -  (40 on 40)
//   09/19 2 at 1        17-23  -3    38     won   - (3 on 3)    over won
//         4 at 3        24-16  +2.5  41     lost  home lost     over lost
//   09/12 1 at 2        20-20  none  none   tie   (the database holds 2020)
//         3 at 4        17-23  none  none   won
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <thread>

#include "fixtures/formula_fixtures.h"
#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "formulas/formula_test.h"
#include "formulas/prediction.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/progress.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& last = fx.season(2020);
    last.game(day(2020, 9, 13), 1, 2).score(20, 20).noLine().total(0);
    last.game(day(2020, 9, 13), 3, 4).score(10, 30).noLine().total(0);
    last.game(day(2020, 9, 20), 2, 1).score(10, 20).noLine().total(0);
    last.game(day(2020, 9, 20), 4, 3).score(20, 10).noLine().total(0);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(20, 20).noLine().total(0);
    s.game(day(2021, 9, 12), 3, 4).score(17, 23).noLine().total(0);
    s.game(day(2021, 9, 19), 2, 1).score(17, 23).line(-3).total(38);
    s.game(day(2021, 9, 19), 4, 3).score(24, 16).line(2.5).total(41);
    s.game(day(2021, 9, 26), 1, 4).score(30, 10).line(7).total(44);
    s.game(day(2021, 9, 26), 2, 3).score(20, 20).line(-1).total(40).neutral();
    s.game(day(2021, 10, 3), 3, 1).score(21, 19).noLine().total(37);
    s.game(day(2021, 10, 3), 4, 2).score(13, 27).line(-1.5).total(40);
    s.game(day(2021, 10, 10), 1, 2).unplayed().line(-3).total(40);
    s.game(day(2021, 10, 10), 3, 4).unplayed().line(-3).total(40);
    return fx;
}

const platform::CivilTime kToday{2021, 10, 10, 9, 0, 0};

struct Backtesting : ::testing::Test {
    LoadedSession ls{league(), kToday, {{"HOME", 1, 0, {{33, 3}}}, {"POINTS", 1, 0, {{1, 50}}}}};
    Session& s = ls.session;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, day(2021, 10, 10));
        use("HOME");
    }
    void use(const std::string& name) {
        ASSERT_TRUE(FMS_ReadFormula(s, name));
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
    }
    BacktestResult run(int16_t dates, bool meter = false, bool incremental = false) {
        BacktestResult r;
        EXPECT_TRUE(UT_BacktestFormula(s, dates, r, meter, incremental));
        return r;
    }
    // The test fields of a formula file as it now reads.
    FormulaRecord stored(const std::string& name) {
        FormulaRecord kept = s.formulas.CurrentFormula;
        EXPECT_TRUE(FMS_ReadFormula(s, name));
        FormulaRecord f = s.formulas.CurrentFormula;
        s.formulas.CurrentFormula = kept;
        return f;
    }
    void setDuration(const std::string& name, int32_t duration) {
        ASSERT_TRUE(FMS_ReadFormula(s, name));
        s.formulas.CurrentFormula.AnalyzeDuration = duration;
        std::string n = name;
        ASSERT_TRUE(FMS_WriteFormula(s, n));
    }
    int16_t position(const std::string& name) const {
        for (int16_t i = 1; i <= s.formulas.FormulaCount; ++i)
            if (s.formulas.FormulaNames[i] == name) return i;
        return 0;
    }
    std::string file(const std::string& name) { return readText(db.DataDir + name + ".PFF"); }
    // The date and team database are as a full build at the current date.
    void expectRestored(int16_t date) {
        EXPECT_EQ(db.Current_Date, date);
        EXPECT_EQ(db.AllowIncremental, 0);
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
    }
};

TestRecord record(int32_t won, int32_t lost, int32_t push) {
    return {0, won, lost, push};
}

}  // namespace

TEST_F(Backtesting, RecordsAndUnitsByHand) {
    BacktestResult r = run(3);
    EXPECT_EQ(r.StraightUpRecord, record(2, 3, 1));
    EXPECT_EQ(r.AtsRecord, record(2, 2, 0));
    EXPECT_EQ(r.TotalsRecord, record(3, 1, 1));
    // Per date against the spread 1, 1 - 1.1, -1.1; on totals 1, 1, 1 - 1.1.
    EXPECT_NEAR(r.AtsUnits, -0.2, 1e-5);
    EXPECT_NEAR(r.TotalsUnits, 1.9, 1e-5);
    EXPECT_FALSE(r.Stopped);
    expectRestored(day(2021, 10, 10));

    // The juice weighs the spread losses only; totals keep 1.1.
    s.shell.JuiceFactor = 2;
    r = run(3);
    EXPECT_NEAR(r.AtsUnits, 1 + (1 - 2) - 2, 1e-5);
    EXPECT_NEAR(r.TotalsUnits, 1.9, 1e-5);
}

TEST_F(Backtesting, DateCountsAndTheEndOfTheDateIndex) {
    struct Case {
        int16_t from;  // the current date
        int16_t dates;
        TestRecord straightUp;
        bool stopped;
        int16_t done;
    };
    const int16_t open = day(2021, 10, 10), first2021 = day(2021, 9, 12), first = day(2020, 9, 13);
    const Case cases[] = {
        {open, 0, record(0, 0, 0), false, 0},
        {open, 1, record(1, 1, 0), false, 0},
        // The season to date: 10/03 back to 09/12, whose database is 2020.
        {open, -1, record(3, 3, 2), false, 0},
        // All six earlier dates exist: exactly those is no stop.
        {open, 6, record(4, 4, 2), false, 0},
        // Asked for more than there are: the dates tested are the count.
        {open, 10, record(4, 4, 2), true, 6},
        // On a season's first date the season to date is the season before:
        // 09/20/2020 (2 at 1 won, 4 at 3 lost) and 09/13/2020 (empty).
        {first2021, -1, record(1, 1, 0), false, 0},
        {first, -1, record(0, 0, 0), false, 0},
        {first, 3, record(0, 0, 0), true, 0},
        // A current date without games runs from the last date before it.
        {day(2021, 10, 5), 1, record(1, 1, 0), false, 0},
        {day(2021, 10, 5), -1, record(3, 3, 2), false, 0},
        {day(2020, 9, 1), 2, record(0, 0, 0), true, 0},
    };
    for (const Case& c : cases) {
        goTo(s, c.from);
        BacktestResult r = run(c.dates);
        SCOPED_TRACE(::testing::Message() << FN_DateText(c.from) << " " << c.dates);
        EXPECT_EQ(r.StraightUpRecord, c.straightUp);
        EXPECT_EQ(r.Stopped, c.stopped);
        if (c.stopped) {
            EXPECT_EQ(r.DatesDone, c.done);
        }
        expectRestored(c.from);
    }
}

TEST_F(Backtesting, EachDateIsPredictedFromItsOwnDatabase) {
    // POINTS depends on the ranks of each date: the back-test must agree
    // with predicting every date after a full build there.
    use("POINTS");
    TestRecord su{}, ats{}, totals{};
    for (int16_t date : {day(2021, 10, 3), day(2021, 9, 26), day(2021, 9, 19)}) {
        FMS_SetCurrentDate(db, date);
        db.ForceRebuild = -1;
        FMS_AdjustDatabase(s, s.shell.CurrentView);
        for (int32_t g = FMS_FirstGameOfDate(db, date); g <= db.GameTableCount && db.GameTable[g].Date == date; ++g) {
            GamePrediction p = PMS_PredictGame(s, g, EmptySituation);
            auto tally = [](TestRecord& r, int16_t code) {
                if (code) ++r[static_cast<size_t>(code)];
            };
            tally(su, p.straightUpResult);
            tally(ats, p.sideResult);
            tally(totals, p.totalResult);
        }
    }
    goTo(s, day(2021, 10, 10));
    for (bool incremental : {false, true}) {
        BacktestResult r = run(3, false, incremental);
        EXPECT_EQ(r.StraightUpRecord, su) << incremental;
        EXPECT_EQ(r.AtsRecord, ats) << incremental;
        EXPECT_EQ(r.TotalsRecord, totals) << incremental;
        EXPECT_GT(r.StraightUpRecord[1] + r.StraightUpRecord[2], 0);
    }
}

TEST_F(Backtesting, TheDatabaseStepsBackDateByDate) {
    // Counter 0 of a record is never written: only a full rebuild clears it.
    int rebuilt = 0, dates = 0;
    db.FMD_Data[1].Record[0] = 1;
    ls.fake.ui.onDoEvents = [&] {
        if (db.Current_Date == day(2021, 10, 10)) return;
        ++dates;
        if (db.FMD_Data[1].Record[0] != 1) ++rebuilt;
        db.FMD_Data[1].Record[0] = 1;
    };
    run(3);
    EXPECT_EQ(dates, 3);
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(db.FMD_Data[1].Record[0], 1);  // and forward again by steps
    ls.fake.ui.onDoEvents = nullptr;
    db.FMD_Data[1].Record[0] = 0;
    expectRestored(day(2021, 10, 10));
}

TEST_F(Backtesting, TheMeterShowsProgressAndCancelStopsAfterTheDate) {
    s.settings.Default_Lines = 3;
    run(3, true);
    const std::string caption = "Analyzing Formula HOME using \"My Lines 2\"...";
    EXPECT_EQ(ls.fake.ui.meterLog,
              (std::vector<std::string>{"show:" + caption, "set:" + caption + ":0", "set:" + caption + ":33",
                                        "set:" + caption + ":66", "set:" + caption + ":100", "hide"}));
    EXPECT_EQ(backtestCaption("X", 1), "Analyzing Formula X using Downloaded Lines...");
    EXPECT_EQ(backtestCaption("X", 5), "Analyzing Formula X using \"Downloaded + My Lines 1\"...");

    s.settings.Default_Lines = 1;
    int yields = 0;
    ls.fake.ui.onDoEvents = [&] {
        if (++yields == 2) s.ui().dialog.DialogMode = 1;  // Cancel while the first date runs
    };
    BacktestResult r = run(3, true);
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(r.DatesDone, -1);
    EXPECT_EQ(r.StraightUpRecord, record(1, 1, 0));  // the first date, 10/03
    EXPECT_FALSE(ls.fake.ui.meterVisible);
    ls.fake.ui.onDoEvents = nullptr;
    expectRestored(day(2021, 10, 10));
}

TEST_F(Backtesting, AFailurePartWayRestoresEverythingAndStoresNothing) {
    // The memory text only for an allocation that failed; any other failure
    // names itself.
    struct Case {
        const char* what;
        std::function<void()> inject;
        std::string message;
    };
    int yields = 0;
    auto atSecondDate = [&](auto error) {
        return [&, error] {
            ls.fake.ui.onDoEvents = [&, error] {
                if (++yields == 3) throw error;
            };
        };
    };
    const Case cases[] = {
        // A weight far outside its bounds overflows the rank sums at the first game.
        {"overflow", [&] { s.formulas.CurrentFormula.Weights[1] = 1e7; },
         "Error occurred in UT_BacktestFormula\r\nOverflow"},
        {"allocation", atSecondDate(std::bad_alloc()),
         "Zembra does not have enough memory to analyze the number of dates you requested.\r"
         "Please try a lower number of dates to complete the analysis."},
        {"lookup", atSecondDate(ZbError(err::SubscriptOutOfRange)),
         "Error occurred in UT_BacktestFormula\r\nSubscript out of range"},
    };
    const std::string before = file("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use("HOME");
        yields = 0;
        c.inject();
        const FormulaRecord current = s.formulas.CurrentFormula;
        BacktestResult r;
        r.DatesDone = 77;
        const size_t boxes = ls.fake.ui.boxes.size();
        EXPECT_FALSE(UT_BacktestFormula(s, 3, r, true, false));
        ls.fake.ui.onDoEvents = nullptr;
        EXPECT_EQ(r.DatesDone, 77);
        ASSERT_EQ(ls.fake.ui.boxes.size(), boxes + 1);
        EXPECT_EQ(ls.fake.ui.boxes.back().text, c.message);
        EXPECT_FALSE(ls.fake.ui.meterVisible);
        EXPECT_EQ(ls.fake.ui.hourglass, 0);
        EXPECT_EQ(s.shell.AnalysisBusy, 0);
        EXPECT_EQ(s.formulas.CurrentFormula.Weights, current.Weights);
        EXPECT_EQ(s.formulas.CurrentFormula.Name, "HOME");
        expectRestored(day(2021, 10, 10));
    }

    // Through the formula test: reported, stopped, and the file untouched.
    ASSERT_TRUE(FMS_ReadFormula(s, "HOME"));
    s.formulas.CurrentFormula.Weights[1] = 1e7;
    std::string name = "HOME";
    ASSERT_TRUE(FMS_WriteFormula(s, name));
    const std::string damaged = file("HOME");
    bool stopped = false;
    UT_TestFormula(s, position("HOME"), stopped, true);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(file("HOME"), damaged);
    EXPECT_NE(damaged, before);
}

TEST_F(Backtesting, EachDateOfAnExplicitRangeIsHandedOnWithItsGradedGames) {
    std::vector<BacktestDate> dates;
    BacktestRun run;
    run.range = {FMS_DateIndexOf(db, day(2021, 10, 3)), 2};
    run.caption = "Testing";
    run.onDate = [&](const BacktestDate& d) { dates.push_back(d); };
    BacktestResult r;
    ASSERT_TRUE(UT_BacktestFormula(s, run, r));
    EXPECT_EQ(ls.fake.ui.meterLog.front(), "show:Testing");
    ASSERT_EQ(dates.size(), 2u);

    // Games 11 to 14 are those of 10/03 and 10/10 (see the table above);
    // HOME predicts the home team by 3 and 41.5 points, at a neutral site
    // the visitor by 1 and 40.
    const BacktestDate& oct3 = dates[0];
    EXPECT_EQ(oct3.counter, 1);
    EXPECT_EQ(oct3.position, 6);
    EXPECT_EQ(oct3.date, day(2021, 10, 3));
    EXPECT_EQ(oct3.tallies, (TestTallies{record(1, 1, 0), record(1, 0, 0), record(1, 0, 1)}));
    EXPECT_FLOAT_EQ(oct3.atsUnits, 1);
    EXPECT_FLOAT_EQ(oct3.totalsUnits, 1);
    ASSERT_EQ(oct3.games.size(), 2u);
    EXPECT_EQ(oct3.games[0].game, 11);  // 3 at 1 21-19, no line, total 37
    EXPECT_EQ(oct3.games[0].straightUp, grade::Lost);
    EXPECT_EQ(oct3.games[0].side, grade::None);
    EXPECT_EQ(oct3.games[0].total, grade::Won);
    EXPECT_FLOAT_EQ(oct3.games[0].totalDistance, 4.5f);
    EXPECT_EQ(oct3.games[1], (GradedGame{12, grade::Won, grade::Won, grade::Push, 1.5f, 1.5f}));

    const BacktestDate& sep26 = dates[1];
    EXPECT_EQ(sep26.counter, 2);
    EXPECT_EQ(sep26.position, 5);
    EXPECT_EQ(sep26.tallies, (TestTallies{record(0, 1, 1), record(1, 1, 0), record(1, 0, 0)}));
    EXPECT_NEAR(sep26.atsUnits, -0.1, 1e-6);
    ASSERT_EQ(sep26.games.size(), 2u);
    // 1 at 4 on a line of +7: 3 against -7; 2 at 3 neutral on -1: -1 against 1.
    EXPECT_FLOAT_EQ(sep26.games[0].sideDistance, 10);
    EXPECT_FLOAT_EQ(sep26.games[0].totalDistance, 2.5f);
    EXPECT_FLOAT_EQ(sep26.games[1].sideDistance, 2);
    EXPECT_EQ(sep26.games[1].total, grade::None);

    EXPECT_EQ(r.StraightUpRecord, record(1, 2, 1));
    EXPECT_FALSE(r.Stopped);
    expectRestored(day(2021, 10, 10));
}

TEST_F(Backtesting, AFailureCanBeLeftToTheCaller) {
    ErrorInfo error;
    BacktestRun run;
    run.range = backtestRange(db, 3);
    run.error = &error;
    run.onDate = [](const BacktestDate& d) {
        if (d.counter == 2) throw ZbError(err::SubscriptOutOfRange);
    };
    BacktestResult r;
    const size_t boxes = ls.fake.ui.boxes.size();
    EXPECT_FALSE(UT_BacktestFormula(s, run, r));
    EXPECT_EQ(ls.fake.ui.boxes.size(), boxes);
    EXPECT_EQ(error.number, err::SubscriptOutOfRange);
    EXPECT_EQ(analysisFailureText(error, "MD_AnalyzeFormula"),
              "Error occurred in MD_AnalyzeFormula\r\nSubscript out of range");
    EXPECT_FALSE(ls.fake.ui.meterVisible);
    expectRestored(day(2021, 10, 10));
}

TEST_F(Backtesting, AWorkerOnItsOwnCopiesGetsTheSameResults) {
    use("POINTS");
    auto collect = [](std::vector<BacktestDate>& into) {
        return [&into](const BacktestDate& d) { into.push_back(d); };
    };
    std::vector<BacktestDate> here, there;
    BacktestRun run;
    run.range = backtestRange(db, -1);
    run.showMeter = false;
    run.onDate = collect(here);
    BacktestResult mine;
    ASSERT_TRUE(UT_BacktestFormula(s, run, mine));

    // The copies are made before the worker starts; the session's tables
    // are not touched while it runs.
    SeasonDb copy = db;
    FormulaState formulas = s.formulas;
    SharedProgress progress;
    BacktestResult theirs;
    bool ok = false;
    std::thread worker([&] {
        BacktestContext c{copy, s.profile, formulas, s.settings.Default_Lines, s.settings.FormulaSurFilter,
                          s.shell.JuiceFactor, &progress, s.shell.CurrentView};
        ok = UT_BacktestDates(c, run.range, theirs, collect(there));
    });
    worker.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(theirs, mine);
    EXPECT_EQ(there, here);
    EXPECT_EQ(progress.done(), run.range.count);
    EXPECT_TRUE(sameTeamDatabase(copy, db));
    EXPECT_EQ(copy.Current_Date, db.Current_Date);
}

TEST_F(Backtesting, TheFormulaTestStoresItsRecords) {
    struct Case {
        int32_t duration;
        int32_t stored;
        TestRecord straightUp;
    };
    const Case cases[] = {
        {3, 3, record(2, 3, 1)}, {-1, -1, record(3, 3, 2)}, {10, 6, record(4, 4, 2)}, {6, 6, record(4, 4, 2)}};
    for (const Case& c : cases) {
        setDuration("HOME", c.duration);
        bool stopped = false;
        UT_TestFormula(s, position("HOME"), stopped, true);
        EXPECT_EQ(stopped, c.duration == 10) << c.duration;
        FormulaRecord f = stored("HOME");
        EXPECT_EQ(f.AnalyzeDate, "10/10/2021");
        EXPECT_EQ(f.AnalyzeDuration, c.stored) << c.duration;
        EXPECT_EQ(f.ResultSU, c.straightUp) << c.duration;
        if (c.duration == 3) {
            EXPECT_EQ(f.ResultATS, record(2, 2, 0));
            EXPECT_EQ(f.ResultOU, record(3, 1, 1));
        }
        // The tested formula stays current.
        EXPECT_EQ(s.formulas.CurrentFormula.Name, "HOME");
        EXPECT_EQ(s.formulas.CurrentFormula.AnalyzeDuration, c.stored);
    }
    EXPECT_TRUE(ls.fake.ui.meterLog.empty());  // quiet
}

TEST_F(Backtesting, ACancelledTestStoresNothing) {
    setDuration("HOME", 3);
    const std::string before = file("HOME");
    int yields = 0;
    ls.fake.ui.onDoEvents = [&] {
        if (++yields == 3) s.ui().dialog.DialogMode = 1;
    };
    bool stopped = false;
    UT_TestFormula(s, position("HOME"), stopped);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(file("HOME"), before);
    EXPECT_FALSE(ls.fake.ui.meterLog.empty());
    EXPECT_EQ(ls.fake.ui.meterLog.back(), "hide");
    ls.fake.ui.onDoEvents = nullptr;
    expectRestored(day(2021, 10, 10));

    // From the first date there is nothing to test: nothing is stored either.
    goTo(s, day(2020, 9, 13));
    UT_TestFormula(s, position("HOME"), stopped, true);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(file("HOME"), before);
}

// The line shifter's what-if takes the home advantage as 0 in every
// prediction; the formula keeps its value and a stored test ignores it.
TEST_F(Backtesting, ZeroedHomeAdvantageReachesPredictionsButNotAStoredTest) {
    const GamePrediction home = PMS_PredictGame(s, 9, EmptySituation);
    db.LineShifter.NeutralZeroHomeAdv = true;
    const GamePrediction zeroed = PMS_PredictGame(s, 9, EmptySituation);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[33], 3);
    db.LineShifter.NeutralZeroHomeAdv = false;
    s.formulas.CurrentFormula.Weights[33] = 0;
    const GamePrediction plain = PMS_PredictGame(s, 9, EmptySituation);
    EXPECT_EQ(zeroed.margin, plain.margin);
    EXPECT_EQ(zeroed.winner, plain.winner);
    EXPECT_NE(zeroed.margin, home.margin);
    use("HOME");

    setDuration("HOME", 3);
    bool stopped = false;
    UT_TestFormula(s, position("HOME"), stopped, true);
    const std::string unzeroed = file("HOME");
    db.LineShifter.NeutralZeroHomeAdv = true;
    const BacktestResult shown = run(3);
    EXPECT_NE(shown.AtsRecord, record(2, 2, 0));  // the what-if changes the picks
    UT_TestFormula(s, position("HOME"), stopped, true);
    EXPECT_EQ(file("HOME"), unzeroed);
    EXPECT_TRUE(db.LineShifter.NeutralZeroHomeAdv);
}
