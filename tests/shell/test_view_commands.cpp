/*
 * Tests the view commands: a click opens a dialog where the view needs a subject, stores the
 * subject in the session, and draws the view. The answers queued in the rig play the user, and the
 * rig's records of windows and drawings are compared with the session's current view and subjects.
 * Bad answers are queued along with good ones, and the number of drawings shows that they had no
 * effect. Two commands, the stat charts and the formula window, open a window without drawing a
 * view.
 */
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"

using namespace zb;
using namespace zb::test;

namespace {

// The rig is bound to the session that the base class has just built for the edition; tests that
// pass none get Edition::PF.
struct Views : ShellFixture {
    explicit Views(Edition e = Edition::PF) : ShellFixture(e), rig(session) {}
    CommandRig rig;
};

}  // namespace

// The main list is Arden (1), Bexley (2), Corran (3); Dunmore (4) is the
// one team of the second list.
TEST(ViewCommands, ATeamIsChosenByItsPositionInTheListOfTheSeason) {
    Views f;
    // Element 0 is a placeholder, since positions count from 1. Position 3 holds team 2, so a
    // mix-up of position and team number would show in the checks below.
    f.session.season.Class1Teams = {0, 3, 1, 2};  // sorted by some other name
    f.rig.answer("frmViewTeam", {1, 3});
    f.rig.click("id_ViewStatsByTeam");
    ASSERT_EQ(f.rig.drawn.size(), 1u);
    EXPECT_EQ(f.rig.drawn[0].view, view::StatsByTeam);
    EXPECT_EQ(f.rig.drawn[0].subjects.TeamPosition, 3);
    EXPECT_EQ(f.rig.drawn[0].subjects.TeamNumber, 2);
    EXPECT_EQ(f.session.shell.CurrentView, view::StatsByTeam);
    EXPECT_EQ(f.rig.shown[0].caption, "View Statistics by Team");
    // The mode tells the shared dialog which list to offer: 1 on entry for the main list, and 2
    // further down for the second list.
    EXPECT_EQ(f.rig.shown[0].modeOnEntry, 1);

    // Cancel, and positions the list does not have, change nothing.
    f.rig.answer("frmViewTeam", {0, 1});
    // The main list has three teams, so 4 lies just past its end and 0 just before its start.
    f.rig.answer("frmViewTeam", {1, 4});
    f.rig.answer("frmViewTeam", {1, 0});
    for (int i = 0; i < 3; ++i) f.rig.click("id_ViewTeamInfo");
    EXPECT_EQ(f.rig.drawn.size(), 1u);
    EXPECT_EQ(f.session.shell.subjects.TeamPosition, 3);
    EXPECT_EQ(f.rig.shown[1].caption, "View Team");

    // The second list has a single team: position 1 is drawn and position 2 refused, so two clicks
    // add one drawing.
    f.rig.answer("frmViewTeam", {1, 1});
    f.rig.answer("frmViewTeam", {1, 2});
    f.rig.click("id_ViewNonDivision1ATeams");
    f.rig.click("id_ViewNonDivision1ATeams");
    EXPECT_EQ(f.rig.shown[4].caption, "View Non Division-1 Team");
    EXPECT_EQ(f.rig.shown[4].modeOnEntry, 2);
    ASSERT_EQ(f.rig.drawn.size(), 2u);
    EXPECT_EQ(f.rig.drawn[1].view, view::SecondListTeam);
    EXPECT_EQ(f.rig.drawn[1].subjects.SecondListTeam, 1);
}

TEST(ViewCommands, StatisticAndStandingsSubjects) {
    Views f;
    // Statistic 33 is out of range and -1 is a cancel, even though 5 would be valid. The third
    // answer alone is drawn.
    f.rig.answer("frmViewStat", {1, 33});
    f.rig.answer("frmViewStat", {-1, 5});
    f.rig.answer("frmViewStat", {1, 5});
    for (int i = 0; i < 3; ++i) f.rig.click("id_ViewStatsByCategory");
    ASSERT_EQ(f.rig.drawn.size(), 1u);
    EXPECT_EQ(f.rig.drawn[0].subjects.StatNumber, 5);
    EXPECT_EQ(f.rig.shown[0].caption, "View Statistics by Category");

    f.rig.click("id_ViewStandingsByLeague");
    f.rig.click("id_ViewStandingsByDivision");
    f.rig.click("id_ViewStandingsByConference");
    ASSERT_EQ(f.rig.drawn.size(), 4u);
    // Drawing 0 is the statistic from above, so the three standings clicks fill indexes 1 to 3 in
    // click order. All share one view and differ only in StandingsKind.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.rig.drawn[i].view, view::Standings);
    EXPECT_EQ(f.rig.drawn[1].subjects.StandingsKind, 2);
    EXPECT_EQ(f.rig.drawn[2].subjects.StandingsKind, 0);
    EXPECT_EQ(f.rig.drawn[3].subjects.StandingsKind, 1);
}

