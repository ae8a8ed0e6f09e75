/*
 * Tests the two steps that put a view on the screen. MD_Switch makes a view current, sets the
 * tools and shows or hides the pane, but draws nothing. MD_Refresh then checks the current view's
 * subjects against the season and calls the drawing function registered for the view. The fixture
 * registers recorders in place of real drawings, so a test can see which view was drawn and with
 * what subjects. When a check fails, the subjects are cleared, the view falls back to view::None,
 * and most views also show a message.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "season/file_io.h"
#include "shell/view_dispatch.h"

using namespace zb;
using namespace zb::test;

namespace {

constexpr int kOnOff = tool::Enabled | tool::Available;

// Registers a recorder for each view from 1 to view::Last. The recorders hold a pointer to this
// object, so a fixture must stay where it was built. drawnWith is a copy of the subjects as they
// were at the last drawing, which later changes in the session do not touch.
struct DispatchFixture : ShellFixture {
    DispatchFixture() {
        for (ViewId v = 1; v <= view::Last; ++v)
            registerView(session, v, [this, v](Session&, const ViewSubjects& j) {
                drawnViews.push_back(v);
                drawnWith = j;
            });
    }
    std::vector<ViewId> drawnViews;
    ViewSubjects drawnWith;
};

}  // namespace

TEST(ViewDispatch, SwitchSetsTheToolsOfEachView) {
    // print tells whether the print tool comes on, steps whether the next and previous view tools
    // do.
    struct Case {
        std::vector<ViewId> views;
        bool print, steps;
    };
    const Case cases[] = {
        {{1, 19, 20, 21, 5, 6, 17, 36, 37}, true, true},
        {{2, 3, 9, 16, 18, 22, 30, 35, 38, 43}, true, false},
        {{-1, -7, 4, 7, 8, 44, 0}, false, false},
    };
    for (const Case& c : cases) {
        for (ViewId v : c.views) {
            // A new fixture for each view keeps tools switched on by one view from hiding a
            // missing step in the next.
            DispatchFixture f;
            f.ui.answers.clear();
            MD_Switch(f.session, v);
            EXPECT_EQ(f.session.shell.CurrentView, v);
            // A tool that does not apply is still Visible and merely loses the other bits, so the
            // toolbar keeps its shape from view to view.
            EXPECT_EQ(f.window.toolProps("id_FilePrint"), c.print ? tool::All : tool::Visible) << v;
            EXPECT_EQ(f.window.toolProps("id_ViewNextView"), c.steps ? tool::All : tool::Visible) << v;
            EXPECT_EQ(f.window.toolProps("id_ViewPreviousView"), c.steps ? tool::All : tool::Visible) << v;
            EXPECT_EQ(f.window.toolProps("ID_ExportGridToExcel"), tool::Visible) << v;
            // Drawing belongs to MD_Refresh; a switch alone must not cause any.
            EXPECT_TRUE(f.drawnViews.empty());
            EXPECT_EQ(f.window.paneVisible, v != view::None) << v;
        }
    }
    // The order in which the tools come on differs by the kind of view.
    DispatchFixture f;
    MD_Switch(f.session, 5);
    // The last log entry names the tool set last: the previous-view tool for view 5, the print
    // tool for view 20.
    EXPECT_EQ(f.window.log.back(), "id_ViewPreviousView+7");
    MD_Switch(f.session, 20);
    EXPECT_EQ(f.window.log.back(), "id_FilePrint+7");
}

TEST(ViewDispatch, ViewZeroIsAnError) {
    DispatchFixture f;
    // The switch reports the error but still stores 0 as the current view, so the refresh after it
    // meets the same bad value and adds its own box.
    MD_Switch(f.session, 0);
    MD_Refresh(f.session);
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[0].text, "Error in MD_Switch!");
    EXPECT_EQ(f.ui.boxes[1].text, "Error in MD_Refresh");
    EXPECT_EQ(f.ui.boxes[1].flags, platform::mb::Exclamation);
    EXPECT_EQ(f.ui.boxes[1].title, "Error");
    EXPECT_TRUE(f.drawnViews.empty());
}

TEST(ViewDispatch, EnteringTheWebPageViewWritesThePleaseWaitPageOnce) {
    DispatchFixture f;
    const std::string wait = f.session.season.DataDir + "html.htm";
    f.window.address = "file:///somewhere/html3.htm";
    MD_Switch(f.session, view::WebPage);
    EXPECT_EQ(readFile(wait), "<HTML><BODY>Please wait...</BODY></HTML>\r\n");
    EXPECT_EQ(f.window.steps, std::vector<BrowserStep>{BrowserStep::Reload});
    // With the page deleted, a second writing would be noticed. Switching to the view that is
    // already current must neither write nor reload.
    removeFile(wait);
    MD_Switch(f.session, view::WebPage);
    EXPECT_FALSE(existsNoCase(wait));
    EXPECT_EQ(f.window.steps.size(), 1u);
}

TEST(ViewDispatch, RefreshDrawsNothingForNoViewAndRestoresTheStatus) {
    for (ViewId v : {-1, 4, 7, 8, 44}) {
        DispatchFixture f;
        // The view is set directly, so the single status text recorded can come only from the
        // refresh.
        f.session.shell.CurrentView = v;
        MD_Refresh(f.session);
        EXPECT_TRUE(f.drawnViews.empty()) << v;
        ASSERT_EQ(f.ui.statuses.size(), 1u);
        EXPECT_EQ(f.ui.statuses[0], " Zembra database:  All Games Season To Date");
    }
}

TEST(ViewDispatch, RefreshChecksTheSubjectAgainstTheCurrentSeason) {
    DispatchFixture f;
    Session& s = f.session;
    ViewSubjects& j = s.shell.subjects;
    MD_Switch(s, view::TeamPage);
    // Position and number disagree on purpose. Both lie within their lists, so the refresh accepts
    // them and passes them on unchanged.
    j.TeamPosition = 2;
    j.TeamNumber = 3;  // chosen first, then stepped: the number is checked
    MD_Refresh(s);
    EXPECT_EQ(f.drawnViews, std::vector<ViewId>{1});
    EXPECT_EQ(f.drawnWith.TeamPosition, 2);

    // A new season in which team 3 is not in the main list.
    s.season.TeamTable[3].Status.set(2022, 2);
    s.season.Current_Year = 2022;
    MD_Refresh(s);
    EXPECT_EQ(f.drawnViews.size(), 1u);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text,
              "The selected team is not valid for this date.\rPlease change your View Team Info Settings.");
    EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::Exclamation);
    EXPECT_EQ(f.ui.boxes[0].title, "Zembra");
    EXPECT_EQ(j.TeamNumber, 0);
    EXPECT_EQ(j.TeamPosition, 0);
    EXPECT_EQ(s.shell.CurrentView, view::None);
    EXPECT_FALSE(f.window.paneVisible);
    // The failed check has already dropped the view to view::None, so a further refresh neither
    // draws nor repeats the message.
    MD_Refresh(s);
    EXPECT_EQ(f.drawnViews.size(), 1u);
}

TEST(ViewDispatch, RefreshRangeChecksEveryRecordedIndex) {
    // set fills in the subjects after the switch. message names the settings the user is told to
    // change; a null message means that no box may appear, whether the view is drawn or not.
    struct Case {
        ViewId view;
        void (*set)(ViewSubjects&);
        bool drawn;
        const char* message;
    };
    // The values sit at the edges of the fixture's data: one team in the second list, three in the
    // main list, 32 statistics and two game dates. Thus SecondListTeam 1 passes while 0 and 2
    // fail, and StatNumber 32 passes while 33 fails. The last checks of views 20 and 31 fail
    // silently.
    const Case cases[] = {
        {17, [](ViewSubjects& j) { j.SecondListTeam = 1; }, true, nullptr},
        {17, [](ViewSubjects& j) { j.SecondListTeam = 2; }, false, "View Non Division-1A"},
        {17, [](ViewSubjects& j) { j.SecondListTeam = 0; }, false, "View Non Division-1A"},
        {1, [](ViewSubjects& j) { j.TeamNumber = 1, j.TeamPosition = 4; }, false, "View Team Info"},
        {19, [](ViewSubjects& j) { j.TeamNumber = 4, j.TeamPosition = 1; }, false, "View Team Info"},
        {5, [](ViewSubjects& j) { j.SituationHome = 2, j.SituationVisitor = 1, j.SituationGame = 1, j.FromDateIndex = 1; },
         true, nullptr},
        {5, [](ViewSubjects& j) { j.SituationHome = 2, j.SituationVisitor = 4, j.SituationGame = 1, j.FromDateIndex = 1; },
         false, "Situation Analysis"},
        {5, [](ViewSubjects& j) { j.SituationHome = 2, j.SituationVisitor = 1, j.SituationGame = 5, j.FromDateIndex = 1; },
         false, "Situation Analysis"},
        {20, [](ViewSubjects& j) { j.StatNumber = 32; }, true, nullptr},
        {20, [](ViewSubjects& j) { j.StatNumber = 33; }, false, nullptr},
        {31, [](ViewSubjects& j) { j.FromDateIndex = 2; }, true, nullptr},
        {31, [](ViewSubjects& j) { j.FromDateIndex = 3; }, false, nullptr},
    };
    for (const Case& c : cases) {
        DispatchFixture f;
        MD_Switch(f.session, c.view);
        c.set(f.session.shell.subjects);
        MD_Refresh(f.session);
        EXPECT_EQ(!f.drawnViews.empty(), c.drawn) << c.view;
        if (c.message) {
            ASSERT_EQ(f.ui.boxes.size(), 1u) << c.view;
            EXPECT_NE(f.ui.boxes[0].text.find(std::string("Please change your ") + c.message + " Settings."),
                      std::string::npos);
            EXPECT_EQ(f.session.shell.CurrentView, view::None);
        } else {
            EXPECT_TRUE(f.ui.boxes.empty()) << c.view;
        }
        // The end of the range is filled in even when the refresh refuses the other subjects: it
        // is 2 also for game 5 and for a FromDateIndex of 3.
        if (c.view == 5 || c.view == 31) {
            EXPECT_EQ(f.session.shell.subjects.ToDateIndex, 2);
        }
    }
}

// The fixture's game dates are positions 1 and 2.
TEST(ViewDispatch, TheTrendRangesOfViews5And31EndAtTheLastGameDateOnOrBeforeTheCurrentDate) {
    // Each pair is a current date and the expected end position. A game day counts for itself, and
    // a day between the games belongs to the earlier one. Three days before the first game still
    // give 1, so the position does not fall to 0.
    const std::pair<int16_t, int16_t> dates[] = {
        {kSecondDay + 3, 2}, {kSecondDay, 2}, {kFirstDay + 3, 1}, {kFirstDay - 3, 1}};
    for (ViewId v : {view::SituationAnalysis, view::KeyTrends})
        for (const auto& [date, position] : dates) {
            DispatchFixture f;
            MD_Switch(f.session, v);
            ViewSubjects& j = f.session.shell.subjects;
            j.SituationHome = 2, j.SituationVisitor = 1, j.SituationGame = 1, j.FromDateIndex = 1;
            // The date is changed after the switch, so the right position can come only from the
            // refresh working it out anew.
            f.session.season.Current_Date = date;
            MD_Refresh(f.session);
            ASSERT_EQ(f.drawnViews, std::vector<ViewId>{v}) << v << " on " << date;
            EXPECT_EQ(f.drawnWith.ToDateIndex, position) << v << " on " << date;
        }
}

TEST(ViewDispatch, AViewWithItsOwnSubjectChecksItThroughItsEntry) {
    DispatchFixture f;
    bool valid = false, cleared = false;
    // Replaces the fixture's recorder for this view with an entry of three functions: draw, check
    // and clear. They capture local variables by reference, so setting valid later changes the
    // result of the check without a new registration.
    registerView(f.session, view::TeamHistory,
                 ViewEntry{[&](Session&, const ViewSubjects&) { f.drawnViews.push_back(6); },
                           [&](Session&) { return valid; }, [&](Session&) { cleared = true; }});
    MD_Switch(f.session, view::TeamHistory);
    MD_Refresh(f.session);
    EXPECT_TRUE(f.drawnViews.empty());
    EXPECT_TRUE(cleared);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text,
              "The selected team(s) are not valid for this date.\rPlease change your Team History Settings.");
    valid = true;
    // The view has to be entered again, because a failed check leaves no view current for the
    // refresh to draw.
    MD_Switch(f.session, view::TeamHistory);
    MD_Refresh(f.session);
    EXPECT_EQ(f.drawnViews, std::vector<ViewId>{6});
}
