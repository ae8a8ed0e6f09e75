// Test Formula Against Databases (view 34): the formula's file back-tested
// under 61 database settings on worker threads, on the league of
// analysisLeague() by hand and on seeded leagues against separate
// back-tests and against one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "editions/home_away_model.h"
#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "output/grid_sort.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "session/team_db_support.h"
#include "shell/view_dispatch.h"
#include "views/analyze_formula.h"
#include "views/formula_databases.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> settingCaptions() {
    std::vector<std::string> c{"All Games Season To Date"};
    for (const char* kind : {"Rolling", "Balanced"})
        for (int n = 1; n <= 30; ++n)
            c.push_back(std::string(kind) + " Average of Last " + (n < 10 ? "0" : "") + std::to_string(n) + " Games");
    return c;
}

std::vector<std::string> column(const Session& s, int32_t c) {
    std::vector<std::string> cells;
    for (int32_t r = 1; r <= s.output.grid.data.rows(); ++r) cells.push_back(s.output.grid.data.at(r, c));
    return cells;
}

struct Databases : ::testing::Test {
    AnalysisSession as;
    Session& s = as.s;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(as.ls.result, LoadResult::Loaded);
        registerPredictionViews(s);
        MD_Switch(s, 34);
    }
    std::string file() { return readText(db.DataDir + "HOME.PFF"); }
    void expectRestored(int16_t date) {
        EXPECT_EQ(db.Current_Date, date);
        EXPECT_EQ(db.FMD_Data_Def.Request_Method, 2);
        EXPECT_EQ(db.FMD_Database, "All Games Season To Date");
        EXPECT_EQ(s.shell.AnalysisBusy, 0);
        EXPECT_FALSE(as.ls.fake.ui.meterVisible);
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
    }
};

}  // namespace

TEST_F(Databases, EverySettingOverTheSameDatesOfTheFormulaAsStored) {
    // A change not saved is not tested, and is there again afterwards.
    s.formulas.CurrentFormula.Weights[33] = 10;
    s.shell.JuiceFactor = 1.05f;
    const std::string before = file();
    MD_TestFormula(s, -1);
    EXPECT_EQ(column(s, 1), settingCaptions());
    // HOME reads no statistic: every setting has the season's picks. The
    // two spread losses at 1.05 are summed unrounded.
    const std::vector<std::string> row = {"4-2-0 (  66.7%)", "66.7%", "0-2-2 (  0.0%)", "0.0%", "- 2.1",
                                          "1-0-1 (100.0%)",  "100.0%", "+ 1.0"};
    for (int32_t r : {1, 2, 31, 32, 61}) {
        std::vector<std::string> cells;
        for (int32_t c = 2; c <= 9; ++c) cells.push_back(s.output.grid.data.at(r, c));
        EXPECT_EQ(cells, row) << r;
    }
    const std::vector<std::string> headings = {"Database", "SUR", "SUR Pct", "ATS", "ATS Pct",
                                               "ATS Net Units", "Totals", "Totals Pct", "Totals Net Units"};
    for (size_t c = 0; c < headings.size(); ++c) EXPECT_EQ(s.output.grid.columns[c].Caption, headings[c]);
    EXPECT_NE(readText(s.shell.BrowseTarget).find("Test Formula Against Databases:  HOME"), std::string::npos);
    EXPECT_EQ(as.ls.fake.ui.meterLog.front(), "show:Testing Formula Against Databases...");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[33], 10);
    EXPECT_EQ(s.formulas.CurrentFormula.DataMethod, 1);
    expectRestored(day(2021, 10, 10));

    // No date to test: every row with records of no games.
    goTo(s, day(2018, 9, 9));
    MD_TestFormula(s, -1);
    EXPECT_EQ(column(s, 3), std::vector<std::string>(61, "0.0%"));
    EXPECT_EQ(column(s, 6), std::vector<std::string>(61, "+ 0.0"));
    expectRestored(day(2018, 9, 9));
}

