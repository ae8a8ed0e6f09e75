// The formula wizard's window on a copy of the sample data, opened from the
// main window's add-ins command as the user opens it: its pages, the check
// grid, a design run to the results, the save, and a second opening.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "shell/commands.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/modal.h"
#include "tuning/ui/frm_marvane.h"
#include "tuning/ui/wizard_windows.h"
#include "tuning/wizard_formula.h"
#include "tuning/wizard_sample.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;
using namespace zb::test;
using ui::FrmMarvane;

namespace {

// The assertion is fatal only to this helper: on a disabled button it records the failure and
// returns without clicking, and the calling test goes on. Pending events are run before returning,
// so callers can check the new page at once.
void click(QPushButton* b) {
    ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// The click lands in column 1, away from the check box of column 0, so a tick that changes comes
// from the window's handling of a click on the row. It goes to the viewport because visualItemRect
// gives viewport coordinates.
void clickRow(FrmMarvane& w, int row) {
    QTableWidget* t = w.table();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 1)).center());
    QApplication::processEvents();
}

bool ticked(FrmMarvane& w, int row) {
    return w.table()->item(row, 0)->checkState() == Qt::Checked;
}

// Next on the page of sides or totals starts the run; this waits for its end.
void designRun(FrmMarvane& w, Session& s) {
    click(w.nextButton());
    EXPECT_EQ(w.frame()->title(), "Formula Design in Progress");
    QElapsedTimer since;
    since.start();
    // The loop ends when the design finishes, when the wizard leaves step 6, or after 30 seconds,
    // so a stuck run fails at the next assertion and does not hang the suite.
    while (!s.marvane.designFinished && s.marvane.WizardStep == 6 && since.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(s.marvane.designFinished);
    EXPECT_TRUE(w.nextButton()->isEnabled());
    EXPECT_TRUE(w.exitButton()->isEnabled());
    for (int bar : {1, 2, 3}) EXPECT_EQ(w.bar(bar)->value(), 100) << bar;
    EXPECT_EQ(w.label(4)->text(), "Performing Regression/Optimization... Done!");
}

}  // namespace

