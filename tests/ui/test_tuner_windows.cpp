// The Formula Tuner window on a small league: the opening test, a run
// and its stop, Save As and its refusals, settings files, the deviation
// clicks, and an unattended run that ends on its tries limit; and the
// Tarnwell window that runs it over several formulas.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "fixtures/formula_fixtures.h"
#include "formulas/formula_files.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "shell/command_windows.h"
#include "shell/formula_actions.h"
#include "support/modal.h"
#include "tuning/tuner_files.h"
#include "tuning/ui/frm_tarnwell.h"
#include "tuning/ui/frm_tweak.h"
#include "tuning/ui/tuning_windows.h"
#include "views/views_fixture.h"

using namespace zb;
using namespace zb::test;
using ui::FrmTarnwell;
using ui::FrmTweak;

namespace {

// A session with the tuning windows registered and POINTS read as its current formula. The
// members' order matters: s and fake refer into ls, and parent comes after ls, so it and any
// widgets it owns are destroyed while the session still exists.
struct Tuner {
    explicit Tuner(std::vector<FormulaSpec> formulas = {pointsFormula()})
        : ls(viewsLeague(), {2021, 10, 3, 9, 0, 0}, formulas), s(ls.session), fake(ls.fake.ui) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        ui::registerTuningWindows(s, parent);
        EXPECT_TRUE(FMS_ReadFormula(s, "POINTS"));
        file = formulaFilePath(s.season.DataDir, s.profile, "POINTS");
        // The file's content before any tuning, to be compared with what the file holds
        // afterwards.
        opened = readFile(file).value_or("");
    }
    LoadedSession ls;
    Session& s;
    FakeUi& fake;
    QWidget parent;
    std::string file, opened;
};

// The window tests the formula as it opens, and Start Tuner is enabled once that is over. Gives
// false if this takes more than 20 seconds.
bool waitIdle(FrmTweak& w) {
    return QTest::qWaitFor([&] { return w.button("Start Tuner")->isEnabled(); }, 20000);
}

// The window's own shows and hides, each with the number of questions the
// user had been asked by then.
struct ShowsAndHides : QObject {
    ShowsAndHides(QWidget& w, const FakeUi& ui, std::vector<std::string>& log) : ui(ui), log(log) {
        // Qt drops the filter when this object is destroyed, so events are logged for just as long
        // as it lives.
        w.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
            log.push_back(std::string(e->type() == QEvent::Show ? "shown" : "hidden") + " after " +
                          std::to_string(ui.dialogs.size()) + " questions");
        // The event is passed on, so watching does not change how the window behaves.
        return false;
    }
    // References, so both the fake and the log must outlive this object.
    const FakeUi& ui;
    std::vector<std::string>& log;
};

// The texts of the message boxes recorded from position from onward. Taking the number of boxes
// before a step and passing it here gives what that step showed.
std::vector<std::string> boxesSince(const FakeUi& ui, size_t from) {
    std::vector<std::string> t;
    for (size_t i = from; i < ui.boxes.size(); ++i) t.push_back(ui.boxes[i].text);
    return t;
}

