/*
 * Triggers the Predict Sides tool in a started program and checks the page twice: that the browser
 * pane has loaded the expected file, and that the file's text holds the right heading, rows and
 * links. The number of games at the current date, read from the date index beforehand, sets how
 * many rows there must be.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>

#include "app/ui/program.h"
#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "fixtures/formula_fixtures.h"
#include "season/date_index.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "session/session.h"
#include "shell/startup.h"
#include "shell/ui/frm_hello.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/modal.h"
#include "support/sample_program.h"
#include "widgets/ui/frm_yes_no.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;

// The pro football program on the sample data, as it starts, with Predict
// Sides opened from its tool.
TEST(PredictSidesPage, TheToolWritesAndShowsThePageOfTheDate) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());

    const SeasonDb& db = session.season;
    const int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    ASSERT_GE(p, 1);
    const int32_t games = db.DateIndex[static_cast<size_t>(p)].Games;
    ASSERT_GT(games, 0);
    ASSERT_EQ(FN_Year(db.Current_Date), 2021);

    QAction* tool = window.tools().action("id_PredictSides");
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    ASSERT_EQ(session.shell.CurrentView, view::PredictSides);
    const std::string page = session.season.HtmlDir + "html0.htm";
    ASSERT_EQ(session.shell.BrowseTarget, page);
    // The pane loads on its own time while the test runs its events, so both the address and the
    // end of loading are awaited, for 15 seconds at most.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));

    const std::string text = test::readText(page);
    // rfind with position 0 can match only at the very start, so this is a test for how the file
    // begins.
    EXPECT_EQ(text.rfind("<!-- \r\n", 0), 0u);
    EXPECT_NE(text.find("<H3>Predict Sides (Week " + std::to_string(db.CurrentWeek) + ")</H3>"), std::string::npos);
    // One row per game (the sample's games all have two teams), the head,
    // the empty row and the results.
    size_t rows = 0;
    for (size_t at = text.find("<TR>"); at != std::string::npos; at = text.find("<TR>", at + 1)) ++rows;
    // With 16 games the page must hold 19 rows.
    EXPECT_EQ(rows, static_cast<size_t>(games) + 3);
    EXPECT_NE(text.find("Details</A> <A HREF=\"VUVEDA-MODE_PLATINUM_PAGE-"), std::string::npos);
    EXPECT_NE(text.find("Results</B></TD>"), std::string::npos);
}
