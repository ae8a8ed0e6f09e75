/*
 * Clicks the web commands of the shell and checks which page ends up in the browser pane. A test
 * sets up a session, queues any typed input, clicks a command id through the rig, then reads the
 * shell's view and browse target and what the fixture's window and dialogs recorded. Navigation
 * requests that a page would raise are passed to BeforeNavigate2 by hand, and work it defers runs
 * when the test calls it. The recorded lists grow over the life of a fixture, so a test that
 * clicks several times compares the whole sequence.
 */
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/text.h"
#include "shell/browser_navigation.h"

using namespace zb;
using namespace zb::test;

namespace {

// The maker address has no trailing slash and the scores address has one. The expected maker pages
// still have a single slash before their path, while the scores address is opened exactly as
// stored. ShellFixture is the base, so its session exists before the rig takes it.
struct Web : ShellFixture {
    Web() : rig(session) {
        session.settings.MakerSiteAddress = "https://maker.zembra.org";
        session.settings.ScoresSiteAddress = "https://scores.zembra.org/";
        session.settings.TextScoresAddress = "https://scores.zembra.org/text";
        session.settings.ForumAddress = "https://scores.zembra.org/forum";
    }
    CommandRig rig;
};

}  // namespace

TEST(WebCommands, EachWebPageCommandShowsItsAddressInTheBrowserPane) {
    const std::pair<const char*, const char*> pages[] = {
        {"id_HelpScores", "https://scores.zembra.org/"},
        {"ID_TextScores", "https://scores.zembra.org/text"},
        {"ID_Updates", "https://maker.zembra.org/store/download.asp"},
        {"id_HelpOnlineManual", "https://maker.zembra.org/manual/contents.htm"},
        {"id_HelpZembraFAQ", "https://maker.zembra.org/faq.htm"},
        {"id_HelpForum", "https://scores.zembra.org/forum"},
    };
    for (auto [id, address] : pages) {
        // A new fixture for each page keeps the recorded navigations down to the one this click
        // made.
        Web f;
        MD_Switch(f.session, 12);
        f.rig.click(id);
        EXPECT_EQ(f.session.shell.CurrentView, view::WebPage) << id;
        EXPECT_EQ(f.session.shell.BrowseTarget, address) << id;
        EXPECT_EQ(f.window.navigations, (std::vector<std::string>{address})) << id;
        // The waiting text is a real file in the data directory and ends in CR LF. A file that was
        // not written reads as an empty string here and fails the comparison.
        EXPECT_EQ(readFile(f.session.season.DataDir + "html.htm").value_or(""),
                  "<HTML><BODY>Please wait...</BODY></HTML>\r\n")
            << id;
    }
}

TEST(WebCommands, AnAddressStillAtItsBuiltInExampleShowsWhichKeyToSet) {
    const std::pair<const char*, const char*> pages[] = {
        {"id_HelpScores", "ScoresSite"},      {"ID_TextScores", "TextScoresPage"}, {"ID_Updates", "MakerSite"},
        {"id_HelpOnlineManual", "MakerSite"}, {"id_HelpZembraFAQ", "MakerSite"},   {"id_HelpForum", "ForumPage"},
        {"id_Depot", "ServerHost"},
    };
    for (auto [id, key] : pages) {
        // The plain fixture is used instead of Web because Web replaces the addresses, and this
        // test needs them as they are built in.
        ShellFixture f;
        CommandRig rig(f.session);
        // A password is set so that the search for it further down can fail: without one, its
        // absence from the page would prove nothing.
        f.session.settings.ZembraPassword = "hush";
        rig.click(id);
        // The file is named after the key and not after the command, so the three commands that
        // need MakerSite share html_MakerSite.htm.
        const std::string page = f.session.season.DataDir + "html_" + key + ".htm";
        EXPECT_EQ(f.session.shell.CurrentView, view::WebPage) << id;
        EXPECT_EQ(f.window.navigations, (std::vector<std::string>{page})) << id;
        const std::string text = readFile(page).value_or("");
        EXPECT_NE(text.find(std::string("set the key <B>") + key + "</B> in the section <B>[COMMON]</B>"),
                  std::string::npos)
            << id << text;
        // The settings path is looked up in its escaped form, since the page is HTML and a path
        // may hold characters that need escaping.
        EXPECT_NE(text.find(htmlEscape(settingsFilePath(f.session))), std::string::npos) << id;
        EXPECT_EQ(text.find("hush"), std::string::npos) << id;  // the warehouse query is not shown

        // Back to it from another page shows it again, not the page before.
        f.session.shell.NavigationKind = nav::Back;
        NavigationRequest r;
        r.address = "file://" + page;
        r.localPath = page;
        // The step is cancelled in the browser and replaced by deferred work that shows the page
        // again. The test has to run that work itself, and asserts first that there is some to
        // call.
        NavigationDecision d = BeforeNavigate2(f.session, r);
        EXPECT_TRUE(d.cancel) << id;
        ASSERT_TRUE(d.deferred) << id;
        d.deferred();
        EXPECT_EQ(f.session.shell.BrowseTarget, page) << id;
        EXPECT_EQ(f.session.shell.CurrentView, view::WebPage) << id;
    }
}

