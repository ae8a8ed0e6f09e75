// Power Rating Charts (view 21) on the league of views_fixture.h: dates
// 09/12, 09/19 and 09/26 of 2021, the current date 09/26.
#include <gtest/gtest.h>

#include <cmath>

#include "../output/export_driver.h"
#include "../output/xlsx_reading.h"
#include "output/export_view.h"
#include "output/variant_table.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/ranks_power.h"
#include "session/team_db_support.h"
#include "shell/view_dispatch.h"
#include "views/power_rating_charts.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

const int16_t kSep12 = day(2021, 9, 12), kSep19 = day(2021, 9, 19), kSep26 = day(2021, 9, 26);

// The ratings of a team database rebuilt from nothing at `date`, as the
// current formula gives them.
std::vector<PowerRecord> ratingsOn(Session& s, int16_t date) {
    // The copy keeps the session's own database untouched while the date moves, because
    // expectBackAt compares that live database with the result of this helper.
    SeasonDb at = s.season;
    FMS_SetCurrentDate(at, date);
    SeasonDb full = fullRebuildOf(at, s.profile, headlessContext(s));
    // The ratings are worked out again here on the rebuilt copy, with the weights of the formula
    // in force, so they owe nothing to what the chart left behind.
    FMS_PowerRatings(full, s.profile, s.formulas.CurrentFormula.Weights);
    return full.FMD_Power;
}

::testing::AssertionResult sameRatings(const std::vector<PowerRecord>& a, const std::vector<PowerRecord>& b) {
    // Unequal sizes must end the comparison here, since the loop below indexes both vectors by the
    // size of the first.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
    // Entry 0 belongs to no team, as teams are numbered from 1. The floats are compared exactly,
    // because both sides should come from the same arithmetic on the same data.
    for (size_t t = 1; t < a.size(); ++t)
        if (a[t].Power != b[t].Power || a[t].Opp_Power != b[t].Opp_Power)
            return ::testing::AssertionFailure() << "team " << t << ": " << a[t].Power << " vs " << b[t].Power;
    return ::testing::AssertionSuccess();
}

// Gives each test its own loaded session and checks what the chart draws and what it leaves
// behind. The references s and db point into vs, so vs has to stay declared first.
struct PowerCharts : ::testing::Test {
    ViewsSession vs;
    Session& s = vs.s;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, kSep26);
        registerStatisticsViews(s);
    }
    void draw() {
        MD_Switch(s, 21);
        drawView(s, 21);
    }
    // The date captions of the chart, newest first.
    std::vector<std::string> dates() const {
        std::vector<std::string> d;
        // Caption 0 heads the team names. Captions count from 0 and grid cells from 1, so caption
        // 1 stands over data column 2.
        for (size_t c = 1; c < s.output.grid.columns.size(); ++c) d.push_back(s.output.grid.columns[c].Caption);
        return d;
    }
    // Current date, team database and ratings as they were at `date`.
    void expectBackAt(int16_t date) {
        // The chart moves the current date back while it calculates, so each way out of it
        // (finished, cancelled or failed) has to restore the date, the busy flag, the meter, the
        // team database and the ratings.
        EXPECT_EQ(db.Current_Date, date);
        EXPECT_EQ(s.shell.AnalysisBusy, 0);
        EXPECT_FALSE(vs.ls.fake.ui.meterVisible);
        // The rebuild starts from the live database at its present date, so team data left over
        // from an older chart date shows up as a difference.
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
        EXPECT_TRUE(sameRatings(db.FMD_Power, ratingsOn(s, date)));
    }
    // Columns 2.. that hold a rating in every row.
    int filledColumns() const {
        const GridData& g = s.output.grid.data;
        int n = 0;
        for (int32_t c = 2; c <= g.columns(); ++c) {
            // One empty cell disqualifies a column. With no rows at all each column would count as
            // filled.
            bool full = true;
            for (int32_t r = 1; r <= g.rows(); ++r) full = full && !g.at(r, c).empty();
            n += full;
        }
        return n;
    }
};

}  // namespace

