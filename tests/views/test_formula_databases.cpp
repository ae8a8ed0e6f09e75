// Test Formula Against Databases (view 34): the formula's file back-tested
// under 61 database settings, on the league of analysisLeague() by hand and
// on a seeded league against separate back-tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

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

TEST_F(Databases, ACancelEndsTheRunAfterTheDateInProgress) {
    // Cancel while the third setting runs its first date.
    as.ls.fake.ui.onDoEvents = [&] {
        if (s.shell.AnalysisBusy && db.FMD_Database == "Rolling Average of Last 02 Games" &&
            db.Current_Date == day(2021, 10, 3))
            s.ui().dialog.DialogMode = 1;
    };
    MD_TestFormula(s, 4);
    as.ls.fake.ui.onDoEvents = nullptr;
    const std::vector<std::string> ats = column(s, 4);
    EXPECT_EQ(ats[0], "0-2-2 (  0.0%)");
    EXPECT_EQ(ats[1], "0-2-2 (  0.0%)");
    EXPECT_EQ(ats[2], "0-0-2 (  0.0%)");  // 10/03 only
    for (size_t r = 3; r < ats.size(); ++r) EXPECT_EQ(ats[r], "") << r + 1;
    EXPECT_EQ(s.output.grid.data.at(4, 1), "");
    expectRestored(day(2021, 10, 10));
}

TEST_F(Databases, FailuresPutTheFormulaDateAndDatabaseBack) {
    const FormulaRecord formula = s.formulas.CurrentFormula;
    const int32_t pages = s.output.NextPageNumber;
    size_t boxes = as.ls.fake.ui.boxes.size();
    as.ls.fake.ui.onDoEvents = [&] {
        if (s.shell.AnalysisBusy && db.FMD_Database == "Balanced Average of Last 05 Games" &&
            db.Current_Date == day(2021, 9, 26))
            throw ZbError(err::SubscriptOutOfRange);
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

// Two seasons of six teams with random scores, statistics, lines and
// totals, and a formula that reads several statistics, so that the
// settings differ.
FixtureBuilder seededLeague(unsigned seed) {
    std::mt19937 rng(seed);
    auto between = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    FixtureBuilder fx(Edition::PF);
    fx.teams(6);
    for (int year : {2020, 2021}) {
        FixtureSeason& season = fx.season(year);
        const int16_t first = year == 2020 ? day(2020, 9, 13) : day(2021, 9, 12);
        for (int week = 0; week < 9; ++week) {
            std::vector<int> t{1, 2, 3, 4, 5, 6};
            std::shuffle(t.begin(), t.end(), rng);
            for (size_t k = 0; k < 6; k += 2) {
                FixtureGame& g = season.game(static_cast<int16_t>(first + 7 * week), t[k], t[k + 1]);
                if (year == 2021 && week == 8) {
                    g.unplayed().line(-3).total(42);
                    continue;
                }
                const int v = between(3, 42), h = between(3, 42);
                g.score(v, h).line(between(-20, 20) / 2.0).total(between(70, 100) / 2.0);
                for (int st = 2; st <= 19; ++st) g.stat(st, between(0, 300), between(0, 300));
                g.stat(20, between(1500, 2100), between(1500, 2100));
            }
        }
    }
    return fx;
}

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
    LoadedSession ls(seededLeague(7), {2021, 11, 7, 9, 0, 0}, {kStats});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    registerPredictionViews(s);
    ASSERT_EQ(s.formulas.CurrentFormula.Name, "STATS");
    MD_Switch(s, 34);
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
    LoadedSession ls(seededLeague(11), {2021, 11, 7, 9, 0, 0}, {kStats});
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
