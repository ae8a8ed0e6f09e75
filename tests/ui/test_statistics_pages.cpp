#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "season/text.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"

using namespace zb;

namespace {

// Where the first link whose address holds `marker` sits in the pane,
// found by a script of the program's own (the page runs none).
QPoint linkCentre(QWebEngineView* view, const QString& marker) {
    QPoint centre(-1, -1);
    bool done = false;
    view->page()->runJavaScript(
        "(function(){var a=document.querySelector('a[href*=\"" + marker +
            "\"]');if(!a)return null;var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()",
        QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            const QVariantList xy = v.toList();
            if (xy.size() == 2) centre = QPoint(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) ADD_FAILURE() << "the page did not answer";
    return centre;
}

}  // namespace

// The pro football program on the sample data: a team link of Predict
// Sides opens the team page, and Standings by Division writes its page.
TEST(StatisticsPages, ATeamLinkOpensTheTeamPageAndTheStandingsWriteTheirPage) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    auto shown = [&](const std::string& page) {
        return QTest::qWaitFor(
            [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
            15000);
    };

    window.tools().action("id_PredictSides")->trigger();
    const std::string sides = session.season.HtmlDir + "html0.htm";
    ASSERT_TRUE(shown(sides));
    const QPoint link = linkCentre(window.ctHtml1(), "MODE_VIEW_TEAM");
    ASSERT_GE(link.x(), 0);
    QTest::mouseClick(window.ctHtml1()->focusProxy(), Qt::LeftButton, {}, link);

    const std::string teamPage = session.season.HtmlDir + "html1.htm";
    ASSERT_TRUE(shown(teamPage));
    EXPECT_EQ(session.shell.CurrentView, view::TeamPage);
    const SeasonDb& db = session.season;
    const int16_t team = db.Class1Teams.at(static_cast<size_t>(session.shell.subjects.TeamPosition));
    const std::string text = test::readText(teamPage);
    EXPECT_NE(text.find("<H3>" + htmlEscape(db.TeamTable[team].Place + " " + db.TeamTable[team].Nickname) + "</H3>"),
              std::string::npos);
    EXPECT_NE(text.find("ZBPOPUP-BOXSCORE-"), std::string::npos);

    QAction* standings = window.tools().action("id_ViewStandingsByDivision");
    ASSERT_TRUE(standings->isEnabled());
    standings->trigger();
    const std::string standingsPage = session.season.HtmlDir + "html2.htm";
    ASSERT_TRUE(shown(standingsPage));
    EXPECT_EQ(session.shell.CurrentView, view::Standings);
    EXPECT_NE(test::readText(standingsPage).find("<CENTER><B>League Standings</B>"), std::string::npos);
}
