/*
 * Opens the power chart from its tool in a running program and checks one set of ratings at three
 * places: the HTML page, the grid's model and the chart data in the session's output state. The
 * expected columns are worked out from the season's date index, without asking the chart.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/text.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"
#include "widgets/ui/frm_meter.h"

using namespace zb;

// The pro football program on the sample data opens the power chart from
// its tool: the season's dates as columns, newest first.
TEST(PowerRatingChartsWindow, TheToolChartsTheSeasonsDates) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());

    const SeasonDb& db = session.season;
    const int16_t today = db.Current_Date;
    const int32_t newest = FMS_DateIndexOf(db, today);
    const int32_t first = FMS_DateIndexOf(db, db.SeasonTable[static_cast<size_t>(db.SeasonCount)].FirstDate);
    // A difference above 3 means at least five dates, enough for the column order to show.
    ASSERT_GT(newest - first, 3);

    QAction* tool = window.tools().action("id_ViewPowerRatingsCharts");
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    ASSERT_EQ(session.shell.CurrentView, 21);
    EXPECT_EQ(db.Current_Date, today);
    const std::string page = session.shell.BrowseTarget;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));
    EXPECT_NE(test::readText(page).find("Power Rating Charts</FONT>"), std::string::npos);

    QTableView* grid = window.findChild<QTableView*>("Grid1");
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), db.FMD_Class1_Count);
    // One column per date plus the team names in column 0: dates 5 to 9 give five dates and six
    // columns. Column k then shows date newest - k + 1, so column 1 is date 9 and column 5 is date
    // 5.
    ASSERT_EQ(m->columnCount(), newest - first + 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Team");
    for (int32_t k = 1; k <= newest - first + 1; ++k)
        EXPECT_EQ(m->headerData(k, Qt::Horizontal).toString().toStdString(),
                  FN_DateTextL(db.DateIndex[static_cast<size_t>(newest - k + 1)].Date));
    // The model shows what the view wrote for each rating.
    const OutputState& out = session.output;
    ASSERT_TRUE(out.PowerChartDataValid);
    EXPECT_EQ(out.powerChartDates(), newest - first + 1);
    // Checks the four corners only. Model rows count from 0 and chart rows from 1, hence r - 1,
    // while k fits both because the names take column 0.
    for (int32_t r : {int32_t{1}, int32_t{db.FMD_Class1_Count}})
        for (int32_t k : {1, newest - first + 1})
            EXPECT_EQ(m->index(r - 1, k).data().toString().toStdString(),
                      trim(FN_SignedThousandths(out.PowerChartData.at(r, k))));
}
