/*
 * Checks how a drawn view becomes a numbered HTML file, reaches the browser pane, and is found
 * again when the user steps through the browser's history. A view hides the pane, fills the page
 * and shows it; showing writes the file, with a comment recording the view state in front, and
 * navigates to it. On a step back, the navigation is cancelled and a deferred action restores the
 * state read from that comment, then usually redraws the view. The tests follow this through the
 * session, which holds the current view, date and page number, and through the fake window, which
 * records what it was told.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/shell_fixtures.h"
#include "output/grid_protocol.h"
#include "output/page_files.h"
#include "output/show_view.h"
#include "output/view_state.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "shell/browser_navigation.h"
#include "shell/view_dispatch.h"

using namespace zb;
using namespace zb::test;

namespace {

// A small full-page view: the name of the first team, linked to its page.
void teamListView(Session& s, const ViewSubjects&) {
    // The pane is hidden before the page is begun and comes back only through PI_ShowView, so a
    // failure in between leaves it hidden.
    PI_HideView(s);
    PI_BeginHTML(s.output, 2, 1);
    PI_HTMLCell(s.output, "Teams", 3, 1, 0, 1, 1);
    // Only the team name goes through Html::text, which escapes it; the link around it is passed
    // as ready markup. With the name "Arden <&>" the page holds "Arden &lt;&amp;&gt;" inside a
    // working link.
    PI_HTMLCell(s.output, Html("<A HREF=\"VUVEDA-MODE_VIEW_TEAM-1\">") + Html::text(s.season.TeamTable[1].Place) + "</A>",
                1, 2, 0, 2, 1);
    PI_ShowView(s);
}

// Counts draws and records the two season callbacks, so a test can tell a redraw from a page that
// was merely shown again.
struct PageFixture : ShellFixture {
    PageFixture() {
        // The handler captures this fixture by pointer and the session keeps the handler, so the
        // fixture has to stay where it was built.
        registerView(session, view::PredictSides, [this](Session& s, const ViewSubjects& j) {
            ++drawn;
            teamListView(s, j);
        });
        registerView(session, view::PlatinumSummary, [this](Session& s, const ViewSubjects& j) {
            ++drawn;
            teamListView(s, j);
        });
        session.shell.season.setCurrentDate = [this](Session& s, int16_t d) { dates.push_back(d); };
        session.shell.season.rebuildDatabase = [this](Session&, ViewId v) { rebuilt.push_back(v); };
    }
    // Switching comes before drawing, as PI_ShowView depends on the current view, for instance in
    // treating a web page differently. Calling MD_Switch alone changes the view without writing a
    // page.
    void show(ViewId v) {
        MD_Switch(session, v);
        drawView(session, v);
    }
    // Plays both halves of a step back: browseStep marks the session as going back, then
    // BeforeNavigate2 gets the request the browser would raise for that file. The result carries a
    // deferred action, and nothing is restored until the caller runs it.
    NavigationDecision back(const std::string& page) {
        browseStep(session, nav::Back);
        NavigationRequest r;
        r.address = "file://" + page;
        r.localPath = page;
        return BeforeNavigate2(session, r);
    }
    int drawn = 0;
    std::vector<int16_t> dates;
    std::vector<ViewId> rebuilt;
};

}  // namespace

TEST(PageFiles, EachPageGetsTheNextNumberAndItsCommentInFront) {
    PageFixture f;
    f.session.season.TeamTable[1].Place = "Arden <&>";
    f.show(view::PredictSides);
    const std::string first = f.htmlFile("html0.htm");
    EXPECT_EQ(f.session.shell.BrowseTarget, first);
    EXPECT_EQ(f.window.navigations.back(), first);
    std::string text = readText(first);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the header. The header is built afresh here, which works because the
    // session has not changed since the draw.
    EXPECT_EQ(text.rfind(main_view_header(f.session), 0), 0u);
    EXPECT_NE(text.find("\r\n -->\r\n\r\n<HTML><BODY"), std::string::npos);
    EXPECT_NE(text.find(">Arden &lt;&amp;&gt;</A></FONT>\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // A full-page view fills the pane and shows it again.
    EXPECT_EQ(f.window.browserHeight, f.window.paneHeight);
    EXPECT_TRUE(f.window.paneVisible);
    EXPECT_EQ(f.window.toolProps("ID_ExportGridToExcel"), tool::Visible | tool::Enabled);

    f.show(view::PredictSides);
    EXPECT_EQ(f.session.shell.BrowseTarget, f.htmlFile("html1.htm"));
    // The number is the one the next page will take: after html0.htm and html1.htm it stands at 2.
    EXPECT_EQ(f.session.output.NextPageNumber, 2);
}

TEST(PageFiles, FormulaListPagesScrollToTheirAnchor) {
    PageFixture f;
    registerView(f.session, view::FormulaList, teamListView);
    f.show(view::FormulaList);
    EXPECT_EQ(f.session.shell.BrowseTarget, f.htmlFile("html0.htm"));
    f.session.shell.FormulaAnchor = "MY FORM";
    f.show(view::FormulaList);
    // The anchor is added to the address only, after the "#" and with its blank kept; the file
    // itself is still plain html1.htm.
    EXPECT_EQ(f.session.shell.BrowseTarget, f.htmlFile("html1.htm") + "#MY FORM");
}

TEST(PageFiles, TheWebPageViewReloadsWhenItShowsTheSameAddressAgain) {
    PageFixture f;
    Session& s = f.session;
    s.shell.CurrentView = view::WebPage;
    // Each address is paired with the expected reload flag. The very first showing expects it as
    // well as the repeat; only the change from a to b leaves it off.
    const std::pair<const char*, bool> shown[] = {
        {"http://a.example/", true}, {"http://a.example/", true}, {"http://b.example/", false}};
    for (const auto& [address, refresh] : shown) {
        // Cleared in each round, so a flag left over from the round before cannot pass for this
        // one's result.
        s.shell.RefreshOnComplete = false;
        s.shell.BrowseTarget = address;
        PI_ShowView(s);
        EXPECT_EQ(s.shell.RefreshOnComplete, refresh) << address;
        EXPECT_EQ(s.output.LastWebAddress, address);
        EXPECT_EQ(f.window.navigations.back(), address);
    }
    // Web addresses write no file and so use up no page number.
    EXPECT_EQ(s.output.NextPageNumber, 0);
    EXPECT_EQ(f.window.toolProps("ID_ExportGridToExcel"), tool::Visible | tool::Available);
}

TEST(PageFiles, APageThatCannotBeWrittenIsNotShown) {
    PageFixture f;
    f.session.season.HtmlDir = f.session.season.DataDir + "blocked/";
    // A plain file takes the name the HTML folder would need, so neither the folder nor a page
    // inside it can be created.
    writeText(f.session.season.DataDir + "blocked", "a file, not a folder");
    // The two steps of show() are written out so that the expected exception is tied to drawing,
    // not to switching.
    MD_Switch(f.session, view::PredictSides);
    EXPECT_THROW(drawView(f.session, view::PredictSides), ZbError);
    // A failed write does not use up its number, so the next page that succeeds would still be
    // html0.htm.
    EXPECT_EQ(f.session.output.NextPageNumber, 0);
    EXPECT_FALSE(f.window.paneVisible);
    EXPECT_TRUE(f.window.navigations.empty());
}

TEST(PageFiles, AMissingHtmlFolderIsCreated) {
    PageFixture f;
    std::filesystem::remove_all(f.session.season.HtmlDir);
    f.show(view::PredictSides);
    EXPECT_TRUE(existsNoCase(f.htmlFile("html0.htm")));
}

TEST(PageFiles, TheCleanUpRemovesThePagesOfEveryRunAndNothingElse) {
    PageFixture f;
    const SeasonDb& db = f.session.season;
    // In the data folder the name only has to start with "html" in either letter case and end in
    // .htm, so all three of these go.
    for (const char* name : {"html.htm", "HTML2.HTM", "htmlnotes.htm"}) writeText(db.DataDir + name, "x");
    // In the HTML folder digits must follow "html": html0.htm and html17.htm are removed, while
    // html.htm and htmlx.htm stay.
    for (const char* name : {"html0.htm", "html17.htm", "notes.htm", "html.htm", "htmlx.htm"})
        writeText(db.HtmlDir + name, "x");
    writeText(db.DataDir + "keep.htm", "x");
    FMS_DeleteTempPages(db);
    EXPECT_EQ(listFiles(db.DataDir, "*.htm"), std::vector<std::string>{"keep.htm"});
    auto left = listFiles(db.HtmlDir, "*");
    // Sorted because a directory listing comes in no promised order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"html.htm", "htmlx.htm", "notes.htm"}));
}

TEST(BackForward, BackRedrawsTheRecordedViewFromTheCurrentData) {
    PageFixture f;
    Session& s = f.session;
    // Predict Sides on the first date with a rolling average ...
    s.season.Current_Date = kFirstDay;
    s.season.FMD_Data_Def.Request_Method = 3;
    s.season.FMD_Data_Def.Number_Of_Games = 5;
    f.show(view::PredictSides);
    const std::string page = f.htmlFile("html0.htm");
    // ... then a team page on the second date, season to date.
    s.season.Current_Date = kSecondDay;
    s.season.FMD_Data_Def.Request_Method = 2;
    // Only a switch, with no draw, so html0.htm remains the one page written and the later count
    // of draws stays simple.
    MD_Switch(s, view::TeamPage);
    s.season.TeamTable[1].Place = "Arden City";  // the data changed since

    NavigationDecision d = f.back(page);
    EXPECT_TRUE(d.cancel);
    EXPECT_EQ(s.shell.NavigationKind, nav::None);  // so the redraw's own page passes
    d.deferred();
    EXPECT_EQ(s.shell.CurrentView, view::PredictSides);
    EXPECT_EQ(s.season.Current_Date, kFirstDay);
    EXPECT_EQ(s.season.FMD_Data_Def.Request_Method, 3);
    EXPECT_EQ(f.dates, std::vector<int16_t>{kFirstDay});
    EXPECT_EQ(f.rebuilt, std::vector<ViewId>{view::PredictSides});
    EXPECT_EQ(f.window.dateSelected, 0);
    // One draw from show() and one from the step back.
    EXPECT_EQ(f.drawn, 2);
    EXPECT_EQ(s.shell.BrowseTarget, f.htmlFile("html1.htm"));
    EXPECT_NE(readText(f.htmlFile("html1.htm")).find("Arden City"), std::string::npos);
    EXPECT_EQ(f.window.toolProps("id_FilePrint"), tool::All);  // as the last switch left them
    EXPECT_EQ(f.ui.hourglass, 0);

    // The redraw's page loads as any other page does.
    NavigationRequest next;
    // An ordinary load: NavigationKind is back to None, so the request is let through instead of
    // being cancelled and redrawn again.
    next.address = "file://" + s.shell.BrowseTarget;
    EXPECT_FALSE(BeforeNavigate2(s, next).cancel);
}

TEST(BackForward, APageThatCannotBeReadRedrawsTheCurrentView) {
    PageFixture f;
    Session& s = f.session;
    f.show(view::PredictSides);
    // This page has no state comment in front, so there is nothing to restore; the view and the
    // date stay as they were and the current view is drawn once more.
    writeText(f.htmlFile("html5.htm"), "<HTML>no comment</HTML>");
    f.back(f.htmlFile("html5.htm")).deferred();
    EXPECT_EQ(s.shell.CurrentView, view::PredictSides);
    EXPECT_EQ(s.season.Current_Date, kSecondDay);
    EXPECT_EQ(f.drawn, 2);
}

TEST(BackForward, ThePlatinumSummaryIsShownAsItWasWritten) {
    PageFixture f;
    Session& s = f.session;
    f.show(view::PlatinumSummary);
    const std::string page = f.htmlFile("html0.htm");
    f.show(view::PredictSides);
    f.back(page).deferred();
    // Each view was drawn once by show(). The step back switches the view but navigates to the old
    // file, so neither the draw count nor the page number moves.
    EXPECT_EQ(f.drawn, 2);
    EXPECT_EQ(s.shell.CurrentView, view::PlatinumSummary);
    EXPECT_EQ(f.window.navigations.back(), "file://" + page);
    EXPECT_EQ(s.output.NextPageNumber, 2);
}

TEST(BackForward, BackToAWebAddressShowsItInTheWebPageView) {
    PageFixture f;
    Session& s = f.session;
    f.show(view::PredictSides);
    NavigationRequest r;
    r.address = "https://www.zembra.example/faq.htm";
    // Set by hand because back() builds requests for local files only, and this one is for a web
    // address.
    s.shell.NavigationKind = nav::Forward;
    NavigationDecision d = BeforeNavigate2(s, r);
    EXPECT_TRUE(d.cancel);
    d.deferred();
    EXPECT_EQ(s.shell.CurrentView, view::WebPage);
    EXPECT_EQ(s.shell.BrowseTarget, r.address);
    EXPECT_EQ(f.window.navigations.back(), r.address);
}

TEST(BackForward, BrowserToolsNeedAPageAndSomewhereToGo) {
    PageFixture f;
    Session& s = f.session;
    EXPECT_FALSE(browseStep(s, nav::Back));  // nothing shown yet
    EXPECT_TRUE(f.window.steps.empty());
    f.show(view::PredictSides);
    f.window.canStep = false;
    EXPECT_FALSE(browseStep(s, nav::Forward));
    // A refused step must leave the kind at None, or the next ordinary page load would be taken
    // for a history step and cancelled.
    EXPECT_EQ(s.shell.NavigationKind, nav::None);
    f.window.canStep = true;
    EXPECT_TRUE(browseStep(s, nav::Refresh));
    EXPECT_EQ(s.shell.NavigationKind, nav::Refresh);
    EXPECT_EQ(f.window.steps.back(), BrowserStep::Reload);
}
