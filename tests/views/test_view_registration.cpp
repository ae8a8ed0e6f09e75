/*
 * Checks which tools gain a command and which view ids gain a view once the prediction and
 * statistics views are registered. Each test loads a small season, runs the registration calls on
 * its session and reads the outcome back through hasToolCommand or registeredView. The first test
 * goes on to click tools and follows them to the current view, the grid and the navigated page;
 * the others vary the edition.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/command_table.h"
#include "shell/commands.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {
// Read both before and after registration, so an id fits here only if registerCommands alone
// leaves it without a command.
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
    "id_ViewInterConferenceRecords",
    "id_ViewInterDivisionRecords",
    "id_ViewPowerRatingsRatingPercentageIndexRPI",
    "id_ViewStandingsByDivision",
    "id_ViewStandingsByConference",
    "id_ViewStandingsByLeague",
    "id_ViewStadiums",
    "id_ViewStatLeaders",
    "id_YardageRankings",
};
}

TEST(ViewRegistration, TheToolsOfTheViewsBecomeUsable) {
    ViewsSession vs;
    Session& s = vs.s;
    registerCommands(s);
    // Without this check, the same loop below would also pass if the commands had been there from
    // the start.
    for (const char* id : kViewTools) EXPECT_FALSE(hasToolCommand(s, id)) << id;
    registerPredictionViews(s);
    registerStatisticsViews(s);
    for (const char* id : kViewTools) EXPECT_TRUE(hasToolCommand(s, id)) << id;
    EXPECT_TRUE(hasToolCommand(s, "id_ViewKeyFactorsTurnovers"));
    // These ask a picker first, a window this session has not registered.
    for (const char* id : {"id_ViewTeamInfo", "id_ViewStatsByTeam", "id_ViewStatsByCategory"})
        EXPECT_FALSE(hasToolCommand(s, id)) << id;

    Main_ToolClick(s, "id_PredictTotals");
    EXPECT_EQ(s.shell.CurrentView, view::PredictTotals);
    EXPECT_EQ(vs.ls.window.navigations.back(), s.shell.BrowseTarget);
    Main_ToolClick(s, "id_ViewRecords");
    EXPECT_EQ(s.shell.CurrentView, 10);
    // One row for each main-list team: the league has five teams, but Smith & Sons is outside the
    // main list.
    EXPECT_EQ(s.output.grid.data.rows(), 4);
    Main_ToolClick(s, "id_ViewStandingsByConference");
    EXPECT_EQ(s.shell.CurrentView, view::Standings);
    EXPECT_EQ(s.shell.subjects.StandingsKind, 1);
    EXPECT_EQ(vs.ls.window.navigations.back(), s.shell.BrowseTarget);
}

TEST(ViewRegistration, TurnoversOnlyWhereTheSeasonFilesCountThem) {
    FixtureBuilder fx(Edition::CB);
    fx.teams(2);
    fx.season(2021).game(day(2021, 11, 9), 1, 2).score(70, 60);
    LoadedSession ls(fx, {2021, 11, 10, 9, 0, 0});
    registerCommands(ls.session);
    registerStatisticsViews(ls.session);
    // Shows that registration did run, so the missing turnovers tool below means something.
    EXPECT_TRUE(hasToolCommand(ls.session, "id_ViewRecords"));
    EXPECT_FALSE(hasToolCommand(ls.session, "id_ViewKeyFactorsTurnovers"));
}

TEST(ViewRegistration, EachProgramRegistersItsStatisticsViews) {
    const ViewId common[] = {1, 9, 10, 11, 12, 13, 14, 16, 18, 24, 29, 42, 43};
    struct Case {
        Edition edition;
        std::vector<ViewId> own;  // besides the common ones
    };
    const Case cases[] = {
        {Edition::PF, {19, 20, 23, 33, 39, 41}}, {Edition::CF, {17}}, {Edition::CB, {17}}, {Edition::PB, {}},
        {Edition::PH, {}},
    };
    // Must hold every id found in an own list above; one left out would go unchecked for all
    // editions.
    const ViewId editionViews[] = {17, 19, 20, 23, 33, 39, 41};
    for (const Case& c : cases) {
        FixtureBuilder fx(c.edition);
        fx.teams(2);
        fx.season(2021).game(day(2021, 11, 6), 1, 2).score(3, 1);
        LoadedSession ls(fx, {2021, 11, 10, 9, 0, 0});
        registerStatisticsViews(ls.session);
        for (ViewId v : common) EXPECT_NE(registeredView(ls.session, v), nullptr) << static_cast<int>(c.edition) << " " << v;
        for (ViewId v : editionViews) {
            // For CF, 17 must be registered and 19 to 41 must give nullptr; for PB all seven must.
            const bool expected = std::find(c.own.begin(), c.own.end(), v) != c.own.end();
            EXPECT_EQ(registeredView(ls.session, v) != nullptr, expected) << static_cast<int>(c.edition) << " " << v;
        }
    }
}
