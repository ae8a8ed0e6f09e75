// The consensus windows offscreen: the group editor, the group picker and
// the Platinum sources dialog, and Consensus Sides through the editor in
// the pro football program on the sample.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWebEngineView>

#include "consensus/consensus_fixture.h"
#include "consensus/consensus_run.h"
#include "consensus/ui/consensus_windows.h"
#include "consensus/ui/frm_consensus.h"
#include "consensus/ui/frm_platinum_formulas.h"
#include "consensus/ui/frm_select_consensus.h"
#include "season/date_index.h"
#include "shell/command_windows.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/modal.h"
#include "support/sample_program.h"
#include "widgets/ui/question_layout.h"

using namespace zb;
using namespace zb::test;
using ui::FrmConsensus;
using ui::FrmPlatinumFormulas;
using ui::FrmSelectConsensus;

namespace {

// Keeps the rows in list order, so comparing the result checks the sorting as well as the content.
QStringList texts(const QListWidget& list) {
    QStringList t;
    for (int i = 0; i < list.count(); ++i) t << list.item(i)->text();
    return t;
}

// Replaces the selection instead of adding to it. The rows must exist, since item() returns null
// for any other.
void select(QListWidget& list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (int r : rows) list.item(r)->setSelected(true);
}

}  // namespace

// Opens the same editor four times in one session, so each opening starts from what the one before
// left behind. Every action is queued with onModal before showWindow, because showWindow does not
// return until the window has closed.
TEST(ConsensusEditorWindow, EditsConfirmsSwitchesAndStartsAgainAfterTheCloseBox) {
    ConsensusSession cs;
    Session& s = cs.s;
    QWidget parent;
    ui::registerConsensusWindows(s, parent);
    platform::DialogProtocol& d = s.ui().dialog;

    onModal<FrmConsensus>([&](FrmConsensus& w) {
        EXPECT_EQ(w.windowTitle(), "Consensus Sides");
        EXPECT_EQ(w.combo3()->count(), 11);
        EXPECT_EQ(w.combo3()->currentText(), "By Name");
        EXPECT_EQ(w.combo1()->count(), 20);
        EXPECT_EQ(w.combo1()->currentText(), "Group 1: No Name");
        EXPECT_EQ(w.combo2()->currentText(), "2 Formulas");
        EXPECT_TRUE(w.option(0)->isChecked());
        EXPECT_EQ(texts(*w.list1()), (QStringList{"CONTRA", "HOME3", "POINTS"}));
        // Row 2 is POINTS. Adding it takes it off the list, which leaves CONTRA in row 0 for the
        // second selection.
        select(*w.list1(), {2});
        QTest::mouseClick(w.button("Add -->"), Qt::LeftButton);
        // One member: OK refuses and the window stays.
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        select(*w.list1(), {0});
        QTest::mouseClick(w.button("Add -->"), Qt::LeftButton);
        // CONTRA was added last yet stands first, so the members are listed by name and not in the
        // order they were added.
        EXPECT_EQ(texts(*w.list2()), (QStringList{"CONTRA", "POINTS"}));
        EXPECT_EQ(texts(*w.list1()), (QStringList{"HOME3"}));
        w.option(1)->setChecked(true);
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
    });
    showWindow(s, "frmConsensus", "Consensus Sides");
    EXPECT_EQ(d.DialogResult, -1);
    // The one box is the refusal of the single member; the accepted OK shows none.
    EXPECT_EQ(cs.ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(memberNames(s.consensus.ConfirmedMembers), (std::vector<std::string>{"CONTRA", "POINTS"}));
    // The second option, checked just before OK, is stored as -1.
    EXPECT_EQ(s.consensus.Unanimous, -1);

    // Another group, then Cancel: the switch stays.
    onModal<FrmConsensus>([&](FrmConsensus& w) {
        EXPECT_EQ(texts(*w.list2()), (QStringList{"CONTRA", "POINTS"}));
        EXPECT_TRUE(w.option(1)->isChecked());
        // Sent by hand, as a user's choice would send it. Index 3 stands for group 4, which has no
        // members yet.
        emit w.combo1()->activated(3);
        EXPECT_TRUE(texts(*w.list2()).isEmpty());
        QTest::mouseClick(w.button("Cancel"), Qt::LeftButton);
    });
    showWindow(s, "frmConsensus", "Consensus Totals");
    EXPECT_EQ(d.DialogResult, 0);
    // Cancel does not take back the switch of group, although DialogResult is 0.
    EXPECT_EQ(s.consensus.CurrentGroup, 4);

    // The close box unloads the window; the next one starts on group 1.
    onModal<FrmConsensus>([&](FrmConsensus& w) {
        EXPECT_EQ(w.combo1()->currentIndex(), 3);
        w.close();
    });
    showWindow(s, "frmConsensus", "Consensus Totals");
    EXPECT_EQ(d.DialogResult, 0);
    // Deferred deletions wait for an event loop, and the test body runs none between two windows.
    // Flushing them here makes sure that the next opening cannot meet the closed window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    onModal<FrmConsensus>([&](FrmConsensus& w) {
        EXPECT_EQ(w.combo1()->currentIndex(), 0);
        // Group 1 still has its members, so the close box drops the window's state but not the
        // stored groups.
        EXPECT_EQ(texts(*w.list2()), (QStringList{"CONTRA", "POINTS"}));
        QTest::mouseClick(w.button("Cancel"), Qt::LeftButton);
    });
    showWindow(s, "frmConsensus", "Consensus Totals");
}