TEST(WebCommands, ATypedAddressIsTrimmedAndWithoutASchemeIsAWebAddress) {
    Web f;
    f.ui.inputs = {"   https://www.example.org/page.htm  ", "www.example.org", "   "};
    f.rig.click("id_HelpEnteraWebAddress");
    f.rig.click("id_HelpEnteraWebAddress");
    f.rig.click("id_HelpEnteraWebAddress");
    f.ui.dialogAnswers = {0};
    f.rig.click("id_HelpEnteraWebAddress");
    EXPECT_EQ(f.ui.dialogs.front(), "input: Enter a web address:");
    EXPECT_EQ(f.window.navigations,
              (std::vector<std::string>{"https://www.example.org/page.htm", "http://www.example.org"}));
}

TEST(WebCommands, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, const char*> cases[] = {
        {"HTTP://Example.org/a", "HTTP://Example.org/a"},
        {"localhost:8080/page", "http://localhost:8080/page"},
        {"example.org:81", "http://example.org:81"},
        {"file:///etc/passwd", nullptr},
        {"FILE:/home/user/STATS/html0.htm", nullptr},
        {"about:blank", nullptr},
        {"javascript:alert(1)", nullptr},
        {"view-source:https://example.org", nullptr},
        {"ftp://example.org/", nullptr},
    };
    for (auto [typed, opened] : cases) {
        Web f;
        f.ui.inputs = {typed};
        f.rig.click("id_HelpEnteraWebAddress");
        if (opened) {
            EXPECT_EQ(f.window.navigations, (std::vector<std::string>{opened})) << typed;
            EXPECT_TRUE(f.ui.boxes.empty()) << typed;
        } else {
            EXPECT_TRUE(f.window.navigations.empty()) << typed;
            EXPECT_NE(f.session.shell.CurrentView, view::WebPage) << typed;
            ASSERT_EQ(f.ui.boxTexts(), (std::vector<std::string>{
                                           "Only web addresses can be opened here: they start with http:// or "
                                           "https://."}))
                << typed;
        }
    }
}

TEST(WebCommands, BrowserStepsWaitForAFirstPage) {
    Web f;
    // No page has been shown yet, so these clicks must not reach the browser as steps.
    for (const char* id : {"id_HelpBrowseBack", "id_HelpBrowseForward", "id_HelpRefreshPage"}) f.rig.click(id);
    EXPECT_TRUE(f.window.steps.empty());
    f.rig.click("id_HelpForum");
    f.rig.click("id_HelpBrowseBack");
    EXPECT_EQ(f.session.shell.NavigationKind, nav::Back);
    f.window.canStep = false;  // nothing before this page: nothing happens
    f.rig.click("id_HelpBrowseForward");
    // The refused step must also clear the kind that the earlier Back click left, or the next
    // navigation would be taken for a step back.
    EXPECT_EQ(f.session.shell.NavigationKind, nav::None);
    f.window.canStep = true;
    f.rig.click("id_HelpRefreshPage");
    // Forward is in the list although it was refused: the window records the attempt, and canStep
    // decides just its outcome.
    EXPECT_EQ(f.window.steps, (std::vector<BrowserStep>{BrowserStep::Back, BrowserStep::Forward, BrowserStep::Reload}));
    f.rig.click("id_HelpStopBrowser");
    EXPECT_EQ(f.window.stops, 1);
}

TEST(WebCommands, LinkCommandsInAnOutsidePageAreRefused) {
    Web f;
    f.rig.click("id_HelpForum");
    int runs = 0;
    // The action is registered so that the refusal cannot be due to an unknown command. If the
    // link were obeyed, the counter would show it.
    registerLinkAction(f.session, LinkKind::View, "MODE_VIEW_TEAM", [&](Session&, const LinkCommand&) { ++runs; });
    NavigationRequest r;
    r.address = "https://scores.zembra.org/VUVEDA-MODE_VIEW_TEAM-1";
    // The request comes from the forum page just opened and counts as a user's click, so its
    // outside source is what it is refused for.
    r.sourceAddress = f.session.shell.BrowseTarget;
    r.userClick = true;
    NavigationDecision d = BeforeNavigate2(f.session, r);
    EXPECT_TRUE(d.cancel);
    EXPECT_FALSE(d.deferred);
    EXPECT_EQ(runs, 0);
}

TEST(WebCommands, HelpAboutAndTheDatabaseView) {
    Web f;
    f.rig.click("id_HelpContents");
    f.rig.click("id_HelpAbout");
    f.rig.click("id_HelpHidden");
    EXPECT_EQ(f.rig.shownNames(), (std::vector<std::string>{"frmHTMLHelp", "frmAbout", "frmDataDebug"}));
    EXPECT_EQ(f.rig.shown[0].entryPage, "contents.htm");
    EXPECT_TRUE(f.rig.drawn.empty());
}