TEST_F(Databases, AFailureOnTheWindowsThreadPutsTheFormulaDateAndDatabaseBack) {
    const FormulaRecord formula = s.formulas.CurrentFormula;
    const int32_t pages = s.output.NextPageNumber;
    size_t boxes = as.ls.fake.ui.boxes.size();
    // The first yield after the meter's own: the workers have begun.
    int yields = 0;
    as.ls.fake.ui.onDoEvents = [&] {
        if (as.ls.fake.ui.meterVisible && ++yields == 2) throw ZbError(err::SubscriptOutOfRange);
    };
    MD_TestFormula(s, -1);
    as.ls.fake.ui.onDoEvents = nullptr;
    ASSERT_EQ(as.ls.fake.ui.boxes.size(), boxes + 1);
    EXPECT_EQ(as.ls.fake.ui.boxes.back().text, "Error occurred in MD_TestFormula\r\nSubscript out of range");
    EXPECT_EQ(s.output.NextPageNumber, pages);
    EXPECT_EQ(s.formulas.CurrentFormula.DataMethod, formula.DataMethod);
    EXPECT_EQ(s.formulas.CurrentFormula.DataValue, formula.DataValue);
    expectRestored(day(2021, 10, 10));

    // A formula file that cannot be read is reported by the reader alone,
    // and nothing is tested.
    writeText(db.DataDir + "HOME.PFF", "Analyze Date:\r\n");
    boxes = as.ls.fake.ui.boxes.size();
    MD_TestFormula(s, -1);
    ASSERT_EQ(as.ls.fake.ui.boxes.size(), boxes + 1);
    EXPECT_EQ(as.ls.fake.ui.boxes.back().title, "Zembra File Manager");
    EXPECT_EQ(s.output.NextPageNumber, pages);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, formula.Weights);
    EXPECT_EQ(s.formulas.CurrentFormula.DataMethod, 1);
    EXPECT_TRUE(as.ls.fake.ui.meterLog.empty() || as.ls.fake.ui.meterLog.back() == "hide");
    expectRestored(day(2021, 10, 10));
}

namespace {

// Two seasons (2020, 2021) of six teams, every team in one game on each
// date, with random scores, lines and totals; the last date of 2021 is not
// played.
struct LeagueShape {
    Edition edition;
    int16_t firstDates[2];  // of 2020 and of 2021
    int dates, daysApart;
    int lowScore, highScore;
    int lowTotal, highTotal;  // in half points
    double unplayedTotal;
    bool statistics;  // random statistics besides the score
};

FixtureBuilder seededLeague(const LeagueShape& shape, unsigned seed) {
    std::mt19937 rng(seed);
    auto between = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    FixtureBuilder fx(shape.edition);
    fx.teams(6);
    for (int year : {2020, 2021}) {
        FixtureSeason& season = fx.season(year);
        const int16_t first = shape.firstDates[year - 2020];
        for (int d = 0; d < shape.dates; ++d) {
            std::vector<int> t{1, 2, 3, 4, 5, 6};
            std::shuffle(t.begin(), t.end(), rng);
            for (size_t k = 0; k < 6; k += 2) {
                FixtureGame& g = season.game(static_cast<int16_t>(first + shape.daysApart * d), t[k], t[k + 1]);
                if (year == 2021 && d == shape.dates - 1) {
                    g.unplayed().line(-3).total(shape.unplayedTotal);
                    continue;
                }
                const int v = between(shape.lowScore, shape.highScore), h = between(shape.lowScore, shape.highScore);
                g.score(v, h).line(between(-20, 20) / 2.0).total(between(shape.lowTotal, shape.highTotal) / 2.0);
                if (!shape.statistics) continue;
                for (int st = 2; st <= 19; ++st) g.stat(st, between(0, 300), between(0, 300));
                g.stat(20, between(1500, 2100), between(1500, 2100));
            }
        }
    }
    return fx;
}

// Pro football weekly, with the statistics, for a formula that reads
// several of them, so that the settings differ.
const LeagueShape kFootball{Edition::PF, {day(2020, 9, 13), day(2021, 9, 12)}, 9, 7, 3, 42, 70, 100, 42, true};

const FormulaSpec kStats{"STATS", 1, 0, {{1, 30}, {2, 10}, {4, 15}, {5, 15}, {9, 10}, {15, 10}, {22, 10}, {33, 2.5}}};

std::string percentOf(const TestRecord& r) {
    if (r[1] + r[2] == 0) return "0.0%";
    float p = static_cast<float>(static_cast<double>(r[1]) / (r[1] + r[2]) * 100);
    return trim(FN_PercentText(p));
}

std::string unitsOf(double units) {
    float u = static_cast<float>(units);
    return FN_SignedTenths(u);
}

}  // namespace