TEST(ViewCommands, GroupRecordsAreByDivisionOnlyWhereTheLeagueHasItsOwnDivisions) {
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        Views f(e);
        f.rig.click("id_ViewInterDivisionRecords");
        f.rig.click("id_ViewInterConferenceRecords");
        // Both commands lead to the same view within an edition: 14 for PB and PH, 16 for the
        // other three.
        ViewId expected = e == Edition::PB || e == Edition::PH ? 14 : 16;
        EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{expected, expected})) << static_cast<int>(e);
    }
}

TEST(ViewCommands, StatChartsOpenOnTheFirstTeamAndStatisticOneThenOnTheLastOnes) {
    Views f;
    f.session.season.Class1Teams = {0, 2, 1, 3};
    std::vector<std::pair<int16_t, int16_t>> opened;
    // Notes the team and statistic found in the session at the moment the chart window opens,
    // before anything in the window changes them.
    auto record = [&](Session& s) { opened.push_back({s.output.detail.ChartTeam, s.output.detail.ChartStat}); };
    f.rig.answer("frmStatView", {1, {}, -1, -1, [&](Session& s) {
                     record(s);
                     s.output.detail.ChartTeam = 3;  // chosen in the chart window
                     s.output.detail.ChartStat = 7;
                 }});
    f.rig.answer("frmStatView", {1, {}, -1, -1, record});
    f.rig.click("id_ViewStatsStatCharts");
    f.rig.click("id_ViewStatsStatCharts");
    // The first opening takes team 2 from position 1 of the list above, with statistic 1. The
    // second finds the 3 and 7 which the first window left behind.
    EXPECT_EQ(opened, (std::vector<std::pair<int16_t, int16_t>>{{2, 1}, {3, 7}}));
    EXPECT_TRUE(f.rig.drawn.empty());
    EXPECT_EQ(f.session.shell.CurrentView, view::None);
}

TEST(ViewCommands, ViewsWithoutASubjectDrawAtOnceAndTheFormulaWindowChangesNothing) {
    Views f;
    // The order matters at the end: the last row is view 23, which must still be current after the
    // formula window has been opened.
    const std::pair<const char*, ViewId> rows[] = {
        {"id_ViewStatisticsPointsScored", 12}, {"id_ViewStatLeaders", 39}, {"id_YardageRankings", 41},
        {"id_ViewStatisticsPointsAllowed", 13}, {"id_ViewPowerRatingsCurrentFormula", 9},
        {"id_ViewPowerRatingsRatingPercentageIndexRPI", 18}, {"id_ViewPowerRatingsCharts", 21},
        {"id_ViewScheduleDifficulty", 11}, {"id_ViewRecords", 10}, {"id_ViewStadiums", 33},
        {"id_ViewKeyFactorsAverageMarginofVictory", 24}, {"id_ViewKeyFactorsAvgPs", 42},
        {"id_ViewKeyFactorsAvgTotals", 43}, {"id_ViewKeyFactorsTurnovers", 23}};
    for (auto [id, v] : rows) {
        f.rig.click(id);
        ASSERT_FALSE(f.rig.drawn.empty()) << id;
        EXPECT_EQ(f.rig.drawn.back().view, v) << id;
        EXPECT_EQ(f.session.shell.CurrentView, v) << id;
    }
    f.rig.click("id_ViewFormula");
    EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{"frmViewFormula"}));
    EXPECT_EQ(f.session.shell.CurrentView, 23);
    // One drawing per row means that the formula window added none.
    EXPECT_EQ(f.rig.drawn.size(), std::size(rows));
}
