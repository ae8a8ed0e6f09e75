/*
 * Opens the pop-up windows for predictions, game analysis, statistic charts and power trends, and
 * checks what they show, copy and leave in the session. A test gives onModal a handler first,
 * because the call that opens a window returns only once it is closed; the handler inspects the
 * window and then closes it. A flag or text set inside the handler proves that it ran. Small cases
 * use DetailFixture's five games, while those that need the main window and its grid use
 * SampleProgram.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QAreaSeries>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QValueAxis>
#include <QWebEngineView>

#include "fixtures/load_fixture.h"
#include "formulas/prediction.h"
#include "output/row_detail.h"
#include "output/ui/window_grid_view.h"
#include "season/date_index.h"
#include "shell/page_links.h"
#include "shell/ui/tool_set.h"
#include "shell/view_dispatch.h"
#include "support/modal.h"
#include "support/sample_program.h"
#include "tools/stat_charts.h"
#include "tools/ui/frm_detailed.h"
#include "tools/ui/frm_detailed2.h"
#include "tools/ui/frm_power.h"
#include "tools/ui/frm_stat_view.h"
#include "tools/ui/stat_chart_drawing.h"
#include "tools/ui/tool_windows.h"
#include "views/team_facts.h"
#include "views/view_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

// Four teams, three 2021 dates with games; the current date is the third.
struct DetailFixture {
    // The builder must be filled before the session is loaded from it, so loaded is created in the
    // body. Teams are numbered in the order added, and the visitor and the visitor's score come
    // first: the first game is Arden 20 at Bexley 17.
    explicit DetailFixture(Edition e = Edition::PF) : fx(e) {
        fx.team("Arden", "Gulls").shortName("ARD");
        fx.team("Bexley", "Rams").shortName("BEX");
        fx.team("Corran", "Owls").shortName("COR");
        fx.team("Dunmore", "Hawks").shortName("DUN");
        FixtureSeason& season = fx.season(2021);
        season.game(day(2021, 9, 12), 1, 2).score(20, 17).line(-3).total(41);
        season.game(day(2021, 9, 12), 3, 4).score(7, 10);
        season.game(day(2021, 9, 19), 2, 3).score(14, 28);
        season.game(day(2021, 9, 19), 4, 1).score(3, 31);
        // A positive line favours the visitor: 7 here reads as "DUN by 7.0" on the analysis page.
        season.game(day(2021, 9, 26), 4, 1).unplayed().line(7).total(44.5);
        loaded = std::make_unique<LoadedSession>(fx, platform::CivilTime{2021, 9, 26, 12, 0, 0},
                                                 std::vector<FormulaSpec>{{"GOLD", 1, 0, {{1, 60}, {2, 40}, {33, 3}, {34, 1}}}});
        // Runs the real calculation; winner and loser are dropped, and a type of 0 or less is
        // passed on as no type.
        s().shell.commandHooks.IN_PredictGame = [](Session& session, int16_t visitor, int16_t home, int32_t game,
                                                   int32_t type) {
            int16_t winner = 0, loser = 0;
            IN_PredictGame(predictionContext(session), visitor, home, winner, loser, game,
                           type > 0 ? std::optional<int16_t>(static_cast<int16_t>(type)) : std::nullopt);
        };
        ui::registerDetailWindows(s(), parent);
    }
    Session& s() { return loaded->session; }

    // Members are destroyed in reverse order: the parent widget first, then the session, then the
    // builder.
    FixtureBuilder fx;
    std::unique_ptr<LoadedSession> loaded;
    QWidget parent;
};

}  // namespace

// The rating edition's program on the sample: Predict Sides, then the
// details link of a predicted game.
TEST(DetailWindows, PredictionDetailsFromAPredictSidesGameOfCollegeBasketball) {
    SampleProgram program(Edition::CB);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    window.tools().action("id_PredictSides")->trigger();
    const std::string page = session.shell.BrowseTarget;
    // The page loads asynchronously, so the test waits until the view is on the page the command
    // named and loading has also finished, for 15 seconds at most.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));
    const SeasonDb& db = session.season;
    const DateIndexEntry& date = db.DateIndex[static_cast<size_t>(FMS_DateIndexOf(db, db.Current_Date))];
    int32_t game = 0;
    // Takes the first game of the current date whose teams both have status 1 this year. Index 0
    // means none found: !game stops the loop at the first hit, and the assertion below rejects 0.
    for (int32_t g = date.FirstGame; g < date.FirstGame + date.Games && !game; ++g) {
        const GameRecord& r = db.GameTable[static_cast<size_t>(g)];
        auto listed = [&](int16_t t) { return db.TeamTable[static_cast<size_t>(t)].Status(db.Current_Year) == 1; };
        if (listed(r.Visitor) && listed(r.Home)) game = g;
    }
    ASSERT_GT(game, 0);
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    bool shown = false;
    onModal<ui::FrmDetailed>([&](ui::FrmDetailed& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "Prediction Details");
        EXPECT_EQ(session.output.detail.DetailGameIndex, game);
        // A neutral site adds 1000 to the mode: a game code of 12 would give 1012 there and 12
        // elsewhere.
        EXPECT_EQ(session.ui().dialog.DialogMode, g.GameCode + (g.NeutralFlag ? 1000 : 0));
        EXPECT_EQ(w.label1()->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.label1()->text().toStdString(), [&] {
            // The caption separates its lines with carriage returns but the label uses line feeds,
            // so the expected text is converted first.
            std::string c = w.details().caption;
            std::replace(c.begin(), c.end(), '\r', '\n');
            return c;
        }());
        QAbstractItemModel* m = w.table1()->model();
        ASSERT_EQ(m->rowCount(), 10);
        ASSERT_EQ(m->columnCount(), 4);
        const std::string visitor = db.TeamTable[static_cast<size_t>(g.Visitor)].Place;
        // With start position 0, rfind can match only at the very beginning, so this is a
        // starts-with test.
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString().toStdString().rfind("Visiting Team\n" + visitor, 0), 0u);
        EXPECT_EQ(m->index(0, 0).data().toString(), "Power Rating");
        // Every column shows its widest text whole, the bold captions too.
        QFont bold = w.table1()->horizontalHeader()->font();
        for (int c = 0; c < 4; ++c) {
            int widest = 0;
            // A caption may have several lines, so each is measured alone and the longest counts;
            // the cells below use the table's own font.
            for (const QString& line : m->headerData(c, Qt::Horizontal).toString().split('\n'))
                widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(line));
            for (int r = 0; r < 10; ++r)
                widest = std::max(widest, w.table1()->fontMetrics().horizontalAdvance(m->index(r, c).data().toString()));
            EXPECT_GE(w.table1()->columnWidth(c), widest) << c;
        }
        QTest::mouseClick(w.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(runLinkCommand(session, parseLinkCommand("ZBPOPUP-DETAILED_PREDICTION-" + std::to_string(game))));
    EXPECT_TRUE(shown);
}

TEST(DetailWindows, TheAnalysisPagePaintsEachBarOnItsLabelsLine) {
    DetailFixture f;
    Session& s = f.s();
    // Games are numbered from 1, so the count is also the index of the last of the five games
    // added.
    const int32_t game = s.season.GameTableCount;  // Dunmore at Arden, the open game
    bool shown = false;
    onModal<ui::FrmDetailed2>([&](ui::FrmDetailed2& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "Dunmore Hawks at Arden Gulls");
        const AnalysisPage& p = w.page();
        EXPECT_EQ(p.columns[3][1], "DUN by 7.0");
        EXPECT_EQ(p.columns[3][3], "44.5");
        const QImage painted = w.grab().toImage();
        for (int stat = 1; stat <= kAnalysisStats; ++stat) {
            SCOPED_TRACE(stat);
            const QRect bar = w.barRect(stat);
            // The distance between the first two labels serves as the height of a line: with tops
            // at 20 and 35, the bar of statistic 1 must have its centre from 20 up to, but not
            // including, 35.
            const int top = w.labelTop(stat);
            EXPECT_GE(bar.center().y(), top);
            EXPECT_LT(bar.center().y(), top + w.labelTop(2) - w.labelTop(1));
            EXPECT_TRUE(w.chartRect(stat <= 16 ? 1 : 2).contains(bar.center()));
            // A value of zero leaves no bar to take a colour from, so only its position is
            // checked.
            if (p.bars[static_cast<size_t>(stat)].value == 0) continue;
            // Colour 4 for a weighted statistic, colour 7 for the others.
            const QPoint inside = bar.center() * painted.devicePixelRatio();
            const QColor c = painted.pixelColor(inside);
            EXPECT_EQ(c == QColor(0xC0, 0x00, 0x00), p.bars[static_cast<size_t>(stat)].weighted) << c.name().toStdString();
        }
        QTest::keyClick(w.okButton(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    openGameDetail(s, game, true);
    EXPECT_TRUE(shown);
    EXPECT_EQ(s.output.detail.DetailGameIndex, game);
}

TEST(DetailWindows, StatChartsShowTheGridTheChartAndCopyEither) {
    DetailFixture f;
    Session& s = f.s();
    // Team 1, Arden, has two played games, 20-17 at Bexley and 31-3 against Dunmore. They give the
    // two rows, the 31 and the defense values below; the open game does not count.
    s.output.detail.ChartTeam = 1;
    s.output.detail.ChartStat = 1;
    bool shown = false;
    onModal<ui::FrmStatView>([&](ui::FrmStatView& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "Stat Charts");
        EXPECT_EQ(w.frame()->title(), "Last 2 Games");
        EXPECT_EQ(w.teamPicker()->currentText(), " Arden Gulls");
        EXPECT_EQ(w.statPicker()->currentText().trimmed().toStdString(), rtrim(s.profile.StatNames[1]));
        EXPECT_TRUE(w.grid()->isVisible());
        EXPECT_FALSE(w.typePicker()->isVisible());
        ASSERT_EQ(w.grid()->model()->rowCount(), 2);
        EXPECT_EQ(w.grid()->model()->index(0, 3).data().toString().trimmed(), "31");  // the latest game first

        // While the grid shows, this button copies text; once the chart shows, the same button
        // copies an image.
        w.button("CopyButton")->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), statViewCopyText(w.data()));

        w.button("GraphButton2")->click();
        EXPECT_FALSE(w.grid()->isVisible());
        EXPECT_TRUE(w.chartView()->isVisible());
        EXPECT_TRUE(w.typePicker()->isVisible());
        QChart* chart = w.chartView()->chart();
        EXPECT_EQ(chart->title(), "Defense");
        const auto axes = chart->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        auto* values = qobject_cast<QValueAxis*>(axes[0]);
        ASSERT_NE(values, nullptr);
        // Defense: 17 allowed, then 3: the axis 0..20 in 10 intervals.
        EXPECT_EQ(values->min(), 0);
        EXPECT_EQ(values->max(), 20);
        // Ten intervals need eleven ticks, as both ends have one, so the step here is 2.
        EXPECT_EQ(values->tickCount(), 11);
        ASSERT_EQ(chart->series().size(), 1);
        EXPECT_NE(qobject_cast<QBarSeries*>(chart->series()[0]), nullptr);

        // Each chart type draws; the picker's choice stays while the window does.
        for (int i = 0; i < w.typePicker()->count(); ++i) {
            w.typePicker()->setCurrentIndex(i);
            // Qt emits activated only for a user's choice and not for setCurrentIndex, so the
            // signal is sent by hand.
            emit w.typePicker()->activated(i);
            EXPECT_EQ(w.chartType(), w.typePicker()->itemData(i).toInt());
            EXPECT_EQ(chart->series().size(), 1);
        }
        // Emptied first, so that an image found afterwards comes from this click.
        QGuiApplication::clipboard()->clear();
        w.button("CopyButton")->click();
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

        // Another team: the grid and chart follow it.
        w.teamPicker()->setCurrentIndex(2);
        emit w.teamPicker()->activated(2);
        EXPECT_EQ(s.output.detail.ChartTeam, 3);
        EXPECT_EQ(w.grid()->model()->index(0, 2).data().toString().trimmed(), "BEX");
        QTest::keyClick(w.button("DataButton"), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    s.ui().dialog.DialogMode = 0;
    showWindow(s, "frmStatView");
    EXPECT_TRUE(shown);
}

TEST(DetailWindows, ARedrawFreesTheLinesOfTheAreaChart) {
    StatViewChart c;
    c.shown = true;
    c.title = "Offense";
    c.values = {0, 3, 31};
    c.labels = {"", " 1", " 2"};
    c.upper = 40;
    QChart chart;
    ui::drawStatChart(chart, c, kAreaChart);
    ASSERT_EQ(chart.series().size(), 1);
    auto* area = qobject_cast<QAreaSeries*>(chart.series()[0]);
    ASSERT_NE(area, nullptr);
    // An area series does not own its two boundary lines, so removing the series alone would leave
    // them allocated. QPointer turns null when its object is destroyed, which makes the deletion
    // visible.
    const QPointer<QLineSeries> upper = area->upperSeries(), lower = area->lowerSeries();
    // Both lines must exist now, or the null checks after the redraw would prove nothing.
    ASSERT_TRUE(upper && lower);
    // No event loop runs before the checks, so the lines must be deleted during the redraw itself;
    // a deferred deletion would still be pending.
    ui::drawStatChart(chart, c, kAreaChart);
    EXPECT_TRUE(upper.isNull());
    EXPECT_TRUE(lower.isNull());
}

TEST(DetailWindows, ThePowerTrendOfAChartViewRow) {
    DetailFixture f;
    Session& s = f.s();
    registerStatisticsViews(s);
    // The view is drawn before a graph is opened because the graph's title is compared with a cell
    // of the drawn grid. The three dates are the fixture's.
    MD_Switch(s, view::PowerRatingCharts);
    ASSERT_TRUE(drawView(s, view::PowerRatingCharts));
    ASSERT_EQ(s.output.powerChartDates(), 3);
    bool shown = false;
    onModal<ui::FrmPower>([&](ui::FrmPower& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "Graph:  Power Ratings Season To Date");
        QChart* chart = w.chartView()->chart();
        EXPECT_EQ(chart->title().toStdString(), rtrim(s.output.grid.data.at(2, 1)));
        const auto vertical = chart->axes(Qt::Vertical);
        ASSERT_EQ(vertical.size(), 1);
        auto* ratings = qobject_cast<QValueAxis*>(vertical[0]);
        EXPECT_EQ(ratings->min(), w.trend().lower);
        EXPECT_EQ(ratings->max(), w.trend().upper);
        EXPECT_EQ(ratings->tickCount(), 11);
        const auto horizontal = chart->axes(Qt::Horizontal);
        ASSERT_EQ(horizontal.size(), 1);
        EXPECT_EQ(horizontal[0]->titleText(), "Date Range:  09/12/2021 thru 09/26/2021");
        QGuiApplication::clipboard()->clear();
        w.menuAction("mnuGraphCopy")->trigger();
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
        w.menuAction("mnuGraphExit")->trigger();
        EXPECT_FALSE(w.isVisible());
    });
    s.output.grid.CurrentRow = 2;
    openPowerGraph(s, 2);
    EXPECT_TRUE(shown);
    // No message so far, so the single box counted below comes from the refused row.
    EXPECT_TRUE(f.loaded->fake.ui.boxes.empty());

    // A row outside the grid is refused before any window shows.
    openPowerGraph(s, s.output.grid.data.rows() + 1);
    ASSERT_EQ(f.loaded->fake.ui.boxes.size(), 1u);
    EXPECT_EQ(f.loaded->fake.ui.boxes[0].text, "Insufficient data to draw graph (only one date available)");
}

// The pro football program on the sample: after a click on a heading, Enter
// or a double click on a row of Statistics by Team or by Category opens the
// chart of the statistic or the team that row shows; the league average
// opens nothing.
TEST(DetailWindows, ASortedStatisticsGridChartsWhatTheClickedRowShows) {
    SampleProgram program(Edition::PF);
    Session& s = program.session;
    QTableView* grid = program.window.Grid1();
    QAbstractItemModel* model = grid->model();
    // Keeps the installed opener and puts a counting wrapper in its place, so the test knows how
    // often the grid asked for a chart even when no window is let through.
    const auto chart = s.output.detailWindows.statView;
    ASSERT_TRUE(chart);
    int opened = 0;
    bool show = true;  // off where nothing may open, so that a fault cannot hang the test
    s.output.detailWindows.statView = [&](Session& s) {
        ++opened;
        if (show) chart(s);
    };
    auto sortBy = [&](int section) {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, 5));
    };
    auto rowShowing = [&](int column, const QString& text) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, column).data().toString() == text) return r;
        return -1;
    };
    // A click on row r, then a double click on it or Enter.
    auto activate = [&](int r, bool enter = false) {
        const QModelIndex cell = model->index(r, 1);
        // Scrolling comes first: visualRect gives the cell's place in the viewport as it now
        // stands, and a row out of sight could not be clicked.
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        if (enter)
            QTest::keyClick(grid, Qt::Key_Return);
        else
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    // The team and statistic the chart window shows for row r.
    auto charted = [&](int r, bool enter = false) {
        // Stays empty if no window opens, so the caller's comparison fails.
        std::string shown;
        onModal<ui::FrmStatView>([&](ui::FrmStatView& w) {
            shown = w.teamPicker()->currentText().trimmed().toStdString() + "|" +
                    w.statPicker()->currentText().trimmed().toStdString();
            QTest::keyClick(w.button("DataButton"), Qt::Key_Escape);
        });
        activate(r, enter);
        return shown;
    };

    s.shell.subjects.TeamPosition = 1;
    MD_Switch(s, view::StatsByTeam);
    ASSERT_TRUE(drawView(s, view::StatsByTeam));
    sortBy(0);  // the categories, descending
    const int rush = rowShowing(0, "Yards per Rush");
    ASSERT_GE(rush, 0);
    // The sort must have moved the statistic; were it still on row 22, a chart chosen by plain row
    // number would look right by accident.
    ASSERT_NE(rush, 22);  // statistic 23's row unsorted
    const std::string first = fullName(s.season, s.season.Class1Teams[1]);
    EXPECT_EQ(charted(rush, true), first + "|Yards per Rush");

    s.shell.subjects.TeamPosition = 0;
    s.shell.subjects.StatNumber = 23;
    MD_Switch(s, view::StatsByCategory);
    ASSERT_TRUE(drawView(s, view::StatsByCategory));
    const int teams = s.season.FMD_Class1_Count;
    ASSERT_EQ(rowShowing(1, "League Average"), teams);
    sortBy(3);  // the average per game, ascending: the blank band first
    const int average = rowShowing(1, "League Average");
    // Keeps row 1 a team and proves that the average has left its unsorted row. Once sorted, the
    // blank band takes row 0 and the teams and the average share rows 1 to teams + 1; with 32
    // teams, row 33 would hold the highest figure.
    ASSERT_GT(average, 1);
    ASSERT_LT(average, teams);
    for (int r : {1, teams + 1}) {  // the fewest yards per rush and the most
        SCOPED_TRACE(r);
        EXPECT_EQ(charted(r), model->index(r, 1).data().toString().toStdString() + "|Yards per Rush");
    }
    // From here a request is only counted, because no handler is waiting to close a window. The
    // counter is reset to drop the three openings made above.
    show = false;
    opened = 0;
    activate(average);
    activate(average, true);
    activate(0);
    EXPECT_EQ(opened, 0);
}
