/*
 * Drives the season analysis through the real main window, once for pro and once for college
 * football, on a fresh copy of the sample data. Triggering the tool runs the whole analysis before
 * it returns, so the grid, the current view and the meter can be checked straight afterwards,
 * while the browser pane loads its page later and has to be waited for. The first test compares
 * the grid with the season's date index, the second follows the keyboard focus.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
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

// The pro football program on the sample data: Analyze This Season from
// its tool analyses every earlier date of 2021 into the grid.
TEST(AnalyzeFormulaWindow, ThisSeasonFillsTheGridUnderItsTitle) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());

    // A reference to the live season, so the later check of Current_Date sees whatever the
    // analysis left there, while today keeps the value from before.
    const SeasonDb& db = session.season;
    const int16_t today = db.Current_Date;
    const int32_t position = FMS_DateIndexOf(db, today);
    const int32_t first = FMS_DateIndexOf(db, db.SeasonTable[static_cast<size_t>(db.SeasonCount)].FirstDate);
    // Counts the dates from the season's first up to, but not including, the current one: with
    // first at 40 and position at 52 there are 12, at indexes 40 to 51.
    const int32_t dates = position - first;
    ASSERT_GT(dates, 3);
    const std::string formula = session.formulas.CurrentFormula.Name;

    QAction* tool = window.tools().action("id_PredictAnalyzeThisYear");
    ASSERT_TRUE(tool->isEnabled());
    ASSERT_TRUE(window.tools().action("id_AnalyzePastSeasons")->isEnabled());
    ASSERT_TRUE(window.tools().action("id_TestSeasonToDate")->isEnabled());
    tool->trigger();
    ASSERT_EQ(session.shell.CurrentView, 3);
    EXPECT_EQ(db.Current_Date, today);
    const std::string page = session.shell.BrowseTarget;
    // The address can change before the page has finished loading, so both conditions are waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.ctHtml1()->url().toLocalFile().toStdString() == page && !window.browserLoading(); },
        15000));
    EXPECT_NE(test::readText(page).find("Analyze Formula:  " + formula + "</FONT>"), std::string::npos);

    // "ALL DATES", one row per date newest first, the empty last row.
    QTableView* grid = window.findChild<QTableView*>("Grid1");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QAbstractItemModel* m = grid->model();
    // With 12 earlier dates the grid has 14 rows: the totals in row 0, the dates in rows 1 to 12
    // and the empty row 13.
    ASSERT_EQ(m->rowCount(), dates + 2);
    ASSERT_EQ(m->columnCount(), 9);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "ATS\nRecord");  // on two lines
    EXPECT_EQ(m->index(0, 0).data().toString(), "ALL DATES");
    EXPECT_EQ(m->index(1, 0).data().toString().toStdString(),
              FN_DayTitleL(db.DateIndex[static_cast<size_t>(position - 1)].Date));
    EXPECT_EQ(m->index(dates, 0).data().toString().toStdString(),
              FN_DayTitleL(db.DateIndex[static_cast<size_t>(first)].Date));
    EXPECT_TRUE(m->index(dates + 1, 0).data().toString().isEmpty());
    EXPECT_TRUE(m->index(0, 1).data().toString().contains("%)"));
    EXPECT_FALSE(program.qtUi.frmMeter().isVisible());
}

// College football on the sample: Test Season To Date Only with BIG EDGES
// on Sat. Nov 13, 2021 shows its grid with the meter on screen meanwhile;
// afterwards the keyboard is the main window's again: the grid has it and
// Alt+O opens the Formulas menu.
TEST(AnalyzeFormulaWindow, TheKeyboardWorksInTheMainWindowAfterTheAnalysis) {
    test::SampleProgram program(Edition::CF);
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    // Chooses an entry as a user would. Setting the index from code does not emit activated, so
    // the signal is sent by hand. The search runs from the end, and at is -1 when no entry
    // matches.
    auto choose = [&](const char* combo, const QString& text) {
        QComboBox* box = window.tools().combo(combo);
        int at = box->count() - 1;
        while (at >= 0 && box->itemText(at).trimmed() != text) --at;
        ASSERT_GE(at, 0) << combo;
        box->setCurrentIndex(at);
        emit box->activated(at);
    };
    choose("id_DateSelector", "Sat. Nov 13, 2021");
    choose("id_CurrentFormula", "BIG EDGES");
    // Focus and the Alt shortcut depend on the active window, so the test waits for activation
    // before it starts the analysis.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    bool meterSeen = false;
    QTimer watch;
    watch.setInterval(1);
    // The timer can fire only while events are processed inside trigger(), and it is stopped right
    // after, so meterSeen means the meter was visible during the run.
    QObject::connect(&watch, &QTimer::timeout, [&] { meterSeen = meterSeen || program.qtUi.frmMeter().isVisible(); });
    watch.start();
    window.tools().action("id_PredictAnalyzeThisYear")->trigger();
    watch.stop();
    EXPECT_TRUE(meterSeen);
    QApplication::processEvents();

    QTableView* grid = window.findChild<QTableView*>("Grid1");
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "ALL DATES");
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The ampersand marks the o as the menu's Alt key.
    EXPECT_EQ(menu->title(), "F&ormulas");
    // Closes the popup so that it does not outlive the check.
    QTest::keyClick(menu, Qt::Key_Escape);
}
