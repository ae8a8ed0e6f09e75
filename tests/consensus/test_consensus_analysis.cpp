// View 27 on the league of views_fixture.h with the three members of
// consensus_fixture.h, from the date after week 3 back over three dates:
//   Sep 26 (the week 3 games of test_consensus_reports.cpp): straight up
//     2-2-0, against the spread 1-2-1, totals 2-1-1;
//   Sep 19 on week 1's database (rank sums 1: 2, 2: 8, 3: 4, 4: 6; league
//     total 35): 2 at 3 (-3.5, 31, 10-20) home by 4 for POINTS and by 7
//     for HOME3, the visitor by 4 for CONTRA: home picked, WON straight up
//     and against the spread; 4 at 1 (-10, 45.5, 13-35) 1 by 4 for POINTS
//     and by 7 for HOME3, 4 by 4 for CONTRA: visitor picked against the
//     spread (LOST), A&M straight up (WON); Over (3-0) LOST in the first
//     game, Under (3-0) LOST in the second;
//   Sep 12: nothing before it, no member predicts.
// JuiceFactor 1.08: the spread units of the two dates, -1.16 and -0.08,
// show as -1.2 and -0.1 and sum to -1.3 (unrounded they would show -1.2).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include "consensus/consensus_analysis.h"
#include "consensus/consensus_reports.h"
#include "consensus_fixture.h"
#include "fixtures/sample_consensus.h"
#include "season/date_index.h"
#include "season/numeric.h"
#include "season/season_load.h"

using namespace zb;
using namespace zb::test;

namespace {

using Grid = std::vector<std::vector<std::string>>;

void moveTo(Session& s, int16_t date) {
    FMS_SetCurrentDate(s.season, date);
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
}

}  // namespace

TEST(ConsensusAnalysis, GoldenOverThreeDatesWithUnitsRoundedPerDate) {
    ConsensusSession cs;
    Session& s = cs.s;
    const int16_t week4 = day(2021, 10, 3);
    moveTo(s, week4);
    s.shell.JuiceFactor = 1.08f;
    s.shell.AnalyzeDateCount = 3;
    const DatabaseMethod before = s.season.FMD_Data_Def;
    cs.draw(27);
    const Grid expected = {
        {"ALL DATES", "4-2-0 (  66.7%)", "66.7%", "2-3-1 (  40.0%)", "40.0%", "- 1.3", "2-3-1 (  40.0%)", "40.0%",
         "- 1.3"},
        {"Sun. Sep 26, 2021", "2-2-0 (  50.0%)", "50.0%", "1-2-1 (  33.3%)", "33.3%", "- 1.2", "2-1-1 (  66.7%)",
         "66.7%", "+ 0.9"},
        {"Sun. Sep 19, 2021", "2-0-0 (100.0%)", "100.0%", "1-1-0 (  50.0%)", "50.0%", "- 0.1", "0-2-0 (  0.0%)", "0.0%",
         "- 2.2"},
        {"Sun. Sep 12, 2021", "-----", "-----", "-----", "-----", "-----", "-----", "-----", "-----"},
        {"", "", "", "", "", "", "", "", ""},
    };
    EXPECT_EQ(cs.grid(), expected);
    EXPECT_EQ(cs.headings(),
              (std::vector<std::string>{"Date", "SU Record", "SU Percent", "ATS Record", "ATS Percent", "ATS Net Units",
                                        "Totals Record", "Totals Percent", "Totals Net Units"}));
    EXPECT_NE(cs.page().find("Consensus Analysis:  Formula Group 3"), std::string::npos);
    // Back where it began.
    EXPECT_EQ(s.season.Current_Date, week4);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "POINTS");
    EXPECT_EQ(s.season.FMD_Data_Def.Request_Method, before.Request_Method);
    EXPECT_FALSE(cs.ls.fake.ui.meterVisible);
    EXPECT_FALSE(s.shell.AnalysisBusy);
}

