/*
 * Tests the trend commands by clicking their tools through a CommandRig. A test queues answers
 * under a dialog's name, and each click that opens this dialog takes the next one. The rig records
 * the windows shown, the views drawn with their subjects, and the watch lists asked for, while the
 * session holds the values a command leaves behind. Refused and cancelled choices are mixed with
 * accepted ones, so the length of a record tells which clicks got through.
 */
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"

using namespace zb;
using namespace zb::test;

namespace {

const char* const kMyTrendsEmpty =
    "The My Trends list is currently empty.   You can add trends using the Team History option.";
const char* const kWatchListEmpty = "The Watch List is currently empty.  Run Seeker to create a Watch List first.";

// The base class is constructed before the members, so the session already exists when the rig is
// bound to it.
struct Trends : ShellFixture {
    Trends() : rig(session) {}
    CommandRig rig;
};

}  // namespace

TEST(TrendCommands, MyTrendsAlertsNeedTrendsAndThenDrawTheAlertPage) {
    Trends f;
    // A view is made current first, so that the check for 12 below can show that a refused command
    // leaves it alone.
    MD_Switch(f.session, 12);
    f.rig.click("ID_MyTrendsAlerts");
    f.rig.click("ID_MyTrendsWatchList");
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    for (const ShownBox& b : f.ui.boxes) {
        EXPECT_EQ(b.text, kMyTrendsEmpty);
        EXPECT_EQ(b.flags, platform::mb::OkOnly);
    }
    EXPECT_EQ(f.session.shell.CurrentView, 12);
    EXPECT_TRUE(f.rig.shown.empty());

    // One trend is enough. The alerts then draw view 32, while the watch list opens a window of
    // its own.
    f.rig.myTrends = 1;
    f.rig.click("ID_MyTrendsAlerts");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{32}));
    EXPECT_EQ(f.session.shell.values.TrendListKind, "MYTRENDS");
    f.rig.click("ID_MyTrendsWatchList");
    ASSERT_EQ(f.rig.shown.size(), 1u);
    EXPECT_EQ(f.rig.shown[0].caption, "My Trends Watch List");
}

TEST(TrendCommands, ASavedSeekerListWithOneTrendIsShown) {
    Trends f;
    // In these answers the first number is the dialog's result and the second the chosen list.
    // List 0 is a valid choice: it is asked for, found to hold no trends and reported as empty.
    f.rig.answer("frmSeekerList", {1, 0});
    f.rig.click("id_TrendsWatchList");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, kWatchListEmpty);

    f.rig.seekerTrends = 1;
    f.rig.answer("frmSeekerList", {1, 3});
    f.rig.answer("frmSeekerList", {-1, 4});  // not positive: cancelled
    f.rig.answer("frmSeekerList", {1, 10});  // no such list
    for (int i = 0; i < 3; ++i) f.rig.click("id_TrendsWatchList");
    // Four clicks ask for two lists. The cancelled answer and list 10 stop before the lookup, so
    // list 3 also remains the stored WatchListNumber.
    EXPECT_EQ(f.rig.calls, (std::vector<std::string>{"watch list 0", "watch list 3"}));
    EXPECT_EQ(f.session.shell.values.TrendListKind, "SEEKER");
    EXPECT_EQ(f.session.shell.values.WatchListNumber, 3);
    // The accepted choice adds frmTrendWatch right after its frmSeekerList, which puts the watch
    // window at index 2.
    EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{"frmSeekerList", "frmSeekerList", "frmTrendWatch",
                                                            "frmSeekerList", "frmSeekerList"}));
    EXPECT_EQ(f.rig.shown[2].caption, "Trend Seeker Watch List");

    f.rig.answer("frmSeekerList", {1, 2});
    f.rig.click("id_TrendWatchAlerts");
    // A single drawn view after all these clicks also shows that the watch list windows above drew
    // nothing in the main window.
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{32}));
    EXPECT_EQ(f.session.shell.values.WatchListNumber, 2);
}

