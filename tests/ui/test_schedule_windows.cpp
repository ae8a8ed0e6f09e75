/*
 * Drives the schedule editor and its game picker with clicks and keys, as a user would, and checks
 * the outcome in the stats file on disk. A fixture builds a small 2021 season, loads it into a
 * session and registers the windows there; showWindow then opens one by name and returns once it
 * has closed. Because that call blocks, the steps to take inside a window are handed to onModal
 * beforehand. The outcome is read from the session's DialogResult, 1 after a save and 0 otherwise,
 * and from comparing the file's text before and after.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "entry/ui/frm_schedule_editor.h"
#include "entry/ui/frm_select_teams.h"
#include "entry/ui/schedule_windows.h"
#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/season_files.h"
#include "support/modal.h"

using namespace zb;
using namespace zb::test;
using ui::FrmScheduleEditor;
using ui::FrmSelectTeams;

namespace {

QDate qDate(int16_t d) { return QDate(FN_Year(d), FN_Month(d), FN_DayOfMonth(d)); }

// Teams are numbered in the order they are added: Arden 1, Bexley 2, Corran 3, Dunmore 4. The
// season holds a scored game on 12 September and an unplayed one on 19 September, which is also
// the session's current day.
struct WindowFixture {
    WindowFixture() : fx(Edition::PF) {
        fx.team("Arden", "Gulls");
        fx.team("Bexley", "Rams");
        fx.team("Corran", "Owls");
        fx.team("Dunmore", "Hawks");
        fx.season(2021).userLineFiles(3).game(day(2021, 9, 12), 1, 2).score(20, 17);
        fx.season(2021).game(day(2021, 9, 19), 3, 4).unplayed();
        // The session is made from the builder, so the teams and games have to be in it first; the
        // pointer stays empty until then.
        loaded = std::make_unique<LoadedSession>(fx, platform::CivilTime{2021, 9, 19, 12, 0, 0});
        ui::registerScheduleWindows(loaded->session, parent);
    }
    // A file that cannot be read counts as empty text, so callers compare plain strings.
    std::string stats() const { return readFile(FixtureBuilder::dataDir(loaded->root) + "PFSTATS.21").value_or(""); }
    Session& s() { return loaded->session; }

    FixtureBuilder fx;
    std::unique_ptr<LoadedSession> loaded;
    // Declared last and so destroyed first, while the session the windows were registered with
    // still exists.
    QWidget parent;
};

// On the editor: moves to 26 September, adds Corran at Arden through the
// picker and checks the list.
void addGameThroughThePicker(FrmScheduleEditor& w) {
    EXPECT_EQ(w.windowTitle(), "Modify Schedules");
    // The list starts on the session's day, 19 September, so its first row is team 3 at team 4.
    EXPECT_EQ(w.list1()->item(0)->text(), "Corran Owls at Dunmore Hawks, Division Game");
    w.calendar()->setSelectedDate(qDate(day(2021, 9, 26)));
    EXPECT_EQ(w.list1()->item(0)->text(), "No Games");
    EXPECT_EQ(w.label1()->text(), "Sun. Sep 26, 2021");
    // Set before the click on Add, which does not return until the picker has closed.
    onModal<FrmSelectTeams>([](FrmSelectTeams& p) {
        EXPECT_EQ(p.windowTitle(), "Add Game");
        EXPECT_FALSE(p.check1()->isVisible());
        EXPECT_EQ(p.combo(1)->currentText(), " Arden Gulls");
        EXPECT_EQ(p.combo(2)->currentText(), " Bexley Rams");
        QTest::keyClick(p.combo(1), Qt::Key_C);  // the letter jump
        EXPECT_EQ(p.combo(1)->currentText(), " Corran Owls");
        // The second combo is the home side: index 0 turns Bexley into Arden, which makes the game
        // Corran at Arden.
        p.combo(2)->setCurrentIndex(0);
        QTest::keyClick(p.combo(1), Qt::Key_Return);  // Enter is OK
    });
    QTest::mouseClick(w.button("Add"), Qt::LeftButton);
    // ASSERT leaves only this helper, not the test; it keeps the next line from reading a row of
    // an empty list.
    ASSERT_EQ(w.list1()->count(), 1);
    EXPECT_EQ(w.list1()->item(0)->text(), "Corran Owls at Arden Gulls, Conference Game");
}

}  // namespace

TEST(ScheduleWindows, AGameAddedThroughThePickerIsSavedAndEscWritesNothing) {
    WindowFixture f;
    const std::string before = f.stats();
    platform::DialogProtocol& d = f.s().ui().dialog;

    onModal<FrmScheduleEditor>([](FrmScheduleEditor& w) {
        addGameThroughThePicker(w);
        QTest::keyClick(w.list1(), Qt::Key_Escape);
    });
    // The name frmEnterPlayoffs opens the schedule editor here, and the handler above must already
    // be in place.
    showWindow(f.s(), "frmEnterPlayoffs");
    EXPECT_EQ(d.DialogResult, 0);
    EXPECT_EQ(f.stats(), before);

    // Esc on the Help button is Cancel too.
    onModal<FrmScheduleEditor>([](FrmScheduleEditor& w) {
        addGameThroughThePicker(w);
        w.button("Help")->setFocus();
        QTest::keyClick(w.button("Help"), Qt::Key_Escape);
    });
    showWindow(f.s(), "frmEnterPlayoffs");
    EXPECT_EQ(d.DialogResult, 0);
    EXPECT_EQ(f.stats(), before);

    // Each opening reads the season afresh: the cancelled games are gone.
    onModal<FrmScheduleEditor>([](FrmScheduleEditor& w) {
        // The two are the fixture's own games; one left over from the cancelled runs would raise
        // the count.
        EXPECT_EQ(w.editor().copy().count(), 2);
        addGameThroughThePicker(w);
        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
    });
    showWindow(f.s(), "frmEnterPlayoffs");
    EXPECT_EQ(d.DialogResult, 1);
    EXPECT_NE(f.stats(), before);
    int32_t n = 0;
    // Reads the season files again, so the checks below see what Save put on disk and not the
    // editor's copy.
    ASSERT_TRUE(FMS_ReadSeasonFiles(f.s().season, f.s().profile, f.loaded->fake.ui, 2021, n));
    ASSERT_EQ(n, 3);
    EXPECT_EQ(f.s().season.Columns.SeasonDates[3], day(2021, 9, 26));
    // The columns count from 1, so entry 3 is the added game: visitor 3 is Corran, home 1 is
    // Arden.
    EXPECT_EQ(f.s().season.Columns.SeasonVisitors[3], 3);
    EXPECT_EQ(f.s().season.Columns.SeasonHomes[3], 1);
}

TEST(ScheduleWindows, TheOldStatEditorRefusesAMissingSeasonWithoutShowing) {
    WindowFixture f;
    // Neither a save (1) nor a cancel (0) leaves a 9, so the 0 below must come from the refused
    // opening.
    f.s().ui().dialog.DialogResult = 9;
    showWindow(f.s(), "frmOldStatEditor");
    EXPECT_EQ(f.s().ui().dialog.DialogResult, 0);
    EXPECT_EQ(f.loaded->fake.ui.boxTexts().back(), "Can't read schedule file!");
}

// Another copy of the program schedules Arden on 26 September while the
// window holds its own game of Arden's there: Save names the game, writes
// nothing, and the window stays open with the game in its list; Esc then
// closes it with DialogResult 0.
TEST(ScheduleWindows, ARefusedSaveKeepsTheWindowOpenWithItsWork) {
    WindowFixture f;
    platform::DialogProtocol& d = f.s().ui().dialog;
    std::string afterTheOtherSave;
    onModal<FrmScheduleEditor>([&](FrmScheduleEditor& w) {
        addGameThroughThePicker(w);
        {
            // A second session on the same data folder plays the other program. Its block ends
            // before Save is clicked, so only its file remains by then.
            LoadedSession other(Edition::PF, f.loaded->root, platform::CivilTime{2021, 9, 19, 12, 0, 0});
            Session& b = other.session;
            ScheduleCopy copy;
            ASSERT_TRUE(readScheduleCopy(b.season, b.profile, b.ui(), 2021, copy));
            // Team 1 is Arden, so this takes the date that the window's own unsaved game also
            // uses.
            insertScheduleGame(copy, 3, day(2021, 9, 26), 4, 1, 1);
            ASSERT_TRUE(saveScheduleCopy(b.season, b.profile, b.ui(), copy));
        }
        // The baseline is taken after the other save, which is meant to change the file; only
        // later changes would be the window's.
        afterTheOtherSave = f.stats();
        f.loaded->fake.ui.boxes.clear();
        QTest::mouseClick(w.button("Save"), Qt::LeftButton);
        EXPECT_EQ(f.loaded->fake.ui.boxTexts(),
                  std::vector<std::string>{"The schedule was not saved: Arden is already scheduled on 09/26/2021, so "
                                           "the game Corran at Arden cannot be added."});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.list1()->item(0)->text(), "Corran Owls at Arden Gulls, Conference Game");
        QTest::keyClick(w.list1(), Qt::Key_Escape);
    });
    showWindow(f.s(), "frmEnterPlayoffs");
    EXPECT_EQ(d.DialogResult, 0);
    EXPECT_EQ(f.stats(), afterTheOtherSave);
}