TEST(FormulaTuner, RunsStopsRefusesBadNamesAndSavesUnderANewOne) {
    Tuner t;
    // A copy, not a reference: it serves to show that the session's formula stays the same during
    // the run, and it is passed to tuneFormula.
    const FormulaRecord kept = t.s.formulas.CurrentFormula;
    onModal<FrmTweak>([&](FrmTweak& w) {
        EXPECT_EQ(w.windowTitle(), "Formula Tuner:  POINTS");
        ASSERT_TRUE(waitIdle(w));
        EXPECT_EQ(w.triesLabel()->text(), "");
        // Before the first run the three result columns agree, as all of them show the opening
        // test.
        for (int c = 1; c < 3; ++c) EXPECT_EQ(w.resultBox(0, c)->text(), w.resultBox(0, 0)->text());
        EXPECT_TRUE(w.target(0)->isChecked());
        EXPECT_FALSE(w.target(1)->isChecked());
        EXPECT_TRUE(w.progressiveMode()->isChecked());
        EXPECT_EQ(w.parameterRow(1)->text(2), "50.0");
        EXPECT_EQ(w.parameterRow(34)->text(0), "0.1");

        w.button("Start Tuner")->click();
        EXPECT_FALSE(w.button("Cancel")->isEnabled());
        EXPECT_FALSE(w.button("Save As...")->isEnabled());
        EXPECT_TRUE(w.button("Stop Tuner")->isEnabled());
        // Waits for a few tries, so that the stop interrupts a run that is under way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.lastReport().tries >= 3; }, 20000));
        w.button("Stop Tuner")->click();
        EXPECT_FALSE(w.button("Stop Tuner")->isEnabled());
        // The click only asks the worker to stop. The button is disabled at once, but the run is
        // over when a report says Idle.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.lastReport().phase == TunerReport::Phase::Idle; }, 20000));
        // Keeps the event loop running a little longer, so that updates still queued reach the
        // labels before they are compared with the last report.
        QTest::qWait(100);
        const TunerReport& r = w.lastReport();
        EXPECT_EQ(w.triesLabel()->text(), "Tries:  " + QString::number(r.tries));
        // Column 3 shows the weight of the formula last tested and column 4 that of the best one
        // so far.
        EXPECT_EQ(w.parameterRow(1)->text(3).toStdString(), formatNumber(r.testFormula.Weights[1], "##0.0##"));
        EXPECT_EQ(w.parameterRow(1)->text(4).toStdString(), formatNumber(r.bestFormula.Weights[1], "##0.0##"));
        // Nothing of the session changed while the worker tuned.
        EXPECT_EQ(t.s.formulas.CurrentFormula.Weights, kept.Weights);

        const size_t before = t.fake.boxes.size();
        // Two answers for two clicks. The dot makes the first name invalid, with result 0; the
        // second, trimmed and without regard to case, is the existing POINTS, with result 2. The
        // window stays open both times.
        t.fake.inputs = {"my.points", " points "};
        w.button("Save As...")->click();
        EXPECT_EQ(t.s.ui().dialog.DialogResult, 0);
        w.button("Save As...")->click();
        EXPECT_EQ(t.s.ui().dialog.DialogResult, 2);
        EXPECT_EQ(boxesSince(t.fake, before),
                  (std::vector<std::string>{"The Formula Name You Entered Is Not Valid", "Formula already exists."}));
        EXPECT_TRUE(w.isVisible());
        // Trimmed and put into capitals this is TUNED POINTS, a free name, so the save succeeds
        // and closes the window.
        t.fake.inputs = {"  tuned points "};
        w.button("Save As...")->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(tuneFormula(t.s, kept));
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 1);
    EXPECT_EQ(t.s.formulas.CurrentFormula.Name, "TUNED POINTS");
    EXPECT_TRUE(formulaFileExists(t.s.season.DataDir, t.s.profile, "TUNED POINTS"));
    // The backup kept during tuning is gone after a successful save, and the file of POINTS is
    // unchanged byte for byte.
    EXPECT_FALSE(formulaFileExists(t.s.season.DataDir, t.s.profile, kTunerBackupName));
    EXPECT_EQ(readFile(t.file).value_or(""), t.opened);
}

// Another program raised the home advantage of POINTS after this one read
// it: the tuned formula is not saved over it, attended or unattended.
TEST(FormulaTuner, ATunedFormulaIsNotSavedOverAFormulaAnotherProgramChanged) {
    Tuner t;
    const FormulaRecord kept = t.s.formulas.CurrentFormula;
    // A second session on the same folder plays the other program. It has formulas of its own in
    // memory and shares just the files with t.
    LoadedSession other(Edition::PF, t.ls.root, {2021, 10, 3, 9, 0, 0});
    Session& b = other.session;
    const FormulaRecord bKept = b.formulas.CurrentFormula;
    ASSERT_TRUE(FMS_ReadFormula(b, "POINTS"));
    const FormulaRecord bOpened = b.formulas.CurrentFormula;
    b.formulas.CurrentFormula.Weights[33] = 4.0;
    ASSERT_TRUE(writeEditedFormula(b, bKept, bOpened));
    // The content after the other program's change; both attempts below must leave exactly this in
    // the file.
    const std::string changed = readFile(t.file).value_or("");

    // Attended, the user is told and the window stays open for Save As.
    onModal<FrmTweak>([&](FrmTweak& w) {
        ASSERT_TRUE(waitIdle(w));
        w.button("Save Formula")->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(t.fake.boxes.back().text, formulaChangedWhileTunedText("POINTS"));
        EXPECT_TRUE(w.button("Save As...")->isEnabled());
        w.button("Cancel")->click();
    });
    showWindow(t.s, kFormulaTuner);
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 0);
    EXPECT_EQ(readFile(t.file).value_or(""), changed);
    // The refused save does not touch the formula in memory either.
    EXPECT_EQ(t.s.formulas.CurrentFormula.Weights, kept.Weights);

    // Unattended, nothing is shown: the batch lists it with the reason.
    TarnwellBatch& batch = t.s.tuning.batch;
    // Makes the next showing unattended; the limit of 3 tries lets it end by itself.
    batch.TarnwellMode = true;
    batch.TarnwellMaxTries = 3;
    const size_t shown = t.fake.boxes.size();
    // Presses nothing and waits for the window to close on its own.
    onModal<FrmTweak>([&](FrmTweak& w) { EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000)); });
    showWindow(t.s, kFormulaTuner);
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 0);
    EXPECT_EQ(t.s.tuning.unattendedFailure, formulaChangedWhileTunedText("POINTS"));
    // A refusal because of the changed file is kept apart from a failed save: the reason is filled
    // in, but this flag stays false.
    EXPECT_FALSE(t.s.tuning.unattendedSaveFailed);
    EXPECT_EQ(t.fake.boxes.size(), shown);
    EXPECT_EQ(readFile(t.file).value_or(""), changed);
}

