/*
 * Feeds hand-built navigation requests to the browser's before-navigate and progress hooks and
 * checks what they do to the session, the fake UI and the window. BeforeNavigate2 answers with a
 * cancel flag and an optional deferred callable, and a view is drawn or a command handler run only
 * once the test calls that callable. Recorders stand in for three views, so a test can read which
 * view was drawn and with which subjects. Each test builds its own fixture, so session flags and
 * queued dialog answers do not carry over.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "shell/browser_navigation.h"
#include "shell/view_dispatch.h"

using namespace zb;
using namespace zb::test;

namespace {

// The subjects are held by value, so a record keeps what the view was given even if the session
// changes later.
struct Drawn {
    ViewId view;
    ViewSubjects subjects;
};

struct NavigationFixture : ShellFixture {
    NavigationFixture() {
        // The handlers capture this, so the fixture must stay at one address while its session can
        // still draw. v is captured by value because it changes with each pass of the loop.
        for (ViewId v : {view::TeamPage, view::PlatinumPage, view::FormulaList})
            registerView(session, v, [this, v](Session&, const ViewSubjects& j) { drawn.push_back({v, j}); });
    }

    // A click on a link of the page the program wrote last.
    NavigationDecision click(const std::string& target, const std::string& source = "") {
        NavigationRequest r;
        r.address = "file://" + htmlFile(target);
        r.localPath = htmlFile(target);
        r.sourcePath = source.empty() ? htmlFile("html0.htm") : source;
        r.sourceAddress = "file://" + r.sourcePath;
        r.userClick = true;
        return BeforeNavigate2(session, r);
    }
    void run(const NavigationDecision& d) {
        // A decision with nothing to run has an empty deferred, so any decision can be passed
        // here.
        if (d.deferred) d.deferred();
    }

    std::vector<Drawn> drawn;
};

}  // namespace

TEST(PageLinks, TeamLinkShowsThatTeamsPageAfterTheCallReturns) {
    NavigationFixture f;
    NavigationDecision d = f.click("VUVEDA-MODE_VIEW_TEAM-3");
    EXPECT_TRUE(d.cancel);
    EXPECT_TRUE(f.drawn.empty());  // nothing runs inside the browser's call
    // The hourglass is already on before the deferred work starts.
    EXPECT_EQ(f.ui.hourglass, 1);
    f.run(d);
    ASSERT_EQ(f.drawn.size(), 1u);
    EXPECT_EQ(f.drawn[0].view, view::TeamPage);
    EXPECT_EQ(f.drawn[0].subjects.TeamPosition, 3);
    EXPECT_EQ(f.drawn[0].subjects.TeamNumber, 3);
    EXPECT_EQ(f.session.shell.CurrentView, view::TeamPage);
    EXPECT_EQ(f.window.toolProps("id_ViewNextView"), tool::All);
}

TEST(PageLinks, IndexesOutsideTheirTablesAndUnknownModesDoNothing) {
    NavigationFixture f;
    // A starting view other than the linked ones makes an unwanted switch visible.
    f.session.shell.CurrentView = 2;
    // Position 3 is accepted in the test above, so 0 and 4 sit just outside the table. The rest
    // cover a minus sign, a huge number, an empty or absent index, and a sort word under the wrong
    // prefix.
    for (const char* link : {"VUVEDA-MODE_VIEW_TEAM-0", "VUVEDA-MODE_VIEW_TEAM-4", "VUVEDA-MODE_VIEW_TEAM--2",
                             "VUVEDA-MODE_VIEW_TEAM-99999", "VUVEDA-MODE_VIEW_TEAM-", "VUVEDA-MODE_VIEW_TEAM",
                             "VUVEDA-MODE_PLATINUM_PAGE-5", "VUVEDA-MODE_NONE-1", "VUVEDA-MY_FORMULAS-ALPHA"}) {
        NavigationDecision d = f.click(link);
        EXPECT_TRUE(d.cancel) << link;
        f.run(d);
        EXPECT_TRUE(f.drawn.empty()) << link;
        EXPECT_EQ(f.session.shell.CurrentView, 2) << link;
        EXPECT_EQ(f.ui.hourglass, 0) << link;
    }
    // A refused index must not be stored either, not merely left undrawn.
    EXPECT_EQ(f.session.shell.subjects.TeamPosition, 0);
}

TEST(PageLinks, PlatinumLinkTakesTheGamesTeams) {
    NavigationFixture f;
    // The link carries only the game, 2; visitor 3 and home 4 have to be looked up from it.
    f.run(f.click("VUVEDA-MODE_PLATINUM_PAGE-2"));
    ASSERT_EQ(f.drawn.size(), 1u);
    EXPECT_EQ(f.drawn[0].view, view::PlatinumPage);
    EXPECT_EQ(f.drawn[0].subjects.PlatinumGame, 2);
    EXPECT_EQ(f.drawn[0].subjects.PlatinumVisitor, 3);
    EXPECT_EQ(f.drawn[0].subjects.PlatinumHome, 4);
}

TEST(PageLinks, FormulaListSortWords) {
    NavigationFixture f;
    f.session.shell.CurrentView = view::FormulaList;
    f.session.shell.FormulaAnchor = "MYFORM";
    f.run(f.click("ZBPOPUP-MY_FORMULAS-ALPHA"));
    ASSERT_EQ(f.drawn.size(), 1u);
    EXPECT_EQ(f.drawn[0].view, view::FormulaList);
    EXPECT_EQ(f.session.shell.FormulaListKey, 3);
    EXPECT_EQ(f.session.shell.FormulaListOrder, 1);
    EXPECT_EQ(f.session.shell.FormulaAnchor, "");

    f.session.shell.FormulaAnchor = "MYFORM";
    // An unknown sort word draws nothing, so the count stays at 1, yet the anchor is still
    // cleared.
    NavigationDecision d = f.click("ZBPOPUP-MY_FORMULAS-SIDEWAYS");
    EXPECT_TRUE(d.cancel);
    f.run(d);
    EXPECT_EQ(f.drawn.size(), 1u);
    EXPECT_EQ(f.session.shell.FormulaAnchor, "");
}

TEST(PageLinks, CommandLinksRunTheirRegisteredHandlerOnly) {
    NavigationFixture f;
    std::vector<std::string> ran;
    registerLinkAction(f.session, LinkKind::Command, "EDIT_FORMULA",
                       [&](Session&, const LinkCommand& link) { ran.push_back(link.argument); });

    // A command of the program whose handler comes later: cancelled, nothing runs.
    NavigationDecision later = f.click("ZBPOPUP-BOXSCORE-1");
    EXPECT_TRUE(later.cancel);
    EXPECT_FALSE(later.deferred);
    // Not one of the program's commands: an ordinary address the browser may load.
    EXPECT_FALSE(f.click("ZBPOPUP-FORMAT_DISK-1").cancel);

    // The handler receives only what follows the command name, here "2".
    f.run(f.click("ZBPOPUP-EDIT_FORMULA-2"));
    EXPECT_EQ(ran, std::vector<std::string>{"2"});

    // The same link in someone else's page, or not clicked by the user, runs nothing.
    NavigationRequest outside;
    outside.address = "https://evil.example/ZBPOPUP-EDIT_FORMULA-1";
    outside.sourceAddress = "https://evil.example/index.htm";
    outside.userClick = true;
    NavigationDecision d = BeforeNavigate2(f.session, outside);
    EXPECT_TRUE(d.cancel);
    EXPECT_FALSE(d.deferred);
    // The copy keeps the web source address; it gains a local source path but loses the user's
    // click, and so still gets nothing to run.
    NavigationRequest scripted = outside;
    scripted.sourcePath = f.htmlFile("html0.htm");
    scripted.userClick = false;
    EXPECT_FALSE(BeforeNavigate2(f.session, scripted).deferred);
    EXPECT_EQ(ran.size(), 1u);
}

TEST(PageLinks, WarehouseDownloadRunsOnlyOnceTheUserAgrees) {
    NavigationFixture f;
    int downloads = 0;
    registerLinkAction(f.session, LinkKind::Command, "DOWNLOAD_FORMULA", [&](Session&, const LinkCommand&) { ++downloads; });
    NavigationRequest r;
    // The question shows the argument without its leading 17- and with the plus turned into a
    // space.
    r.address = "https://www.zembra.example/warehouse/ZBPOPUP-DOWNLOAD_FORMULA-17-BIG+EDGES.PFF";
    r.sourceAddress = "https://www.zembra.example/warehouse/scr/warehouse.asp";
    r.userClick = true;
    // One answer is used per question: 0 declines and leaves the count at 0, then 1 agrees and
    // raises it to 1. Both clicks are cancelled as navigation.
    f.ui.dialogAnswers = {0, 1};
    for (int expected : {0, 1}) {
        NavigationDecision d = BeforeNavigate2(f.session, r);
        EXPECT_TRUE(d.cancel);
        f.run(d);
        EXPECT_EQ(downloads, expected);
    }
    ASSERT_EQ(f.ui.dialogs.size(), 2u);
    EXPECT_EQ(f.ui.dialogs[0], "yesno[Zembra]: Download the formula BIG EDGES.PFF from the formula warehouse?");
    // The warehouse's other links and its pages' own clicks stay plain web navigation.
    r.address = "https://www.zembra.example/warehouse/ZBPOPUP-DELETE_FORMULA-1";
    // Only the address has changed since the accepted download, so the command name alone decides
    // here.
    EXPECT_FALSE(BeforeNavigate2(f.session, r).deferred);
}

TEST(PageLinks, GuardsCancelBeforeAnythingRuns) {
    NavigationFixture f;
    NavigationRequest empty;
    empty.address = "http:///";
    EXPECT_TRUE(BeforeNavigate2(f.session, empty).cancel);

    // The flag works once: the first click uses it up and the same page then loads normally.
    f.session.shell.SkipNextNavigation = true;
    NavigationDecision skipped = f.click("html1.htm");
    EXPECT_TRUE(skipped.cancel);
    EXPECT_FALSE(f.session.shell.SkipNextNavigation);
    EXPECT_FALSE(f.click("html1.htm").cancel);

    f.session.shell.LinkCommandBusy = true;
    EXPECT_TRUE(f.click("html2.htm").cancel);
    // While a command is busy, a further link is dropped rather than queued, since its decision
    // has no deferred part.
    NavigationDecision busy = f.click("VUVEDA-MODE_VIEW_TEAM-1");
    EXPECT_TRUE(busy.cancel);
    EXPECT_FALSE(busy.deferred);
}

TEST(PageLinks, ProgressShowsWebAddressesWithoutTheirQuery) {
    // 452 of 1000 is 45.2 percent, shown as 45. Cutting the address at the question mark keeps the
    // user name and password off the status line.
    EXPECT_EQ(progressText("https://www.zembra.example/warehouse/download.asp?Username=me&Password=secret", 452, 1000),
              "Reading https://www.zembra.example/warehouse/download.asp... 45% complete");
    // Half done, but a local file gives no text; the next case is a web address with no progress
    // yet, which gives none either.
    EXPECT_EQ(progressText("file:///data/html/html1.htm", 5, 10), std::nullopt);
    EXPECT_EQ(progressText("http://x/", 0, 10), std::nullopt);

    NavigationFixture f;
    f.window.address = "http://x/a?b";
    ProgressChange(f.session, 1, 4);
    // Zero progress puts the resting status text back in place of the 25% from 1 of 4.
    ProgressChange(f.session, 0, 4);
    ASSERT_EQ(f.ui.statuses.size(), 2u);
    EXPECT_EQ(f.ui.statuses[0], " Reading http://x/a... 25% complete");
    EXPECT_EQ(f.ui.statuses[1], " Zembra database:  All Games Season To Date");
}
