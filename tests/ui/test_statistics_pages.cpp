#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "entry/ui/entry_grid.h"
#include "entry/ui/frm_edit_game.h"
#include "season/season_files.h"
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

// Waits until the pane shows `page` and has finished loading it.
bool pageShown(ui::FrmMain& window, const std::string& page) {
    return QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); }, 15000);
}

// Clicks the first link of the pane whose address holds `marker`.
bool clickLink(ui::FrmMain& window, const QString& marker) {
    const QPoint link = linkCentre(window.ctHtml1(), marker);
    if (link.x() < 0) return false;
    QTest::mouseClick(window.ctHtml1()->focusProxy(), Qt::LeftButton, {}, link);
    return true;
}

// Predict Sides, then its first team link: the team page (html1.htm).
std::string openTeamPage(test::SampleProgram& program) {
    program.window.tools().action("id_PredictSides")->trigger();
    if (!pageShown(program.window, program.session.season.HtmlDir + "html0.htm")) return "";
    if (!clickLink(program.window, "MODE_VIEW_TEAM")) return "";
    const std::string teamPage = program.session.season.HtmlDir + "html1.htm";
    return pageShown(program.window, teamPage) ? teamPage : "";
}

}  // namespace

// The pro football program on the sample data: a team link of Predict
// Sides opens the team page, and Standings by Division writes its page.
TEST(StatisticsPages, ATeamLinkOpensTheTeamPageAndTheStandingsWriteTheirPage) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());

    const std::string teamPage = openTeamPage(program);
    ASSERT_FALSE(teamPage.empty());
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
    ASSERT_TRUE(pageShown(window, standingsPage));
    EXPECT_EQ(session.shell.CurrentView, view::Standings);
    EXPECT_NE(test::readText(standingsPage).find("<CENTER><B>League Standings</B>"), std::string::npos);
}

// A game score of the team page opens that game's box score, read-only,
// and closing it writes nothing.
TEST(StatisticsPages, AScoreOfTheTeamPageOpensItsBoxScoreReadOnly) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    const std::string teamPage = openTeamPage(program);
    ASSERT_FALSE(teamPage.empty());
    const std::string text = test::readText(teamPage);
    const std::string prefix = "ZBPOPUP-BOXSCORE-";
    const size_t at = text.find(prefix);
    ASSERT_NE(at, std::string::npos);
    const int32_t game = std::stoi(text.substr(at + prefix.size()));
    const SeasonDb& db = session.season;
    const GameRecord& g = db.GameTable.at(static_cast<size_t>(game));
    const std::string stats = db.DataDir + statsFileName(session.profile, g.SeasonYear);
    const std::string before = test::readText(stats);

    bool opened = false;
    test::onModal<ui::FrmEditGame>([&](ui::FrmEditGame& box) {
        opened = true;
        EXPECT_EQ(box.windowTitle().toStdString(), db.TeamTable[g.Visitor].Place + " at " + db.TeamTable[g.Home].Place);
        EXPECT_FALSE(box.button("Cancel")->isVisible());
        EXPECT_FALSE(box.button("Swap")->isVisible());
        EXPECT_TRUE(box.table1()->readOnly());
        EXPECT_EQ(box.table1()->text(0, 1).toInt(), g.VisitorStats[1]);
        EXPECT_EQ(box.table1()->text(0, 2).toInt(), g.HomeStats[1]);
        QTest::mouseClick(box.button("OK"), Qt::LeftButton);
    });
    session.ui().dialog.DialogResult = 7;
    // The first such link of the page is the one read above.
    ASSERT_TRUE(clickLink(program.window, QString::fromStdString(prefix)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 10000));
    EXPECT_EQ(session.ui().dialog.DialogResult, 0);
    EXPECT_EQ(test::readText(stats), before);
}