TEST(DatabasesProperty, EachRowIsTheBacktestUnderItsSetting) {
    LoadedSession ls(seededLeague(kFootball, 7), {2021, 11, 7, 9, 0, 0}, {kStats});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    registerPredictionViews(s);
    ASSERT_EQ(s.formulas.CurrentFormula.Name, "STATS");
    MD_Switch(s, 34);
    s.views.AnalysisThreads = 5;
    MD_TestFormula(s, -1);
    const Rows grid = gridRows(s);
    ASSERT_EQ(grid.size(), 61u);

    std::set<std::string> distinct;
    const FormulaRecord own = s.formulas.CurrentFormula;
    for (int k = 1; k <= 61; ++k) {
        SCOPED_TRACE(k);
        FormulaRecord& f = s.formulas.CurrentFormula;
        f = own;
        f.DataMethod = k == 1 ? 1 : (k <= 31 ? 2 : 4);
        if (k > 1) f.DataValue = static_cast<int16_t>(k <= 31 ? k - 1 : k - 31);
        FMS_ApplyDataMethod(s, 34);
        BacktestResult r;
        ASSERT_TRUE(UT_BacktestFormula(s, -1, r, false, false));
        const std::vector<std::string> expected = {
            s.season.FMD_Database,
            FN_RecordPctText(r.StraightUpRecord[1], r.StraightUpRecord[2], r.StraightUpRecord[3]),
            percentOf(r.StraightUpRecord),
            FN_RecordPctText(r.AtsRecord[1], r.AtsRecord[2], r.AtsRecord[3]),
            percentOf(r.AtsRecord),
            unitsOf(r.AtsUnits),
            FN_RecordPctText(r.TotalsRecord[1], r.TotalsRecord[2], r.TotalsRecord[3]),
            percentOf(r.TotalsRecord),
            unitsOf(r.TotalsUnits)};
        EXPECT_EQ(grid[static_cast<size_t>(k - 1)], expected);
        distinct.insert(expected[3] + expected[6]);
    }
    EXPECT_GT(distinct.size(), 5u);  // the settings do differ on this league
}

TEST(DatabasesProperty, AHeadingClickSortsByPercentThenWins) {
    LoadedSession ls(seededLeague(kFootball, 11), {2021, 11, 7, 9, 0, 0}, {kStats});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    registerPredictionViews(s);
    MD_Switch(s, 34);
    MD_TestFormula(s, -1);
    auto key = [&](int32_t r) {
        const GridData& g = s.output.grid.data;
        return leadingNumber(g.at(r, 5)) + leadingNumber(g.at(r, 4)) / 10000;
    };
    for (int16_t direction : {1, -1}) {
        sortGridByHeading(s, 4);  // "ATS Pct"
        EXPECT_EQ(s.output.GridSortOrder[5], direction);
        for (int32_t r = 1; r < 61; ++r) {
            if (direction == 1) {
                EXPECT_LE(key(r), key(r + 1)) << r;
            } else {
                EXPECT_GE(key(r), key(r + 1)) << r;
            }
        }
    }
    EXPECT_NE(key(1), key(61));
}

namespace {

// Pro basketball on every second day, without statistics. The home and
// away ratings differ from one window to the next.
const LeagueShape kBasketball{Edition::PB, {day(2020, 11, 2), day(2021, 11, 2)}, 12, 2, 85, 125, 400, 460, 210, false};

const FormulaSpec kRatings{"RATINGS", 1, 0, {{1, 3}, {3, 1}}};
const int16_t kLastDate = static_cast<int16_t>(day(2021, 11, 2) + 22);
// The third date a season-to-date test walks back to.
const int16_t kThirdDate = static_cast<int16_t>(kLastDate - 6);

// What the ratings do besides rating, on whichever thread builds: for the
// database request `method` (0: any rolling or balanced one) of `games`
// games (0: any) on `date`, fail, or hold until the window has yielded
// once after the yield that pressed Cancel.
struct RatingHook {
    std::atomic<int32_t> method{-1}, games{0};
    std::atomic<int16_t> date{0};
    std::atomic<bool> hold{false}, reached{false};
    std::atomic<int> yields{0}, cancelledAt{-1};

