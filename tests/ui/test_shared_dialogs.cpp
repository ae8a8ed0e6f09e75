/*
 * Drives the shared modal dialogs through ui::QtUi and checks what comes back. Such a call blocks
 * until its window closes, so a test first gives onModal a handler, which runs on the open window,
 * inspects it and clicks or types to end it. The answer is the call's return value, with details
 * left in qtUi.dialog: InputText for a typed text, DialogMode for a picked position. Several tests
 * put stale values there first, so that a field nobody wrote shows up. The last tests measure how
 * wide a list window opens.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "support/modal.h"
#include "widgets/ui/frm_get_input.h"
#include "widgets/ui/frm_select_from_list.h"
#include "widgets/ui/frm_yes_no.h"
#include "widgets/ui/frm_yes_no_cancel.h"
#include "widgets/ui/qt_ui.h"
#include "widgets/ui/window_placement.h"

using namespace zb;
using zb::test::onModal;
using ui::FrmGetInput;
using ui::FrmSelectFromList;
using ui::FrmYesNo;
using ui::FrmYesNoCancel;

namespace {

// Reads the window flag only. close() still works on a window without the box, which is how the
// tests below imitate the title bar's close.
bool hasCloseBox(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowCloseButtonHint); }

}  // namespace

TEST(GetInput, EnterWithNothingTypedConfirmsAnEmptyText) {
    ui::QtUi qtUi;
    // Stale values on purpose: getInput has to replace both, the text with an empty one and the 7
    // with 1. An empty text is a valid answer, told from a cancel only by the result.
    qtUi.dialog.InputText = "left over";
    qtUi.dialog.DialogResult = 7;
    onModal<FrmGetInput>([](FrmGetInput& w) {
        EXPECT_EQ(w.windowTitle(), "Zembra");
        EXPECT_EQ(w.label1()->text(), "Find:");
        EXPECT_FALSE(hasCloseBox(w));
        EXPECT_EQ(w.focusWidget(), w.text1());
        QTest::keyClick(w.text1(), Qt::Key_Return);
    });
    EXPECT_EQ(qtUi.getInput("Find:", ""), 1);
    EXPECT_EQ(qtUi.dialog.DialogResult, 1);
    EXPECT_EQ(qtUi.dialog.InputText, "");
    EXPECT_FALSE(qtUi.frmGetInput().isVisible());
}

TEST(GetInput, OkTakesTheTextAsTyped) {
    ui::QtUi qtUi;
    onModal<FrmGetInput>([](FrmGetInput& w) {
        EXPECT_EQ(w.text1()->text(), "OLD NAME");
        // The two leading spaces and the trailing one must come back too: getInput neither trims
        // nor changes case.
        w.text1()->setText("  New Name ");
        QTest::mouseClick(w.command1(), Qt::LeftButton);
    });
    EXPECT_EQ(qtUi.getInput("Enter a new name for this formula:", "OLD NAME"), 1);
    EXPECT_EQ(qtUi.dialog.InputText, "  New Name ");
}

TEST(GetInput, EscCancelAndTitleBarCloseKeepInputText) {
    // Esc in the text box or on either button, the Cancel button and the
    // title bar's close all cancel.
    const std::vector<std::function<void(FrmGetInput&)>> ways = {
        [](FrmGetInput& w) { QTest::keyClick(w.text1(), Qt::Key_Escape); },
        [](FrmGetInput& w) { QTest::keyClick(w.command1(), Qt::Key_Escape); },
        [](FrmGetInput& w) { QTest::keyClick(w.command2(), Qt::Key_Escape); },
        [](FrmGetInput& w) { QTest::mouseClick(w.command2(), Qt::LeftButton); },
        [](FrmGetInput& w) { w.close(); },
    };
    // One QtUi serves all five rounds, so the dialog is also shown to open again after each way of
    // cancelling.
    ui::QtUi qtUi;
    for (size_t i = 0; i < ways.size(); ++i) {
        // Set afresh each round, because a cancel must leave this text alone although the box held
        // another one.
        qtUi.dialog.InputText = "before";
        // The handler captures i and ways by reference, so it has to run inside this round's
        // getInput. The index streamed after a check names the way that failed.
        onModal<FrmGetInput>([&](FrmGetInput& w) {
            w.text1()->setText("typed, then abandoned");
            ways[i](w);
            EXPECT_FALSE(w.isVisible()) << i;
        });
        EXPECT_EQ(qtUi.getInput("Enter a web address:", ""), 0) << i;
        EXPECT_EQ(qtUi.dialog.InputText, "before") << i;
    }
}

TEST(YesNo, AnswersAndCaption) {
    ui::QtUi qtUi;
    onModal<FrmYesNo>([](FrmYesNo& w) {
        EXPECT_EQ(w.windowTitle(), "Copy Last Year's Files");
        EXPECT_EQ(w.label1()->text(), "Copy now?\nReally?");
        EXPECT_EQ(w.command1()->text(), "Yes");
        EXPECT_EQ(w.command2()->text(), "No");
        // Esc is not one of this window's keys.
        QTest::keyClick(w.command1(), Qt::Key_Escape);
        // Esc must neither answer nor close here, unlike in the input box, so the window is still
        // up for the click on Yes that ends the call.
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.command1(), Qt::LeftButton);
    });
    // The CR LF pair reaches the label as a single line feed. The caption lasts for this one call;
    // afterwards the title is back to the program's name.
    EXPECT_EQ(qtUi.yesNo("Copy now?\r\nReally?", "Copy Last Year's Files"), 1);
    EXPECT_EQ(qtUi.frmYesNo().windowTitle(), "Zembra");

    onModal<FrmYesNo>([](FrmYesNo& w) { QTest::mouseClick(w.command2(), Qt::LeftButton); });
    EXPECT_EQ(qtUi.yesNo("Download now?", ""), 0);

    // A leftover Yes: the title bar's close presses no button, so the close itself has to turn
    // this 1 into 0.
    qtUi.dialog.DialogResult = 1;
    onModal<FrmYesNo>([](FrmYesNo& w) {
        EXPECT_EQ(w.windowTitle(), "Zembra");
        w.close();
    });
    EXPECT_EQ(qtUi.yesNo("Download now?", ""), 0);
}

TEST(YesNoCancel, ButtonsKeepTheLastCallersCaptions) {
    ui::QtUi qtUi;
    onModal<FrmYesNoCancel>([](FrmYesNoCancel& w) {
        EXPECT_EQ(w.command(1)->text(), "Overwrite");
        EXPECT_EQ(w.command(2)->text(), "Save As");
        EXPECT_EQ(w.command(3)->text(), "Cancel");
        QTest::mouseClick(w.command(2), Qt::LeftButton);
    });
    // The answer is the number of the button, counted from 1 in the order of the captions: Save As
    // is the second, hence 2.
    EXPECT_EQ(qtUi.yesNoCancel("A formula named X already exists on your computer.", {"Overwrite", "Save As", "Cancel"}),
              2);

    // A caller that sets only the question sees the previous captions.
    FrmYesNoCancel& box = qtUi.frmYesNoCancel();
    box.setQuestion("Keep going?");
    onModal<FrmYesNoCancel>([](FrmYesNoCancel& w) {
        EXPECT_EQ(w.label1()->text(), "Keep going?");
        EXPECT_EQ(w.command(1)->text(), "Overwrite");
        QTest::mouseClick(w.command(1), Qt::LeftButton);
    });
    // Opened without yesNoCancel, so the answer is read from DialogResult.
    box.exec();
    EXPECT_EQ(qtUi.dialog.DialogResult, 1);

    // Closing the window answers 3, the same as the third button, so callers should put their
    // cancelling choice last.
    onModal<FrmYesNoCancel>([](FrmYesNoCancel& w) { w.close(); });
    EXPECT_EQ(qtUi.yesNoCancel("Save the file?", {"Yes", "No", "Cancel"}), 3);
    EXPECT_EQ(&box, &qtUi.frmYesNoCancel());  // kept between uses
}

TEST(SelectFromList, ShowsTrimmedFortyCharacterEntriesAndReportsPositions) {
    // This text has 48 characters, so it is cut: its first 40 end in "After a Lo". The other two
    // entries are shorter and show only the trimming.
    const std::string long45 = "Consensus Group 1:  Home Dogs After a Loss, Road";
    const std::vector<std::string> entries = {long45, "   Consensus Group 2:  Bigs  ", "Consensus Group 3:  "};
    ui::QtUi qtUi;
    // DialogMode hands back the position, counted from 0. No entry has position 5, so the 0
    // expected below must come from the preselected first row.
    qtUi.dialog.DialogMode = 5;
    onModal<FrmSelectFromList>([&](FrmSelectFromList& w) {
        EXPECT_EQ(w.windowTitle(), "Select a Consensus Group");
        // ASSERT leaves only this handler, not the whole test. It guards the item() calls below,
        // which return null past the last row.
        ASSERT_EQ(w.list1()->count(), 3);
        EXPECT_EQ(w.list1()->item(0)->text().toStdString(), long45.substr(0, 40));
        EXPECT_EQ(w.list1()->item(1)->text(), "Consensus Group 2:  Bigs");
        EXPECT_EQ(w.list1()->item(2)->text(), "Consensus Group 3:");
        EXPECT_EQ(w.list1()->currentRow(), 0);
        QTest::mouseClick(w.command1(), Qt::LeftButton);
    });
    EXPECT_EQ(qtUi.selectFromList("Select a Consensus Group", entries), 1);
    EXPECT_EQ(qtUi.dialog.DialogMode, 0);

    onModal<FrmSelectFromList>([](FrmSelectFromList& w) {
        QListWidgetItem* third = w.list1()->item(2);
        QRect at = w.list1()->visualItemRect(third);
        // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to
        // the list itself. The double click answers without OK, and the third entry comes back as
        // position 2.
        QTest::mouseClick(w.list1()->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(w.list1()->viewport(), Qt::LeftButton, {}, at.center());
    });
    EXPECT_EQ(qtUi.selectFromList("Pick", entries), 1);
    EXPECT_EQ(qtUi.dialog.DialogMode, 2);
}

TEST(SelectFromList, CancelEscAndTitleBarCloseLeaveDialogModeAlone) {
    const std::vector<std::function<void(FrmSelectFromList&)>> ways = {
        [](FrmSelectFromList& w) { QTest::mouseClick(w.command2(), Qt::LeftButton); },
        [](FrmSelectFromList& w) { QTest::keyClick(w.list1(), Qt::Key_Escape); },
        [](FrmSelectFromList& w) { w.close(); },
    };
    ui::QtUi qtUi;
    for (size_t i = 0; i < ways.size(); ++i) {
        qtUi.dialog.DialogResult = 1;
        qtUi.dialog.DialogMode = 7;
        onModal<FrmSelectFromList>([&](FrmSelectFromList& w) {
            // Row 1 is selected and then abandoned. Had it been handed back, DialogMode would read
            // 1 instead of the 7 set above.
            w.list1()->setCurrentRow(1);
            ways[i](w);
        });
        EXPECT_EQ(qtUi.selectFromList("Pick", {"a", "b"}), 0) << i;
        EXPECT_EQ(qtUi.dialog.DialogMode, 7) << i;
    }
}

TEST(SelectFromList, EnterPicksTheSelectedEntryAndAnEmptyListOffersOnlyCancel) {
    ui::QtUi qtUi;
    onModal<FrmSelectFromList>([](FrmSelectFromList& w) {
        w.list1()->setCurrentRow(1);
        QTest::keyClick(w.list1(), Qt::Key_Return);
    });
    EXPECT_EQ(qtUi.selectFromList("Pick", {"a", "b", "c"}), 1);
    EXPECT_EQ(qtUi.dialog.DialogMode, 1);

    // With no entries there is no position to report: OK is disabled, Enter does nothing, and
    // after Cancel this 4 is still in place.
    qtUi.dialog.DialogMode = 4;
    onModal<FrmSelectFromList>([](FrmSelectFromList& w) {
        EXPECT_FALSE(w.command1()->isEnabled());
        QTest::keyClick(w.list1(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.command2(), Qt::LeftButton);
    });
    EXPECT_EQ(qtUi.selectFromList("Pick", {}), 0);
    EXPECT_EQ(qtUi.dialog.DialogMode, 4);
}

// A name from a file or a user reaches the message box as it stands,
// never as markup.
TEST(MessageBox, ShowsMarkupInANameAsText) {
    ui::QtUi qtUi;
    const QString text = "Are you sure you want to delete formula <b>x</b>?";
    onModal<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.text(), text);
        // Qt's own object name for the label holding the message. By default QMessageBox guesses
        // the format and would take the tags in this name for rich text, so the label's format is
        // checked as well as its text.
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), text);
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_EQ(qtUi.msgBox(text.toStdString(), platform::mb::YesNo | platform::mb::Question, "Zembra"),
              platform::mb::No);
}

namespace {

// A window holding only a list of one row, its columns fitted to their
// texts; the last column stretches, as in the History Viewer.
struct ListWindow {
    explicit ListWindow(const QStringList& cells) {
        // The window owns the list through Qt's parent link, so nothing here deletes the plain
        // pointer, and it is valid only as long as the window.
        list = new QTreeWidget(&window);
        list->setColumnCount(static_cast<int>(cells.size()));
        new QTreeWidgetItem(list, cells);
        for (int c = 0; c < list->columnCount(); ++c) list->resizeColumnToContents(c);
        (new QVBoxLayout(&window))->addWidget(list);
        window.resize(300, 200);
    }
    QDialog window;
    QTreeWidget* list;
};

}  // namespace

TEST(WindowPlacement, AListWindowOpensWideEnoughForEveryColumnWhole) {
    ListWindow w({"2021/11/21 (Sun.)", "at Indigo City Wolves", "42-35", "-4.0", "WON", "42.5", "OVER"});
    ui::openWideEnough(w.window, *w.list, ui::widthForColumns(*w.list));
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    // A maximum of 0 means there is nothing to scroll: the columns fit in the viewport.
    EXPECT_EQ(w.list->horizontalScrollBar()->maximum(), 0);
    // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, so it is called
    // through the base class.
    const QAbstractItemView& view = *w.list;
    for (int c = 0; c < w.list->columnCount(); ++c) EXPECT_GE(w.list->columnWidth(c), view.sizeHintForColumn(c)) << c;
    EXPECT_EQ(w.window.height(), 200);
    // Only the first size: the user may still make it narrower.
    w.window.resize(250, 200);
    // Lets pending events run, so that a late resize back to the wide size would show in the next
    // check.
    QTest::qWait(0);
    EXPECT_EQ(w.window.width(), 250);
}

TEST(WindowPlacement, AListWiderThanTheScreenOpensAsWideAsTheScreen) {
    ListWindow w({QString(400, 'W'), "OVER"});
    const int room = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Guards the premise: on a screen with room for 400 W's the checks below would prove nothing.
    ASSERT_GT(ui::widthForColumns(*w.list), room);
    ui::openWideEnough(w.window, *w.list, ui::widthForColumns(*w.list));
    EXPECT_LE(w.window.width(), room);
    // A lower bound as well, or a window that hardly grew could pass. With 1920 pixels of room the
    // width must lie between 961 and 1920.
    EXPECT_GT(w.window.width(), room / 2);
}
