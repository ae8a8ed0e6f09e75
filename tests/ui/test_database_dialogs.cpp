/*
 * Works the rolling average and set date dialogs through real key presses and clicks, then reads
 * what they leave behind. A handler is handed to onModal before the call that opens the window,
 * because that call comes back only when the window has closed; each handler therefore has to end
 * by closing its window. The answers are read afterwards from the fixture's shared dialog
 * protocol, where 1 is accepted and 0 cancelled, and from the session values or the WindowCall.
 * One test goes through the main window's own actions instead, on a loaded season.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/ui/program_windows.h"
#include "fixtures/load_fixture.h"
#include "fixtures/shell_fixtures.h"
#include "season/fn_text.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/modal.h"
#include "tools/ui/frm_rolling_average.h"
#include "tools/ui/frm_set_date.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;
using namespace zb::test;
using ui::FrmRollingAverage;
using ui::FrmSetDate;

namespace {

// Turns a season day number into the calendar's type, so the tests can do plain arithmetic on
// days, such as kSecondDay - 3.
QDate qDate(int16_t d) { return QDate(FN_Year(d), FN_Month(d), FN_DayOfMonth(d)); }

}  // namespace

// Row n of the list stands for n + 1 games: the stored 12 opens on row 11, and picking row 4
// answers 5 in RollingGames.
TEST(RollingAverageDialog, OpensOnTheAverageBuiltLastAndAnswersTheBalancedBox) {
    ShellFixture f;
    DatabaseMethod& def = f.session.season.FMD_Data_Def;
    def.Current_Method = 3;
    def.Number_Of_Games = 12;
    FrmRollingAverage w(f.session);
    onModal<FrmRollingAverage>([](FrmRollingAverage& w) {
        EXPECT_EQ(w.windowTitle(), "Set Rolling Average");
        EXPECT_EQ(w.rollList()->count(), 30);
        EXPECT_EQ(w.rollList()->currentRow(), 11);
        EXPECT_FALSE(w.check3D1()->isChecked());
        w.rollList()->setCurrentRow(4);
        w.check3D1()->setChecked(true);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    w.exec();
    platform::DialogProtocol& d = f.ui.dialog;
    EXPECT_EQ(d.DialogResult, 1);
    // The ticked box comes back through DialogMode as -1, the same value Balanced_Flag takes below
    // to open the box ticked.
    EXPECT_EQ(d.DialogMode, -1);
    EXPECT_EQ(f.session.shell.values.RollingGames, 5);

    def.Current_Method = 2;
    def.Balanced_Flag = -1;
    onModal<FrmRollingAverage>([](FrmRollingAverage& w) {
        // Row 5 is six games, neither the 12 stored above (row 11) nor the 5 just picked (row 4):
        // under method 2 the opening row comes from neither.
        EXPECT_EQ(w.rollList()->currentRow(), 5);
        EXPECT_TRUE(w.check3D1()->isChecked());
        QTest::keyClick(w.rollList(), Qt::Key_Escape);
    });
    w.exec();
    // The first showing left 1 here, so the 0 was written by Escape.
    EXPECT_EQ(d.DialogResult, 0);
    EXPECT_FALSE(w.isVisible());
}

// The dates are 30 September and 7 October 2021; the current date is the second.
TEST(SetDateDialog, TheCalendarAndTheListFollowEachOtherOnDatesWithGames) {
    ShellFixture f;
    FrmSetDate w(f.session);
    // The mode has to be set before present, as the caption follows it: this one gives "Set Fixed
    // At Date", kPickCurrentDate below "Set Current Date".
    f.ui.dialog.DialogMode = kPickFirstDate;
    WindowCall call;
    onModal<FrmSetDate>([](FrmSetDate& w) {
        EXPECT_EQ(w.windowTitle(), "Set Fixed At Date");
        EXPECT_EQ(w.list1()->count(), 2);
        EXPECT_EQ(w.list1()->currentRow(), 1);
        EXPECT_EQ(w.calendar()->selectedDate(), qDate(kSecondDay));
        // This is 4 October, picked while 7 October is selected; the nearest game date is not what
        // decides, but the month being left.
        w.calendar()->setSelectedDate(qDate(kSecondDay - 3));  // no games, same month: back
        EXPECT_EQ(w.calendar()->selectedDate(), qDate(kFirstDay));
        EXPECT_EQ(w.list1()->currentRow(), 0);
        // The same 4 October again, now picked from 30 September, so it lands on 7 October
        // instead.
        w.calendar()->setSelectedDate(qDate(kSecondDay - 3));  // a later month than September now: forward
        EXPECT_EQ(w.calendar()->selectedDate(), qDate(kSecondDay));
        w.list1()->setCurrentRow(0);
        EXPECT_EQ(w.calendar()->selectedDate(), qDate(kFirstDay));
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
    });
    w.present(call);
    EXPECT_EQ(f.ui.dialog.DialogResult, 1);
    // firstList carries the chosen row, counted from 0, so 0 is 30 September.
    EXPECT_EQ(call.firstList, 0);

    f.ui.dialog.DialogMode = kPickCurrentDate;
    onModal<FrmSetDate>([](FrmSetDate& w) {
        EXPECT_EQ(w.windowTitle(), "Set Current Date");
        EXPECT_EQ(w.list1()->currentRow(), 1);  // each showing starts at the current date
        QTest::keyClick(w.button("OK"), Qt::Key_Escape);
    });
    w.present(call);
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
}

// The real main window: the database commands are offered once their
// windows exist, and a rolling average chosen in its window is built.
TEST(DatabaseDialogs, TheMainWindowsRollingAverageCommandRebuildsTheDatabase) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& season = fx.season(2021);
    season.game(day(2021, 9, 12), 1, 2).score(21, 17);
    season.game(day(2021, 9, 19), 3, 4).score(10, 31);
    season.game(day(2021, 9, 26), 2, 3).unplayed();
    LoadedSession ls(fx, {2021, 9, 26, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::QtUi qtUi;
    ui::FrmMain window(s, qtUi);
    registerCommands(s);
    QAction* rolling = window.tools().action("id_DatabaseRollingAverage");
    QAction* records = window.tools().action("id_ViewRecords");
    EXPECT_FALSE(rolling->isEnabled());
    // Until this call the rolling average action stays disabled, even though registerCommands has
    // already run.
    ui::registerProgramWindows(s, window);
    EXPECT_TRUE(rolling->isEnabled());
    EXPECT_FALSE(records->isEnabled());  // its view comes later

    onModal<FrmRollingAverage>([](FrmRollingAverage& w) {
        w.rollList()->setCurrentRow(4);
        QTest::keyClick(w.rollList(), Qt::Key_Return);
    });
    rolling->trigger();
    // Row 4 gives 5 games, written with two digits in the database's name. Both the choice and the
    // rebuild are over by the time trigger returns.
    EXPECT_EQ(s.season.FMD_Database, "Rolling Average of Last 05 Games");
    EXPECT_EQ(s.season.FMD_Data_Def.Current_Method, 3);
    EXPECT_EQ(s.season.FMD_Data_Def.Current_Number_Of_Games, 5);

    onModal<ui::FrmAbout>([](ui::FrmAbout& w) {
        EXPECT_EQ(w.windowTitle(), "Zembra");
        EXPECT_EQ(w.label(2)->text(), "Release 26.00");
        QTest::mouseClick(w.csCmd1(), Qt::LeftButton);
    });
    window.tools().action("id_HelpAbout")->trigger();
}

// Escape cancels wherever the focus is; Reset with today after the last
// date ends on the last date; the first date opens as itself.
TEST(SetDateDialog, EscapeEverywhereCancelsResetAndTheFirstDate) {
    ShellFixture f;  // today is 1 November 2021, after both dates
    // Starting on the first date makes the move by Reset visible, since it ends on the second.
    f.session.season.Current_Date = kFirstDay;
    FrmSetDate w(f.session);
    WindowCall call;
    onModal<FrmSetDate>([](FrmSetDate& w) {
        EXPECT_EQ(w.calendar()->selectedDate(), qDate(kFirstDay));
        EXPECT_EQ(w.list1()->currentRow(), 0);
        QTest::mouseClick(w.button("Reset"), Qt::LeftButton);
        EXPECT_EQ(w.calendar()->selectedDate(), qDate(kSecondDay));
        EXPECT_EQ(w.list1()->currentRow(), 1);
        // Return in the list accepts just as OK does, with row 1 as the answer.
        QTest::keyClick(w.list1(), Qt::Key_Return);
    });
    w.present(call);
    EXPECT_EQ(f.ui.dialog.DialogResult, 1);
    EXPECT_EQ(call.firstList, 1);
    for (const char* focus : {"", "OK", "Cancel", "Help"}) {
        onModal<FrmSetDate>([focus](FrmSetDate& w) {
            // The entry that names no button stands for the list; the cast gives both branches the
            // one type the conditional needs.
            QWidget* target = *focus ? static_cast<QWidget*>(w.button(focus)) : w.list1();
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        w.present(call);
        EXPECT_EQ(f.ui.dialog.DialogResult, 0) << focus;
    }
}

TEST(RollingAverageDialog, EscapeOnAnyButtonCancelsAndAStoredLengthOutsideTheListOpensOnTheNearest) {
    ShellFixture f;
    DatabaseMethod& def = f.session.season.FMD_Data_Def;
    def.Current_Method = 4;
    def.Number_Of_Games = 45;
    FrmRollingAverage w(f.session);
    for (QPushButton* b : {w.okButton(), w.cancelButton()}) {
        onModal<FrmRollingAverage>([b](FrmRollingAverage& w) {
            // 45 games would be row 44, past the end of the 30 rows, so the last row, 29, is
            // chosen.
            EXPECT_EQ(w.rollList()->currentRow(), 29);
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Escape);
        });
        // A value neither button gives, set anew for each showing, so that a 0 left from the round
        // before cannot pass for this one's answer.
        f.ui.dialog.DialogResult = 7;
        w.exec();
        EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    }
}