    bool matches(const SeasonDb& db) const {
        const DatabaseMethod& def = db.FMD_Data_Def;
        const bool window = def.Request_Method == 3 || def.Request_Method == 4;
        return db.Current_Date == date && (method == 0 ? window : def.Request_Method == method) &&
               (games == 0 || def.Number_Of_Games == games);
    }
    void off() { date = 0; }
};
RatingHook hook;

void hookedRatings(SeasonDb& db, const EditionProfile& p, const TeamDbContext& c) {
    if (hook.matches(db)) {
        if (!hook.hold) throw ZbError(err::Overflow);
        hook.reached = true;
        while (hook.cancelledAt < 0 || hook.yields <= hook.cancelledAt)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    proBasketball::FMS_RateTeams(db, p, c);
}

struct RatedDatabases : ::testing::Test {
    LoadedSession ls{seededLeague(kBasketball, 5), {2021, 11, 24, 9, 0, 0}, {kRatings}};
    Session& s = ls.session;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, kLastDate);
        hook.off();
        hook.method = -1;
        hook.games = 0;
        hook.hold = false;
        hook.reached = false;
        hook.cancelledAt = -1;
        s.profile.rateTeams = hookedRatings;
        registerPredictionViews(s);
        MD_Switch(s, 34);
        // The yields of the window; the first after the hold was reached
        // presses Cancel.
        ls.fake.ui.onDoEvents = [this] {
            ++hook.yields;
            if (hook.reached && hook.cancelledAt < 0) {
                s.ui().dialog.DialogMode = 1;
                hook.cancelledAt = hook.yields.load();
            }
        };
    }
    void TearDown() override { hook.off(); }

    Rows testOn(int threads) {
        s.views.AnalysisThreads = threads;
        MD_TestFormula(s, -1);
        return gridRows(s);
    }
    // Setting `k` back-tested alone over the `dates` dates before the
    // current one, as its row shows it.
    std::vector<std::string> backtestRow(int k, int16_t dates) {
        const FormulaRecord own = s.formulas.CurrentFormula;
        FormulaRecord& f = s.formulas.CurrentFormula;
        f.DataMethod = k == 1 ? 1 : (k <= 31 ? 2 : 4);
        if (k > 1) f.DataValue = static_cast<int16_t>(k <= 31 ? k - 1 : k - 31);
        FMS_ApplyDataMethod(s, 34);
        BacktestResult r;
        EXPECT_TRUE(UT_BacktestFormula(s, dates, r, false, false));
        std::vector<std::string> row = {s.season.FMD_Database,
                                        FN_RecordPctText(r.StraightUpRecord[1], r.StraightUpRecord[2], r.StraightUpRecord[3]),
                                        percentOf(r.StraightUpRecord),
                                        FN_RecordPctText(r.AtsRecord[1], r.AtsRecord[2], r.AtsRecord[3]),
                                        percentOf(r.AtsRecord),
                                        unitsOf(r.AtsUnits),
                                        FN_RecordPctText(r.TotalsRecord[1], r.TotalsRecord[2], r.TotalsRecord[3]),
                                        percentOf(r.TotalsRecord),
                                        unitsOf(r.TotalsUnits)};
        f = own;
        FMS_ApplyDataMethod(s, 34);
        return row;
    }
    void expectRestored() {
        EXPECT_EQ(db.Current_Date, kLastDate);
        EXPECT_EQ(db.FMD_Database, "All Games Season To Date");
        EXPECT_EQ(s.formulas.CurrentFormula.DataMethod, 1);
        EXPECT_EQ(s.shell.AnalysisBusy, 0);
        EXPECT_FALSE(ls.fake.ui.meterVisible);
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
    }
};

const std::vector<std::string> kEmptyRow(9, "");

}  // namespace