TEST_F(PowerCharts, EveryCellIsTheRatingOfAFreshBuildOnItsDate) {
    draw();
    ASSERT_EQ(dates(), (std::vector<std::string>{"09/26/2021", "09/19/2021", "09/12/2021"}));
    const GridData& g = s.output.grid.data;
    const OutputState& out = s.output;
    ASSERT_EQ(g.rows(), 4);  // the main list, by name: <Bexley>, A&M, O'Dell, Ridge > Vale
    EXPECT_EQ(g.at(1, 1), "<Bexley> Bees");
    EXPECT_EQ(g.at(4, 1), "Ridge > Vale Rams");
    ASSERT_TRUE(out.PowerChartDataValid);
    EXPECT_EQ(out.powerChartDates(), 3);
    // Same order as the captions, newest first, so chart column k belongs to chartDates[k - 1].
    const int16_t chartDates[] = {kSep26, kSep19, kSep12};
    for (int32_t k = 1; k <= 3; ++k) {
        const std::vector<PowerRecord> oracle = ratingsOn(s, chartDates[k - 1]);
        for (int32_t r = 1; r <= 4; ++r) {
            // The ratings are indexed by team number and the chart by place on the main list;
            // Class1Teams turns a row into its team.
            const float p = oracle[static_cast<size_t>(db.Class1Teams[static_cast<size_t>(r)])].Power;
            // PowerChartData has no name column, so date k is its column k but column k + 1 of the
            // grid. It keeps the unrounded float, while the grid holds the text.
            EXPECT_EQ(out.PowerChartData.at(r, k), p) << r << " " << k;
            EXPECT_EQ(g.at(r, k + 1), trim(FN_SignedThousandths(p))) << r << " " << k;
        }
    }
    // The ratings move with the dates.
    EXPECT_NE(g.at(1, 2), g.at(1, 4));
    for (int16_t kind : out.GridColumnKind) EXPECT_EQ(kind, 0);
    EXPECT_NE(readText(s.shell.BrowseTarget).find("<B><FONT FACE=\"Arial\" SIZE=\"3\">Power Rating Charts</FONT></B>"),
              std::string::npos);
    EXPECT_EQ(vs.ls.fake.ui.meterLog.front(), "show:Calculating Power Ratings...");
    expectBackAt(kSep26);
}

// The ratings with their signs and blanks ("+  4.383") reach a workbook
// as numbers a spreadsheet can sum, and the CSV file as numbers too; the
// team names stay texts.
TEST_F(PowerCharts, AnExportedChartHoldsTheRatingsAsNumbers) {
    draw();
    const GridData& g = s.output.grid.data;
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.columns(), 4);
    bool padded = false;  // some rating shows blanks between its sign and digits
    for (int32_t r = 1; r <= 4; ++r)
        for (int32_t c = 2; c <= 4; ++c) padded = padded || g.at(r, c).find("  ") == 1;
    // Makes sure the league yields at least one rating such as "+  4.383", with two blanks right
    // after the sign. Without one, the export checks below would pass without meeting the hard
    // case.
    ASSERT_TRUE(padded);

    ExportDriver d(s, vs.ls.root);
    d.toWorkbook();
    PI_ExportView(s);
    ASSERT_EQ(d.shown.size(), 1u);
    const Workbook w = readWorkbook(d.shown[0]);
    EXPECT_EQ(w.cells.at("A1"), "Power Rating Charts");
    EXPECT_EQ(w.cells.at("A3"), "Team");  // below the page and its empty row
    for (int32_t r = 1; r <= 4; ++r) {
        // The title takes sheet row 1, an empty row follows and the captions are in row 3, so grid
        // row 1 lands in sheet row 4.
        const std::string row = std::to_string(r + 3);
        EXPECT_EQ(w.cells.at("A" + row), g.at(r, 1));
        EXPECT_FALSE(w.numeric.at("A" + row));
        for (int32_t c = 2; c <= 4; ++c) {
            // Column 2 becomes B, so the newest rating of the first team is looked up at B4.
            const std::string at = std::string(1, static_cast<char>('A' + c - 1)) + row;
            SCOPED_TRACE(at + " " + g.at(r, c));
            EXPECT_TRUE(w.numeric.at(at));
            EXPECT_NEAR(std::stod(w.cells.at(at)), numericValue(g.at(r, c)), 1e-9);
            // The cell carries the three decimals shown in the grid, not the full float, so the
            // chart value is rounded to thousandths first.
            EXPECT_NEAR(std::stod(w.cells.at(at)), std::round(s.output.PowerChartData.at(r, c - 1) * 1000) / 1000,
                        1e-9);
        }
    }

    const std::string csv = vs.ls.root + "chart.csv";
    d.toCsv(csv);
    PI_ExportView(s);
    const std::string text = readText(csv);
    // A leading apostrophe marks a text in the CSV file. Before a sign it would mean that a rating
    // was written as text.
    EXPECT_EQ(text.find("'+"), std::string::npos) << text;
    EXPECT_EQ(text.find("'-"), std::string::npos) << text;
    // The first row shows both forms side by side: the team name with its apostrophe, then the
    // rating as a bare number in quotes.
    EXPECT_NE(text.find("\"'" + g.at(1, 1) + "\",\"" + variantText(numericValue(g.at(1, 2))) + "\","), std::string::npos)
        << text;
}

