/*
 * Opens the tool windows on a small loaded season and checks what they show and hand back. The
 * pickers and the debug view are opened by name through showWindow, with an onModal handler set up
 * beforehand to act as the user; the raw viewer is built directly and called method by method. A
 * picker answers through the session's dialog fields: DialogResult is 1 for a pick and 0 for a
 * cancel, and DialogMode carries the pick.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "season/team_data.h"
#include "support/modal.h"
#include "tools/ui/frm_data_debug.h"
#include "tools/ui/frm_raw_edit.h"
#include "tools/ui/frm_view_picker.h"
#include "tools/ui/tool_windows.h"
#include "tools/view_pickers.h"

using namespace zb;
using namespace zb::test;
using ui::FrmDataDebug;
using ui::FrmRawEdit;
using ui::FrmViewPicker;

namespace {

// Four teams, three 2021 dates; the current date is the third.
struct ToolFixture {
    // The season is described in fx first, LoadedSession is then built from it with the clock at
    // noon on September 26, 2021, and the tool windows are registered last because they need the
    // session. Teams are numbered from 1 in the order added, and a game names the visitor first:
    // 2, 3 with 14, 28 is Bexley losing at Corran.
    explicit ToolFixture(Edition e = Edition::PF) : fx(e) {
        fx.team("Arden", "Gulls").shortName("ARD");
        fx.team("Bexley", "Rams").shortName("BEX");
        fx.team("Corran", "Owls").shortName("COR");
        fx.team("Dunmore", "Hawks").shortName("DUN");
        FixtureSeason& s = fx.season(2021);
        s.game(day(2021, 9, 12), 1, 2).score(20, 17);
        s.game(day(2021, 9, 12), 3, 4).score(7, 10);
        s.game(day(2021, 9, 19), 2, 3).score(14, 28);
        s.game(day(2021, 9, 26), 4, 1).unplayed();
        loaded = std::make_unique<LoadedSession>(fx, platform::CivilTime{2021, 9, 26, 12, 0, 0});
        ui::registerToolWindows(loaded->session, parent);
    }
    Session& s() { return loaded->session; }
    platform::DialogProtocol& d() { return s().ui().dialog; }

    // The order matters: members are destroyed in reverse, so parent goes first, while the session
    // the tool windows were registered with still exists.
    FixtureBuilder fx;
    std::unique_ptr<LoadedSession> loaded;
    QWidget parent;
};

}  // namespace

TEST(ToolWindows, ThePickersAnswerOnEnterAndCancelOnEscape) {
    ToolFixture f;
    // Team positions count from 1 and rows from 0: the kept position 3 is row 2, and Bexley in row
    // 1 comes back as DialogMode 2.
    f.s().shell.subjects.TeamPosition = 3;
    // DialogMode is an input here as well, so it has to be set before showWindow, which replaces
    // it with the pick.
    f.d().DialogMode = kViewTeamMainList;
    onModal<FrmViewPicker>([](FrmViewPicker& w) {
        EXPECT_EQ(w.windowTitle(), "View Statistics by Team");
        ASSERT_EQ(w.list()->count(), 4);
        EXPECT_EQ(w.list()->item(0)->text(), " Arden Gulls");
        EXPECT_EQ(w.list()->currentRow(), 2);  // the kept team
        QTest::keyClick(w.list(), Qt::Key_B);
        EXPECT_EQ(w.list()->currentRow(), 1);
        QTest::keyClick(w.list(), Qt::Key_Return);
    });
    showWindow(f.s(), "frmViewTeam", "View Statistics by Team");
    EXPECT_EQ(f.d().DialogResult, 1);
    EXPECT_EQ(f.d().DialogMode, 2);

    // Escape cancels even when the key goes to the OK button, and the 1 left by the first showing
    // must become 0.
    onModal<FrmViewPicker>([](FrmViewPicker& w) { QTest::keyClick(w.button("OK"), Qt::Key_Escape); });
    showWindow(f.s(), "frmViewTeam", "View Team");
    EXPECT_EQ(f.d().DialogResult, 0);

    // The choice counts from 1 but the option buttons from 0: a 2 checks option 1, and clicking
    // option 0 stores 1.
    f.s().shell.OffDefChoice = 2;
    onModal<FrmViewPicker>([](FrmViewPicker& w) {
        EXPECT_EQ(w.list()->item(0)->text(), "Average TOP");
        EXPECT_TRUE(w.option(1)->isChecked());
        w.option(0)->click();
        // In this picker the answer is not derived from the row: row 0 hands back the number of
        // the statistic it shows.
        w.list()->setCurrentRow(0);
        QTest::keyClick(w.list(), Qt::Key_Return);
    });
    showWindow(f.s(), "frmViewStat", "View Statistics by Category");
    EXPECT_EQ(f.d().DialogResult, 1);
    EXPECT_EQ(f.d().DialogMode, 20);  // Average TOP is statistic 20
    EXPECT_EQ(f.s().shell.OffDefChoice, 1);

    // The dates list follows the current date of each showing.
    onModal<FrmViewPicker>([](FrmViewPicker& w) {
        // Two of the three dates lie before the current one. Rows count back from the latest of
        // these, so row 1 takes in September 19 and September 12 and hands back 2.
        ASSERT_EQ(w.list()->count(), 2);
        EXPECT_EQ(w.list()->item(1)->text(), "Analyze 02 Dates (through Sep 12, 2021)");
        w.list()->setCurrentRow(1);
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
    });
    showWindow(f.s(), "frmAnalyze", "Analyze Formula");
    EXPECT_EQ(f.d().DialogMode, 2);
    f.s().season.Current_Date = day(2021, 9, 12);
    onModal<FrmViewPicker>([](FrmViewPicker& w) {
        EXPECT_EQ(w.list()->count(), 0);
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);  // nothing to hand back
    });
    // No date comes before the first one, so the list is empty. OK then ends like a cancel, with
    // result 0 and this 5 left in place.
    f.d().DialogMode = 5;
    showWindow(f.s(), "frmAnalyze", "Analyze Formula");
    EXPECT_EQ(f.d().DialogResult, 0);
    EXPECT_EQ(f.d().DialogMode, 5);
}

TEST(ToolWindows, TheRawViewerShowsAFileAndKeepsEditsToItself) {
    ToolFixture f;
    const std::string stats = FixtureBuilder::dataDir(f.loaded->root) + "PFSTATS.21";
    const std::string before = readFile(stats).value_or("");
    FrmRawEdit w(f.s());
    w.openFile(stats);
    EXPECT_EQ(w.panel3D2()->text(), "Number of Games = 4, Stat Rev Code = 0");
    ASSERT_EQ(w.table1()->rowCount(), 4);
    ASSERT_EQ(w.table1()->columnCount(), 59);
    EXPECT_EQ(w.table1()->horizontalHeaderItem(9)->text(), "Points Scored Visi");
    EXPECT_EQ(w.table1()->item(0, 1)->text(), " 1  (ARD)");
    // Setting the text makes the viewer rewrite the cell with the date behind the day number.
    // 18900 is September 29, three days after the latest game, so sorting moves this row from
    // first to last.
    w.table1()->item(0, 0)->setText("18900");
    EXPECT_EQ(w.table1()->item(0, 0)->text(), " 18900  (09/29/2021)");
    w.table1()->item(1, 4)->setText("lots");  // refused: the cell keeps its text
    EXPECT_EQ(w.table1()->item(1, 4)->text(), " 0");
    w.sortByDate();
    EXPECT_EQ(w.table1()->item(3, 0)->text(), " 18900  (09/29/2021)");
    EXPECT_FALSE(w.action("&Save...")->isEnabled());
    EXPECT_EQ(w.action("&Save...")->statusTip(), "Edits are not saved");
    // Compared with the copy read before openFile: the edit and the sort have changed the table
    // only.
    EXPECT_EQ(readFile(stats).value_or(""), before);

    // Cleared so that the last box can only come from the failing open below.
    f.loaded->fake.ui.boxes.clear();
    w.openFile(FixtureBuilder::dataDir(f.loaded->root) + "PFSTATS.19");
    EXPECT_EQ(f.loaded->fake.ui.boxTexts().back(), "Can't read file!");
    EXPECT_EQ(w.table1()->rowCount(), 4);  // what it showed stays
}

TEST(ToolWindows, TheDebugViewShowsTheClickedTeam) {
    ToolFixture f;
    onModal<FrmDataDebug>([](FrmDataDebug& w) {
        EXPECT_EQ(w.windowTitle(), "Database Debug");
        ASSERT_EQ(w.teamList()->count(), 4);
        EXPECT_TRUE(w.teamList()->selectedItems().isEmpty());
        // Until a team is clicked, the label holds its bare name without a value.
        EXPECT_EQ(w.label("MOV")->text(), "MOV");
        QListWidgetItem* bexley = w.teamList()->item(1);
        QTest::mouseClick(w.teamList()->viewport(), Qt::LeftButton, {},
                          w.teamList()->visualItemRect(bexley).center());
        EXPECT_EQ(w.label("Index")->text(), "Index = 2");
        EXPECT_EQ(w.label("GameCount")->text(), "GameCount = 2");
        // Bexley lost 17-20 and 14-28. The margins -3 and -14 add up to -17, so this is the sum
        // over its games, not an average.
        EXPECT_EQ(w.label("MOV")->text(), "MOV = -17");
        ASSERT_EQ(w.gameList()->count(), 2);
        EXPECT_EQ(w.gameList()->item(0)->text(), "09/19/2021\tat Corran\t14-28");
        auto* ok = w.findChild<QPushButton*>("OK");
        ASSERT_TRUE(ok);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(ok->width() / 2, 2));
        EXPECT_FALSE(w.isVisible());
    });
    showWindow(f.s(), "frmDataDebug");
    // Only hidden: the next opening keeps the last team's values.
    onModal<FrmDataDebug>([](FrmDataDebug& w) { EXPECT_EQ(w.label("Index")->text(), "Index = 2"); });
    showWindow(f.s(), "frmDataDebug");
}

TEST(ToolWindows, TheDebugViewShowsEveryValueWholeAndTheGamesInColumns) {
    // Long values in every edition: none runs under OK or out of the window.
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        ToolFixture f(e);
        // Entry 2 is Bexley, the team clicked below in row 1, so these long values are the ones
        // the labels have to show.
        PowerRecord& p = f.s().season.FMD_Power.at(2);
        p.Power = p.Home_Power = p.Away_Power = -123.4567f;
        p.Opp_Power = p.Opp_Home_Power = p.Opp_Away_Power = -123.4567f;
        onModal<FrmDataDebug>([e](FrmDataDebug& w) {
            const int code = static_cast<int>(e);
            QListWidgetItem* bexley = w.teamList()->item(1);
            QTest::mouseClick(w.teamList()->viewport(), Qt::LeftButton, {},
                              w.teamList()->visualItemRect(bexley).center());
            EXPECT_EQ(w.label("Opp_Away_Power")->text(), "Opp Away Power = -123.4567") << code;
            auto* ok = w.findChild<QPushButton*>("OK");
            ASSERT_TRUE(ok);
            for (QLabel* label : w.findChildren<QLabel*>()) {
                const std::string text = label->text().toStdString();
                // sizeHint is the room the whole text needs; a smaller label would cut it off.
                EXPECT_GE(label->width(), label->sizeHint().width()) << code << " " << text;
                EXPECT_GE(label->height(), label->sizeHint().height()) << code << " " << text;
                EXPECT_LE(label->geometry().right(), w.width()) << code << " " << text;
                // geometry() is relative to a widget's parent, so this comparison needs the labels
                // and OK to have the same parent.
                EXPECT_FALSE(label->geometry().intersects(ok->geometry())) << code << " " << text;
            }
            EXPECT_LE(ok->geometry().right(), w.width()) << code;
            // Date, opponent and score each start past the widest field before them.
            const QFontMetrics metrics = w.gameList()->fontMetrics();
            const QList<qreal> stops = w.gameListTabStops();
            ASSERT_EQ(w.gameList()->count(), 2) << code;
            ASSERT_EQ(stops.size(), 2) << code;
            for (int row = 0; row < w.gameList()->count(); ++row) {
                const QStringList fields = w.gameList()->item(row)->text().split('\t');
                ASSERT_EQ(fields.size(), 3) << code;
                // A stop is compared with the text width before it. With a date 60 pixels wide and
                // an opponent of 80, a first stop at 70 passes and the second must lie beyond 150.
                EXPECT_GT(stops[0], metrics.horizontalAdvance(fields[0])) << code;
                EXPECT_GT(stops[1], stops[0] + metrics.horizontalAdvance(fields[1])) << code;
            }
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible()) << code;
        });
        showWindow(f.s(), "frmDataDebug");
    }
}
