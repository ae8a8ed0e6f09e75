/*
 * Exercises the past-season picker, the juice list and the exit command. The picker is modal, so a
 * handler given to onModal works it while exec waits, and its answer is left in DialogResult and
 * DialogMode. The juice window is not modal: present returns while it is open, and the test works
 * it directly and then reads JuiceFactor from the session.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "fixtures/shell_fixtures.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/ui/frm_juice.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_past_season_picker.h"
#include "support/modal.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;
using namespace zb::test;

namespace {

// Replaces the season table with one entry for each year from first to last. Slot 0 is a filler
// that SeasonCount leaves out: 2010 to 2016 gives eight entries and a count of 7.
void loadSeasons(SeasonDb& db, int16_t first, int16_t last) {
    db.SeasonTable.assign(1, SeasonEntry{});
    for (int16_t y = first; y <= last; ++y) db.SeasonTable.push_back(SeasonEntry{0, y, 0, 0});
    db.SeasonCount = static_cast<int16_t>(last - first + 1);
}

QStringList items(const QComboBox* box) {
    QStringList t;
    for (int i = 0; i < box->count(); ++i) t << box->itemText(i);
    return t;
}

// What a user's pick in a list does.
void pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // Changing the index from code does not emit activated, so the signal a user's pick would send
    // is added here.
    emit box->activated(index);
}

}  // namespace

TEST(FileMenuWindows, FromAndToFollowEachOtherAndOkPacksTheYears) {
    ShellFixture f;
    loadSeasons(f.session.season, 2010, 2016);
    ui::FrmPastSeasonPicker picker(f.session);
    f.ui.dialog.DialogMode = 5;
    onModal<ui::FrmPastSeasonPicker>([&](ui::FrmPastSeasonPicker& w) {
        EXPECT_EQ(w.windowTitle(), "Analyze Past Seasons");
        // The newest loaded season, 2016, is not offered, and both lists start on the newest one
        // that is.
        const QStringList years = {"2010", "2011", "2012", "2013", "2014", "2015"};
        EXPECT_EQ(items(w.combo1()), years);
        EXPECT_EQ(items(w.combo2()), years);
        EXPECT_EQ(w.combo1()->currentText(), "2015");
        EXPECT_EQ(w.combo2()->currentText(), "2015");
        pick(w.combo1(), 0);  // From 2010
        pick(w.combo2(), 2);  // To 2012
        pick(w.combo1(), 5);  // From 2015 lies after To: back to 2012
        EXPECT_EQ(w.combo1()->currentText(), "2012");
        pick(w.combo2(), 0);  // To 2010 lies before From: up to 2012
        EXPECT_EQ(w.combo2()->currentText(), "2012");
        pick(w.combo2(), 5);
        w.okButton()->click();
    });
    picker.exec();
    EXPECT_EQ(f.ui.dialog.DialogResult, 1);
    // From goes in the upper 16 bits and To in the lower: 2012 * 65536 + 2015 = 131860447.
    EXPECT_EQ(f.ui.dialog.DialogMode, 131860447);

    onModal<ui::FrmPastSeasonPicker>([](ui::FrmPastSeasonPicker& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    picker.exec();
    // Cancelling resets only the result; the mode keeps the range packed by the earlier OK.
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    EXPECT_EQ(f.ui.dialog.DialogMode, 131860447);
}

TEST(FileMenuWindows, OkWaitsForASeasonToChoose) {
    ShellFixture f;
    loadSeasons(f.session.season, 2021, 2021);
    ui::FrmPastSeasonPicker picker(f.session);
    onModal<ui::FrmPastSeasonPicker>([](ui::FrmPastSeasonPicker& w) {
        // The only season loaded is also the newest, so nothing is left to choose.
        EXPECT_EQ(w.combo1()->count(), 0);
        EXPECT_FALSE(w.okButton()->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    picker.exec();
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);

    // The same picker object is shown again, so it must refill its lists at each showing and not
    // just when built.
    loadSeasons(f.session.season, 2020, 2021);  // a restart loaded another season
    onModal<ui::FrmPastSeasonPicker>([](ui::FrmPastSeasonPicker& w) {
        EXPECT_EQ(items(w.combo1()), QStringList{"2020"});
        EXPECT_TRUE(w.okButton()->isEnabled());
        w.okButton()->click();
    });
    picker.exec();
    EXPECT_EQ(f.ui.dialog.DialogMode, 2020 * 65536 + 2020);
}

TEST(FileMenuWindows, TheVigorPickerSetsTheJuiceOnOkOnly) {
    ShellFixture f(Edition::PH);
    ui::FrmJuice juice(f.session);
    juice.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&juice));
    EXPECT_EQ(juice.windowTitle(), "Juice");
    EXPECT_EQ(juice.list1()->count(), 22);
    juice.command1()->click();  // nothing chosen
    EXPECT_EQ(f.session.shell.JuiceFactor, 1.1f);
    EXPECT_FALSE(juice.isVisible());

    juice.present();
    // A row is chosen before closing to show that the choice alone does not touch the factor.
    juice.list1()->setCurrentRow(9);
    juice.close();  // the close box changes nothing
    EXPECT_EQ(f.session.shell.JuiceFactor, 1.1f);

    juice.present();
    juice.list1()->setCurrentRow(9);
    juice.command1()->click();
    EXPECT_EQ(f.session.shell.JuiceFactor, 2.0f);
    EXPECT_FALSE(juice.isVisible());
}

TEST(FileMenuWindows, TheVigorPickerStaysAboveTheWindowThatOpenedIt) {
    ShellFixture f(Edition::PH);
    QWidget main;
    // Shown first, because a widget has no window handle until its native window exists, and the
    // comparison below needs one.
    main.show();
    // Declared after main, so it is destroyed first and main never tries to delete a child that
    // lives on the stack.
    ui::FrmJuice juice(f.session, &main);
    juice.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&juice));
    EXPECT_EQ(juice.windowType(), Qt::Tool);
    ASSERT_TRUE(juice.windowHandle());
    EXPECT_EQ(juice.windowHandle()->transientParent(), main.windowHandle());
}

TEST(FileMenuWindows, ExitClosesTheMainWindowAndCleansUpOnce) {
    ShellFixture f;
    ui::QtUi qtUi;
    ui::FrmMain window(f.session, qtUi);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    registerCommands(f.session);
    int unloads = 0;
    // The exit command also closes the main window, and the two together must run this cleanup
    // only once.
    f.session.shell.hooks.unloadWindows = [&] { ++unloads; };
    Main_ToolClick(f.session, "id_FileExit");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(existsNoCase(settingsFilePath(f.session)));
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(f.ui.ended, 1);
    EXPECT_TRUE(f.ui.boxes.empty());
}