TEST(FormulaTuner, DeviationsFollowTheMouseAndSettingsFilesRoundTrip) {
    Tuner t;
    const std::string path = t.s.season.DataDir + "mine.pft";
    onModal<FrmTweak>([&](FrmTweak& w) {
        ASSERT_TRUE(waitIdle(w));
        w.clickRow(1, 2, true);  // on the check box: no change
        EXPECT_EQ(w.parameterRow(1)->text(0), "1.0");
        // A click to the right of the check box changes the deviation; true raises it, here from
        // 1.0 to 2.0.
        w.clickRow(1, 120, true);
        EXPECT_EQ(w.parameterRow(1)->text(0), "2.0");
        w.clickRow(1, 120, false);
        // Two clicks down from 2.0 give 0.9: a step of 1 to reach 1.0, then a step of 0.1 below
        // it.
        w.clickRow(1, 120, false);
        EXPECT_EQ(w.parameterRow(1)->text(0), "0.9");
        w.parameterRow(2)->setCheckState(0, Qt::Unchecked);
        w.target(3)->setChecked(true);
        // Takes the place of the file chooser, and gives the same path for saving and for loading.
        w.chooseFile = [&](bool, const QString&, const QString&) { return QString::fromStdString(path); };
        w.button("Save Settings")->click();
        // Undoes the changes, so that the values seen after loading can come from the file alone.
        w.button("Reset")->click();
        w.button("Enable All")->click();
        w.target(3)->setChecked(false);
        EXPECT_EQ(w.parameterRow(1)->text(0), "1.0");
        w.button("Load Settings")->click();
        EXPECT_EQ(w.parameterRow(1)->text(0), "0.9");
        EXPECT_EQ(w.parameterRow(2)->checkState(0), Qt::Unchecked);
        EXPECT_TRUE(w.target(3)->isChecked());
        // The chooser now gives no name, which the window reports as a cancelled load.
        w.chooseFile = [](bool, const QString&, const QString&) { return QString(); };
        w.button("Load Settings")->click();
        w.button("Cancel")->click();
    });
    showWindow(t.s, kFormulaTuner);
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 0);
    EXPECT_EQ(t.fake.boxes.back().text, "Load Tuner Settings cancelled");
    // The file begins with row 1, checked (1) and with deviation 0.9, followed by the 0 of the
    // unchecked row 2. With the line ends that makes 3 + 5 + 3 = 11 characters.
    EXPECT_EQ(readFile(path).value_or("").substr(0, 11), "1\r\n0.9\r\n0\r\n");
}

