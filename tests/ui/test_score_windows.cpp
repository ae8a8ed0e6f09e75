/*
 * Runs the score windows from end to end: the game picker with its box score editor, the read-only
 * box score behind a page link, and the grid for a whole day's scores. Tests build a league, load
 * it into a session, queue the steps for a window with onModal, then open it by name, by menu
 * action, by link or by calling present. Typed values are followed from the cell to the session's
 * GameTable or to the bytes of the stats file. Several tests use keys alone, which go to whatever
 * has the focus, so the order of the key presses matters there.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../entry/box_league.h"
#include "entry/ui/entry_grid.h"
#include "entry/ui/frm_edit_game.h"
#include "entry/ui/frm_enter_scores.h"
#include "entry/ui/frm_select_game.h"
#include "entry/ui/score_windows.h"
#include "season/file_io.h"
#include "shell/commands.h"
#include "shell/page_links.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/tool_set.h"
#include "support/grid_typing.h"
#include "support/modal.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;
using namespace zb::test;
using ui::FrmEditGame;
using ui::FrmSelectGame;

namespace {

// The box league with two numbered games more on the current date, and
// its first game there already scored.
FixtureBuilder pickerLeague() {
    FixtureBuilder fx = boxLeague();
    FixtureSeason& s = fx.season(2021);
    // This list counts from 0, while the session's GameTable counts from 1: games()[1] here is
    // GameTable[2] there.
    s.games()[1].score(10, 13);
    // The two are added against their rotation order, 102 before 101.
    s.game(day(2021, 10, 10), 1, 3).rotation(102);
    s.game(day(2021, 10, 10), 4, 2).rotation(101);
    return fx;
}

// Two games on Sat. Dec 4, 2021; by rotation, Team 3 at Team 4 (the table's
// second game) comes first.
FixtureBuilder scoreDay(Edition edition) {
    FixtureBuilder fx(edition);
    fx.teams(4);
    // Rotation 12 is table entry 1 and rotation 11 is entry 2, so row 0 of the grid stands for
    // GameTable[2] and row 1 for GameTable[1]. The checks on stored scores depend on this
    // crossing.
    fx.season(2021).game(day(2021, 12, 4), 1, 2).rotation(12);
    fx.season(2021).game(day(2021, 12, 4), 3, 4).rotation(11);
    return fx;
}

}  // namespace

TEST(GamePickerWindow, EnterOpensTheEditorWhoseSaveTheListReadsBack) {
    LoadedSession ls(pickerLeague(), boxToday());
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    QWidget parent;
    ui::registerScoreWindows(s, parent);
    // Two handlers are nested: this one works the picker, and inside it the next is set for the
    // editor, before the Enter key that opens it.
    onModal<FrmSelectGame>([&](FrmSelectGame& w) {
        QTableWidget* t = w.table2();
        EXPECT_EQ(w.windowTitle(), "Select A Game To Edit");
        ASSERT_EQ(t->rowCount(), 4);
        const QString visitors[] = {"Lakeview Lynx", "Ridgeport Rams", "Atlanta Falcons", "Harbor City Gulls"};
        for (int r = 0; r < 4; ++r) EXPECT_EQ(t->item(r, 0)->text(), visitors[r]);
        EXPECT_EQ(t->item(0, 2)->text(), "Yes");
        EXPECT_EQ(t->currentRow(), 1);  // the first game without a score

        onModal<FrmEditGame>([&](FrmEditGame& e) {
            EXPECT_EQ(e.windowTitle(), "Ridgeport at Harbor City");
            EXPECT_TRUE(e.button("Swap")->isVisible());
            // Column 1 is the visitor and column 2 the home team. Row 0 takes the points, row 6
            // the pass completions and row 7 the attempts.
            typeInto(e.table1(), 0, 1, "20");
            typeInto(e.table1(), 0, 2, "17");
            typeInto(e.table1(), 6, 1, "20");
            typeInto(e.table1(), 7, 1, "15");
            QTest::mouseClick(e.button("OK"), Qt::LeftButton);
            // With 20 completions on 15 attempts OK is refused and the editor stays open; raising
            // the attempts to 25 lets the same button through.
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{"Pass completions are more that attempts!"});
            typeInto(e.table1(), 7, 1, "25");
            QTest::mouseClick(e.button("OK"), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible());
        });
        // Enter opens the game of the current row, 1, and returns only after the editor has
        // closed, so the list can be checked right after it.
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_EQ(t->item(1, 2)->text(), "Yes");
        QTest::keyClick(t, Qt::Key_Escape);
    });
    // Cleared first, so that the 1 below can only have been set by this showing.
    s.ui().dialog.DialogResult = 0;
    showWindow(s, "frmSelectGame");
    // The picker was left with Esc, yet it reports 1 after a game was saved from it.
    EXPECT_EQ(s.ui().dialog.DialogResult, 1);
    // Grid rows and stats are one apart here: row 0 lands in VisitorStats[1] and row 7 in
    // VisitorStats[8].
    EXPECT_EQ(s.season.GameTable[3].VisitorStats[1], 20);
    EXPECT_EQ(s.season.GameTable[3].VisitorStats[8], 25);
}

TEST(BoxScoreWindow, TheTeamPagesLinkShowsAReadOnlyBoxScoreToCopy) {
    LoadedSession ls(boxLeague(), boxToday());
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    QWidget parent;
    ui::registerScoreWindows(s, parent);
    std::string clipboard;
    // The session's clipboard is a replaceable function, so the copied text lands in a local
    // string and the desktop's clipboard stays out of the test.
    s.output.windows.setClipboard = [&](const std::string& text) { clipboard = text; };
    const std::string before = readFile(s.season.DataDir + "PFSTATS.21").value_or("");
    onModal<FrmEditGame>([&](FrmEditGame& e) {
        EXPECT_EQ(e.windowTitle(), "Harbor City at Ridgeport");
        EXPECT_FALSE(e.button("Cancel")->isVisible());
        EXPECT_FALSE(e.button("Swap")->isVisible());
        EXPECT_FALSE(e.button("Help")->isVisible());
        EXPECT_TRUE(e.table1()->readOnly());
        EXPECT_EQ(e.table1()->text(12, 1), "45");
        EXPECT_EQ(e.table1()->table()->horizontalHeaderItem(2)->text(), "RDG");
        QTest::mouseClick(e.button("Copy"), Qt::LeftButton);
        QTest::mouseClick(e.button("OK"), Qt::LeftButton);
    });
    // The link text names the box score of game 1; the handler above has to be set before the
    // command runs, since it opens the window at once.
    EXPECT_TRUE(runLinkCommand(s, parseLinkCommand("ZBPOPUP-BOXSCORE-1")));
    // Lines of the copied text end in a carriage return alone: 21 of them and no line feed.
    EXPECT_EQ(std::count(clipboard.begin(), clipboard.end(), '\r'), 21);
    EXPECT_EQ(clipboard.find('\n'), std::string::npos);
    // Although closed with OK, the read-only view ends with 0, and the file comparison below shows
    // that nothing was written.
    EXPECT_EQ(s.ui().dialog.DialogResult, 0);
    EXPECT_EQ(readFile(s.season.DataDir + "PFSTATS.21").value_or(""), before);
}

TEST(ScoreGridWindow, TheGameScoresCommandOpensTheGridAndOkSavesTheScores) {
    const FixtureBuilder fx = scoreDay(Edition::PH);
    LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::QtUi qtUi;
    ui::FrmMain window(s, qtUi);
    registerCommands(s);
    QAction* scores = window.tools().action("id_FileGameScores");
    // The menu action stays disabled until a window has been registered for its command, which
    // registerScoreWindows does two lines down.
    EXPECT_FALSE(scores->isEnabled());
    ui::registerScoreWindows(s, window);
    EXPECT_TRUE(scores->isEnabled());
    onModal<ui::FrmEnterScores>([&](ui::FrmEnterScores& w) {
        EXPECT_EQ(w.windowTitle(), "Enter Scores");
        // The day is padded to two places, hence the two spaces before the 4.
        EXPECT_EQ(w.label1()->text(), "Games scheduled on Sat. Dec  4, 2021");
        // Team 3 heads the grid because its game has rotation 11, ahead of the other game's 12.
        EXPECT_EQ(w.table1()->text(0, 0), "Team 3");
        typeInto(w.table1(), 0, 1, "3");
        typeInto(w.table1(), 0, 3, "2.5");
        // A negative score is refused: the cell stays empty and the hint tells the accepted range.
        // The 2.5 typed above ends as 2.
        typeInto(w.table1(), 1, 1, "-3");
        EXPECT_EQ(w.table1()->text(1, 1), "");
        EXPECT_EQ(w.table1()->hint()->text(), "Score: a whole number from 0 to 500, or empty");
        EXPECT_EQ(w.table1()->text(0, 3), "2");
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
    });
    s.ui().dialog.DialogResult = 0;
    scores->trigger();
    EXPECT_EQ(s.ui().dialog.DialogResult, 1);
    FixtureBuilder expected = fx;
    // The expected file is the same league with 3 to 2 entered for Team 3 at Team 4. Comparing all
    // the bytes also proves that nothing else in the file changed.
    expected.season(2021).games()[1].score(3, 2);
    EXPECT_EQ(readFile(s.season.DataDir + "PHSTATS.21").value_or(""), expected.season(2021).statsBytes());
    // The other game got only the refused -3, so it keeps 255, the value a game without a score
    // holds here.
    EXPECT_EQ(s.season.GameTable[1].VisitorStats[1], 255);
}

TEST(ScoreGridWindow, TabGoesFromScoreToScoreAndANumberNeverLandsOnATeam) {
    for (Edition edition : {Edition::PH, Edition::CF}) {
        SCOPED_TRACE(static_cast<int>(edition));
        LoadedSession ls(scoreDay(edition), {2021, 12, 4, 12, 0, 0});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        // The window is built directly, without registering it; present below shows it, and the
        // handler's own w is that same window.
        ui::FrmEnterScores w(s);
        onModal<ui::FrmEnterScores>([&](ui::FrmEnterScores& w) {
            ui::EntryGrid* g = w.table1();
            QTableWidget* t = g->table();
            auto at = [g] { return currentCell(g); };
            // Columns 0 and 2 hold the teams, 1 and 3 their scores. The grid opens on the first
            // score, and Tab then visits (0,3), (1,1) and (1,3), skipping the team cells.
            ASSERT_EQ(at(), (std::pair{0, 1}));
            typeKeys("101");
            press(Qt::Key_Tab);
            EXPECT_EQ(at(), (std::pair{0, 3}));
            typeKeys("108");
            press(Qt::Key_Tab);
            EXPECT_EQ(at(), (std::pair{1, 1}));
            typeKeys("110");
            press(Qt::Key_Tab);
            EXPECT_EQ(at(), (std::pair{1, 3}));
            typeKeys("104");
            press(Qt::Key_Return);
            const QString landed[2][4] = {{"Team 3", "101", "Team 4", "108"}, {"Team 1", "110", "Team 2", "104"}};
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 4; ++c) EXPECT_EQ(g->text(r, c), landed[r][c]) << r << "," << c;

            // Shift+Tab goes back over the team cells; Tab past the last
            // score goes round to the first.
            backTab();
            EXPECT_EQ(at(), (std::pair{1, 1}));
            backTab();
            EXPECT_EQ(at(), (std::pair{0, 3}));
            typeKeys("98");  // replaces the 108 there
            backTab();
            EXPECT_EQ(at(), (std::pair{0, 1}));
            // From the first score Shift+Tab wraps to the last one, (1,3), and the Tab after it
            // wraps forward again.
            backTab();
            EXPECT_EQ(at(), (std::pair{1, 3}));
            press(Qt::Key_Tab);
            EXPECT_EQ(at(), (std::pair{0, 1}));

            // A click can still make a team cell current: a number typed
            // there goes into that team's score.
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(1, 0)).center());
            EXPECT_EQ(at(), (std::pair{1, 0}));
            // Typed on the team cell (1,0), the 111 goes to (1,1), where it replaces the 110; the
            // team's name stays.
            typeKeys("111");
            press(Qt::Key_Return);
            EXPECT_EQ(g->text(1, 0), "Team 1");
            EXPECT_EQ(g->text(1, 1), "111");
            QTest::mouseClick(w.button("OK"), Qt::LeftButton);
        });
        s.ui().dialog.DialogResult = 0;
        w.present();
        EXPECT_EQ(s.ui().dialog.DialogResult, 1);
        // Entry 0 is filler, as GameTable counts from 1. Game 1 is grid row 1, with 111 and 104;
        // game 2 is row 0, with 101 and the 98 that replaced 108.
        const int16_t stored[3][2] = {{0, 0}, {111, 104}, {101, 98}};  // by game, in table order
        for (int game = 1; game <= 2; ++game) {
            EXPECT_EQ(s.season.GameTable[static_cast<size_t>(game)].VisitorStats[1], stored[game][0]) << game;
            EXPECT_EQ(s.season.GameTable[static_cast<size_t>(game)].HomeStats[1], stored[game][1]) << game;
        }
    }
}

// OK for a game the season has lost meanwhile (another program removed
// it): the message names the game, nothing is written and the grid stays
// open with what was typed.
TEST(ScoreGridWindow, AGameTheSeasonLostKeepsTheGridOpenWithItsScores) {
    const FixtureBuilder fx = scoreDay(Edition::PH);
    LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    // A copy of the builder, so removing the last game leaves the league that the session was
    // loaded from as it was.
    FixtureBuilder shrunk = fx;
    shrunk.season(2021).games().pop_back();  // Team 3 at Team 4
    const std::string statsFile = s.season.DataDir + "PHSTATS.21";
    ui::FrmEnterScores w(s);
    onModal<ui::FrmEnterScores>([&](ui::FrmEnterScores& w) {
        typeInto(w.table1(), 0, 1, "3");
        // The file is swapped while the grid is open, after the session loaded both games and
        // before OK, so the save meets a season that no longer matches the grid.
        ASSERT_TRUE(writeFileAtomic(statsFile, shrunk.season(2021).statsBytes()));
        QTest::mouseClick(w.button("OK"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.table1()->text(0, 1), "3");
        EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{"The scores were not saved: PHSTATS.21 no longer "
                                                                  "holds the game Team 3 at Team 4 of 12/04/2021."});
        QTest::mouseClick(w.button("Cancel"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    w.present();
    EXPECT_EQ(s.ui().dialog.DialogResult, 0);
    // The file still equals what the other program wrote, so the refused save changed no byte of
    // it.
    EXPECT_EQ(readFile(statsFile).value_or(""), shrunk.season(2021).statsBytes());
}

// By keys alone: the scores typed, Ctrl+Tab out of the grid onto OK,
// Ctrl+Shift+Tab back to the cell, Ctrl+Tab again and Enter saves.
TEST(ScoreGridWindow, CtrlTabReachesOkAndEnterSavesTheScores) {
    const FixtureBuilder fx = scoreDay(Edition::CF);
    LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::FrmEnterScores w(s);
    onModal<ui::FrmEnterScores>([&](ui::FrmEnterScores& w) {
        ui::EntryGrid* g = w.table1();
        // No cell is chosen first: the keys rely on the grid having the focus and the first score
        // being current when the window opens.
        typeKeys("3");
        press(Qt::Key_Tab);
        typeKeys("2");
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(focused(), w.button("OK"));
        // Leaving by Ctrl+Tab also ends the open edit, so the 2 is in its cell without a plain Tab
        // or Enter.
        EXPECT_EQ(g->text(0, 3), "2");
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), w.button("Cancel"));
        // Qt reports Shift+Tab as Key_Backtab, so the key going back differs from the one going
        // forward.
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(focused(), g->table());
        // The grid remembers its cell while the focus is on the buttons: it returns to (0,3), not
        // to the first score.
        EXPECT_EQ(currentCell(g), (std::pair{0, 3}));
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(focused(), w.button("OK"));
        press(Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    s.ui().dialog.DialogResult = 0;
    w.present();
    EXPECT_EQ(s.ui().dialog.DialogResult, 1);
    FixtureBuilder expected = fx;
    expected.season(2021).games()[1].score(3, 2);
    EXPECT_EQ(readFile(s.season.DataDir + "CFSTATS.21").value_or(""), expected.season(2021).statsBytes());
}

// By keys alone in pro football: Enter opens the game, its points typed,
// Ctrl+Tab onto OK and Enter saves the box score; in the list Ctrl+Tab onto
// Edit, Tab onto Done and Space closes it.
TEST(BoxScoreWindow, CtrlTabReachesOkAndEnterSavesTheBoxScore) {
    LoadedSession ls(pickerLeague(), boxToday());
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::QtUi qtUi;  // the program's windows, which hand the keyboard back
    QWidget parent;
    ui::registerScoreWindows(s, parent);
    // Set inside the editor's handler and checked after the editor has closed. It starts false, so
    // a handler that never ran fails the test too.
    bool saved = false;
    onModal<FrmSelectGame>([&](FrmSelectGame& w) {
        onModal<FrmEditGame>([&](FrmEditGame& e) {
            EXPECT_EQ(currentCell(e.table1()), (std::pair{0, 1}));
            typeKeys("20");
            press(Qt::Key_Tab);
            typeKeys("17");
            press(Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(focused(), e.button("OK"));
            press(Qt::Key_Return);
            saved = !e.isVisible();
        });
        // No row is selected first: Enter opens the game the list starts on, the first without a
        // score.
        press(Qt::Key_Return);
        EXPECT_TRUE(saved);
        // The box score gone, the list has the keyboard again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000));
        EXPECT_EQ(w.table2()->item(1, 2)->text(), "Yes");
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(focused(), w.button("Edit"));
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), w.button("Done"));
        press(Qt::Key_Space);
        EXPECT_FALSE(w.isVisible());
    });
    showWindow(s, "frmSelectGame");
    EXPECT_EQ(s.season.GameTable[3].VisitorStats[1], 20);
    EXPECT_EQ(s.season.GameTable[3].HomeStats[1], 17);
}

// Esc leaves the scores as they were and gives the keyboard back to the
// main window the grid stood over.
TEST(ScoreGridWindow, EscGivesTheKeyboardBackToTheMainWindow) {
    LoadedSession ls(scoreDay(Edition::PH), {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::QtUi qtUi;
    ui::FrmMain window(s, qtUi);
    registerCommands(s);
    ui::registerScoreWindows(s, window);
    window.show();
    window.activateWindow();
    // The main window must really be active before the grid opens, or the check at the end would
    // have nothing to show as returned.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool shown = false;
    onModal<ui::FrmEnterScores>([&](ui::FrmEnterScores& w) {
        // Activation reaches the window through the event loop.
        shown = QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000);
        typeKeys("3");
        press(Qt::Key_Escape);  // the cell's edit
        press(Qt::Key_Escape);  // the window
        EXPECT_FALSE(w.isVisible());
    });
    // Blocks until the grid has closed; the flag set by the handler is therefore final on the next
    // line.
    window.tools().action("id_FileGameScores")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
    // The 3 was typed but its edit was dropped, and the stored score is still the 255 from
    // loading.
    EXPECT_EQ(s.season.GameTable[1].VisitorStats[1], 255);
}