TEST(WizardWindow, FromTheSampleSizeToASavedFormulaAndBackAgain) {
    TempFolder drive;
    // The test works on a copy because saving writes a formula file into the data folder.
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", drive.path(),
                          std::filesystem::copy_options::recursive);
    LoadedSession ls(Edition::PF, drive.path(), {2021, 11, 1, 9, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::QtUi qtUi;
    ui::FrmMain window(s, qtUi);
    registerCommands(s);
    QAction* tool = window.tools().action("id_AddIn1");
    // Registering the commands alone leaves the add-in disabled; registerWizardWindows is what
    // enables it.
    EXPECT_FALSE(tool->isEnabled());
    ui::registerWizardWindows(s, window);
    ASSERT_TRUE(tool->isEnabled());
    const std::string scratch = wizardScratchFile(s, kScratchFormulaFile);

    // The handler must be in place before tool->trigger() opens the window. Its steps run while
    // the window is open, so the checks after trigger() see the finished visit.
    onModal<FrmMarvane>([&](FrmMarvane& w) {
        EXPECT_EQ(w.windowTitle(), "Marvane Formula Wizard V4.02");
        EXPECT_EQ(w.frame()->title(), "Welcome to Marvane!");
        EXPECT_FALSE(w.backButton()->isEnabled());
        click(w.nextButton());
        EXPECT_EQ(w.frame()->title(), "Select Sample Size");
        EXPECT_EQ(w.list()->currentItem()->text(), "17 Weeks");
        click(w.backButton());
        EXPECT_EQ(s.marvane.WizardStep, 1);
        EXPECT_EQ(w.frame()->title(), "Select Sample Size");  // the welcome page sets none
        click(w.nextButton());
        // Row n stands for n + 1 weeks, so row 19 is "20 Weeks", the choice the second opening
        // must offer again.
        w.list()->setCurrentRow(19);
        click(w.nextButton());

        // Manual: ten ticks at most, and none when the page comes back.
        w.option(1)->setChecked(true);
        click(w.nextButton());
        EXPECT_EQ(w.frame()->title(), "Select Stats");
        EXPECT_FALSE(w.nextButton()->isEnabled());
        // A click on a row toggles its tick, and Next follows the count: enabled with one tick,
        // disabled again with none.
        clickRow(w, 4);
        EXPECT_TRUE(ticked(w, 4));
        EXPECT_TRUE(w.nextButton()->isEnabled());
        clickRow(w, 4);
        EXPECT_FALSE(ticked(w, 4));
        EXPECT_FALSE(w.nextButton()->isEnabled());
        // Eleven clicks on rows 0 to 10: the first ten are taken and the eleventh is refused, so
        // row 10 stays clear and checkedCount stops at 10.
        for (int row = 0; row < 11; ++row) clickRow(w, row);
        EXPECT_TRUE(ticked(w, 9));
        EXPECT_FALSE(ticked(w, 10));
        EXPECT_EQ(s.marvane.checkedCount, 10);
        click(w.backButton());
        EXPECT_EQ(s.marvane.WizardStep, 3);
        // Coming back to step 3 selects option 0 again, as the automatic case below checks, so
        // manual has to be chosen anew before Next.
        w.option(1)->setChecked(true);
        click(w.nextButton());
        EXPECT_FALSE(ticked(w, 0));
        EXPECT_EQ(s.marvane.checkedCount, 0);

        // Automatic, 4 stats, sides.
        click(w.backButton());
        EXPECT_TRUE(w.option(0)->isChecked());
        click(w.nextButton());
        EXPECT_EQ(w.frame()->title(), "Automatic Stat Selection");
        EXPECT_EQ(w.list()->currentItem()->text(), "6 Stats");
        w.list()->setCurrentRow(3);
        click(w.nextButton());
        EXPECT_EQ(w.frame()->title(), "Optimize for Sides or Totals");
        // Back from sides or totals skips the page with the number of stats and lands on step 3.
        // Two Nexts are therefore needed to return, and the third, inside designRun, starts the
        // run.
        click(w.backButton());
        EXPECT_EQ(s.marvane.WizardStep, 3);
        click(w.nextButton());
        click(w.nextButton());
        designRun(w, s);
        EXPECT_TRUE(existsNoCase(scratch));

        click(w.nextButton());
        EXPECT_EQ(w.frame()->title(), "Formula Results");
        ASSERT_EQ(w.table()->rowCount(), 36);
        EXPECT_EQ(w.table()->horizontalHeaderItem(0)->text(), "Parameter");
        EXPECT_EQ(w.table()->item(35, 0)->text(), "Upper Line Diff");
        // The last of the 36 rows in the table shows the value kept in entry 8 of
        // WizardResultRows, so the two are not indexed alike.
        EXPECT_EQ(w.table()->item(35, 1)->text().toStdString(), s.marvane.WizardResultRows[8].value);
        click(w.nextButton());
        EXPECT_EQ(w.frame()->title(), "Save Formula to File");
        click(w.backButton());
        EXPECT_EQ(s.marvane.WizardStep, 8);
        // Back from the results goes to step 3, not to the finished run. The results can then be
        // reached only through a new design, which the next lines make.
        click(w.backButton());
        EXPECT_EQ(s.marvane.WizardStep, 3);
        for (int k = 0; k < 2; ++k) click(w.nextButton());
        designRun(w, s);
        // The first Next shows the results, the second the page that saves.
        click(w.nextButton());
        click(w.nextButton());
        QTest::keyClicks(w.nameBox(), "Wizard Test");
        click(w.nextButton());
        // Saving returns the wizard to step 1. The title still reads as on the save page, since
        // step 1 leaves the title alone.
        EXPECT_EQ(s.marvane.WizardStep, 1);
        EXPECT_EQ(w.frame()->title(), "Save Formula to File");
        click(w.exitButton());
    });
    tool->trigger();
    // The name was typed in mixed case, but the current formula carries it in capitals. It is
    // still current after Exit has closed the wizard.
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "WIZARD TEST");
    EXPECT_TRUE(existsNoCase(s.season.DataDir + "Wizard Test.PFF"));
    // The whole first visit shows one message box; the same count is checked after the second
    // visit, which must add none.
    ASSERT_EQ(ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(ls.fake.ui.boxes[0].title, "MARVANE");

    // The second opening offers the last choices and collects anew; Exit
    // takes the scratch formula away and the saved one is current again.
    onModal<FrmMarvane>([&](FrmMarvane& w) {
        EXPECT_EQ(w.frame()->title(), "Welcome to Marvane!");
        click(w.nextButton());
        EXPECT_EQ(w.list()->currentItem()->text(), "20 Weeks");
        click(w.nextButton());
        click(w.nextButton());
        EXPECT_EQ(w.list()->currentItem()->text(), "4 Stats");
        click(w.nextButton());
        // Option 1 on this page is totals. The first visit designed for sides, so sampledTarget
        // shows that this run collected its own sample.
        w.option(1)->setChecked(true);
        designRun(w, s);
        EXPECT_EQ(s.marvane.sampledTarget, kTotals);
        // Until Exit the scratch formula is the current one and its file exists; closing has to
        // undo both.
        EXPECT_EQ(s.formulas.CurrentFormula.Name, kScratchFormulaName);
        EXPECT_TRUE(existsNoCase(scratch));
        click(w.exitButton());
        EXPECT_FALSE(existsNoCase(scratch));
    });
    tool->trigger();
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "WIZARD TEST");
    EXPECT_EQ(s.wizard.WizardRequest, 0);
    EXPECT_EQ(ls.fake.ui.boxes.size(), 1u);
}

TEST(WizardWindow, ASetUpThatFailsClosesOnlyTheWizard) {
    // No data folder: the program has not been set up.
    FormulaFixture f;
    // An empty data folder makes the set-up in present() fail. The window is built directly,
    // without onModal, because it must never become visible.
    f.session.season.DataDir.clear();
    FrmMarvane w(f.session);
    w.present();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(f.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(f.fake.ui.boxes[0].text, "You must start Zembra before running Marvane!");
    // Only the wizard gives up: the count of requests to end the program stays at zero.
    EXPECT_EQ(f.fake.ui.ended, 0);
}