TEST(FormulaTuner, AnUnattendedRunClosesOnItsTriesLimitAndSaves) {
    Tuner t;
    TarnwellBatch& b = t.s.tuning.batch;
    b.TarnwellMode = true;
    b.TarnwellMaxTries = 10;
    // The target set in the batch replaces the default, so the window opens with target 2 checked
    // instead of target 0.
    b.TunerTarget = 2;
    onModal<FrmTweak>([&](FrmTweak& w) {
        EXPECT_EQ(w.windowTitle(), "TARNWELL mode enabled! POINTS");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000));
        // The limit is exact: the run ends with 10 tries, neither fewer nor more.
        EXPECT_EQ(w.lastReport().tries, 10);
        EXPECT_TRUE(w.target(2)->isChecked());
        EXPECT_FALSE(w.target(0)->isChecked());
    });
    showWindow(t.s, kFormulaTuner);
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 1);
    // Read again from disk, so the check that follows is on the saved file and not on what was
    // left in memory.
    ASSERT_TRUE(FMS_ReadFormula(t.s, "POINTS"));
    EXPECT_EQ(t.s.formulas.CurrentFormula.AnalyzeDuration, -1);

    // A settings file that does not fit ends unattended mode unrun.
    t.s.tuning.TunerSettingsPath = t.s.season.DataDir + "short.pft";
    // One line is far too short for a settings file, so loading fails before a run can start.
    writeText(t.s.tuning.TunerSettingsPath, "1\r\n");
    onModal<FrmTweak>([&](FrmTweak& w) { EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000)); });
    showWindow(t.s, kFormulaTuner);
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 0);
    EXPECT_FALSE(b.TarnwellMode);
    EXPECT_EQ(t.fake.boxes.back().text, "Error occurred loading settings file: " + t.s.tuning.TunerSettingsPath);

    // So does a folder in the settings file's place, and the message says so.
    t.s.tuning.TunerSettingsPath = t.s.season.DataDir + "folder.pft";
    std::filesystem::create_directory(t.s.tuning.TunerSettingsPath);
    // Has to be set again, because the failed load before it switched the mode off.
    b.TarnwellMode = true;
    onModal<FrmTweak>([&](FrmTweak& w) { EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20000)); });
    showWindow(t.s, kFormulaTuner);
    EXPECT_EQ(t.s.ui().dialog.DialogResult, 0);
    EXPECT_FALSE(b.TarnwellMode);
    EXPECT_EQ(t.fake.boxes.back().text, "Cannot open file " + t.s.tuning.TunerSettingsPath + ": it is a folder");
}