TEST_F(PowerCharts, TheDatesRunToTheSeasonsFirstFromTheCurrentOrTheLastBeforeIt) {
    struct Case {
        int16_t current;
        std::vector<std::string> dates;
    };
    // 09/29 has no games, so its chart starts at 09/26, the last date before it. 09/12 is the
    // first date of the season and gives a single column.
    const Case cases[] = {
        {kSep12, {"09/12/2021"}},
        {day(2021, 9, 29), {"09/26/2021", "09/19/2021", "09/12/2021"}},
        {kSep19, {"09/19/2021", "09/12/2021"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FN_DateText(c.current));
        goTo(s, c.current);
        draw();
        EXPECT_EQ(dates(), c.dates);
        EXPECT_EQ(s.output.powerChartDates(), static_cast<int32_t>(c.dates.size()));
        EXPECT_EQ(filledColumns(), static_cast<int>(c.dates.size()));
        expectBackAt(c.current);
    }
}

TEST_F(PowerCharts, ACancelKeepsTheColumnsFilled) {
    struct Case {
        const char* what;
        std::function<bool()> cancelNow;  // asked at each yield of the chart
        int columns;
    };
    int yields = 0;
    // A cancel lets the column in work finish and then stops. Asked for during the first column it
    // leaves one filled; asked for once the date has moved to 09/19 it leaves two.
    const Case cases[] = {
        // Before the first column is done: it is still filled.
        {"first", [&] { return ++yields == 2; }, 1},
        {"later", [&] { return db.Current_Date == kSep19; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case counts yields in this shared variable, so it starts again from zero for
        // each run.
        yields = 0;
        vs.ls.fake.ui.onDoEvents = [&] {
            // The busy flag is tested first, so yields outside the calculation are neither counted
            // nor able to cancel.
            if (s.shell.AnalysisBusy && c.cancelNow()) s.ui().dialog.DialogMode = 1;
        };
        draw();
        // The hook refers to locals of this loop and must be gone before they are.
        vs.ls.fake.ui.onDoEvents = nullptr;
        // All three captions are present even though the columns that were not reached stay blank.
        EXPECT_EQ(dates().size(), 3u);
        EXPECT_EQ(filledColumns(), c.columns);
        EXPECT_EQ(s.output.grid.data.at(1, 4), "");
        expectBackAt(kSep26);
    }
}

TEST_F(PowerCharts, AFailurePutsTheDateAndRatingsBackAndSaysSoOnce) {
    const int32_t pages = s.output.NextPageNumber;
    const size_t boxes = vs.ls.fake.ui.boxes.size();
    vs.ls.fake.ui.onDoEvents = [&] {
        // Throwing at 09/19 strikes in the second column, when the date and ratings are already
        // displaced and one column is done.
        if (s.shell.AnalysisBusy && db.Current_Date == kSep19) throw ZbError(err::SubscriptOutOfRange);
    };
    draw();
    vs.ls.fake.ui.onDoEvents = nullptr;
    ASSERT_EQ(vs.ls.fake.ui.boxes.size(), boxes + 1);
    EXPECT_EQ(vs.ls.fake.ui.boxes.back().text, "Error occurred in MD_PowerRatingCharts\r\nSubscript out of range");
    EXPECT_EQ(s.output.NextPageNumber, pages);
    // The column finished before the error must not pass for a complete chart.
    EXPECT_FALSE(s.output.PowerChartDataValid);
    EXPECT_EQ(vs.ls.fake.ui.hourglass, 0);
    expectBackAt(kSep26);
}
