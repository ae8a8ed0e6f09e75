/*
 * Drives a real main window with Qt test input and checks what the session, page pane, grid,
 * toolbars and selectors hold afterwards. The fixture registers small view functions; each writes
 * a page into the session's output, one of them fills a grid as well, and the web pane then loads
 * the page from a file. The files are numbered html0.htm, html1.htm and so on, one further for
 * each view drawn. Because the pane loads in its own time, a test first draws with show() and then
 * waits in shows() before it clicks, measures or compares.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QWebEngineView>

#include "fixtures/shell_fixtures.h"
#include "output/grid_protocol.h"
#include "output/show_view.h"
#include "platform/ui/text_codec.h"
#include "season/file_io.h"
#include "shell/browser_navigation.h"
#include "shell/command_table.h"
#include "shell/toolbar_layout.h"
#include "shell/toolbar_setup.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/splitter_bar.h"
#include "shell/ui/tool_set.h"
#include "shell/view_dispatch.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;
using namespace zb::test;

namespace {

// A full-page view whose page is one large link to the second team's page.
void sidesView(Session& s, const ViewSubjects&) {
    PI_HideView(s);
    PI_BeginHTML(s.output, 1, 1);
    // The link is a block 2000 pixels high, more than the 640 pixel window, so a click at (60, 60)
    // hits it wherever the text falls. It stays open until the closing tag below, which puts the
    // cell inside it. The 2 that ends the target is the TeamPosition the link test expects.
    s.output.page.buffer.append(
        "<TITLE>Sides</TITLE><A HREF=\"VUVEDA-MODE_VIEW_TEAM-2\" "
        "STYLE=\"display:block;width:100%;height:2000px;background:#ddd\">");
    // The name is read from the team table at each drawing, so a page drawn again shows a name
    // changed in between. The Back test depends on this.
    PI_HTMLCell(s.output, Html::text(s.season.TeamTable[2].Place), 1, 2, 0, 1, 1);
    s.output.page.buffer.append("</A>");
    PI_ShowView(s);
}

// The team page: the team's name, and a script that must not run.
void teamView(Session& s, const ViewSubjects& j) {
    PI_HideView(s);
    PI_BeginHTML(s.output, 1, 1);
    // If the script ran, the title would no longer be the team's name and shows() would time out,
    // so the title check covers the script too.
    s.output.page.buffer.append(Html("<TITLE>") + Html::text(s.season.TeamTable[j.TeamNumber].Place) +
                                "</TITLE><SCRIPT>document.title='script ran';</SCRIPT>");
    PI_HTMLCell(s.output, Html::text(s.season.TeamTable[j.TeamNumber].Place), 3, 1, 0, 1, 1);
    PI_ShowView(s);
}

// Draws a grid of 3 rows and 2 columns under a short title page. Rows and columns count from 1
// here but from 0 in the Qt model: row 3, column 2 gets 3 * 7 = 21 and is read back at index(2,
// 1).
void pointsView(Session& s, const ViewSubjects&) {
    PI_HideView(s);
    PI_InitGrid(s, 3, 2, 0, true);
    PI_BeginHTML(s.output, 1, 1);
    s.output.page.buffer.append("<TITLE>Points</TITLE>");
    PI_HTMLCell(s.output, "Points Scored", 3, 1, 0, 1, 1);
    PI_SetGridColumn(s, 1, "Team", 0x20, 20);
    PI_SetGridColumn(s, 2, "Points Per Game", 0x21, 6);
    for (int16_t r = 1; r <= 3; ++r) {
        PI_SetCell(s, r, 1, s.season.TeamTable[r].Place);
        PI_SetCell(s, r, 2, std::to_string(r * 7));
    }
    PI_ShowView(s);
}

struct WindowFixture : ShellFixture {
    WindowFixture() : window(session, qtUi) {
        // The number is recorded before the drawing, so drawn keeps the order in which views were
        // asked for, including those opened by a link or by Back. The lambda holds the fixture's
        // address, so the fixture must stay where it was built.
        registerView(session, view::PredictSides, [this](Session& s, const ViewSubjects& j) {
            drawn.push_back(view::PredictSides);
            sidesView(s, j);
        });
        registerView(session, view::TeamPage, [this](Session& s, const ViewSubjects& j) {
            drawn.push_back(view::TeamPage);
            teamView(s, j);
        });
        // Registered without a recording wrapper, so view 12 leaves no entry in drawn.
        registerView(session, 12, pointsView);
        window.resize(900, 640);
        window.show();
        // An ASSERT macro cannot be used in a constructor because it returns from the function, so
        // a window that fails to appear is reported here and the test carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Switching the mode and drawing are separate steps. The switch alone already changes which
    // tools are enabled, as the toolbar test shows.
    void show(ViewId v) {
        MD_Switch(session, v);
        drawView(session, v);
    }
    // Waits until the pane shows the page with this title.
    bool shows(const std::string& page, const QString& title) {
        bool ok = QTest::qWaitFor(
            [&] {
                // File, title and loading flag must all match at the same moment, because the
                // address can change before the new page has its title or has finished loading.
                return window.ctHtml1()->url().toLocalFile().toStdString() == htmlFile(page) &&
                       window.ctHtml1()->title() == title && !window.browserLoading();
            },
            15000);
        if (!ok)
            ADD_FAILURE() << "expected " << page << " (" << title.toStdString() << "), shown "
                          << window.ctHtml1()->url().toString().toStdString() << " ("
                          << window.ctHtml1()->title().toStdString() << ")";
        return ok;
    }

    // Members are built in the order of declaration, and window is given qtUi, so qtUi has to come
    // first. It is then also destroyed after the window.
    ui::QtUi qtUi;
    ui::FrmMain window;
    std::vector<ViewId> drawn;
};

}  // namespace

// Goes from the sides page to the team page by a link and returns with Back. Back draws the view
// anew into html2.htm instead of reopening html0.htm, which is why the new team name must appear
// in it.
TEST(MainWindow, ALinkOpensAViewAndBackDrawsThePageBeforeAgain) {
    WindowFixture f;
    Session& s = f.session;
    QAction* back = f.window.tools().action("id_HelpBrowseBack");
    EXPECT_FALSE(back->isEnabled());  // no command yet
    registerToolCommand(s, "id_HelpBrowseBack", [](Session& s) { browseStep(s, nav::Back); });
    EXPECT_TRUE(back->isEnabled());

    f.show(view::PredictSides);
    ASSERT_TRUE(f.shows("html0.htm", "Sides"));
    EXPECT_TRUE(f.window.Panel3D1()->isVisible());
    EXPECT_EQ(f.window.Grid1()->height(), 0);

    // The web view paints and takes input in an inner widget, its focus proxy. A click sent to the
    // view itself would not reach the page.
    QWidget* surface = f.window.ctHtml1()->focusProxy();
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 60));
    ASSERT_TRUE(f.shows("html1.htm", "Bexley"));  // the script did not run
    EXPECT_EQ(s.shell.CurrentView, view::TeamPage);
    EXPECT_EQ(s.shell.subjects.TeamPosition, 2);
    EXPECT_EQ(f.drawn, (std::vector<ViewId>{view::PredictSides, view::TeamPage}));
    EXPECT_TRUE(f.window.tools().action("id_ViewNextView")->isVisible());

    s.season.TeamTable[2].Place = "Bexley Town";  // the data changed since the first page
    back->trigger();
    ASSERT_TRUE(f.shows("html2.htm", "Sides"));
    EXPECT_EQ(s.shell.CurrentView, view::PredictSides);
    EXPECT_EQ(f.drawn.back(), view::PredictSides);
    EXPECT_NE(readText(f.htmlFile("html2.htm")).find("Bexley Town"), std::string::npos);
    // A finished step must leave no navigation kind or hourglass behind, or the next drawing could
    // be taken for part of it.
    EXPECT_EQ(s.shell.NavigationKind, nav::None);
    EXPECT_FALSE(s.shell.NavigationHourglass);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(MainWindow, AGridViewFillsTheTableUnderItsTitlePage) {
    WindowFixture f;
    f.show(12);
    ASSERT_TRUE(f.shows("html0.htm", "Points"));
    QTableView* grid = f.window.Grid1();
    QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    // Model row 1 is team 2, since the view filled its rows from 1.
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), "Bexley");
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), "21");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Points\nPer Game");
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // A grid view splits the pane: the title page keeps a strip of 10 to 120 pixels and the grid
    // takes the larger share. In a full-page view the grid's height is 0 instead.
    EXPECT_GT(grid->height(), 100);
    EXPECT_GT(f.window.ctHtml1()->height(), 10);
    EXPECT_LT(f.window.ctHtml1()->height(), 120);
    EXPECT_GT(grid->columnWidth(0), 0);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST(MainWindow, GridEventsReachTheView) {
    WindowFixture f;
    Session& s = f.session;
    std::vector<std::string> events;
    // The callbacks get no row; they read CurrentRow, which must therefore be set before they are
    // called. It counts from 1, so a click in model row 1 gives "toggle 2".
    s.output.gridActions.toggleTrendRow = [&](Session& s) {
        events.push_back("toggle " + std::to_string(s.output.grid.CurrentRow));
    };
    s.output.gridActions.openRowDetail = [&](Session& s) {
        events.push_back("detail " + std::to_string(s.output.grid.CurrentRow));
    };
    s.output.gridActions.sortByColumn = [&](Session&, int16_t c) { events.push_back("sort " + std::to_string(c)); };
    f.show(12);
    ASSERT_TRUE(f.shows("html0.htm", "Points"));
    QTableView* grid = f.window.Grid1();
    QRect cell = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The toggle need not arrive within the click itself, so the test lets events run for up to 5
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty(); }, 5000));
    EXPECT_EQ(events.back(), "toggle 2");
    // The double click and the Return key each open the detail of the same row, which makes the
    // two "detail 2" entries counted below.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QHeaderView* header = grid->horizontalHeader();
    // The point lies 5 pixels inside the second column's header. The sort callback gets 1 for it,
    // so columns are passed counting from 0, unlike CurrentRow.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    QTest::qWait(50);
    EXPECT_NE(std::find(events.begin(), events.end(), "detail 2"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "detail 2"), 2);
    EXPECT_EQ(events.back(), "sort 1");
    // The other inputs are accounted for by the recorded events, so the single box belongs to
    // Ctrl+F.
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "Help");
    EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::OkOnly);
}

TEST(MainWindow, MenusAndBarsComeFromTheDesignAndTheEditionSetUp) {
    WindowFixture f;
    ui::ToolSet& tools = f.window.tools();
    QList<QAction*> menus = f.window.menuBar()->actions();
    ASSERT_GE(menus.size(), 13);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[4]->text(), "F&ormulas");
    EXPECT_TRUE(tools.menu("id_EditFonts"));
    EXPECT_EQ(tools.menu("id_EditFonts")->actions().size(), 5);
    EXPECT_TRUE(tools.bar("Control Toolbar"));
    EXPECT_EQ(tools.combo("id_MenuStyle")->currentText(), "Office XP Look");
    EXPECT_EQ(tools.combo("id_CurrentFormula")->toolTip(), "Select the current Formula for predictions");

    main_toolbar_setup(f.session);
    EXPECT_FALSE(tools.action("id_Utilities")->isVisible());
    EXPECT_FALSE(tools.action("ID_Juice")->isVisible());
    // An action is the tool itself, while an instance is its place on one named bar. Here the
    // check is on the Shortcuts bar's own instance.
    EXPECT_FALSE(tools.instance("Shortcuts", "id_ViewNonDivision1ATeams")->isVisible());
    EXPECT_TRUE(tools.instance("Shortcuts", "id_ViewStatisticsPointsScored")->isVisible());
    // An unknown tool name throws instead of being ignored, so a misspelt name in the set-up is
    // noticed.
    EXPECT_THROW(f.window.setToolProps("id_NoSuchTool", tool::All, false), ZbError);

    // A tool turned off cannot be used; on, it is shown and usable once it has a command.
    registerToolCommand(f.session, "id_FilePrint", [](Session&) {});
    MD_Switch(f.session, view::None);
    EXPECT_FALSE(tools.action("id_FilePrint")->isEnabled());
    EXPECT_FALSE(tools.instance("Control Toolbar", "id_FilePrint")->isEnabled());
    MD_Switch(f.session, view::PredictSides);
    EXPECT_TRUE(tools.action("id_FilePrint")->isEnabled());
    EXPECT_TRUE(tools.instance("Control Toolbar", "id_FilePrint")->isVisible());
}

TEST(MainWindow, SelectorsSetByCodeStayQuietAndTheUsersChoiceIsDispatched) {
    WindowFixture f;
    std::vector<int> chosen;
    registerComboCommand(f.session, "id_DateSelector", [&](Session&, int i) { chosen.push_back(i); });
    f.window.setDateItems({"09/30/2021", "10/07/2021"}, 1);
    // Selecting by code moves the box to index 0 without calling the command. The Down key then
    // goes from 0 to 1, and the single entry in chosen shows that the user's step is reported just
    // once.
    f.window.setDateSelected(0);
    QComboBox* dates = f.window.combo("id_DateSelector");
    EXPECT_EQ(dates->currentIndex(), 0);
    EXPECT_TRUE(chosen.empty());
    dates->setFocus();
    QTest::keyClick(dates, Qt::Key_Down);
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST(MainWindow, TheToolbarLayoutRoundTripsAndClosingCleansUp) {
    WindowFixture f;
    Session& s = f.session;
    QToolBar* shortcuts = f.window.tools().bar("Shortcuts");
    shortcuts->hide();
    ASSERT_TRUE(FMS_SaveToolbarLayout(s));
    const std::string layout = toolbarLayoutFile(s);
    EXPECT_TRUE(existsNoCase(layout));
    // The bar is shown again after saving, so only loading the file can hide it.
    shortcuts->show();
    FMS_LoadToolbarLayout(s);
    EXPECT_FALSE(shortcuts->isVisible());
    EXPECT_FALSE(f.window.restoreToolbarState("not a layout"));

    f.show(view::PredictSides);
    ASSERT_TRUE(f.shows("html0.htm", "Sides"));
    s.shell.ClosingByCode = true;
    f.window.close();
    // Closing the window removes the page file that the view had written.
    EXPECT_FALSE(existsNoCase(f.htmlFile("html0.htm")));
    const ToolbarLayout saved = parseToolbarLayout(*readFile(layout));
    EXPECT_TRUE(saved.arranged);
    EXPECT_TRUE(f.window.restoreToolbarState(saved.windowState));
    EXPECT_EQ(s.settings.InstallFlag, "NO");
}

TEST(MainWindow, DraggingTheSplitterSharesTheViewPane) {
    WindowFixture f;
    f.show(12);
    ASSERT_TRUE(f.shows("html0.htm", "Points"));
    ui::SplitterBar* bar = f.window.splitter();
    const int gridBefore = f.window.Grid1()->height();
    const int top = bar->y();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 2));
    // The move is built by hand so that it carries the left button as held: no button changes
    // during a move, hence NoButton, but the drag needs LeftButton among those down.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 102), bar->mapToGlobal(QPointF(20, 102)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, 0));
    // The pointer's height within the bar is added whole, without taking off the 2 pixels where it
    // was grabbed: 102 gives top + 102, not top + 100. The release at height 0 leaves the bar
    // there.
    EXPECT_EQ(bar->y(), top + 102);
    // The page pane ends one pixel above the bar, so with the bar at 150 it would be 149 high.
    EXPECT_EQ(f.window.ctHtml1()->height(), bar->y() - 1);
    EXPECT_LT(f.window.Grid1()->height(), gridBefore);
    EXPECT_GT(f.window.Grid1()->height(), 0);

    // In a full-page view the bar does not move.
    f.show(view::PredictSides);
    ASSERT_TRUE(f.shows("html1.htm", "Sides"));
    const int fullTop = bar->y();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, 50));
    EXPECT_EQ(bar->y(), fullTop);
}