// The picker answers through two fields: DialogResult tells OK (1) from Cancel (0), and DialogMode
// carries the group number, which is the chosen row plus one.
TEST(ConsensusGroupPicker, AnswersTheGroupNumber) {
    ConsensusSession cs;
    Session& s = cs.s;
    QWidget parent;
    ui::registerConsensusWindows(s, parent);
    platform::DialogProtocol& d = s.ui().dialog;
    // Emptied to show that a group without a name still gets its row and its number.
    s.consensus.ConsensusNames[2] = "";
    onModal<FrmSelectConsensus>([](FrmSelectConsensus& w) {
        EXPECT_EQ(w.windowTitle(), "Select A Consensus Group To View");
        // Guards the item() calls below. If it fails, only the lambda is left, and onModal then
        // closes the window.
        ASSERT_EQ(w.list1()->count(), 20);
        EXPECT_EQ(w.list1()->item(1)->text(), "Group 2:  ");
        EXPECT_EQ(w.list1()->item(2)->text(), "Group 3:  Top <Three>");
        EXPECT_EQ(w.list1()->currentRow(), 0);
        w.list1()->setCurrentRow(2);
        QTest::mouseClick(ui::buttonWithText(w, "OK"), Qt::LeftButton);
    });
    showWindow(s, "frmSelectConsensus");
    EXPECT_EQ(d.DialogResult, 1);
    EXPECT_EQ(d.DialogMode, 3);
    onModal<FrmSelectConsensus>([](FrmSelectConsensus& w) {
        // The second opening starts on the row confirmed in the first, row 2 for group 3.
        EXPECT_EQ(w.list1()->currentRow(), 2);
        QTest::mouseClick(ui::buttonWithText(w, "Cancel"), Qt::LeftButton);
    });
    showWindow(s, "frmSelectConsensus");
    EXPECT_EQ(d.DialogResult, 0);
}

