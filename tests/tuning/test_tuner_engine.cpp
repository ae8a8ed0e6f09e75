// The tuner's search on a scripted back-test: what a try keeps, the
// backup, and when a run ends; then on the sample's tables, the worker
// thread against the session's own tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/load_fixture.h"
#include "formulas/formula_files.h"
#include "season/date_index.h"
#include "season/edition_profile.h"
#include "session/database_build.h"
#include "tuning/tuner_engine.h"
#include "tuning/tuner_worker.h"

using namespace zb;
using namespace zb::test;

namespace {

// A back-test that scores a formula by its home advantage (ATS units) and
// moves the clock on by `minutes` per test.
struct ScriptedTests {
    platform::FixedClock clock{{2021, 10, 10, 9, 0, 0}};
    int minutes = 3;
    int tests = 0;
    bool failFrom = false;
    // Zero means no test fails; otherwise this test and those after it do. The opening test counts
    // as the first, so 4 lets two tries score and fails the third.
    int failAt = 0;
    std::vector<FormulaRecord> backups;

    // The returned function holds a pointer to this object and reads the settings when called, so
    // a test may still change them after the engine is made, but the script must outlive the
    // engine.
    TunerBacktest backtest() {
        return [this](const FormulaRecord& f, int16_t span, BacktestResult& r, std::string& error) {
            ++tests;
            advance();
            if (failAt != 0 && tests >= failAt) {
                error = "no memory";
                return false;
            }
            r = {};
            r.AtsUnits = f.Weights[1];
            // Slot 0 stays 0; then come won, lost and pushed. Pushes are left out of the
            // percentages: 6 of 10 gives 60, and the two records below give 70 and 50.
            r.AtsRecord = {0, 6, 4, 1};
            r.StraightUpRecord = {0, 7, 3, 0};
            r.TotalsRecord = {0, 1, 1, 0};
            return true;
        };
    }
    TunerBackupWriter writer() {
        return [this](const FormulaRecord& b, const platform::CivilTime&, std::string& error) {
            backups.push_back(b);
            return true;
        };
    }
    // Carries minutes into hours and wraps 24 to 0 but leaves the date alone, so three minutes
    // after 23:58 is 00:01 on the same date.
    void advance() {
        platform::CivilTime t = clock.now();
        t.minute += minutes;
        while (t.minute >= 60) {
            t.minute -= 60;
            if (++t.hour == 24) t.hour = 0;
        }
        clock.set(t);
    }
};

struct Engine : ::testing::Test {
    const EditionProfile pb = FMS_Constants(Edition::PB);
    ScriptedTests script;
    FormulaRecord opened() const {
        FormulaRecord f;
        f.Name = "OPENED";
        f.Weights[1] = 3;
        f.Weights[4] = 1;
        f.Weights[5] = 10;
        f.AnalyzeDuration = 12;
        return f;
    }
    // Only the home advantage moves, always upwards by 0.5.
    TunerControls controls() const {
        TunerControls c = defaultControls(pb);
        // With the rest off, the score hangs on one weight and its growth per try can be worked
        // out: 0.5 * 0.8326 = 0.4163.
        std::fill(c.enabled.begin(), c.enabled.end(), 0);
        c.enabled[1] = 1;
        c.deviations[1] = 0.5;
        return c;
    }
    TunerEngine make() {
        // Every draw 0.75: u1 = u2 = 0.5, so every deviate is 0.8326.
        return TunerEngine(
            pb, opened(), [] { return 0.75; }, script.clock, script.backtest(), script.writer());
    }
};

TEST_F(Engine, OpensWithTheStartScoreEverywhere) {
    TunerEngine e = make();
    std::string error;
    bool cancelled = true;
    ASSERT_TRUE(e.open(error, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(e.span, 12);
    // In order: ATS units, totals units, then the percentages straight up, ATS and totals. The
    // script sets no totals units, so they stay 0.
    EXPECT_EQ(e.StartScore, (TunerScore{3, 0, 70, 60, 50}));
    EXPECT_EQ(e.TestScore, e.StartScore);
    EXPECT_EQ(e.BestScore, e.StartScore);
}

TEST_F(Engine, AnAcceptedTryBecomesTheBestAndIsBackedUp) {
    // A still clock keeps the time at 9:00 AM, which the backup's comment has to show.
    script.minutes = 0;
    TunerEngine e = make();
    std::string error;
    bool cancelled = false;
    ASSERT_TRUE(e.open(error, cancelled));
    const TunerTry t = e.generate(controls());
    ASSERT_TRUE(t.accepted);
    // The pair gives s = 0.5 * 0.5 + 0.5 * 0.5 = 0.5, so the deviate is sqrt(-2 ln 0.5 / 0.5) *
    // 0.5 = 0.8326; times the deviation 0.5 it lifts 3 to about 3.416.
    const double w = 3 + 0.5 * std::sqrt(-2 * std::log(0.5) / 0.5) * 0.5;
    EXPECT_DOUBLE_EQ(e.TunerBestFormula.Weights[1], w);
    EXPECT_EQ(e.TunerBestFormula.Name, "OPENED");
    EXPECT_EQ(e.TunerBestFormula.AnalyzeDate, "10/10/2021");
    EXPECT_EQ(e.TunerBestFormula.AnalyzeDuration, 12);
    EXPECT_EQ(e.TunerBestFormula.ResultATS, (TestRecord{0, 6, 4, 1}));
    ASSERT_EQ(script.backups.size(), 1u);
    EXPECT_EQ(script.backups[0].Name, "_TUNER_");
    EXPECT_EQ(script.backups[0].Comment,
              "Formula backup, created automatically by Zembra.  Saved on 10/10/2021 9:00 AM.");
    EXPECT_EQ(script.backups[0].Weights, e.TunerBestFormula.Weights);
    EXPECT_EQ(e.TunerOriginalFormula.Weights[1], 3);

    // With every parameter off the try repeats its base: a tie, rejected.
    TunerControls off = controls();
    off.enabled[1] = 0;
    EXPECT_FALSE(e.generate(off).accepted);
    EXPECT_EQ(e.TunerTestFormula.Weights, e.TunerBestFormula.Weights);
    // Not progressive: the try starts from the formula as opened.
    off.progressive = false;
    EXPECT_FALSE(e.generate(off).accepted);
    // Scoring 3 against a best of about 3.416, this try loses; the backup count below stays at one
    // because a rejected try writes none.
    EXPECT_EQ(e.TunerTestFormula.Weights[1], 3);
    EXPECT_EQ(script.backups.size(), 1u);
}

TEST_F(Engine, UnattendedRunsStopOnTheirLimits) {
    struct Case {
        const char* what;
        int32_t tries, minutes;
        int failAt;
        RunEnd end;
        int32_t triesRun;
    };
    // From 23:55, 3 minutes a test: the fourth try ends at 00:07, the first
    // after 00:05.
    const Case cases[] = {
        {"10 minutes across midnight", kNoTriesLimit, 10, 0, RunEnd::MinutesLimit, 4},
        {"10 tries", 10, kNoMinutesLimit, 0, RunEnd::TriesLimit, 10},
        {"a failed test", kNoTriesLimit, kNoMinutesLimit, 4, RunEnd::Failed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the counters and the clock in place; the functions given to the next engine point
        // at this same object.
        script = {};
        script.failAt = c.failAt;
        TunerEngine e = make();
        std::string error;
        bool cancelled = false;
        ASSERT_TRUE(e.open(error, cancelled));
        // Set after open(), whose test has already moved the clock on; the run's minutes are
        // measured from here.
        script.clock.set({2021, 10, 10, 23, 55, 0});
        TarnwellBatch limits;
        limits.TarnwellMaxTries = c.tries;
        limits.TarnwellMaxMinutes = c.minutes;
        std::atomic<bool> stop{false};
        int heard = 0;
        EXPECT_EQ(e.run([&] { return controls(); }, stop, limits, [&](const TunerTry&) { ++heard; }), c.end);
        // In the failing case test 1 is the opening one and test 4 belongs to the third try, so
        // that try is counted and reported although its test failed.
        EXPECT_EQ(e.TunerTries, c.triesRun);
        EXPECT_EQ(heard, c.triesRun);
        if (c.end == RunEnd::Failed) {
            EXPECT_EQ(e.runFailure, "no memory");
        }
    }
}

TEST_F(Engine, AGoalReachedEndsTheRunAndAStopEndsItAfterTheTry) {
    TunerEngine e = make();
    std::string error;
    bool cancelled = false;
    ASSERT_TRUE(e.open(error, cancelled));
    TarnwellBatch limits;
    limits.TarnwellMinUnits = 4.5;
    limits.unitsLimitOn = true;
    std::atomic<bool> stop{false};
    // 3 + 0.416 per try: 4.66 after four tries.
    EXPECT_EQ(e.run([&] { return controls(); }, stop, limits, {}), RunEnd::Goal);
    EXPECT_EQ(e.TunerTries, 4);
    // Interactive: only the stop ends it, after the try in progress.
    EXPECT_EQ(e.run([&] { return controls(); }, stop, std::nullopt,
                    [&](const TunerTry&) {
                        // The callback runs after the try is counted, and the count starts again
                        // with each run, so 3 means the third try of this run. The best is already
                        // past 4.5, yet without limits that ends nothing.
                        if (e.TunerTries == 3) stop = true;
                    }),
              RunEnd::Stopped);
    EXPECT_EQ(e.TunerTries, 3);
}

// ------------------------------------------------------------ the worker

struct SampleSession {
    // Declared before the session so that it is destroyed after it. The session is held by pointer
    // because it can be loaded only once the constructor body has filled the folder.
    TempFolder copy;
    std::unique_ptr<LoadedSession> ls;
    explicit SampleSession(Edition edition) {
        // Working on a copy keeps whatever a session or a tuner writes there out of the source
        // tree.
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        ls = std::make_unique<LoadedSession>(edition, copy.path(), platform::CivilTime{2021, 11, 1, 12, 0, 0});
    }
    Session& s() { return ls->session; }
};

TEST(TunerWorker, TriesOnItsOwnTablesMatchTheSessionsOwn) {
    for (Edition edition : {Edition::PF, Edition::CF, Edition::PB}) {
        SampleSession sample(edition);
        ASSERT_EQ(sample.ls->result, LoadResult::Loaded);
        Session& s = sample.s();
        SCOPED_TRACE(s.profile.EditionCode);
        ASSERT_GE(s.formulas.FormulaCount, 1);
        ASSERT_TRUE(FMS_ReadFormula(s, s.formulas.FormulaNames[1]));
        s.formulas.CurrentFormula.AnalyzeDuration = 6;
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        const FormulaRecord opened = s.formulas.CurrentFormula;
        // A whole copy, not a reference, so a date moved by the worker would show in the
        // comparison.
        const SeasonDb before = s.season;
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            TunerControls c = defaultControls(s.profile);
            c.targets = {true, false, true, false, false};
            // The worker and the engine below get generators from the same seed, hence the same
            // draws, so a difference in scores would point to the tables.
            TunerWorker worker(s, uniformFromSeed(seed));
            worker.open();
            TarnwellBatch limits;
            limits.TarnwellMaxTries = 6;
            worker.run(c, limits);
            // The report and the session are read only after this wait, when the opening test and
            // the run are both over.
            worker.wait();
            const TunerReport r = worker.report();
            ASSERT_TRUE(r.opened) << r.openError;
            EXPECT_EQ(r.tries, 6);
            EXPECT_EQ(s.formulas.CurrentFormula.Weights, opened.Weights);
            EXPECT_EQ(s.season.Current_Date, before.Current_Date);

            // This engine back-tests on the session itself and gets an empty writer, so it saves
            // no backup.
            TunerEngine here(s.profile, opened, uniformFromSeed(seed), s.services.clock, sessionBacktest(s), {});
            std::string error;
            bool cancelled = false;
            ASSERT_TRUE(here.open(error, cancelled)) << error;
            std::atomic<bool> stop{false};
            here.run([&] { return c; }, stop, limits, {});
            EXPECT_EQ(r.start, here.StartScore);
            EXPECT_EQ(r.best, here.BestScore);
            EXPECT_EQ(r.test, here.TestScore);
            EXPECT_EQ(r.bestFormula.Weights, here.TunerBestFormula.Weights);
            // The direct run worked on the session's own formula and tables, so both are put back
            // before the next seed's worker starts from them.
            s.formulas.CurrentFormula = opened;
            FMS_ApplyDataMethod(s, s.shell.CurrentView);
        }
    }
}

TEST(TunerWorker, ACancelAbandonsTheOpeningTest) {
    SampleSession sample(Edition::PB);
    ASSERT_EQ(sample.ls->result, LoadResult::Loaded);
    Session& s = sample.s();
    ASSERT_TRUE(FMS_ReadFormula(s, s.formulas.FormulaNames[1]));
    s.formulas.CurrentFormula.AnalyzeDuration = -1;
    TunerWorker worker(s, uniformFromSeed(1));
    // Asked for before the opening test is even started, so the outcome does not hang on how fast
    // the thread runs.
    worker.cancel();
    worker.open();
    worker.wait();
    const TunerReport r = worker.report();
    EXPECT_FALSE(r.opened);
    EXPECT_TRUE(r.openCancelled);
}

}  // namespace
