// While an analysis yields, the date and the team database are those of a
// past date: nothing the user, a queued link or a peer asks for may start
// from inside those yields.
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/load_fixture.h"
#include "formulas/backtest.h"
#include "output/grid_events.h"
#include "season/date_index.h"
#include "shell/browser_navigation.h"
#include "shell/command_server.h"

using namespace zb;
using namespace zb::test;

namespace {

FixtureBuilder threeSundays() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(20, 17).line(-3).total(40);
    s.game(day(2021, 9, 19), 3, 4).score(10, 14).line(-3).total(40);
    s.game(day(2021, 9, 26), 1, 3).unplayed().line(-3).total(40);
    return fx;
}

}  // namespace

TEST(AnalysisBusy, NothingStartsFromTheYieldsOfABacktest) {
    LoadedSession ls(threeSundays(), {2021, 9, 26, 9, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    CommandRig rig(s);
    int sorts = 0;
    s.output.gridActions.sortByColumn = [&](Session&, int16_t) { ++sorts; };
    MD_Switch(s, view::PredictTotals);

    // A team link clicked just before the analysis: its work is queued.
    NavigationRequest click;
    click.localPath = s.season.HtmlDir + "VUVEDA-MODE_VIEW_TEAM-1";
    click.address = "file://" + click.localPath;
    click.sourcePath = s.season.HtmlDir + "html0.htm";
    click.sourceAddress = "file://" + click.sourcePath;
    click.userClick = true;
    const NavigationDecision queued = BeforeNavigate2(s, click);
    ASSERT_TRUE(queued.deferred);

    const std::string text1 = s.wizard.Text1;
    int busyYields = 0;
    ls.fake.ui.onDoEvents = [&] {
        if (!s.shell.AnalysisBusy) return;
        ++busyYields;
        rig.click("id_PredictTotals");
        Main_ComboChange(s, "id_DateSelector", 0);
        MD_Refresh(s);
        queued.deferred();
        EXPECT_TRUE(BeforeNavigate2(s, click).cancel);
        EXPECT_FALSE(browseStep(s, nav::Back));
        EXPECT_FALSE(executeServerCommand(s, "GetDirectory"));
        PI_SortByColumn(s, 1);
    };
    BacktestResult r;
    ASSERT_TRUE(UT_BacktestFormula(s, 2, r, true, false));
    EXPECT_EQ(busyYields, 4);  // the meter's first yield, one per date, one after the meter hides
    EXPECT_EQ(s.shell.AnalysisBusy, 0);
    EXPECT_TRUE(rig.drawn.empty());
    EXPECT_EQ(s.shell.CurrentView, view::PredictTotals);
    EXPECT_EQ(s.season.Current_Date, day(2021, 9, 26));
    EXPECT_EQ(s.wizard.Text1, text1);
    EXPECT_EQ(sorts, 0);

    // Once it has ended, the same requests run.
    ls.fake.ui.onDoEvents = nullptr;
    rig.click("id_PredictTotals");
    MD_Refresh(s);
    PI_SortByColumn(s, 1);
    EXPECT_TRUE(executeServerCommand(s, "GetDirectory"));
    EXPECT_EQ(rig.drawnViews(), (std::vector<ViewId>{view::PredictTotals, view::PredictTotals}));
    EXPECT_EQ(sorts, 1);
}