// A stored source of 0 means all available formulas and a number from 1 up means that consensus
// group. The sides start with different kinds, 5 and 0, so both ways of opening are covered, and
// the second half swaps them through OK.
TEST(PlatinumSourcesWindow, OpensOnTheStoredSourcesAndCancelChangesNothing) {
    ConsensusSession cs;
    Session& s = cs.s;
    QWidget parent;
    ui::registerConsensusWindows(s, parent);
    ConsensusData& c = s.consensus;
    c.ConsensusGroups[5] = consensusList({"HOME3", "POINTS"});
    c.PlatFormATS = 5;
    c.PlatFormOU = 0;
    onModal<FrmPlatinumFormulas>([](FrmPlatinumFormulas& w) {
        EXPECT_EQ(w.windowTitle(), "Platinum Formula Options");
        // Without a close box, the dialog has to be left through its buttons.
        EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
        const auto& ats = w.side(0);
        EXPECT_TRUE(ats.group->isChecked());
        EXPECT_TRUE(ats.groups->isEnabled());
        EXPECT_EQ(ats.groups->currentText(), "Group 5: No Name");
        EXPECT_EQ(texts(*ats.formulas), (QStringList{"HOME3", "POINTS"}));
        const auto& totals = w.side(1);
        EXPECT_TRUE(totals.available->isChecked());
        // The list of groups can be used only while the group choice is checked.
        EXPECT_FALSE(totals.groups->isEnabled());
        EXPECT_EQ(texts(*totals.formulas), (QStringList{"CONTRA", "HOME3", "POINTS"}));
        // Changed, then cancelled.
        totals.group->setChecked(true);
        totals.groups->setCurrentIndex(2);
        // Setting the index does not emit activated, so the signal that refills the formula list
        // is sent by hand.
        emit totals.groups->activated(2);
        // A group without members shows a single blank row here, whereas the editor's member list
        // is then truly empty.
        EXPECT_EQ(texts(*totals.formulas), (QStringList{""}));
        ats.available->setChecked(true);
        QTest::mouseClick(ui::buttonWithText(w, "Cancel"), Qt::LeftButton);
    });
    showWindow(s, "frmPlatinumFormulas");
    // Both sides were changed in the dialog before Cancel, so unchanged values prove that nothing
    // is written before OK.
    EXPECT_EQ(c.PlatFormATS, 5);
    EXPECT_EQ(c.PlatFormOU, 0);

    onModal<FrmPlatinumFormulas>([](FrmPlatinumFormulas& w) {
        w.side(0).available->setChecked(true);
        w.side(1).group->setChecked(true);
        // Index 4 is group 5. The activated signal is not needed for OK to store the number.
        w.side(1).groups->setCurrentIndex(4);
        QTest::mouseClick(ui::buttonWithText(w, "OK"), Qt::LeftButton);
    });
    showWindow(s, "frmPlatinumFormulas");
    EXPECT_EQ(c.PlatFormATS, 0);
    EXPECT_EQ(c.PlatFormOU, 5);
}

// The pro football program on the sample data: Consensus Sides from its
// tool, every formula made a member in the editor.
TEST(ConsensusSidesInTheProgram, TheToolOpensTheEditorAndDrawsTheGrid) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    ui::FrmMain& window = program.window;
    ASSERT_TRUE(window.isVisible());
    const SeasonDb& db = session.season;
    // The number of games on the current date, taken from the date index, gives the row count
    // expected of the grid below.
    const int32_t games = db.DateIndex[static_cast<size_t>(FMS_DateIndexOf(db, db.Current_Date))].Games;
    ASSERT_GT(games, 0);

    for (const char* id : {"id_ConsensusSides", "id_ConsensusTotals", "id_ConsensusStraight-Up", "ID_ConsensusParms",
                           "id_ConsensusAnalyzeThisYear", "ID_PlatinumFormulas"})
        EXPECT_TRUE(window.tools().action(id)->isEnabled()) << id;
    // Has to be queued before the tool is triggered, because trigger() returns only after the
    // editor has closed and the grid is drawn.
    onModal<FrmConsensus>([](FrmConsensus& w) {
        EXPECT_EQ(w.windowTitle(), "Consensus Sides");
        QTest::mouseClick(w.button("Use All Formulas"), Qt::LeftButton);
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
    });
    window.tools().action("id_ConsensusSides")->trigger();
    ASSERT_EQ(session.shell.CurrentView, 25);
    const GridData& grid = session.output.grid.data;
    // Two rows come on top of the games, the last of them the results: 14 games make 16 rows.
    EXPECT_EQ(grid.rows(), games + 2);
    // Every formula is a member, so the columns grow with FormulaCount beyond the four fixed ones.
    EXPECT_EQ(grid.columns(), 4 + session.formulas.FormulaCount);
    // Rows and columns count from 1 here, so rows() itself is the last row.
    EXPECT_EQ(grid.at(grid.rows(), 1), "Results");
    EXPECT_EQ(session.output.grid.columns[1].Caption, "The Consensus");
    const std::string page = readText(session.shell.BrowseTarget);
    EXPECT_NE(page.find("Consensus Sides:  Formula Group 1:  No Name"), std::string::npos);
    // The page file is complete by now, but the browser pane loads it on its own time, so its
    // address and its loading state are polled.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window.ctHtml1()->url().toLocalFile().toStdString() == session.shell.BrowseTarget &&
                   !window.browserLoading();
        },
        15000));
}