TEST(Tarnwell, TunesEachChosenFormulaUnattendedUpToItsLimit) {
    Tuner t({pointsFormula(), FormulaSpec{"SECOND", 1, 0, {{1, 40}, {3, 60}, {34, 4}}}});
    t.s.consensus.ConsensusNames[1] = "Just one";
    // Members count from 1, so a group of size 2 holds one name, in place 1.
    t.s.consensus.ConsensusGroups[1] = ConsensusGroup(2);
    t.s.consensus.ConsensusGroups[1][1].Name = "POINTS";
    onModal<FrmTarnwell>([&](FrmTarnwell& w) {
        EXPECT_EQ(w.windowTitle(), "Tarnwell");
        ASSERT_EQ(w.available()->count(), 2);
        EXPECT_EQ(w.limit(0)->currentText(), "No Limit");
        EXPECT_EQ(w.limit(1)->currentText(), "5");
        // The target decides which of these two limits can be set: limit 2 for the first target,
        // limit 3 once target 3 is chosen below.
        EXPECT_TRUE(w.limit(2)->isEnabled());
        EXPECT_FALSE(w.limit(3)->isEnabled());
        // With nothing chosen, OK shows a message and leaves the window open for the steps that
        // follow.
        w.button("OK")->click();
        EXPECT_EQ(t.fake.boxes.back().text, "No formulas selected!");

        t.fake.picks = {0};  // the group of one member changes nothing
        w.button("Load Consensus Group")->click();
        EXPECT_EQ(w.chosen()->count(), 0);

        w.targetList()->setCurrentIndex(3);
        // Sent by hand, as setCurrentIndex alone does not raise activated and the limits would not
        // follow the new target.
        emit w.targetList()->activated(3);
        EXPECT_FALSE(w.limit(2)->isEnabled());
        EXPECT_TRUE(w.limit(3)->isEnabled());

        w.available()->selectAll();
        w.button("Add -->")->click();
        ASSERT_EQ(w.chosen()->count(), 2);
        EXPECT_EQ(w.chosen()->item(0)->text(), "POINTS");
        EXPECT_EQ(w.available()->count(), 0);
        w.limit(0)->setCurrentText("10");
        // The click returns after both formulas have been run, so the status line already names
        // the second one.
        w.button("OK")->click();
        EXPECT_EQ(w.statusLabel()->text(),
                  "Formula: SECOND.  2 out of 2 formulas.\nLimits:  10 tries 5 minutes \nClick 'Stop Tuner' to exit.");
    });
    showWindow(t.s, "frmTarnwell");
    EXPECT_EQ(t.fake.boxes.back().text, "Tarnwell completed.  Click OK to return to Zembra");
    EXPECT_FALSE(t.s.tuning.batch.TarnwellMode);
    EXPECT_EQ(t.s.tuning.batch.TarnwellMaxTries, 10);
    EXPECT_EQ(t.s.tuning.batch.TunerTarget, 3);
    // The batch reads each formula in turn, yet the one that was current before it is current
    // again afterwards.
    EXPECT_EQ(t.s.formulas.CurrentFormula.Name, "POINTS");
    for (const char* name : {"POINTS", "SECOND"}) {
        ASSERT_TRUE(FMS_ReadFormula(t.s, name));
        EXPECT_EQ(t.s.formulas.CurrentFormula.AnalyzeDuration, -1) << name;
    }
}

TEST(Tarnwell, HidesWhileAskingWhetherToStopAndComesBackOnNo) {
    Tuner t({pointsFormula(), FormulaSpec{"SECOND", 1, 0, {{1, 40}, {3, 60}, {34, 4}}}});
    std::vector<std::string> log;
    QWidget* tarnwell = nullptr;
    // The user interrupts every run without saving.
    registerWindow(t.s, kFormulaTuner, [&](Session& s, WindowCall&) {
        log.push_back("tuning " + s.formulas.CurrentFormula.Name + (tarnwell->isVisible() ? " in view" : " alone"));
        // A result of 0 means the tuner closed without saving, which is what makes Tarnwell ask
        // whether to stop.
        s.ui().dialog.DialogResult = 0;
    });
    t.fake.dialogAnswers = {0, 1};  // No, go on; then Yes, stop
    onModal<FrmTarnwell>([&](FrmTarnwell& w) {
        tarnwell = &w;
        // Local to the handler, so what the window does after the handler returns is not logged.
        ShowsAndHides watch(w, t.fake, log);
        w.available()->selectAll();
        w.button("Add -->")->click();
        w.button("OK")->click();
    });
    showWindow(t.s, "frmTarnwell");
    // The window hides before it asks, so the first hide is logged after 0 questions. The answer
    // No brings it back, with 1 question asked, and SECOND is tuned. It hides again for the second
    // question, and the answer Yes leaves it hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"tuning POINTS in view", "hidden after 0 questions",
                                             "shown after 1 questions", "tuning SECOND in view",
                                             "hidden after 1 questions"}));
    EXPECT_EQ(t.fake.dialogs, (std::vector<std::string>(
                                  2, "yesno[Tarnwell interrupted!]: Do you want to stop running Tarnwell now?")));
    EXPECT_EQ(t.fake.boxes.back().text, "Tarnwell completed.  Click OK to return to Zembra");
    EXPECT_FALSE(t.s.tuning.batch.TarnwellMode);
}

}  // namespace
