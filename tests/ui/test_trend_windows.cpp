/*
 * Opens the trend windows through their toolbar actions on the sample program and works them with
 * clicks and signals. Trends are first written with TMS_SaveMyTrends, and the watch list then
 * shows them as rows under team folders. Handlers passed to onModal run while a window is open,
 * and they nest where one window opens another, down to the print and file dialogs. Since checks
 * inside a handler count for nothing if the window does not appear, several tests also keep a flag
 * that the handler sets.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "fixtures/formula_fixtures.h"
#include "platform/ui/text_codec.h"
#include "season/date_index.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"
#include "trends/trend_files.h"
#include "trends/ui/explorer_pane.h"
#include "trends/ui/frm_history.h"
#include "trends/ui/frm_tab_trends.h"
#include "trends/ui/frm_trend_watch.h"

using namespace zb;

namespace {

// Clicks 4 pixels from the left edge, where check boxes and radio buttons have their indicator.
// The middle of a wide one can lie beyond its caption, where Qt ignores the click.
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }

// The folder with this caption anywhere in the tree.
QTreeWidgetItem* folderNamed(QTreeWidget* tree, const QString& caption) {
    // The match is exact but covers all levels of the tree. With several matches the first is
    // taken, and with none the result is null.
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// An against-the-spread trend of the first main-list team over the last
// loaded season, after any game, in the pro football program.
TrendRecord lastSeasonTrend(const SeasonDb& db, const char* record, float units) {
    TrendRecord r;
    r.Def.TeamKind = team_kind::One;
    r.Def.Team = db.Class1Teams[1];
    r.Def.OppKind = opp::Any;
    r.Def.RestMode = rest::Any;
    r.Def.DateFlags = date_flag::Season;
    // The season number goes into the high byte and the low byte stays 0: season 3, for example,
    // gives 768.
    r.Def.DateValue = static_cast<int16_t>(db.SeasonCount << 8);
    r.Column = kAgainstSpread;
    r.PointRange = TMS_Elaborate(Edition::PF).AllLinesIndex;
    r.Situation = 1;
    r.RecordText = record;
    r.Units = units;
    return r;
}

}  // namespace

// The Team History tool on the sample: a team and its after conditions
// chosen on the tabs, Cancel keeping them, OK building the view.
TEST(TrendWindows, TheTeamHistoryDialogEditsTheQueryTabByTab) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    QAction* tool = program.window.tools().action("id_TrendsTeamHistory");
    ASSERT_TRUE(tool->isEnabled());
    // A reference to the session's own query, so the checks inside the handler see each edit as it
    // is made.
    const TrendQuery& q = session.trends.TeamHistoryQuery;
    test::onModal<ui::FrmTabTrends>([&](ui::FrmTabTrends& w) {
        EXPECT_EQ(w.windowTitle(), "Team History");
        ASSERT_EQ(w.tabs()->count(), 4);
        EXPECT_EQ(w.tabs()->tabText(3), "&When");
        EXPECT_EQ(w.tabs()->currentIndex(), 0);
        click(w.teamOption(0));
        ASSERT_TRUE(w.comboTeam()->isVisible());
        w.comboTeam()->setCurrentRow(2);
        // The row is a place in the list, not a team number; itemData translates it into the team
        // that the query stores.
        EXPECT_EQ(q.Teams[1], w.form().ComboTeam.itemData[2]);
        EXPECT_NE(w.display()->text().indexOf(w.comboTeam()->item(2)->text()), -1);

        w.tabs()->setCurrentIndex(1);
        QComboBox* margin = w.combo(w.form().ComboAfterPts);
        QComboBox* streak = w.combo(w.form().ComboAfter);
        // The margin list is hidden until one of the after boxes is checked.
        EXPECT_FALSE(margin->isVisible());
        click(w.afterBox(0));
        EXPECT_TRUE(margin->isVisible());
        // Checking box 4 clears box 0, so the two conditions cannot stand together.
        click(w.afterBox(4));
        EXPECT_FALSE(w.afterBox(0)->isChecked());
        EXPECT_TRUE(w.afterBox(4)->isChecked());
        EXPECT_TRUE(streak->isEnabled());
        margin->setCurrentIndex(7);
        // Sent by hand because a change made in code does not raise activated. Choosing a margin
        // stores it in the query and disables the streak list.
        emit margin->activated(7);
        EXPECT_FALSE(streak->isEnabled());
        EXPECT_EQ(q.MarginSU, 7);
        click(w.cancelButton());
    });
    tool->trigger();
    // Cancel gives up the view but not the edits: the query keeps the condition and the team, and
    // the current view is not Team History.
    EXPECT_EQ(q.AfterBits, after::Losing);
    EXPECT_EQ(q.TeamsUsed, 1);
    EXPECT_NE(session.shell.CurrentView, view::TeamHistory);

    // The next showing starts from the edited query; Reset clears it.
    test::onModal<ui::FrmTabTrends>([&](ui::FrmTabTrends& w) {
        EXPECT_TRUE(w.afterBox(4)->isChecked());
        click(w.resetButton());
        EXPECT_FALSE(w.afterBox(4)->isChecked());
        EXPECT_TRUE(w.opponentOption(0)->isChecked());
        click(w.okButton());
    });
    // This time the handler ends with OK, so the same tool accepts the query, fills in its
    // description and switches the view.
    tool->trigger();
    EXPECT_EQ(session.ui().dialog.DialogResult, 1);
    EXPECT_EQ(session.shell.CurrentView, view::TeamHistory);
    EXPECT_TRUE(q.Description.has_value());
}

// My Trends on the sample: the watch list opens the history of a trend,
// whose games print into the print file.
TEST(TrendWindows, TheWatchListOpensTheHistoryViewerWhichPrintsItsGames) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    const SeasonDb& db = session.season;
    const int16_t team = db.Class1Teams[1];
    TrendRecord r;
    r.Def.TeamKind = team_kind::One;
    r.Def.Team = team;
    r.Def.OppKind = opp::Any;
    r.Def.RestMode = rest::Any;
    r.Def.DateFlags = date_flag::Range;
    r.Def.FromIndex = 1;
    // The range runs from the first date index to that of the current date.
    r.Def.ToIndex = FMS_DateIndexOf(db, db.Current_Date);
    r.Column = kAgainstSpread;
    r.PointRange = TMS_Elaborate(Edition::PF).AllLinesIndex;
    r.Situation = 1;
    r.RecordText = "10-9-1 *            ";
    r.Units = 0.1f;
    TrendListData list;
    list.Trends.push_back(r);
    TMS_SaveMyTrends(session, list);

    // The folder is deleted with this object, so the printed file must be read before the test
    // ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("history.txt");
    const QString place = ui::toQt(db.TeamTable[static_cast<size_t>(team)].Place);
    const QString name = place + " " + ui::toQt(db.TeamTable[static_cast<size_t>(team)].Nickname);
    bool viewerSeen = false;
    test::onModal<ui::FrmTrendWatch>([&](ui::FrmTrendWatch& w) {
        EXPECT_EQ(w.windowTitle(), "My Trends Watch List");
        EXPECT_TRUE(w.header()->text().startsWith("My Trends, Last updated on "));
        QTreeWidget* folders = w.explorer()->folders();
        // The list opens with the folder of the trend's team already selected, so its rows can be
        // read without a click.
        ASSERT_EQ(folders->currentItem(), folderNamed(folders, name));
        QTreeWidget* rows = w.explorer()->rows();
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        // The record was saved with trailing blanks, and the row shows it without them.
        EXPECT_EQ(rows->topLevelItem(0)->text(0), "10-9-1 *");
        // The tie is left out: 10 wins in 19 decided games make 52.6%, where 10 in 20 would make
        // 50%.
        EXPECT_EQ(rows->topLevelItem(0)->text(1), "52.6%");
        EXPECT_FALSE(w.saveButton()->isEnabled());
        // Set up while the watch list is open and before the row is activated, since the viewer
        // opens on top of it.
        test::onModal<ui::FrmHistory>([&](ui::FrmHistory& h) {
            viewerSeen = true;
            EXPECT_EQ(h.windowTitle(), "History Viewer");
            EXPECT_TRUE(h.heading()->text().startsWith("Trend:  " + name + ", After Any Game"));
            EXPECT_FALSE(h.addButton()->isEnabled());  // a My Trends trend
            QTreeWidget* games = h.explorer()->rows();
            ASSERT_GT(games->topLevelItemCount(), 0);
            EXPECT_EQ(h.explorer()->folders()->currentItem()->text(0), place);
            EXPECT_TRUE(h.printButton()->isEnabled());
            // Both print handlers are in place before the button is clicked. The first turns on
            // printing to a file, and the second names that file when Qt asks for it.
            test::onModal<QPrintDialog>([](QPrintDialog& d) {
                auto* box = d.findChild<QCheckBox*>("printToFile");
                ASSERT_NE(box, nullptr);
                box->setChecked(true);
                d.accept();
            });
            test::onModal<QFileDialog>([file](QFileDialog& d) {
                d.selectFile(file);
                // QFileDialog makes accept protected, while QDialog has it public. The cast allows
                // the call, and as the function is virtual the file dialog's own version still
                // runs.
                static_cast<QDialog&>(d).accept();
            });
            click(h.printButton());
            click(h.exitButton());
        });
        // Stands for the user activating the row, which opens the viewer handled above.
        emit w.explorer()->rowActivated(rows->topLevelItem(0));
        click(w.cancelButton());
    });
    QAction* tool = program.window.tools().action("ID_MyTrendsWatchList");
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    EXPECT_TRUE(viewerSeen);
    const std::string text = test::readText(ui::fromQt(file));
    EXPECT_NE(text.find("Trend for Team:  " + ui::fromQt(place)), std::string::npos) << text;
    EXPECT_NE(text.find("YYYY/MM/DD"), std::string::npos);
    // The query the viewer ran on is gone again.
    EXPECT_EQ(session.trends.TeamHistoryQuery.TeamsUsed, 0);
}

// A My Trends list with a trend over a season the sample does not hold
// opens all the same, that trend's dates said to be elsewhere.
TEST(TrendWindows, TheWatchListOpensWithATrendOverDatesNotLoaded) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    const SeasonDb& db = session.season;
    const TrendRecord r = lastSeasonTrend(db, "10-9-1 *            ", 0.1f);
    TrendRecord gone = r;
    // One season past the last loaded one, so no loaded dates belong to it.
    gone.Def.DateValue = static_cast<int16_t>((db.SeasonCount + 1) << 8);
    gone.Units = 0.2f;
    TrendListData list;
    // Three entries but two rows below: the blank first record gets no row.
    list.Trends = {TrendRecord{}, r, gone};
    TMS_SaveMyTrends(session, list);

    bool shown = false;
    test::onModal<ui::FrmTrendWatch>([&](ui::FrmTrendWatch& w) {
        shown = true;
        QTreeWidget* rows = w.explorer()->rows();
        ASSERT_EQ(rows->topLevelItemCount(), 2);
        // The trend with the larger units, 0.2 against 0.1, stands in the first row although it
        // was saved last.
        EXPECT_EQ(rows->topLevelItem(0)->text(9), "dates not in this database");
        EXPECT_EQ(rows->topLevelItem(1)->text(9),
                  QString::number(db.SeasonTable[static_cast<size_t>(db.SeasonCount)].Year) + " Season");
        click(w.cancelButton());
    });
    // Should the window fail to open, the error it reports is closed.
    QTimer reported;
    // Without this an error box would hold up trigger for good. The timer still fires inside the
    // box's own event loop, fails the test with the box's text and closes it. If the test ends
    // sooner, the timer is destroyed unfired.
    reported.setSingleShot(true);
    QObject::connect(&reported, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << ui::fromQt(box->text());
            box->close();
        }
    });
    reported.start(12000);
    program.window.tools().action("ID_MyTrendsWatchList")->trigger();
    EXPECT_TRUE(shown);
}

// A click on "Pct" sorts the team's trends by their percentages: 100.0%
// after 90.0%, a trend without games lowest; the next click the other way.
TEST(TrendWindows, TheWatchListSortsItsPctColumnByTheNumber) {
    test::SampleProgram program(Edition::PF);
    Session& session = program.session;
    const SeasonDb& db = session.season;
    TrendListData list;
    // A blank first entry, which gets no row: six entries are saved and five rows are expected.
    list.Trends.emplace_back();
    const char* const records[] = {"6-4-0 *", "10-0-0 *", "-----", "9-1-0 *", "5-5-0"};
    float units = 1;
    // The units run from 1 to 5, so no two trends tie on them, and they do not follow the order of
    // the percentages.
    for (const char* record : records) list.Trends.push_back(lastSeasonTrend(db, record, units++));
    TMS_SaveMyTrends(session, list);

    bool shown = false;
    test::onModal<ui::FrmTrendWatch>([&](ui::FrmTrendWatch& w) {
        shown = true;
        QTreeWidget* rows = w.explorer()->rows();
        ASSERT_EQ(rows->topLevelItemCount(), 5);
        QHeaderView* header = rows->header();
        ASSERT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Pct");
        auto clickPct = [&] {
            // The header receives its mouse events through its viewport. The section's position is
            // asked for at each click, so the click lands on "Pct" even if the columns are
            // scrolled.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 4, header->height() / 2));
        };
        // Reads the second column from top to bottom in the order now shown.
        auto column = [rows] {
            QStringList texts;
            for (int i = 0; i < rows->topLevelItemCount(); ++i) texts << rows->topLevelItem(i)->text(1);
            return texts;
        };
        clickPct();
        // Compared as text, "100.0%" would come before "50.0%". As numbers the order is 0, 50, 60,
        // 90, 100, with the record "-----" counting as 0.
        EXPECT_EQ(column(), (QStringList{"0", "50.0%", "60.0%", "90.0%", "100.0%"}));
        clickPct();
        EXPECT_EQ(column(), (QStringList{"100.0%", "90.0%", "60.0%", "50.0%", "0"}));
        click(w.cancelButton());
    });
    program.window.tools().action("ID_MyTrendsWatchList")->trigger();
    EXPECT_TRUE(shown);
}
