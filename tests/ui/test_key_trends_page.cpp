/*
 * Runs Key Trends from its tool on the sample program: the date window is accepted as it opens,
 * and the report has to reach both the page file and the browser pane. Position p of the current
 * date ties the checks together, from the preselected date to the number of tables in the report.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "season/date_index.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"
#include "trends/ui/frm_key_trends.h"
#include "trends/ui/trend_date_boxes.h"

using namespace zb;

// The pro football program on the sample data, with Key Trends opened from
// its tool over every date.
TEST(KeyTrendsPage, TheToolAsksForTheDatesAndShowsTheReport) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    const SeasonDb& db = session.season;
    // Positions count from 1, as DateTexts[1] being the first date shows, while the combo box
    // counts from 0; hence p - 1 in the handler.
    const int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    const int32_t games = db.DateIndex[static_cast<size_t>(p)].Games;
    ASSERT_GT(games, 0);

    QAction* tool = window.tools().action("id_TrendsKeyTrends");
    ASSERT_TRUE(tool->isEnabled());
    EXPECT_TRUE(window.tools().action("ID_SignificantTrendSettings")->isEnabled());
    EXPECT_TRUE(window.tools().action("id_TrendsSituationAnalysis")->isEnabled());
    test::onModal<ui::FrmKeyTrends>([p](ui::FrmKeyTrends& w) {
        EXPECT_EQ(w.dateBoxes()->combo2()->currentIndex(), p - 1);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    tool->trigger();
    ASSERT_EQ(session.shell.CurrentView, view::KeyTrends);
    const std::string page = session.season.HtmlDir + "html0.htm";
    ASSERT_EQ(session.shell.BrowseTarget, page);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));
    const std::string text = test::readText(page);
    EXPECT_EQ(text.rfind("<!-- \r\n", 0), 0u);
    EXPECT_NE(text.find("<H3>Key Trends Report</H3>"), std::string::npos);
    EXPECT_NE(text.find("<P>Trends From " + db.DateTexts[1] + " To " + db.DateTexts[static_cast<size_t>(p)]),
              std::string::npos);
    size_t tables = 0;
    // Counting starts at the first Recommend that closes a table row, and at + 1 moves on so that
    // the same match is not found twice. The games were checked to be more than 0, so an empty
    // report cannot pass.
    for (size_t at = text.find("Recommend</TD></TR>"); at != std::string::npos; at = text.find("Recommend", at + 1))
        ++tables;
    EXPECT_EQ(tables, static_cast<size_t>(games));
}