TEST(TrendCommands, CancelledTrendOptionsPutTheOldSettingsBack) {
    Trends f;
    Settings& t = f.session.settings;
    t.SigTestMethod = 2;
    t.SigTestStd = 1.5;
    t.SigTestMin = 10;
    // Stands for the user editing the options: it writes to the live settings while the dialog is
    // open. Cancelling therefore has to restore saved copies; skipping a final store would not be
    // enough.
    auto change = [](Session& s) {
        s.settings.SigTestMethod = 3;
        s.settings.SigTestStd = 2.5;
        s.settings.SigTestMin = 20;
    };
    f.rig.answer("frmSig", {0, {}, -1, -1, change});
    f.rig.click("ID_SignificantTrendSettings");
    EXPECT_EQ(std::make_tuple(t.SigTestMethod, t.SigTestStd, t.SigTestMin), std::make_tuple(int16_t{2}, 1.5, int16_t{10}));
    // The same edits with a positive result must stay, which shows that the restore depends on the
    // answer.
    f.rig.answer("frmSig", {1, {}, -1, -1, change});
    f.rig.click("ID_SignificantTrendSettings");
    EXPECT_EQ(std::make_tuple(t.SigTestMethod, t.SigTestStd, t.SigTestMin), std::make_tuple(int16_t{3}, 2.5, int16_t{20}));
}

TEST(TrendCommands, TeamHistorySituationAndKeyTrendsTakeTheirSubjectsFromTheDialogs) {
    Trends f;
    f.rig.click("id_TrendsTeamHistory");  // no team in the query
    f.rig.historyTeams = 2;
    f.rig.answer("frmTabTrends", {0});
    f.rig.click("id_TrendsTeamHistory");
    f.rig.click("id_TrendsTeamHistory");
    // Three clicks give one drawing: the first has no teams, the second is answered with 0, and
    // the third has teams and no cancelling answer.
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{view::TeamHistory}));

    // The last two numbers are zero-based rows of the date lists, while the subjects count from 1:
    // rows 0 and 1 become FromDateIndex 1 and ToDateIndex 2. Row 2 would be a third date, which
    // does not exist.
    f.rig.answer("frmSituation", {1, 4, 0, 1});
    f.rig.answer("frmSituation", {1, 5, 0, 1});  // no such game
    f.rig.answer("frmSituation", {1, 4, 0, 2});  // no such date
    for (int i = 0; i < 3; ++i) f.rig.click("id_TrendsSituationAnalysis");
    // Index 3 is the first situation dialog, because the three Team History clicks before it each
    // opened a window.
    EXPECT_EQ(f.rig.shown[3].modeOnEntry, 0);
    ASSERT_EQ(f.rig.drawn.size(), 2u);
    const ViewSubjects& j = f.rig.drawn[1].subjects;
    EXPECT_EQ(f.rig.drawn[1].view, view::SituationAnalysis);
    EXPECT_EQ(std::make_tuple(j.SituationGame, j.SituationVisitor, j.SituationHome, j.FromDateIndex, j.ToDateIndex),
              std::make_tuple(4, int16_t{4}, int16_t{1}, int16_t{1}, int16_t{2}));

    f.rig.answer("frmKeyTrends", {0, {}, 0, 1});
    f.rig.answer("frmKeyTrends", {1, {}, 1, 1});
    f.rig.click("id_TrendsKeyTrends");
    f.rig.click("id_TrendsKeyTrends");
    ASSERT_EQ(f.rig.drawn.size(), 3u);
    EXPECT_EQ(f.rig.drawn[2].view, view::KeyTrends);
    // Row 1 of the date list becomes position 2. The answer queued before it had result 0 and drew
    // nothing.
    EXPECT_EQ(f.rig.drawn[2].subjects.FromDateIndex, 2);

    f.rig.click("id_TrendSeeker");
    EXPECT_EQ(f.rig.shownNames().back(), "frmTrendSeeker");
    EXPECT_EQ(f.rig.drawn.size(), 3u);
}
