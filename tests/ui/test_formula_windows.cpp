/*
 * Drives the formula list, editor, viewer and options windows with simulated keys and clicks, then
 * checks the session, the dialog result and the formula files. A test builds a Program, which
 * loads a small season with three sound formulas and a damaged one, and arms onModal with a
 * handler before the call that opens the window. The handler works on the window while present(),
 * exec() or a triggered action is still waiting, so the checks after that call see the outcome.
 * Name prompts and messages go to the fake interface in Program, whose recorded boxes the tests
 * read back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "app/ui/program_windows.h"
#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/formula_files.h"
#include "formulas/ui/frm_edit_formula.h"
#include "formulas/ui/frm_formula_options.h"
#include "formulas/ui/frm_set_formula.h"
#include "formulas/ui/frm_view_formula.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "shell/commands.h"
#include "shell/load_sequence.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/modal.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;
using namespace zb::test;
using ui::FrmEditFormula;
using ui::FrmSetFormula;

namespace {

// The two games fall on different dates, 12 September and 3 October 2021, so the editor's date
// list starts with two entries and offers 10/03/2021 as the latest. Changing the dates here
// changes the counts and texts expected further down.
FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    fx.season(2021).game(day(2021, 10, 3), 3, 4).score(10, 14).line(-7).total(41);
    return fx;
}

// A loaded program with several formulas, one of them damaged.
struct Program {
    // The members are initialised in the order ls, s, ui, and the last two are references into ls,
    // so ls has to stay declared first. A spec gives name, data method, data value and the weights
    // as slot and percentage: ALPHA is method 2 with value 5 and weights 60 and 40, which the list
    // shows as a rolling average of 5 games.
    Program()
        : ls(league(), {2021, 10, 3, 12, 0, 0},
             {FormulaSpec{"ALPHA", 2, 5, {{1, 60}, {2, 40}}}, FormulaSpec{"BETA", 4, 12, {{1, 100}}},
              FormulaSpec{"GAMMA", 1, 0, {{3, 100}}}}),
          s(ls.session),
          ui(ls.fake.ui) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        // Written after the season has loaded and before IN_Formula_Control, so the file is in the
        // folder when the formulas are set up. Set-up itself raises no box: the editor test
        // compares the whole list of boxes with its own single message.
        writeText(s.season.DataDir + "BROKEN.PFF", "Analyze Date:\r\n");
        IN_Formula_Control(s);
    }
    QString cell(QTableWidget* t, int row, int column) const { return t->item(row, column)->text(); }
    LoadedSession ls;
    Session& s;
    FakeUi& ui;
};

// A value cell edited and stored, as the grid stores an accepted edit.
void type(QTableWidget* grid, int row, const QString& text) { grid->item(row, 1)->setText(text); }

}  // namespace

// Rows come out in name order, and the window is presented four times to cover its ways out: a
// double click on a row, Esc on Activate, Enter on Cancel, and Add. A choice gives DialogResult 1
// with the row, counted from 1, in DialogMode; a cancel gives 0 and leaves DialogMode alone; Add
// gives 4.
TEST(FormulaListWindow, ShowsEveryFormulaWithItsDatabaseAndAnswersTheChosenRow) {
    Program p;
    p.s.formulas.CurrentFormula.Name = "beta";  // its row is found without regard to case
    FrmSetFormula w(p.s);
    onModal<FrmSetFormula>([&p](FrmSetFormula& w) {
        QTableWidget* t = w.table1();
        EXPECT_EQ(w.windowTitle(), "Formula Files");
        ASSERT_EQ(t->rowCount(), 4);
        EXPECT_EQ(p.cell(t, 0, 0), "ALPHA");
        EXPECT_EQ(p.cell(t, 0, 1), "Roll Avg. 05 Games");
        EXPECT_EQ(p.cell(t, 1, 1), "Balanced Avg. 12 Games");
        EXPECT_EQ(p.cell(t, 2, 0), "BROKEN");
        EXPECT_EQ(p.cell(t, 2, 1), "None");
        EXPECT_EQ(p.cell(t, 2, 3), "Error");
        EXPECT_EQ(p.cell(t, 3, 1), "Season To Date");
        EXPECT_EQ(t->horizontalHeaderItem(3)->text(), "Comments");
        EXPECT_EQ(t->currentRow(), 1);
        // Esc on a button other than Activate, Cancel and Help does nothing,
        // nor Enter in the list.
        QTest::keyClick(w.button("Modify"), Qt::Key_Escape);
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        const QPoint gamma = t->visualItemRect(t->item(3, 0)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, gamma);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, gamma);
    });
    // Cleared first so that the 4 checked below must have come from the window: GAMMA stands in
    // row 3, counted from 0, which is 4 counted from 1.
    p.ui.dialog.DialogMode = 0;
    w.present("Formula Files");
    EXPECT_EQ(p.ui.dialog.DialogResult, 1);
    EXPECT_EQ(p.ui.dialog.DialogMode, 4);
    EXPECT_EQ(p.s.formulas.CurrentFormula.Name, "GAMMA");  // the last formula read; the caller restores its own
    ASSERT_EQ(p.ui.boxes.size(), 1u);                       // the damaged file, reported
    EXPECT_NE(p.ui.boxes[0].text.find("BROKEN"), std::string::npos);

    const std::pair<const char*, Qt::Key> keys[] = {{"Activate", Qt::Key_Escape}, {"Cancel", Qt::Key_Return}};
    for (auto [button, key] : keys) {
        onModal<FrmSetFormula>([button, key](FrmSetFormula& w) { QTest::keyClick(w.button(button), key); });
        p.ui.dialog.DialogMode = 0;
        w.present("");
        EXPECT_EQ(p.ui.dialog.DialogResult, 0) << button;
        EXPECT_EQ(p.ui.dialog.DialogMode, 0) << button;
    }
    onModal<FrmSetFormula>([](FrmSetFormula& w) { QTest::mouseClick(w.button("Add"), Qt::LeftButton); });
    w.present("");
    EXPECT_EQ(p.ui.dialog.DialogResult, 4);
    EXPECT_EQ(p.ui.dialog.DialogMode, 0);
}

namespace {

// Every heading and cell of the formula list can be read as the window
// opens: nothing cut, the database and comments wrapped onto a second line,
// no empty strip beside the columns.
void expectReadable(FrmSetFormula& w) {
    QTableWidget* t = w.table1();
    const QAbstractItemView& view = *t;  // the size hints are public there
    QHeaderView* header = t->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < 4; ++c) columns += t->columnWidth(c);
    EXPECT_EQ(columns, t->viewport()->width());

    // Name and Modified show their widest text on one line; Default
    // Database and Comments wrap theirs, and each row is as high as its
    // wrapped lines and two lines at least.
    for (int c : {0, 2}) EXPECT_GE(t->columnWidth(c), view.sizeHintForColumn(c)) << c;
    for (int c : {1, 3}) EXPECT_LT(t->columnWidth(c), view.sizeHintForColumn(c)) << c;
    const QFontMetrics cells(t->font());
    // Qt's item views keep this much free on both sides of a cell's text: the focus frame margin
    // of the style plus one. With an inset of 3, a column 200 wide leaves 200 - 2 * 3 - 1 = 193
    // for the text.
    const int inset = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    for (int r = 0; r < t->rowCount(); ++r) {
        EXPECT_GE(t->rowHeight(r), view.sizeHintForRow(r)) << r;
        EXPECT_GE(t->rowHeight(r), 2 * cells.lineSpacing()) << r;
        for (int c : {1, 3}) {
            const int room = t->columnWidth(c) - 2 * inset - 1;
            // The rectangle is 1 << 20 high, so the width alone decides where lines break. Word
            // wrap does not break inside a word, so a word too long for the column makes the
            // result wider than room and fails the width check.
            const QRect lines = cells.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, t->item(r, c)->text());
            EXPECT_LE(lines.width(), room) << r << "," << c;
            EXPECT_LE(lines.height(), t->rowHeight(r)) << r << "," << c;
        }
    }

    // Every heading whole, on as many lines as it needs.
    EXPECT_TRUE(header->defaultAlignment() & Qt::TextWordWrap);
    EXPECT_EQ(header->textElideMode(), Qt::ElideNone);
    const QFontMetrics headings(header->font());
    // The heading text has this margin on both sides and also above and below. Two lines of 15
    // with a margin of 4 therefore need a header of 2 * 15 + 2 * 4 = 38.
    const int margin = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < 4; ++c) {
        const int room = header->sectionSize(c) - 2 * margin;
        const QRect lines =
            headings.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, t->horizontalHeaderItem(c)->text());
        EXPECT_LE(lines.width(), room) << c;
        EXPECT_LE(lines.height() + 2 * margin, header->height()) << c;
    }
}

// Reads the named formula into CurrentFormula, changes the fields there and writes it back to its
// file, so the formula set last stays current in the session afterwards. A failed ASSERT returns
// from this helper alone, and the calling test goes on.
void setComment(Program& p, const std::string& name, int16_t method, int16_t value, const std::string& comment) {
    ASSERT_TRUE(FMS_ReadFormula(p.s, name));
    FormulaRecord& f = p.s.formulas.CurrentFormula;
    f.DataMethod = method;
    f.DataValue = value;
    f.Comment = comment;
    std::string kept = name;
    ASSERT_TRUE(FMS_WriteFormula(p.s, kept));
}

}  // namespace

TEST(FormulaListWindow, EveryHeadingAndCellCanBeReadAtTheOpeningSize) {
    Program p;
    // The longest texts of their columns: a fixed start date and a comment
    // of two stored lines.
    setComment(p, "GAMMA", 3, day(2021, 12, 27),
               "Passing offense since the opening week\\home underdogs only, and never on a short week");
    FrmSetFormula w(p.s);
    onModal<FrmSetFormula>([](FrmSetFormula& w) {
        ASSERT_EQ(w.table1()->rowCount(), 4);
        EXPECT_EQ(w.table1()->item(3, 1)->text().left(9), "Fixed At ");
        expectReadable(w);
    });
    w.present("Formula Files");

    // A comment too long for the screen at half its width wraps onto more
    // lines, and the list opens again within the screen.
    std::string longComment;
    // 40 times 25 characters make a comment of 1000, well over the 240 that the editor lets
    // through, so it has to reach the file by way of setComment.
    for (int i = 0; i < 40; ++i) longComment += "every game of the season ";
    setComment(p, "ALPHA", 2, 5, longComment);
    // The same window object is presented again: it has to pick up the changed file and work out
    // its widths and heights anew.
    onModal<FrmSetFormula>([](FrmSetFormula& w) {
        expectReadable(w);
        EXPECT_LE(w.frameGeometry().width(), w.screen()->availableGeometry().width());
        EXPECT_GT(w.table1()->rowHeight(0), 3 * QFontMetrics(w.table1()->font()).lineSpacing());
    });
    w.present("Formula Files");
}

// Grid row n edits Weights[n + 1], as the checks at the end show: row 0 lands in Weights[1]. Typed
// weights are rounded to three decimals and text after the number is dropped, while the sum is
// shown with two. Save compares the total with some tolerance: 33.333 + 66.6 + 0.5 = 100.433 is
// refused, and with 0.1 instead of 0.5 the 100.033 is accepted.
TEST(FormulaEditorWindow, TypedWeightsAreRoundedAndSavedOnlyWhenTheyMakeOneHundred) {
    Program p;
    // The editor works on the session's CurrentFormula, so the formula has to be read before the
    // window is presented.
    FMS_ReadFormula(p.s, "ALPHA");
    FrmEditFormula w(p.s);
    onModal<FrmEditFormula>([&p](FrmEditFormula& w) {
        EXPECT_EQ(w.windowTitle(), "Edit Formula:  ALPHA");
        EXPECT_EQ(w.label2()->text(), "Sum of Parameters = 100.00%");
        EXPECT_TRUE(w.databaseBox(2)->isChecked());
        EXPECT_TRUE(w.combo1()->isVisible());
        EXPECT_FALSE(w.combo2()->isVisible());
        EXPECT_EQ(w.combo1()->currentText(), "5 Games");
        type(w.grid1(), 0, "33.33333");
        EXPECT_EQ(w.grid1()->item(0, 1)->text(), "33.333");
        type(w.grid1(), 1, "66.6 points");
        EXPECT_EQ(w.grid1()->item(1, 1)->text(), "66.6");
        EXPECT_EQ(w.label2()->text(), "Sum of Parameters = 99.93%");
        type(w.grid1(), 2, "0.5");
        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(p.ui.boxTexts(), std::vector<std::string>{"Total Percentage must be 100% before saving"});
        type(w.grid1(), 2, "0.1");

        // The database boxes are one choice.
        QTest::mouseClick(w.databaseBox(3), Qt::LeftButton);
        EXPECT_FALSE(w.databaseBox(2)->isChecked());
        EXPECT_TRUE(w.combo2()->isVisible());
        EXPECT_FALSE(w.combo1()->isVisible());
        // Switching to the fixed date offers the later of the two game dates, and Save stores it
        // as a day number in DataValue.
        EXPECT_EQ(w.combo2()->currentText(), "10/03/2021");
        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
    });
    w.present();
    EXPECT_EQ(p.ui.dialog.DialogResult, 1);
    const FormulaRecord& f = p.s.formulas.CurrentFormula;
    EXPECT_DOUBLE_EQ(f.Weights[1], 33.333);
    EXPECT_DOUBLE_EQ(f.Weights[2], 66.6);
    EXPECT_DOUBLE_EQ(f.Weights[3], 0.1);
    EXPECT_EQ(f.DataMethod, 3);
    EXPECT_EQ(f.DataValue, FN_DayOfYMD(2021, 10, 3));
}

// A stored comment uses the backslash as its line break: the text set below opens in the box as
// two lines, and two lines typed there are saved with a backslash between them. A backslash inside
// the text would come back as a break, so the box drops it whether it is typed or inserted.
TEST(FormulaEditorWindow, CommentsRefuseBackslashesAndEscClosesTheEditor) {
    Program p;
    FMS_ReadFormula(p.s, "GAMMA");
    p.s.formulas.CurrentFormula.Comment = "kept\\as two lines";
    FrmEditFormula w(p.s);
    onModal<FrmEditFormula>([](FrmEditFormula& w) {
        QPlainTextEdit* c = w.comments();
        EXPECT_EQ(c->toPlainText(), "kept\nas two lines");
        c->moveCursor(QTextCursor::End);
        QKeyEvent backslash(QEvent::KeyPress, Qt::Key_Backslash, Qt::NoModifier, "\\");
        QApplication::sendEvent(c, &backslash);
        QTest::keyClicks(c, "x");
        EXPECT_EQ(c->toPlainText(), "kept\nas two linesx");
        c->insertPlainText("C:\\dir");
        EXPECT_EQ(c->toPlainText(), "kept\nas two linesxC:dir");
        c->setPlainText(QString(300, 'y'));
        EXPECT_EQ(c->toPlainText().size(), 240);
        QTest::keyClick(c, Qt::Key_Escape);  // not the comment box's key
        w.grid1()->setFocus();
        QTest::keyClick(w.grid1(), Qt::Key_Return);  // no button's key either
        EXPECT_TRUE(w.isVisible());
        c->setPlainText("one\ntwo");
        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
    });
    w.present();
    EXPECT_EQ(p.s.formulas.CurrentFormula.Comment, "one\\two");

    onModal<FrmEditFormula>([](FrmEditFormula& w) {
        w.grid1()->setFocus();
        QTest::keyClick(w.grid1(), Qt::Key_Escape);
    });
    w.present();
    EXPECT_EQ(p.ui.dialog.DialogResult, 0);
    EXPECT_FALSE(w.isVisible());
}

// The date and test method lists follow the date index at every showing;
// a new formula cannot be saved under another name; Enter on a focused
// button presses it.
TEST(FormulaEditorWindow, TheDateListsAreFilledAtEveryShowing) {
    Program p;
    FMS_ReadFormula(p.s, "GAMMA");
    FrmEditFormula w(p.s);
    onModal<FrmEditFormula>([](FrmEditFormula& w) {
        EXPECT_EQ(w.combo2()->count(), 2);
        EXPECT_EQ(w.combo3()->count(), 3);
        EXPECT_TRUE(w.button("Save As...")->isEnabled());
        EXPECT_FALSE(w.button("Print")->isEnabled());  // until the print routine is there
        QTest::mouseClick(w.button("Cancel"), Qt::LeftButton);
    });
    w.present();

    SeasonDb& db = p.s.season;
    // The index and DateCount describe the same dates and are changed together. No game is added:
    // the entry points one past the end of the game table.
    db.DateIndex.push_back({FN_DayOfYMD(2021, 10, 10), db.GameTableCount + 1, 0});
    ++db.DateCount;
    p.s.formulas.FormulaEditMode = kCreateFormula;
    onModal<FrmEditFormula>([](FrmEditFormula& w) {
        EXPECT_EQ(w.combo2()->count(), 3);
        EXPECT_EQ(w.combo2()->itemText(0), "10/10/2021");
        EXPECT_EQ(w.combo3()->itemText(3), "Last 3 Dates");
        EXPECT_FALSE(w.button("Save As...")->isEnabled());
        // GAMMA's single weight is 100, so the total check lets this Save through and the window
        // closes with result 1.
        w.button("Save")->setFocus();
        QTest::keyClick(w.button("Save"), Qt::Key_Return);
    });
    w.present();
    EXPECT_EQ(p.ui.dialog.DialogResult, 1);
}

TEST(FormulaViewerAndOptions, ShowTheCurrentFormulaAndSetTheStraightUpLimiter) {
    Program p;
    FMS_ReadFormula(p.s, "ALPHA");
    // Changed in memory alone and not written to the file, so the viewer has to take them from the
    // session. Weights[33] appears in row 32 and Weights[35] in row 34, with two decimals: 12.345
    // becomes 12.35.
    p.s.formulas.CurrentFormula.Weights[33] = 12.345;
    p.s.formulas.CurrentFormula.Weights[35] = -3;
    ui::FrmViewFormula view(p.s);
    onModal<ui::FrmViewFormula>([&p](ui::FrmViewFormula& w) {
        EXPECT_EQ(w.windowTitle(), "Current Formula");
        EXPECT_EQ(w.panel3D2()->text(), "Formula Name:  ALPHA");
        ASSERT_EQ(w.grid1()->rowCount(), 36);
        EXPECT_EQ(p.cell(w.grid1(), 0, 1), "60.00");
        EXPECT_EQ(p.cell(w.grid1(), 32, 1), "12.35");
        EXPECT_EQ(p.cell(w.grid1(), 34, 1), "-3.00");
        QTest::keyClick(w.grid1(), Qt::Key_Escape);
    });
    view.exec();
    EXPECT_FALSE(view.isVisible());

    // The limiter is kept as the index of the chosen entry: 0 opens at the text that counts all
    // games, and entry 3 is stored as 3.0. A new window is built for the second round, so it has
    // to read the setting again; there command2 leaves without storing the 9.
    p.s.settings.FormulaSurFilter = 0;
    {
        ui::FrmFormulaOptions w(p.s);
        onModal<ui::FrmFormulaOptions>([](ui::FrmFormulaOptions& w) {
            EXPECT_EQ(w.combo1()->currentText(), "Count all games in Straight Up Record");
            w.combo1()->setCurrentIndex(3);
            QTest::mouseClick(w.command1(), Qt::LeftButton);
        });
        w.exec();
    }
    EXPECT_EQ(p.s.settings.FormulaSurFilter, 3.0f);
    {
        ui::FrmFormulaOptions w(p.s);
        onModal<ui::FrmFormulaOptions>([](ui::FrmFormulaOptions& w) {
            EXPECT_EQ(w.combo1()->currentIndex(), 3);
            w.combo1()->setCurrentIndex(9);
            QTest::mouseClick(w.command2(), Qt::LeftButton);
        });
        w.exec();
    }
    EXPECT_EQ(p.s.settings.FormulaSurFilter, 3.0f);
}

// The main window's formula manager with the real windows: a new formula
// whose editor is cancelled leaves no file, and the working formula cannot
// be deleted.
TEST(FormulaManagerWindows, ACancelledCreateLeavesNoFileAndTheWorkingFormulaStays) {
    Program p;
    // The main window gets the real Qt interface, while the session still talks to the fake one;
    // that is why the name prompt is answered from p.ui.inputs and the messages are read from
    // p.ui.
    ui::QtUi qtUi;
    ui::FrmMain window(p.s, qtUi);
    registerCommands(p.s);
    QAction* manager = window.tools().action("id_FileFormulas");
    EXPECT_FALSE(manager->isEnabled());
    ui::registerProgramWindows(p.s, window);
    ASSERT_TRUE(manager->isEnabled());

    p.ui.inputs = {"brand new"};
    // A click that opens a window does not return until that window has closed, so the handler for
    // the next window is armed before the click, which gives the nesting. The path is list, Add,
    // editor, Cancel, list again, Delete on ALPHA, refusal, list once more, Cancel.
    onModal<FrmSetFormula>([](FrmSetFormula& w) {
        EXPECT_EQ(w.windowTitle(), "Formula Files");
        onModal<FrmEditFormula>([](FrmEditFormula& w) {
            EXPECT_EQ(w.windowTitle(), "Edit Formula:  BRAND NEW");
            EXPECT_FALSE(w.button("Save As...")->isEnabled());
            EXPECT_EQ(w.label2()->text(), "Sum of Parameters = 0.00%");
            onModal<FrmSetFormula>([](FrmSetFormula& w) {
                w.table1()->setCurrentCell(0, 0);  // ALPHA, the working formula
                onModal<FrmSetFormula>([](FrmSetFormula& w) { QTest::mouseClick(w.button("Cancel"), Qt::LeftButton); });
                QTest::mouseClick(w.button("Delete"), Qt::LeftButton);
            });
            QTest::mouseClick(w.button("Cancel"), Qt::LeftButton);
        });
        QTest::mouseClick(w.button("Add"), Qt::LeftButton);
    });
    manager->trigger();
    EXPECT_FALSE(existsNoCase(p.s.season.DataDir + "BRAND NEW.PFF"));
    EXPECT_TRUE(existsNoCase(p.s.season.DataDir + "ALPHA.PFF"));
    EXPECT_EQ(p.s.formulas.CurrentFormula.Name, "ALPHA");
    const std::vector<std::string> boxes = p.ui.boxTexts();
    // Searched for and not compared as a whole, because the list window also reports the damaged
    // BROKEN file.
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "You cannot delete the current formula."), boxes.end());

    // The grid font command through the font dialog.
    onModal<QFontDialog>([](QFontDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Set Grid Font");
        QFont font = d.currentFont();
        font.setPointSize(11);
        d.setCurrentFont(font);
        d.accept();
    });
    window.tools().action("id_EditFontsGrid")->trigger();
    EXPECT_EQ(p.s.fonts[kScreenGridFont].Size, 11);
}
