#include <gtest/gtest.h>

#include <QIcon>
#include <QTableView>
#include <QTest>

#include "shell/view_dispatch.h"
#include "support/sample_program.h"
#include "trends/trend_engine.h"

using namespace zb;

// The pro football program on the sample data with the Team History page of
// the first team over every date: its first column shows plus and minus
// pictures, and a click on one opens or closes the row.
TEST(TeamHistoryGrid, PlusAndMinusPicturesOpenAndCloseTheRows) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    TrendQuery& q = session.trends.TeamHistoryQuery;
    q.TeamKind = team_kind::One;
    q.setTeams({session.season.Class1Teams[1]});
    q.OppKind = opp::Any;
    q.RestMode = rest::Any;
    q.DateFlags = date_flag::Range;
    q.FromIndex = 1;
    q.ToIndex = session.season.DateCount;
    q.Description = "The first team, After Any Game, vs. Any Opponent, \r From the first date";
    MD_Switch(session, view::TeamHistory);
    ASSERT_TRUE(drawView(session, view::TeamHistory));

    QTableView* grid = window.Grid1();
    QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_TRUE(grid->isColumnHidden(9));
    const QModelIndex plus = model->index(0, 0);
    EXPECT_TRUE(model->data(plus, Qt::DisplayRole).toString().isEmpty());
    EXPECT_FALSE(model->data(plus, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), "All Games");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(plus).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == 17; }, 5000));
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(session.output.grid.data.at(1, 1), "-");
    EXPECT_TRUE(model->data(model->index(1, 0), Qt::DecorationRole).isNull());  // a range row has none
    EXPECT_EQ(model->data(model->index(1, 2), Qt::DisplayRole).toString(), "PK -> 2.5");
    if (const char* out = std::getenv("ZEMBRA_GRAB")) window.grab().save(out);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(0, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == 9; }, 5000));
}
