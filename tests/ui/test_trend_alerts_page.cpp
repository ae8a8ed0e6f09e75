/*
 * Runs the alerts page from a saved trend to its opened history. The test saves a list, triggers
 * the tool, waits for the browser, and checks the written page as text. Then it clicks the
 * rendered link and looks for the modal viewer. The order matters, since the link has a position
 * only once the page has loaded.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "shell/ui/tool_set.h"
#include "support/page_link.h"
#include "support/sample_program.h"
#include "trends/trend_files.h"
#include "trends/ui/frm_history.h"

using namespace zb;

// The pro football program on the sample with a My Trends list of one
// general trend: the alerts page lists it for every game, and its record
// link opens the History Viewer.
TEST(TrendAlertsPage, TheAlertsOfMyTrendsLinkToTheHistoryViewer) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    TrendRecord r;
    r.Def.TeamKind = team_kind::All;
    r.Def.OppKind = opp::Any;
    r.Def.RestMode = rest::Any;
    r.Def.DateFlags = date_flag::Range;
    // Both ends are 1, so the range covers a single date index.
    r.Def.FromIndex = 1;
    r.Def.ToIndex = 1;
    r.Column = kAgainstSpread;
    r.PointRange = TMS_Elaborate(Edition::PF).AllLinesIndex;
    r.Situation = 1;
    r.RecordText = "60-40-2 *           ";
    r.Direction = 1;
    TrendListData list;
    list.Trends.push_back(r);
    TMS_SaveMyTrends(session, list);

    QAction* tool = window.tools().action("ID_MyTrendsAlerts");
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    ASSERT_EQ(session.shell.CurrentView, 32);
    const std::string page = session.shell.BrowseTarget;
    // The address alone could match while the page is still loading, so both conditions must hold.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));
    const std::string text = test::readText(page);
    EXPECT_NE(text.find("<H3>Trend Watch Alerts</H3><P>My Trends Alert Report for "), std::string::npos);
    EXPECT_NE(text.find("<A HREF=\"ZBPOPUP-HISTORY-1\">60-40-2 *           </A>"), std::string::npos);

    bool opened = false;
    // Set up before the click, because the viewer is modal and is examined while it is open.
    test::onModal<ui::FrmHistory>([&](ui::FrmHistory& h) {
        opened = true;
        EXPECT_TRUE(h.heading()->text().startsWith("Trend:  All Teams, After Any Game"));
        EXPECT_NE(h.heading()->text().indexOf("Significant Trend:  ATS:  60-40-2 *"), -1);
        h.close();
    });
    const QPoint link = test::linkCentre(window.ctHtml1(), "ZBPOPUP-HISTORY-1");
    ASSERT_GE(link.x(), 0);
    // QWebEngineView takes its mouse input through its focus proxy; a click sent to the view
    // itself would not reach the page.
    QTest::mouseClick(window.ctHtml1()->focusProxy(), Qt::LeftButton, {}, link);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 15000));
    EXPECT_FALSE(session.shell.LinkCommandBusy);
}
