// Analyze Formula (view 3) on the league of analysisLeague(), worked by
// hand from the table in views_fixture.h.
#include <gtest/gtest.h>

#include "formulas/formula_files.h"
#include "output/page_files.h"
#include "season/fn_text.h"
#include "session/team_db_support.h"
#include "shell/commands.h"
#include "shell/command_table.h"
#include "shell/view_dispatch.h"
#include "views/analyze_formula.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;
// A blank row of the nine columns. It closes each full grid, and after a cancel it also stands for
// the dates that were not run.
const std::vector<std::string> kEmptyRow(9, "");

struct AnalyzeFormula : ::testing::Test {
    AnalysisSession as;
    // The references point into the session held by the member above, which must stay declared
    // first because members are initialised in order of declaration.
    Session& s = as.s;
    SeasonDb& db = s.season;

    void SetUp() override {
        // The expected values below hold only for this start: the league loaded, 10 October 2021
        // as the current date, and HOME as the current formula.
        ASSERT_EQ(as.ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, day(2021, 10, 10));
        ASSERT_EQ(s.formulas.CurrentFormula.Name, "HOME");
        registerPredictionViews(s);
        MD_Switch(s, 3);
    }
    // A positive count asks for that many dates before the current one, and -1 for the season to
    // date. With past set to 1, the seasons from first to last are tested instead.
    Rows analyze(int16_t count, int16_t past = 0, int16_t first = 0, int16_t last = 0) {
        MD_AnalyzeFormula(s, count, past, first, last);
        return gridRows(s);
    }
    // Row 1 holds the totals, so dates start at row 2 of the grid, which counts from 1; gridRows()
    // counts from 0. Blank rows are skipped.
    std::vector<std::string> dates() const {
        std::vector<std::string> d;
        for (int32_t r = 2; r <= s.output.grid.data.rows(); ++r)
            if (!s.output.grid.data.at(r, 1).empty()) d.push_back(s.output.grid.data.at(r, 1));
        return d;
    }
    std::string file() { return readText(db.DataDir + "HOME.PFF"); }
    // A run moves the current date and with it the team database. Whether it ended, was cancelled
    // or failed, the date, the busy flag and the meter must be as before, and the database must
    // equal one rebuilt from scratch.
    void expectRestored(int16_t date) {
        EXPECT_EQ(db.Current_Date, date);
        EXPECT_EQ(s.shell.AnalysisBusy, 0);
        EXPECT_FALSE(as.ls.fake.ui.meterVisible);
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
    }
};

// The eight cells after the date when no pick of that date was graded.
const std::vector<std::string> kNothing(8, "-----");

std::vector<std::string> row(const std::string& date, std::vector<std::string> cells) {
    cells.insert(cells.begin(), date);
    return cells;
}

}  // namespace

TEST_F(AnalyzeFormula, TheGridOfFourDatesByHand) {
    const Rows grid = analyze(4);
    // The totals row adds up the dates: straight up 2-0, 1-1 and 1-1 make 4-2-0, and 4 of 6 is
    // 66.7%. Pushes count in the record but not in the percentage, so 1-0-1 on totals is 100.0%.
    // Each spread loss costs 1.1 units, so two make - 2.2.
    const Rows expected = {
        {"ALL DATES", "4-2-0 (  66.7%)", "66.7%", "0-2-2 (  0.0%)", "0.0%", "- 2.2", "1-0-1 (100.0%)", "100.0%",
         "+ 1.0"},
        // Every spread pick pushed: the record alone.
        row("Sun. Oct  3, 2021",
            {"2-0-0 (100.0%)", "100.0%", "0-0-2 (  0.0%)", "-----", "-----", "0-0-1 (  0.0%)", "-----", "-----"}),
        // Nothing graded.
        row("Sun. Sep 26, 2021", kNothing),
        row("Sun. Sep 19, 2021",
            {"1-1-0 (  50.0%)", "50.0%", "0-1-0 (  0.0%)", "0.0%", "- 1.1", "1-0-0 (100.0%)", "100.0%", "+ 1.0"}),
        row("Sun. Sep 12, 2021",
            {"1-1-0 (  50.0%)", "50.0%", "0-1-0 (  0.0%)", "0.0%", "- 1.1", "-----", "-----", "-----"}),
        kEmptyRow,
    };
    EXPECT_EQ(grid, expected);

    const MainGrid& g = s.output.grid;
    const std::vector<std::string> headings = {"Date",          "SUR Record",  "SUR Percent",
                                               "ATS Record",    "ATS Percent", "ATS Net Units",
                                               "Totals Record", "Totals Percent", "Totals Net Units"};
    ASSERT_EQ(g.columns.size(), headings.size());
    for (size_t c = 0; c < headings.size(); ++c) EXPECT_EQ(g.columns[c].Caption, headings[c]);
    EXPECT_EQ(g.columns[0].Align, ColumnAlign::General);
    EXPECT_EQ(g.columns[1].Align, ColumnAlign::Center);
    EXPECT_EQ(g.columns[5].Align, ColumnAlign::Center);
    // The grid is also written as a page, whose heading carries the name of the formula.
    const std::string page = readText(s.shell.BrowseTarget);
    EXPECT_NE(page.find("<CENTER><B><FONT FACE=\"Arial\" SIZE=\"3\">Analyze Formula:  HOME</FONT></B></CENTER>"),
              std::string::npos);
    EXPECT_EQ(as.ls.fake.ui.meterLog.front(), "show:Analyzing Formula...");
    expectRestored(day(2021, 10, 10));
}