namespace {

// Won, lost and pushed as a record text shows them ("12-7-1", also at the
// front of "12-7-1 (  63.2%)").
std::array<int, 3> recordOf(const std::string& text) {
    std::array<int, 3> r{};
    if (std::sscanf(text.c_str(), "%d-%d-%d", &r[0], &r[1], &r[2]) != 3) ADD_FAILURE() << "no record: " << text;
    return r;
}

void add(std::array<int, 3>& sum, const std::array<int, 3>& r) {
    for (size_t i = 0; i < 3; ++i) sum[i] += r[i];
}

std::string resultsCell(Session& s, int column) {
    const GridData& d = s.output.grid.data;
    return d.at(d.rows(), column);
}

}  // namespace

// The run over dates against the reports of one date, run date by date on
// the sample with members of three database settings.
TEST(ConsensusAnalysis, AllDatesEqualsTheReportsOfEachDate) {
    SampleConsensus sc(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", 7, 3);
    ASSERT_TRUE(sc.loaded());
    Session& s = sc.session();
    registerConsensusViews(s);
    SeasonDb& db = s.season;
    // Late in 2020, with weeks of games behind it.
    const int16_t from = to16(db.DateIndex[static_cast<size_t>(FMS_DateIndexOf(db, db.Current_Date) - 4)].Date);
    moveTo(s, from);
    const int16_t dates = 8;
    s.shell.AnalyzeDateCount = dates;
    MD_Switch(s, 27);
    drawView(s, 27);
    const std::string su = s.output.grid.data.at(1, 2), ats = s.output.grid.data.at(1, 4),
                      totals = s.output.grid.data.at(1, 7);

    std::array<int, 3> sumSU{}, sumATS{}, sumTotals{};
    int decided = 0;
    for (int32_t p = FMS_DateIndexOf(db, from) - 1, k = 0; k < dates; --p, ++k) {
        moveTo(s, to16(db.DateIndex[static_cast<size_t>(p)].Date));
        MD_Switch(s, 25);
        MD_ConsensusSides(s);
        add(sumATS, recordOf(resultsCell(s, 4)));
        MD_Switch(s, 26);
        MD_ConsensusTotals(s);
        add(sumTotals, recordOf(resultsCell(s, 4)));
        MD_Switch(s, 28);
        MD_ConsensusStraightUp(s);
        add(sumSU, recordOf(resultsCell(s, 4)));
    }
    for (int v : sumSU) decided += v;
    EXPECT_GT(decided, 20) << "too few picks to compare";
    EXPECT_GT(sumATS[0] + sumATS[1], 5);
    EXPECT_GT(sumTotals[0] + sumTotals[1], 5);
    EXPECT_EQ(recordOf(su), sumSU);
    EXPECT_EQ(recordOf(ats), sumATS);
    EXPECT_EQ(recordOf(totals), sumTotals);
}

// One build per setting and date instead of one per member and date, each
// setting stepping from its own tables of the date before (across the
// start of a season too), and the same grid as full builds give.
TEST(ConsensusAnalysis, MembersOfOneSettingShareABuildWithTheSameResult) {
    SampleConsensus shared(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", 10, 3);
    SampleConsensus plain(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", 10, 3);
    ASSERT_TRUE(shared.loaded() && plain.loaded());
    // Three dates into 2021: the run reaches back into 2020.
    for (SampleConsensus* sc : {&shared, &plain}) {
        Session& s = sc->session();
        moveTo(
            s,
            to16(s.season.DateIndex[static_cast<size_t>(FMS_DateIndexOf(s.season, s.season.Current_Date) + 3)].Date));
    }
    const int16_t dates = 8;
    int32_t sharedBuilds = 0, plainBuilds = 0;
    MD_Switch(shared.session(), 27);
    runConsensusAnalysis(shared.session(), dates, true, &sharedBuilds);
    MD_Switch(plain.session(), 27);
    runConsensusAnalysis(plain.session(), dates, false, &plainBuilds);
    EXPECT_EQ(sharedBuilds, dates * 3);
    EXPECT_EQ(plainBuilds, dates * 10);
    const GridData& a = shared.session().output.grid.data;
    const GridData& b = plain.session().output.grid.data;
    ASSERT_EQ(a.rows(), dates + 2);
    ASSERT_EQ(b.rows(), a.rows());
    for (int32_t r = 1; r <= a.rows(); ++r)
        for (int32_t c = 1; c <= 9; ++c) EXPECT_EQ(a.at(r, c), b.at(r, c)) << r << "," << c;
    EXPECT_NE(a.at(1, 4), "0-0-0 (  0.0%)");
}

TEST(ConsensusAnalysis, TheRangeOfDates) {
    struct Case {
        const char* what;
        int16_t current;
        int16_t count;
        std::vector<std::string> dates;  // column 1 of rows 2..N+1
    };
    const std::string d26 = "Sun. Sep 26, 2021", d19 = "Sun. Sep 19, 2021", d12 = "Sun. Sep 12, 2021";
    const Case cases[] = {
        {"two dates", day(2021, 10, 3), 2, {d26, d19}},
        {"more dates than there are", day(2021, 10, 3), 5, {d26, d19, d12, "", ""}},
        {"this season", day(2021, 10, 3), -1, {d26, d19, d12}},
        // Not a game date: from the last game date before it.
        {"a date without games", day(2021, 9, 28), 2, {d26, d19}},
        {"this season from a date without games", day(2021, 9, 28), -1, {d26, d19, d12}},
        // The first date of the database: nothing before it.
        {"this season on the first date", day(2021, 9, 12), -1, {}},
        {"N dates on the first date", day(2021, 9, 12), 2, {"", ""}},
    };
    for (const Case& c : cases) {
        ConsensusSession cs;
        moveTo(cs.s, c.current);
        cs.s.shell.AnalyzeDateCount = c.count;
        cs.draw(27);
        const Grid grid = cs.grid();
        ASSERT_EQ(grid.size(), c.dates.size() + 2) << c.what;
        std::vector<std::string> dates;
        for (size_t r = 1; r <= c.dates.size(); ++r) dates.push_back(grid[r][0]);
        EXPECT_EQ(dates, c.dates) << c.what;
        EXPECT_EQ(grid.back(), std::vector<std::string>(9)) << c.what;
        EXPECT_EQ(cs.s.season.Current_Date, c.current) << c.what;
    }
    // No date at all: the empty records, " 0.0%" and no units.
    ConsensusSession cs;
    moveTo(cs.s, day(2021, 9, 12));
    cs.s.shell.AnalyzeDateCount = -1;
    cs.draw(27);
    EXPECT_EQ(cs.grid()[0], (std::vector<std::string>{"ALL DATES", "0-0-0 (  0.0%)", "0.0%", "0-0-0 (  0.0%)", "0.0%",
                                                      "+ 0.0", "0-0-0 (  0.0%)", "0.0%", "+ 0.0"}));
}

TEST(ConsensusAnalysis, ACancelEndsTheRunAfterTheDateInProgress) {
    ConsensusSession cs;
    Session& s = cs.s;
    moveTo(s, day(2021, 10, 3));
    FakeUi& ui = cs.ls.fake.ui;
    // The meter's Cancel, pressed while the first date is shown.
    ui.onDoEvents = [&] {
        for (const std::string& m : ui.meterLog)
            if (m.rfind("set:", 0) == 0) ui.dialog.DialogMode = 1;
    };
    s.shell.AnalyzeDateCount = 3;
    cs.draw(27);
    ui.onDoEvents = nullptr;
    const Grid grid = cs.grid();
    EXPECT_EQ(grid[1][0], "Sun. Sep 26, 2021");
    EXPECT_EQ(grid[2], std::vector<std::string>(9));
    EXPECT_EQ(grid[3], std::vector<std::string>(9));
    // The totals are those of the one date.
    EXPECT_EQ(grid[0][3], grid[1][3]);
    EXPECT_EQ(grid[0][5], grid[1][5]);
    EXPECT_EQ(s.season.Current_Date, day(2021, 10, 3));
    EXPECT_FALSE(ui.meterVisible);
}

TEST(ConsensusAnalysis, AFailurePutsEverythingBackAndSaysWhat) {
    // A weight that overflows the prediction's arithmetic.
    std::vector<FormulaSpec> formulas = consensusFormulas();
    formulas.push_back({"HUGE", 2, 3, {{1, 1e12}, {34, 4}}});
    ConsensusSession cs(formulas);
    Session& s = cs.s;
    const int16_t week4 = day(2021, 10, 3);
    moveTo(s, week4);
    // A database method chosen by hand: rolling 1.
    s.season.FMD_Data_Def.Request_Method = 3;
    s.season.FMD_Data_Def.Number_Of_Games = 1;
    s.formulas.CurrentFormula.Weights[2] = 77;  // an unsaved change
    const FormulaRecord current = s.formulas.CurrentFormula;
    cs.confirm({"CONTRA", "HUGE", "POINTS"});
    const std::string shown = s.shell.BrowseTarget;
    s.shell.AnalyzeDateCount = 3;
    cs.ls.fake.ui.boxes.clear();
    cs.draw(27);
    ASSERT_EQ(cs.ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(cs.ls.fake.ui.boxes[0].text, "Error occurred in MD_ConsensusAnalysis\r\nOverflow");
    EXPECT_EQ(s.season.Current_Date, week4);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, current.Weights);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "POINTS");
    EXPECT_EQ(s.season.FMD_Data_Def.Request_Method, 3);
    EXPECT_EQ(s.season.FMD_Data_Def.Current_Method, 3);
    EXPECT_EQ(s.season.FMD_Data_Def.Range_To, week4);
    EXPECT_FALSE(cs.ls.fake.ui.meterVisible);
    EXPECT_FALSE(s.shell.AnalysisBusy);
    EXPECT_EQ(s.shell.BrowseTarget, shown);
}

TEST(ConsensusAnalysis, ASecondRunWhileOneRunsIsRefused) {
    ConsensusSession cs;
    moveTo(cs.s, day(2021, 10, 3));
    cs.s.shell.AnalysisBusy = -1;
    const std::string shown = cs.s.shell.BrowseTarget;
    cs.s.shell.AnalyzeDateCount = 2;
    cs.draw(27);
    EXPECT_EQ(cs.s.shell.BrowseTarget, shown);
    EXPECT_TRUE(cs.ls.fake.ui.meterLog.empty());
}

// While the line shifter gives neutral sites no home advantage, HOME3
// predicts every game of every date as POINTS does.
TEST(ConsensusAnalysis, NoHomeAdvantageOnEveryDateWhileTheLineShifterAsksForIt) {
    std::vector<FormulaSpec> formulas = consensusFormulas();
    FormulaSpec twin = pointsFormula();
    twin.name = "TWIN";
    formulas.push_back(twin);
    auto run = [&](std::initializer_list<std::string> members, bool neutral) {
        ConsensusSession cs(formulas);
        moveTo(cs.s, day(2021, 10, 3));
        cs.s.season.LineShifter.NeutralZeroHomeAdv = neutral;
        cs.confirm(members);
        cs.s.shell.AnalyzeDateCount = 3;
        cs.draw(27);
        EXPECT_EQ(cs.s.season.LineShifter.NeutralZeroHomeAdv, neutral);
        return cs.grid();
    };
    const Grid zeroed = run({"CONTRA", "HOME3", "POINTS"}, true);
    EXPECT_EQ(zeroed, run({"CONTRA", "POINTS", "TWIN"}, false));
    EXPECT_NE(zeroed, run({"CONTRA", "HOME3", "POINTS"}, false));
}