TEST_F(RatedDatabases, AnyNumberOfThreadsGivesTheGridOfOne) {
    const Rows one = testOn(1);
    ASSERT_EQ(one.size(), 61u);
    EXPECT_EQ(one[0], backtestRow(1, 11));
    EXPECT_EQ(one[40], backtestRow(41, 11));
    std::set<std::string> distinct;
    for (const auto& row : one) distinct.insert(row[3] + row[6]);
    EXPECT_GT(distinct.size(), 5u);
    for (int threads : {2, 3, 8, 61, 0}) EXPECT_EQ(testOn(threads), one) << threads;
    // The meter counts settings, and reaches 100 at the end.
    EXPECT_EQ(ls.fake.ui.meterLog.front(), "show:Testing Formula Against Databases...");
    EXPECT_EQ(ls.fake.ui.meterLog[ls.fake.ui.meterLog.size() - 2], "set:Testing Formula Against Databases...:100");
    EXPECT_EQ(ls.fake.ui.meterLog.back(), "hide");
    EXPECT_TRUE(ls.fake.ui.boxes.empty());
    expectRestored();
}

TEST_F(RatedDatabases, ACancelKeepsTheSettingsBeforeAndTheDatesRunOfTheOneInProgress) {
    const Rows full = testOn(1);
    // One thread, held in the third setting at the third date.
    hook.method = 3;
    hook.games = 2;
    hook.hold = true;
    hook.date = kThirdDate;
    const Rows cancelled = testOn(1);
    ASSERT_TRUE(hook.reached);
    hook.off();
    ASSERT_EQ(cancelled.size(), 61u);
    EXPECT_EQ(cancelled[0], full[0]);
    EXPECT_EQ(cancelled[1], full[1]);
    EXPECT_EQ(cancelled[2], backtestRow(3, 3));
    EXPECT_NE(cancelled[2], full[2]);
    for (size_t r = 3; r < 61; ++r) EXPECT_EQ(cancelled[r], kEmptyRow) << r + 1;
    expectRestored();

    // Several threads: the settings before the first one that did not end
    // are whole, that one has some of its dates, the rest stay empty.
    hook.reached = false;
    hook.cancelledAt = -1;
    hook.date = kThirdDate;
    const Rows some = testOn(4);
    ASSERT_TRUE(hook.reached);
    hook.off();
    size_t whole = 0;
    while (whole < 61 && some[whole] == full[whole]) ++whole;
    ASSERT_LT(whole, 3u);  // the third setting never ended
    if (some[whole] != kEmptyRow) {
        bool somePrefix = false;
        for (int16_t dates = 1; dates <= 11 && !somePrefix; ++dates)
            somePrefix = some[whole] == backtestRow(static_cast<int>(whole) + 1, dates);
        EXPECT_TRUE(somePrefix) << whole + 1;
        ++whole;
    }
    for (size_t r = whole; r < 61; ++r) EXPECT_EQ(some[r], kEmptyRow) << r + 1;
    expectRestored();
}

TEST_F(RatedDatabases, AveragesThatCannotBeBuiltWarnOnceAfterTheRunAndTheRowsAreFilled) {
    hook.method = 0;
    hook.date = kThirdDate;
    const Rows one = testOn(1);
    ASSERT_EQ(ls.fake.ui.boxes.size(), 2u);
    EXPECT_EQ(ls.fake.ui.boxes[0].text, averageNotLoadedMessage(3));
    EXPECT_EQ(ls.fake.ui.boxes[1].text, averageNotLoadedMessage(4));
    EXPECT_EQ(ls.fake.ui.boxes[1].title, "Zembra");
    EXPECT_EQ(ls.fake.ui.boxes[1].flags, platform::mb::Exclamation);
    for (const auto& row : one) EXPECT_NE(row[1], "") << row[0];
    ls.fake.ui.boxes.clear();
    EXPECT_EQ(testOn(8), one);
    EXPECT_EQ(ls.fake.ui.boxes.size(), 2u);
    hook.off();
    // The date without its database predicted from no ratings.
    const Rows plain = testOn(8);
    EXPECT_EQ(plain[0], one[0]);
    EXPECT_NE(plain, one);
    expectRestored();
}

TEST_F(RatedDatabases, AFailedSettingEndsTheRunWithItsError) {
    // Season to date is no window: its build failing fails the run.
    hook.method = 2;
    hook.date = kThirdDate;
    const int32_t pages = s.output.NextPageNumber;
    testOn(8);
    hook.off();
    ASSERT_EQ(ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(ls.fake.ui.boxes[0].text, "Error occurred in MD_TestFormula\r\nOverflow");
    EXPECT_EQ(s.output.NextPageNumber, pages);
    expectRestored();
}