TEST_F(AnalyzeFormula, UnitsAreSummedAsEachDateShowsThem) {
    // Two dates of 0-1 against the spread at 1.05 each show "- 1.0"; their
    // sum is shown as "- 2.0" (the unrounded -2.1 is the databases test's).
    s.shell.JuiceFactor = 1.05f;
    // With -1 the run covers the four dates of 2021. Row 0 is the totals, and rows 3 and 4 are 19
    // and 12 September, the two dates with a spread loss.
    const Rows grid = analyze(-1);
    EXPECT_EQ(grid[0][5], "- 2.0");
    EXPECT_EQ(grid[3][5], "- 1.0");
    EXPECT_EQ(grid[4][5], "- 1.0");
}

TEST_F(AnalyzeFormula, RangesOfDates) {
    struct Case {
        const char* what;
        int16_t current;
        int16_t count, past, first, last;
        std::vector<std::string> dates;
        // The grid has two rows more than there are dates, the totals and the closing blank one:
        // two dates give 4 rows, and no date gives 2.
        int32_t rows;
    };
    const std::string oct3 = "Sun. Oct  3, 2021", sep26 = "Sun. Sep 26, 2021", sep19 = "Sun. Sep 19, 2021",
                      sep12 = "Sun. Sep 12, 2021", sep15y19 = "Sun. Sep 15, 2019", sep8y19 = "Sun. Sep  8, 2019",
                      sep16y18 = "Sun. Sep 16, 2018", sep9y18 = "Sun. Sep  9, 2018";
    const int16_t today = day(2021, 10, 10);
    // Dates run from the newest back and cross seasons when a count asks for more: 20 finds only
    // eight, over 2021, 2019 and 2018. A season with no date before the current one falls back to
    // the season before it, and on the very first date nothing is left to test.
    const Case cases[] = {
        {"two dates", today, 2, 0, 0, 0, {oct3, sep26}, 4},
        {"more dates than there are", today, 20, 0, 0, 0,
         {oct3, sep26, sep19, sep12, sep15y19, sep8y19, sep16y18, sep9y18}, 10},
        {"this season", today, -1, 0, 0, 0, {oct3, sep26, sep19, sep12}, 6},
        // No 2020 season: the season before is 2019.
        {"this season on its opening date", day(2021, 9, 12), -1, 0, 0, 0, {sep15y19, sep8y19}, 4},
        {"the first date of the database", day(2018, 9, 9), -1, 0, 0, 0, {}, 2},
        {"no date before the first", day(2018, 9, 9), 3, 0, 0, 0, {}, 2},
        {"one past season", today, -1, 1, 2019, 2019, {sep15y19, sep8y19}, 4},
        {"past seasons", today, -1, 1, 2018, 2019, {sep15y19, sep8y19, sep16y18, sep9y18}, 6},
        {"a date without games", day(2021, 10, 5), 2, 0, 0, 0, {oct3, sep26}, 4},
        {"this season from a date without games", day(2021, 10, 5), -1, 0, 0, 0, {oct3, sep26, sep19, sep12}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own current date, and the run must come back to that date even
        // when it has no games.
        goTo(s, c.current);
        analyze(c.count, c.past, c.first, c.last);
        EXPECT_EQ(dates(), c.dates);
        EXPECT_EQ(s.output.grid.data.rows(), c.rows);
        EXPECT_EQ(gridRows(s).back(), kEmptyRow);
        expectRestored(c.current);
    }

    // With no date to test the totals row shows records of no games.
    goTo(s, day(2018, 9, 9));
    // Unlike a date row, which shows dashes when nothing was graded, the totals row shows zeros.
    EXPECT_EQ(analyze(-1)[0],
              (std::vector<std::string>{"ALL DATES", "0-0-0 (  0.0%)", "0.0%", "0-0-0 (  0.0%)", "0.0%", "+ 0.0",
                                        "0-0-0 (  0.0%)", "0.0%", "+ 0.0"}));

    // The past seasons by hand.
    goTo(s, today);
    // Straight up, 1 of 3 decided games is 33.3%. One win and two losses against the spread give 1
    // - 2.2 = - 1.2 units, and 1-1 on totals gives 1 - 1.1 = - 0.1.
    EXPECT_EQ(analyze(-1, 1, 2019, 2019)[0],
              (std::vector<std::string>{"ALL DATES", "1-2-1 (  33.3%)", "33.3%", "1-2-0 (  33.3%)", "33.3%", "- 1.2",
                                        "1-1-0 (  50.0%)", "50.0%", "- 0.1"}));
}

TEST_F(AnalyzeFormula, TheTestIsStoredInTheFormulaFile) {
    // Returns the first lines of the formula file with their line breaks, so the expected texts
    // end in a break too.
    auto head = [&](int lines) {
        const std::string text = file();
        size_t at = 0;
        for (int i = 0; i < lines; ++i) at = text.find("\r\n", at) + 2;
        return text.substr(0, at);
    };
    analyze(4);
    // The stored test takes 16 lines: a label and a value for the date and for the duration, then
    // three blocks of a label with wins, losses and pushes.
    EXPECT_EQ(head(16),
              "Analyze Date:\r\n10/10/2021\r\nAnalyze Duration:\r\n 4 \r\n"
              "Analyze SUR:\r\n 4 \r\n 2 \r\n 0 \r\nAnalyze ATS:\r\n 0 \r\n 2 \r\n 2 \r\n"
              "Analyze OU:\r\n 1 \r\n 0 \r\n 1 \r\n");
    EXPECT_FALSE(s.shell.values.RetestAfterAnalysis);

    // More dates than there are: the dates tested are the duration.
    analyze(20);
    EXPECT_EQ(head(4), "Analyze Date:\r\n10/10/2021\r\nAnalyze Duration:\r\n 8 \r\n");

    // Past seasons store their own records under -1; the command that ran
    // them has the formula tested again over its own dates.
    registerCommands(s);
    // Stands in for the window that picks the seasons: it accepts, and packs the two years into
    // one number, one in the high 16 bits and one in the low.
    registerWindow(s, "frmPastSeasonPicker", [](Session& s, WindowCall&) {
        s.ui().dialog.DialogResult = 1;
        s.ui().dialog.DialogMode = 2019 * 65536 + 2019;
    });
    std::vector<std::string> heads;  // as each test of the formula found its file
    CommandHooks& hooks = s.shell.commandHooks;
    // The wrapper keeps the earlier hook by value in its capture, because by the time it runs the
    // hook's own name refers to the wrapper. It notes the head of the file first, then lets the
    // real test run.
    hooks.UT_TestFormula = [&, test = hooks.UT_TestFormula](Session& s, int16_t n, bool& stopped, bool quiet) {
        heads.push_back(head(16));
        test(s, n, stopped, quiet);
    };
    Main_ToolClick(s, "id_AnalyzePastSeasons");
    ASSERT_EQ(heads.size(), 1u);
    // When the retest begins, the file still holds the records of 2019, stored under a duration of
    // -1.
    EXPECT_EQ(heads[0],
              "Analyze Date:\r\n10/10/2021\r\nAnalyze Duration:\r\n-1 \r\n"
              "Analyze SUR:\r\n 1 \r\n 2 \r\n 1 \r\nAnalyze ATS:\r\n 1 \r\n 2 \r\n 0 \r\n"
              "Analyze OU:\r\n 1 \r\n 1 \r\n 0 \r\n");
    // The retest has put the records of the formula's own season in their place: 4-2-0 again, with
    // the duration still -1.
    EXPECT_EQ(head(16),
              "Analyze Date:\r\n10/10/2021\r\nAnalyze Duration:\r\n-1 \r\n"
              "Analyze SUR:\r\n 4 \r\n 2 \r\n 0 \r\nAnalyze ATS:\r\n 0 \r\n 2 \r\n 2 \r\n"
              "Analyze OU:\r\n 1 \r\n 0 \r\n 1 \r\n");
    EXPECT_EQ(s.formulas.CurrentFormula.AnalyzeDuration, -1);
}

TEST_F(AnalyzeFormula, TheStoredTestIgnoresTheLineShiftersZeroedHomeAdvantage) {
    analyze(4);
    const Rows own = gridRows(s);
    const std::string stored = file();
    db.LineShifter.NeutralZeroHomeAdv = true;  // HOME would predict nothing but ties
    // The same grid shows that the setting had no effect during the run; the last check shows that
    // it is still on afterwards.
    EXPECT_EQ(analyze(4), own);
    EXPECT_EQ(file(), stored);
    EXPECT_TRUE(db.LineShifter.NeutralZeroHomeAdv);
}

TEST_F(AnalyzeFormula, ACancelKeepsTheDatesRunAndStoresNothing) {
    const std::string before = file();
    // The cancel comes at a yield while the second date, 26 September, is being tested. Setting
    // DialogMode to 1 acts as the meter's Cancel button.
    as.ls.fake.ui.onDoEvents = [&] {
        if (s.shell.AnalysisBusy && db.Current_Date == day(2021, 9, 26)) s.ui().dialog.DialogMode = 1;
    };
    const Rows grid = analyze(4);
    // The hook refers to this test's surroundings, so it is removed as soon as the run is over.
    as.ls.fake.ui.onDoEvents = nullptr;
    // The date in progress at the cancel keeps its row, while the two dates after it stay blank.
    EXPECT_EQ(dates(), (std::vector<std::string>{"Sun. Oct  3, 2021", "Sun. Sep 26, 2021"}));
    EXPECT_EQ(grid[3], kEmptyRow);
    EXPECT_EQ(grid[4], kEmptyRow);
    // The totals cover just the dates run. Nothing was graded on 26 September, so they equal the
    // record of 3 October.
    EXPECT_EQ(grid[0][1], "2-0-0 (100.0%)");
    EXPECT_EQ(grid[0][3], "0-0-2 (  0.0%)");
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(s.shell.values.RetestAfterAnalysis);
    expectRestored(day(2021, 10, 10));
}

TEST_F(AnalyzeFormula, AFailurePutsEverythingBackAndSaysSoOnce) {
    useMethod(s, 3, 2);  // a method chosen by hand stays chosen
    db.FMD_Database = "Rolling Average of Last 02 Games";
    db.ForceRebuild = -1;
    // The database is really rebuilt as a rolling average of two games, so that the state to be
    // put back differs from the one the formula itself asks for.
    FMS_AdjustDatabase(s, 3);
    const std::string before = file();
    const DatabaseMethod definition = db.FMD_Data_Def;
    const FormulaRecord formula = s.formulas.CurrentFormula;
    const int32_t pages = s.output.NextPageNumber;
    // Boxes are counted from here, so that exactly one new message can be required.
    const size_t boxes = as.ls.fake.ui.boxes.size();
    // The error strikes on the second date, when the current date has already been moved and one
    // date is complete.
    as.ls.fake.ui.onDoEvents = [&] {
        if (s.shell.AnalysisBusy && db.Current_Date == day(2021, 9, 26)) throw ZbError(err::SubscriptOutOfRange);
    };
    analyze(4);
    as.ls.fake.ui.onDoEvents = nullptr;
    ASSERT_EQ(as.ls.fake.ui.boxes.size(), boxes + 1);
    EXPECT_EQ(as.ls.fake.ui.boxes.back().text, "Error occurred in MD_AnalyzeFormula\r\nSubscript out of range");
    EXPECT_EQ(file(), before);
    // An unchanged page number means that no page was made from the part that had run.
    EXPECT_EQ(s.output.NextPageNumber, pages);  // not shown
    EXPECT_EQ(db.FMD_Data_Def.Request_Method, definition.Request_Method);
    EXPECT_EQ(db.FMD_Data_Def.Number_Of_Games, definition.Number_Of_Games);
    EXPECT_EQ(db.FMD_Database, "Rolling Average of Last 02 Games");
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, formula.Weights);
    EXPECT_EQ(s.formulas.CurrentFormula.AnalyzeDate, formula.AnalyzeDate);
    // The hourglass is counted, and zero means that it was released on the way out of the error
    // too.
    EXPECT_EQ(as.ls.fake.ui.hourglass, 0);
    expectRestored(day(2021, 10, 10));
}
