// The betting window: the search over the half-point cells, and the tally
// over a span of dates of the league in wizard_league.h, worked out there.
#include <gtest/gtest.h>

#include <algorithm>

#include "formulas/formula_files.h"
#include "session/team_db_support.h"
#include "tuning/wizard_betting.h"
#include "wizard_league.h"

using namespace zb;
using namespace zb::test;

namespace {

// Cells with the profits given as wins and losses.
struct Cell {
    int cell;
    int16_t won, lost, push = 0;
};

WindowTally tallyOf(const std::vector<Cell>& cells, size_t column = 1) {
    WindowTally t;
    for (const Cell& c : cells) {
        t.WindowWon[static_cast<size_t>(c.cell)][column] = c.won;
        t.WindowLost[static_cast<size_t>(c.cell)][column] = c.lost;
        t.WindowPush[static_cast<size_t>(c.cell)][column] = c.push;
    }
    return t;
}

std::vector<Cell> run(int from, int to, int16_t won) {
    std::vector<Cell> cells;
    for (int c = from; c <= to; ++c) cells.push_back({c, won, 0});
    return cells;
}

std::vector<Cell> joined(std::vector<Cell> a, const std::vector<Cell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Tallying : ::testing::Test {
    LoadedSession ls{wizardLeague(), kWizardToday, {kHomeFormula}};
    Session& s = ls.session;
    SeasonDb& db = s.season;
    const WindowTally& t = s.marvane.tally;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, day(2021, 10, 10));
        ASSERT_TRUE(FMS_ReadFormula(s, "HOME"));
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
    }
    int16_t tally(int16_t count, int16_t kind) {
        s.wizard.WizardTarget = kind;
        EXPECT_TRUE(MV_GetBettingWindow(s, count, kind));
        EXPECT_EQ(db.Current_Date, day(2021, 10, 10));
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
        return count;
    }
};

}  // namespace

TEST(BettingWindowCells, DistancesInHalfPoints) {
    const std::vector<std::pair<float, int16_t>> cases = {{0, 0},      {0.49f, 0},   {0.5f, 1}, {1.5f, 3},
                                                          {14.5f, 29}, {14.99f, 29}, {15, 30},  {42, 30}};
    for (auto [distance, cell] : cases) EXPECT_EQ(windowCell(distance), cell) << distance;
}

TEST(BettingWindowSearch, TheMostProfitableRunOfCells) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        float lower, upper;
    };
    const std::vector<Case> cases = {
        {"profits 2, 1, 1, 3 in cells 3 to 6", {{3, 2, 0}, {4, 1, 0}, {5, 1, 0}, {6, 3, 0}}, 1.5f, 3},
        {"a run to the last cell", run(4, 30, 1), 2, 99},
        {"a lone profitable cell", {{6, 0, 1}, {7, 4, 0}, {8, 0, 1}}, 0, 99},
        {"nothing profitable", {{2, 10, 10}, {9, 1, 1}}, 0, 99},
        {"equal sums: the earlier run", joined(run(2, 3, 1), run(6, 7, 1)), 1, 1.5f},
        {"a run from cell 0 never counts", joined(run(0, 5, 8), run(9, 10, 1)), 4.5f, 5},
        {"only a run from cell 0", run(0, 5, 8), 0, 2.5f},
        {"only a lone cell 0", run(0, 0, 8), 0, 99},
        // 10 won, 9 lost is a profit of 0.1: the run goes on through it;
        // 10 and 10 is -1 and ends it. Pushes change nothing.
        {"a thin profit joins", {{3, 2, 0}, {4, 10, 9, 40}, {5, 2, 0}}, 1.5f, 2.5f},
        {"a loss splits", {{3, 2, 0}, {4, 10, 10}, {5, 2, 0}}, 0, 99},
        // The sum is rounded after every cell: three cells of 0.6 make 3,
        // beating an earlier run of 2 (unrounded they would make 2, a tie).
        {"rounded as it goes", joined(run(1, 2, 1), {{5, 5, 4}, {6, 5, 4}, {7, 5, 4}}), 2.5f, 3.5f},
    };
    for (const Case& c : cases) {
        float lower = -1, upper = -1;
        IN_FindBettingWindow(tallyOf(c.cells), kSides, lower, upper);
        EXPECT_EQ(lower, c.lower) << c.what;
        EXPECT_EQ(upper, c.upper) << c.what;
        // The other column is searched for totals.
        IN_FindBettingWindow(tallyOf(c.cells, 2), kTotals, lower, upper);
        EXPECT_EQ(lower, c.lower) << c.what;
        IN_FindBettingWindow(tallyOf(c.cells, 2), kSides, lower, upper);
        EXPECT_EQ(upper, 99) << c.what;
    }
}

TEST_F(Tallying, TheSeasonToDateBeforeTheCurrentDate) {
    EXPECT_EQ(tally(-1, kSides), 5);
    for (int cell : {2, 3, 4}) EXPECT_EQ(t.WindowWon[static_cast<size_t>(cell)][1], 1) << cell;
    for (int cell : {11, 20}) EXPECT_EQ(t.WindowLost[static_cast<size_t>(cell)][1], 1) << cell;
    EXPECT_EQ(t.WindowWon[0][1] + t.WindowLost[0][1] + t.WindowPush[0][1], 0);  // 3 on 3 is no pick
    EXPECT_EQ(s.wizard.Text1, "Done 1 2");
    EXPECT_EQ(s.wizard.LowerLineDiff, 1);
    EXPECT_EQ(s.wizard.UpperLineDiff, 2);

    EXPECT_EQ(tally(-1, kTotals), 5);
    EXPECT_EQ(t.WindowPush[3][2], 2);
    for (int cell : {5, 7, 9}) EXPECT_EQ(t.WindowWon[static_cast<size_t>(cell)][2], 1) << cell;
    EXPECT_EQ(t.WindowLost[1][2], 1);
    EXPECT_EQ(t.WindowWon[4][1], 0);  // the sides column was cleared
    EXPECT_EQ(s.wizard.Text1, "Done 0 99");
}

TEST_F(Tallying, TheSampleSpanTakesTheCurrentWeeksEarlierDates) {
    s.wizard.WizardSampleStart = day(2021, 9, 26);
    EXPECT_EQ(tally(17, kSides), 3);
    EXPECT_EQ(t.WindowLost[11][1], 0);
    EXPECT_EQ(t.WindowLost[20][1], 1);
    EXPECT_EQ(t.WindowWon[2][1], 1);  // 10/07, in the week of the current date
    EXPECT_EQ(s.wizard.Text1, "Done 1 2");

    // Before any sample the span starts at the first date loaded.
    s.wizard.WizardSampleStart = 0;
    EXPECT_EQ(tally(17, kSides), 7);
}

TEST_F(Tallying, ProgressGoesToTheReplyTextAndTheThirdBar) {
    std::vector<double> bar;
    s.marvane.display.bar = [&](int which, double percent) {
        if (which == 3) bar.push_back(percent);
    };
    s.wizard.WizardSampleStart = day(2021, 9, 19);
    std::vector<std::string> replies;
    ls.fake.ui.onDoEvents = [&] { replies.push_back(s.wizard.Text1); };
    EXPECT_EQ(tally(0, kSides), 4);
    EXPECT_EQ(bar, (std::vector<double>{25, 50, 75, 100}));
    for (const char* reply : {"25", "50", "75", "100"})
        EXPECT_NE(std::find(replies.begin(), replies.end(), reply), replies.end()) << reply;
}
