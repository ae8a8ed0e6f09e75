/*
 * Drives the line editor, its copy dialog and the line shifter by mouse and keys, and checks what
 * reaches the game table and the main view. Program loads the lines league and registers a
 * counting view, so a rebuild shows as a rise in redraws. In the editor, tab index 1 shows
 * table(2) and index 2 shows table(3), and the game table keeps lines and totals in tenths: a home
 * favourite by 7.0 is -70 in Line. Answers to the unsaved question are queued in
 * fake.dialogAnswers before the action that raises it: 2 is No, 3 is Cancel.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "../entry/lines_league.h"
#include "entry/line_shifter.h"
#include "entry/ui/entry_grid.h"
#include "entry/ui/frm_copy_from.h"
#include "entry/ui/frm_line_shifter.h"
#include "entry/ui/frm_tab_lines.h"
#include "entry/ui/line_set_windows.h"
#include "season/file_io.h"
#include "season/season_load.h"
#include "shell/commands.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "shell/view_dispatch.h"
#include "support/grid_typing.h"
#include "support/modal.h"
#include "widgets/ui/qt_ui.h"
#include "widgets/ui/question_layout.h"

using namespace zb;
using namespace zb::test;
using ui::EntryGrid;
using ui::FrmTabLines;

namespace {

struct Program {
    Program() : ls(linesLeague(), linesToday()), s(ls.session), fake(ls.fake.ui) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        // The handler captures this, so a Program must stay where it was built. It is registered
        // for view 2, which the next line makes the current one.
        registerView(s, 2, [this](Session&, const ViewSubjects&) { ++redraws; });
        s.shell.CurrentView = 2;
    }
    LoadedSession ls;
    Session& s;
    FakeUi& fake;
    int redraws = 0;
};

}  // namespace

TEST(LineSetWindow, ChecksTypedCellsSavesAndLeavesWithTheOutcome) {
    Program p;
    FrmTabLines w(p.s);
    onModal<FrmTabLines>([&](FrmTabLines& w) {
        EXPECT_EQ(w.windowTitle(), "Enter Lines");
        EXPECT_EQ(w.caption()->text(),
                  "Lines for Sun. Oct 10, 2021\n'Downloaded Lines' are the active lines for all Predictions, Analysis, "
                  "and Trends");
        EXPECT_EQ(w.tab1()->currentIndex(), 0);
        EXPECT_FALSE(w.button("Save")->isEnabled());
        EXPECT_FALSE(w.button("Copy From...")->isEnabled());
        EXPECT_TRUE(w.table(5)->readOnly());
        w.tab1()->setCurrentIndex(1);
        EXPECT_TRUE(w.button("Save")->isEnabled());

        EntryGrid* mine = w.table(2);
        ASSERT_EQ(mine->table()->rowCount(), 4);
        EXPECT_EQ(mine->text(3, 1), "Atlanta Falcons");
        // A minus turns the pairing round: Atlanta at -7 becomes the home team by 7.0, and the two
        // team columns change places.
        typeInto(mine, 3, 2, "-7");
        EXPECT_EQ(mine->text(3, 2), "7.0");
        EXPECT_EQ(mine->text(3, 1), "at Lakeview Lynx");
        EXPECT_EQ(mine->text(3, 3), "Atlanta Falcons");
        EXPECT_TRUE(mine->hint()->text().isEmpty());
        // Above the limit of 99, so the cell goes back to its last good value and the hint states
        // what it accepts.
        typeInto(mine, 3, 2, "99.5");
        EXPECT_EQ(mine->text(3, 2), "7.0");
        EXPECT_EQ(mine->hint()->text(), "By: PK, NL or a multiple of 0.5 up to 99");
        // The team columns take no typing; the By column no more than 5 characters.
        EXPECT_FALSE(mine->table()->item(3, 1)->flags() & Qt::ItemIsEditable);
        // Seven characters are cut to the first five, 12.50, which is then shown as 12.5.
        typeInto(mine, 3, 2, "12.5000");
        EXPECT_EQ(mine->text(3, 2), "12.5");

        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.button("Exit"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    // Set to 0 beforehand so that the 1 read afterwards comes from the window, which reports in
    // this way that something was saved.
    p.fake.dialog.DialogResult = 0;
    w.present();
    EXPECT_EQ(p.fake.dialog.DialogResult, 1);
    EXPECT_TRUE(p.fake.dialogs.empty());  // nothing unsaved: no question
    EXPECT_EQ(p.s.season.GameTable[4].Line[2], -125);
}

TEST(LineSetWindow, TabGoesOverTheTeamColumnsAndANumberTypedOnATeamGoesToItsLine) {
    Program p;
    FrmTabLines w(p.s);
    onModal<FrmTabLines>([&](FrmTabLines& w) {
        w.tab1()->setCurrentIndex(2);
        EntryGrid* mine = w.table(3);
        QTableWidget* t = mine->table();
        t->setCurrentCell(0, 0);
        t->setFocus();
        // Columns 0, 2 and 4 take typing and the team columns 1 and 3 are skipped; from column 4
        // Tab goes on to column 0 of the next row.
        const std::pair<int, int> tabStops[] = {{0, 2}, {0, 4}, {1, 0}};
        for (const auto& stop : tabStops) {
            press(Qt::Key_Tab);
            EXPECT_EQ(currentCell(mine), stop);
        }
        backTab();
        EXPECT_EQ(currentCell(mine), (std::pair{0, 4}));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(1, 1)).center());
        // The clicked cell in column 1 is a team, so the digit is taken up by column 2 to its
        // right and shown there as 3.0.
        typeKeys("3");
        press(Qt::Key_Return);
        EXPECT_EQ(currentCell(mine), (std::pair{1, 2}));
        EXPECT_EQ(mine->text(1, 2), "3.0");
        p.fake.dialogAnswers = {2};  // No: leave without saving
        QTest::mouseClick(w.button("Exit"), Qt::LeftButton);
    });
    w.present();
}

TEST(LineSetWindow, CancelOnTheUnsavedQuestionKeepsTheWindowAndItsEdits) {
    Program p;
    FrmTabLines w(p.s);
    onModal<FrmTabLines>([&](FrmTabLines& w) {
        w.tab1()->setCurrentIndex(2);
        typeInto(w.table(3), 0, 0, "7");
        // Used up in order: Cancel for the Exit button, Cancel for the title bar, No for Esc.
        p.fake.dialogAnswers = {3, 3, 2};
        QTest::mouseClick(w.button("Exit"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        w.close();  // the title bar
        EXPECT_TRUE(w.isVisible());
        // Rotation numbers are filled up to four digits, so the 7 typed above reads 0007.
        EXPECT_EQ(w.table(3)->text(0, 0), "0007");
        QTest::keyClick(w.table(3)->table(), Qt::Key_Escape);  // Esc in the grid, answered No
        EXPECT_FALSE(w.isVisible());
    });
    w.present();
    EXPECT_EQ(p.fake.dialogs.size(), 3u);
    EXPECT_EQ(p.fake.dialog.DialogResult, 0);
    EXPECT_EQ(p.s.season.GameTable[5].Rotation[3], 0);  // nothing saved
}

// Save of a line for a game the season has lost meanwhile: the message
// names the game, no file is written and the window stays open with its
// edits, still unsaved.
TEST(LineSetWindow, AGameTheSeasonLostKeepsTheWindowOpenWithItsEdits) {
    Program p;
    // A second copy of the league without its last game. It serves to write a new stats file while
    // the window is open; the loaded session still holds the game, so Save meets the difference
    // between the two.
    FixtureBuilder shrunk = linesLeague();
    shrunk.season(2021).games().pop_back();  // Team 7 at Team 8
    FrmTabLines w(p.s);
    onModal<FrmTabLines>([&](FrmTabLines& w) {
        w.tab1()->setCurrentIndex(1);
        // The two teams change places with the sign of the line, so Team 7 is looked for in both
        // team columns; -1 says it was not found, and the ASSERT below then stops the handler.
        const int row = [&] {
            for (int r = 0; r < w.table(2)->table()->rowCount(); ++r)
                if (w.table(2)->text(r, 1) == "Team 7 Nick7" || w.table(2)->text(r, 3) == "Team 7 Nick7") return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        typeInto(w.table(2), row, 4, "39");
        ASSERT_TRUE(writeFileAtomic(p.s.season.DataDir + "PFSTATS.21", shrunk.season(2021).statsBytes()));
        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.table(2)->text(row, 4), "39.0");
        EXPECT_EQ(p.fake.boxTexts(), std::vector<std::string>{"\"My Lines 1\" could not be saved in PFLINES1.21: "
                                                              "PFSTATS.21 no longer holds the game Team 7 at Team 8 "
                                                              "of 10/10/2021."});
        p.fake.dialogAnswers = {2};  // still unsaved: asked, and left with No
        QTest::mouseClick(w.button("Exit"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    w.present();
    EXPECT_EQ(p.fake.dialogs.size(), 1u);
    // 39.0 would be 390: the refused save left the total in memory as it was.
    EXPECT_EQ(p.s.season.GameTable[6].Total[2], 380);
}

TEST(LineSetWindow, TheMainWindowsCommandOpensTheEditorAndRebuildsAfterAnActivation) {
    Program p;
    ui::QtUi qtUi;
    ui::FrmMain window(p.s, qtUi);
    registerCommands(p.s);
    QAction* lines = window.tools().action("id_FileLinesandTotals");
    QAction* shifter = window.tools().action("id_LineShifter");
    EXPECT_FALSE(lines->isEnabled());
    ui::registerLineSetWindows(p.s, window);
    EXPECT_TRUE(lines->isEnabled());
    EXPECT_TRUE(shifter->isEnabled());

    // Copy the downloaded lines into My Lines 2 through the copy dialog,
    // then make that set the active one.
    onModal<FrmTabLines>([&](FrmTabLines& w) {
        w.tab1()->setCurrentIndex(2);
        // The copy dialog opens inside the click on Copy From..., so its handler has to be armed
        // before that click.
        onModal<ui::FrmCopyFrom>([](ui::FrmCopyFrom& c) {
            EXPECT_EQ(c.windowTitle(), "Copy Lines From...");
            ASSERT_EQ(c.list1()->count(), 3);
            EXPECT_EQ(c.list1()->item(1)->text(), "My Lines 1");
            EXPECT_EQ(c.list1()->currentRow(), 0);
            QTest::mouseClick(ui::buttonWithText(c, "OK"), Qt::LeftButton);
        });
        QTest::mouseClick(w.button("Copy From..."), Qt::LeftButton);
        EXPECT_EQ(w.table(3)->text(3, 4), "44.5");  // the downloaded total of game 3
        QTest::mouseClick(w.button("Activate"), Qt::LeftButton);
        EXPECT_TRUE(w.caption()->text().endsWith("\n'My Lines 2' are the active lines for all Predictions, Analysis, and Trends"));
        // The copied lines are left unsaved with No, yet the activation stands: Default_Lines is 3
        // afterwards and the view is rebuilt once.
        p.fake.dialogAnswers = {2};
        QTest::mouseClick(w.button("Exit"), Qt::LeftButton);
    });
    const int before = p.redraws;
    lines->trigger();
    EXPECT_EQ(p.s.settings.Default_Lines, 3);
    EXPECT_EQ(p.redraws, before + 1);
    EXPECT_EQ(p.s.season.BuildLineSet, 3);
}

TEST(LineShifterWindow, IsAToolWindowOfTheMainWindowSoItStaysAboveIt) {
    Program p;
    ui::QtUi qtUi;
    ui::FrmMain window(p.s, qtUi);
    // Shown first, since the transient parent checked below is the main window's native window
    // handle.
    window.show();
    ui::registerLineSetWindows(p.s, window);
    showWindow(p.s, "frmLineShifter");
    auto* w = window.findChild<ui::FrmLineShifter*>();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(w->parentWidget(), &window);
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->transientParent(), window.windowHandle());
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
}

TEST(LineShifterWindow, ApplyRedrawsCloseKeepsTheShiftAndADateChangeClosesIt) {
    Program p;
    QWidget parent;
    ui::registerLineSetWindows(p.s, parent);
    showWindow(p.s, "frmLineShifter");
    auto* w = parent.findChild<ui::FrmLineShifter*>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Line Shifter");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(w->combo1()->count(), 41);
    EXPECT_EQ(w->combo1()->currentText(), "0 points");
    EXPECT_EQ(p.s.season.LineShifter.LineShifterOpen, -1);

    // Entry 25 is 2.5 points, so the index is also the shift in tenths. When Apply is pressed,
    // game 3 goes from -3.5 to -6.0 in its line (-35 to -60) and from 44.5 to 47.0 in its total
    // (445 to 470).
    w->combo1()->setCurrentIndex(25);
    w->combo2()->setCurrentIndex(25);
    QTest::mouseClick(w->check1(), Qt::LeftButton);
    EXPECT_TRUE(p.s.season.LineShifter.NeutralZeroHomeAdv);
    QTest::mouseClick(w->apply(), Qt::LeftButton);
    EXPECT_EQ(p.redraws, 1);
    EXPECT_EQ(p.s.season.GameTable[3].Line[1], -60);
    EXPECT_EQ(p.s.season.GameTable[3].Total[1], 470);

    w->close();  // there is no close box: ignored
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // The Close button clears NeutralZeroHomeAdv but keeps the shift; closing through the date
    // change, further down, leaves the flag set.
    EXPECT_FALSE(p.s.season.LineShifter.NeutralZeroHomeAdv);
    EXPECT_EQ(p.s.season.LineShifter.LineShift, 25);
    // The closed window is deleted by a posted event. Running that event now makes sure the next
    // findChild gives the new window and not the old one, whose pointer must not be used again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again it shows the shift in force; the date setter closes it.
    showWindow(p.s, "frmLineShifter");
    w = parent.findChild<ui::FrmLineShifter*>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->combo1()->currentText(), "2.5 points");
    QTest::mouseClick(w->check1(), Qt::LeftButton);
    FMS_SetCurrentDate(p.s.season, day(2021, 10, 3));
    EXPECT_FALSE(w->isVisible());
    // The new date takes the shift off the line: -60 is back at -35.
    EXPECT_EQ(p.s.season.GameTable[3].Line[1], -35);
    EXPECT_TRUE(p.s.season.LineShifter.NeutralZeroHomeAdv);
}

// By keys alone: a line typed, Ctrl+Tab out of the grid onto Save, Enter
// saves; Ctrl+Shift+Tab back into the grid, where Tab still goes from cell
// to cell; Ctrl+Tab, Tab along the buttons to Exit and Space leaves.
TEST(LineSetWindow, CtrlTabLeavesTheGridForTheButtonsWhichTheKeysPress) {
    Program p;
    FrmTabLines w(p.s);
    onModal<FrmTabLines>([&](FrmTabLines& w) {
        w.tab1()->setCurrentIndex(1);
        EntryGrid* mine = w.table(2);
        mine->table()->setCurrentCell(3, 2);
        mine->table()->setFocus();
        typeKeys("-7");
        // Leaving the grid also commits the open cell editor, so Save already sees the typed -7
        // and stores it as -70.
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(focused(), w.button("Save"));
        EXPECT_EQ(mine->text(3, 2), "7.0");  // the cell took what was typed
        press(Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(p.s.season.GameTable[4].Line[2], -70);

        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), w.button("Copy From..."));
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(focused(), mine->table());
        // The grid keeps its current cell while the focus is on the buttons, so Tab continues from
        // column 2 to column 4.
        EXPECT_EQ(currentCell(mine), (std::pair{3, 2}));
        press(Qt::Key_Tab);
        EXPECT_EQ(currentCell(mine), (std::pair{3, 4}));

        press(Qt::Key_Tab, Qt::ControlModifier);
        // Ctrl+Tab lands on Save, so the list begins with the button after it; its order is the
        // tab order.
        for (const char* next : {"Copy From...", "Print", "Activate", "Help", "Exit"}) {
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), w.button(next)) << next;
        }
        press(Qt::Key_Space);
        EXPECT_FALSE(w.isVisible());
    });
    p.fake.dialog.DialogResult = 0;
    w.present();
    EXPECT_EQ(p.fake.dialog.DialogResult, 1);
    EXPECT_TRUE(p.fake.dialogs.empty());  // saved: no question at Exit
}
