/*
 * Starts the whole pro football program on sample data and follows one game from the predictions
 * page to its own page and on to the summary. The link text found in the written HTML ties the
 * steps together: it yields the game number, drives the link command and is searched for again at
 * the end. Each page is read through the shell's browse target right after the step that wrote it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "fixtures/formula_fixtures.h"
#include "season/date_index.h"
#include "session/session.h"
#include "shell/page_links.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"

using namespace zb;

// The pro football program on the sample data: the Platinum link of a
// Predict Sides row opens the game's Platinum page, and Show All Platinum
// Picks writes the summary of the date.
TEST(PlatinumPages, TheLinkOfAPredictedGameAndTheSummaryTool) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    const SeasonDb& db = session.season;

    window.tools().action("id_PredictSides")->trigger();
    ASSERT_EQ(session.shell.CurrentView, view::PredictSides);
    const std::string sides = test::readText(session.shell.BrowseTarget);
    const std::string marker = "VUVEDA-MODE_PLATINUM_PAGE-";
    const size_t at = sides.find(marker);
    ASSERT_NE(at, std::string::npos);
    // Cuts from the marker up to the quote that closes the HREF, so what follows the marker is the
    // index into GameTable: a link ending in PAGE-12 gives game 12.
    const std::string link = sides.substr(at, sides.find('"', at) - at);
    const int32_t game = std::stoi(link.substr(marker.size()));

    ASSERT_TRUE(runLinkCommand(session, parseLinkCommand(link)));
    EXPECT_EQ(session.shell.CurrentView, view::PlatinumPage);
    EXPECT_EQ(session.shell.subjects.PlatinumGame, game);
    const std::string page = test::readText(session.shell.BrowseTarget);
    EXPECT_NE(page.find("<H3>Zembra Platinum Page</H3>"), std::string::npos);
    EXPECT_NE(page.find("<H3>ATS Summary</H3>"), std::string::npos);
    EXPECT_NE(page.find("<H3>Over/Under Summary</H3>"), std::string::npos);
    EXPECT_NE(page.find(db.TeamTable[static_cast<size_t>(db.GameTable[static_cast<size_t>(game)].Home)].Place),
              std::string::npos);

    QAction* picks = window.tools().action("id_PlatinumPicks");
    ASSERT_TRUE(picks->isEnabled());
    picks->trigger();
    EXPECT_EQ(session.shell.CurrentView, view::PlatinumSummary);
    const std::string summary = test::readText(session.shell.BrowseTarget);
    EXPECT_NE(summary.find("<H3>Zembra Platinum Pick Summary</H3>"), std::string::npos);
    EXPECT_NE(summary.find("OU Record on Possible Plays<BR>"), std::string::npos);
    // The closing quote belongs to the search: without it a link ending in 1 would also be found
    // inside one ending in 12.
    EXPECT_NE(summary.find(link + "\""), std::string::npos);
}
