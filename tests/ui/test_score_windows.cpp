#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../entry/box_league.h"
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
    s.games()[1].score(10, 13);
    s.game(day(2021, 10, 10), 1, 3).rotation(102);
    s.game(day(2021, 10, 10), 4, 2).rotation(101);
    return fx;
}

}  // namespace

TEST(GamePickerWindow, EnterOpensTheEditorWhoseSaveTheListReadsBack) {
    LoadedSession ls(pickerLeague(), boxToday());
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    QWidget parent;
    ui::registerScoreWindows(s, parent);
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
            typeInto(e.table1(), 0, 1, "20");
            typeInto(e.table1(), 0, 2, "17");
            typeInto(e.table1(), 6, 1, "20");
            typeInto(e.table1(), 7, 1, "15");
            QTest::mouseClick(e.button("OK"), Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{"Pass completions are more that attempts!"});
            typeInto(e.table1(), 7, 1, "25");
            QTest::mouseClick(e.button("OK"), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible());
        });
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_EQ(t->item(1, 2)->text(), "Yes");
        QTest::keyClick(t, Qt::Key_Escape);
    });
    s.ui().dialog.DialogResult = 0;
    showWindow(s, "frmSelectGame");
    EXPECT_EQ(s.ui().dialog.DialogResult, 1);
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
    EXPECT_TRUE(runLinkCommand(s, parseLinkCommand("ZBPOPUP-BOXSCORE-1")));
    EXPECT_EQ(std::count(clipboard.begin(), clipboard.end(), '\r'), 21);
    EXPECT_EQ(clipboard.find('\n'), std::string::npos);
    EXPECT_EQ(s.ui().dialog.DialogResult, 0);
    EXPECT_EQ(readFile(s.season.DataDir + "PFSTATS.21").value_or(""), before);
}

TEST(ScoreGridWindow, TheGameScoresCommandOpensTheGridAndOkSavesTheScores) {
    FixtureBuilder fx(Edition::PH);
    fx.teams(4);
    fx.season(2021).game(day(2021, 12, 4), 1, 2).rotation(12);
    fx.season(2021).game(day(2021, 12, 4), 3, 4).rotation(11);
    LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ui::QtUi qtUi;
    ui::FrmMain window(s, qtUi);
    registerCommands(s);
    QAction* scores = window.tools().action("id_FileGameScores");
    EXPECT_FALSE(scores->isEnabled());
    ui::registerScoreWindows(s, window);
    EXPECT_TRUE(scores->isEnabled());
    onModal<ui::FrmEnterScores>([&](ui::FrmEnterScores& w) {
        EXPECT_EQ(w.windowTitle(), "Enter Scores");
        EXPECT_EQ(w.label1()->text(), "Games scheduled on Sat. Dec  4, 2021");
        EXPECT_EQ(w.table1()->text(0, 0), "Team 3");
        typeInto(w.table1(), 0, 1, "3");
        typeInto(w.table1(), 0, 3, "2.5");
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
    expected.season(2021).games()[1].score(3, 2);
    EXPECT_EQ(readFile(s.season.DataDir + "PHSTATS.21").value_or(""), expected.season(2021).statsBytes());
    EXPECT_EQ(s.season.GameTable[1].VisitorStats[1], 255);
}
