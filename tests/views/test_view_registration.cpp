#include <gtest/gtest.h>

#include "shell/command_table.h"
#include "shell/commands.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {
const char* const kViewTools[] = {
    "id_PredictSides",
    "id_PredictTotals",
    "id_ViewStatisticsPointsAllowed",
    "id_ViewStatisticsPointsScored",
    "id_ViewPowerRatingsCurrentFormula",
    "id_ViewRecords",
    "id_ViewScheduleDifficulty",
    "id_ViewKeyFactorsAverageMarginofVictory",
    "id_ViewKeyFactorsAvgPs",
    "id_ViewKeyFactorsAvgTotals",
};
}

TEST(ViewRegistration, TheToolsOfTheViewsBecomeUsable) {
    ViewsSession vs;
    Session& s = vs.s;
    registerCommands(s);
    for (const char* id : kViewTools) EXPECT_FALSE(hasToolCommand(s, id)) << id;
    registerPredictionViews(s);
    registerStatisticsViews(s);
    for (const char* id : kViewTools) EXPECT_TRUE(hasToolCommand(s, id)) << id;
    EXPECT_TRUE(hasToolCommand(s, "id_ViewKeyFactorsTurnovers"));

    Main_ToolClick(s, "id_PredictTotals");
    EXPECT_EQ(s.shell.CurrentView, view::PredictTotals);
    EXPECT_EQ(vs.ls.window.navigations.back(), s.shell.BrowseTarget);
    Main_ToolClick(s, "id_ViewRecords");
    EXPECT_EQ(s.shell.CurrentView, 10);
    EXPECT_EQ(s.output.grid.data.rows(), 4);
}

TEST(ViewRegistration, TurnoversOnlyWhereTheSeasonFilesCountThem) {
    FixtureBuilder fx(Edition::CB);
    fx.teams(2);
    fx.season(2021).game(day(2021, 11, 9), 1, 2).score(70, 60);
    LoadedSession ls(fx, {2021, 11, 10, 9, 0, 0});
    registerCommands(ls.session);
    registerStatisticsViews(ls.session);
    EXPECT_TRUE(hasToolCommand(ls.session, "id_ViewRecords"));
    EXPECT_FALSE(hasToolCommand(ls.session, "id_ViewKeyFactorsTurnovers"));
}
