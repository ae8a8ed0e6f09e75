/*
 * Checks that changing the date, the averaging method or the formula rebuilds the team database
 * before the view is redrawn. The tests load a small league of one or two played seasons, queue
 * answers for the windows a command opens, then send a menu click or a selector change. The rig
 * notes the date and caption in force at the moment of a draw, so a stale value in that record
 * means the redraw ran ahead of the rebuild. Queued answers are used up in order, so they must be
 * queued in the order of the clicks.
 */
#include <gtest/gtest.h>

#include "command_rig.h"
#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "season/fn_text.h"

using namespace zb;
using namespace zb::test;

namespace {

// Two seasons; the fourth team plays in the main list only in 2021.
FixtureBuilder twoSeasons() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    // In 2020 the fourth team goes into list 2 instead of the main list, so the main-list count
    // shows whether the lists were rebuilt for the year of the new date.
    fx.allTeams()[3].member(2020, 0, 2);
    FixtureSeason& a = fx.season(2020);
    a.game(day(2020, 9, 13), 1, 2).score(21, 17);
    a.game(day(2020, 9, 20), 2, 1).score(10, 14);
    FixtureSeason& b = fx.season(2021);
    b.game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    b.game(day(2021, 9, 12), 3, 4).score(10, 31).line(-7).total(41);
    b.game(day(2021, 9, 19), 2, 3).score(24, 24);
    b.game(day(2021, 9, 26), 4, 1).score(3, 28);
    b.game(day(2021, 10, 3), 2, 4).unplayed();
    return fx;
}

struct Loaded {
    // Today is October 3, 2021, the date of the unplayed game, so the load needs no extra entry
    // for today and starts on the last of the game dates.
    explicit Loaded(const std::vector<FormulaSpec>& formulas = {FormulaSpec{}})
        : ls(twoSeasons(), {2021, 10, 3, 12, 0, 0}, formulas), rig(ls.session) {
        MD_Switch(ls.session, view::PredictSides);
    }
    SeasonDb& db() { return ls.session.season; }
    LoadedSession ls;
    CommandRig rig;
};

}  // namespace

// The selector's action: date, team lists, team database, then one redraw.
TEST(DatabaseCommands, MovingTheDateSelectorRebuildsInOrderAndRedrawsOnce) {
    Loaded t;
    SeasonDb& db = t.db();
    // Two dates in 2020 and four in 2021; the two games of September 12, 2021 share one entry.
    ASSERT_EQ(db.DateCount, 6);
    ASSERT_EQ(db.Current_Date, day(2021, 10, 3));
    Main_ComboChange(t.ls.session, "id_DateSelector", 1);  // 20 September 2020
    ASSERT_EQ(t.rig.drawn.size(), 1u);
    const Drawn& d = t.rig.drawn[0];
    EXPECT_EQ(d.view, view::PredictSides);
    EXPECT_EQ(d.date, day(2020, 9, 20));
    EXPECT_EQ(d.listsYear, 2020);
    EXPECT_EQ(d.builtFor, day(2020, 9, 20));
    EXPECT_EQ(db.FMD_Class1_Count, 3);  // the fourth team is in the second list in 2020
    // Only the game of September 13 is counted: a game on the selected date itself is not part of
    // the data built for that date.
    EXPECT_EQ(db.FMD_Data[1].GameCount, 1);

    // Six dates fill positions 0 to 5, so position 6 must change nothing and the draw count stays
    // at one.
    Main_ComboChange(t.ls.session, "id_DateSelector", 6);  // no such entry
    EXPECT_EQ(t.rig.drawn.size(), 1u);
}

TEST(DatabaseCommands, SetCurrentDateMovesTheSelectorAndRedrawsOnceThroughItsAction) {
    Loaded t;
    SeasonDb& db = t.db();
    // The third value is the picked position, counted from 0: position 2 is September 12, 2021. It
    // is filled in for the refused answers too, so only the result code can keep the date from
    // moving.
    t.rig.answer("frmSetDate", {0, {}, 2});  // cancelled
    t.rig.answer("frmSetDate", {-1, {}, 2});  // a True answer is not an OK
    t.rig.answer("frmSetDate", {1, {}, 2});
    t.rig.click("id_DatabaseSetCurrentDate");
    t.rig.click("id_DatabaseSetCurrentDate");
    EXPECT_EQ(db.Current_Date, day(2021, 10, 3));
    EXPECT_TRUE(t.rig.drawn.empty());
    t.rig.click("id_DatabaseSetCurrentDate");
    ASSERT_EQ(t.rig.drawn.size(), 1u);
    EXPECT_EQ(t.rig.drawn[0].date, day(2021, 9, 12));
    EXPECT_EQ(t.rig.drawn[0].builtFor, day(2021, 9, 12));
    EXPECT_EQ(t.ls.window.dateSelected, 2);
    for (const ShownWindow& w : t.rig.shown) EXPECT_EQ(w.modeOnEntry, kPickCurrentDate);
}

TEST(DatabaseCommands, MethodsAndTheirCaptions) {
    Loaded t;
    SeasonDb& db = t.db();
    DatabaseMethod& def = db.FMD_Data_Def;
    struct Case {
        int16_t games;
        int32_t balanced;
        const char* caption;
        int32_t method;
    };
    const Case cases[] = {{5, 0, "Rolling Average of Last 05 Games", 3},
                          {12, -1, "Balanced Average of Last 12 Games", 4},
                          {30, 0, "Rolling Average of Last 30 Games", 3}};
    for (const Case& c : cases) {
        // The number of games travels through shell.values and the balanced flag through the
        // answer, where -1 means true. Flag 0 must give method 3 and flag -1 method 4.
        t.rig.answer("frmRollingAverage", {1, c.balanced, -1, -1, [c](Session& s) { s.shell.values.RollingGames = c.games; }});
        t.rig.click("id_DatabaseRollingAverage");
        EXPECT_EQ(db.FMD_Database, c.caption);
        EXPECT_EQ(def.Request_Method, c.method);
        EXPECT_EQ(def.Number_Of_Games, c.games);
        EXPECT_EQ(def.Balanced_Flag, c.balanced);
        EXPECT_EQ(t.rig.drawn.back().caption, c.caption);  // rebuilt before the redraw
    }
    // Cancel leaves the method; season to date keeps the number of games and the flag.
    t.rig.answer("frmRollingAverage", {0, -1, -1, -1, [](Session& s) { s.shell.values.RollingGames = 8; }});
    t.rig.click("id_DatabaseRollingAverage");
    EXPECT_EQ(db.FMD_Database, "Rolling Average of Last 30 Games");
    t.rig.click("id_DatabaseSeasonToDate");
    EXPECT_EQ(db.FMD_Database, "All Games Season To Date");
    EXPECT_EQ(def.Request_Method, 2);
    EXPECT_EQ(def.Number_Of_Games, 30);
    EXPECT_EQ(def.Balanced_Flag, 0);
    // Three averages and season to date make four draws; the cancelled window added none.
    EXPECT_EQ(t.rig.drawn.size(), 4u);

    t.rig.answer("frmSetDate", {1, {}, 3});
    t.rig.answer("frmSetDate", {1, {}, 9});  // a position beyond the list
    t.rig.click("id_DatabaseFixedatDate");
    EXPECT_EQ(t.rig.shown.back().modeOnEntry, kPickFirstDate);
    // The window counts positions from 0 and DateIndex from 1, so position 3 is DateIndex[4],
    // September 19, 2021.
    EXPECT_EQ(db.RangeStartDate, db.DateIndex[4].Date);
    EXPECT_EQ(def.Request_Method, 1);
    EXPECT_EQ(db.FMD_Database, "All Games Starting At " + FN_DateCaption(day(2021, 9, 19)));
    t.rig.click("id_DatabaseFixedatDate");
    EXPECT_EQ(db.RangeStartDate, day(2021, 9, 19));
    // Only the accepted first date adds a draw; the position beyond the list leaves the start date
    // alone and draws nothing.
    EXPECT_EQ(t.rig.drawn.size(), 5u);
}

TEST(DatabaseCommands, ChoosingAFormulaReadsItWholeOrKeepsTheWorkingOne) {
    FormulaSpec rolling{"ROLLER", 2, 4, {{1, 2.5}}};
    Loaded t({FormulaSpec{"BASE", 1, 0, {{1, 1.0}}}, rolling});
    Session& s = t.ls.session;
    writeText(s.season.DataDir + "DAMAGED.PFF", "not a formula\r\n");
    // The damaged file was written after the load, so the list has to be built again before the
    // selector can offer it.
    IN_Formula_Control(s);
    ASSERT_EQ(s.formulas.FormulaCount, 3);
    ASSERT_EQ(s.formulas.CurrentFormula.Name, "BASE");
    // Turns a name into a selector position: FormulaNames starts at 1 and the selector at 0, hence
    // k - 1.
    auto entry = [&](const std::string& name) {
        for (int k = 1; k <= s.formulas.FormulaCount; ++k)
            if (s.formulas.FormulaNames[k] == name) return k - 1;
        return -1;
    };

    // Choosing the formula already in use counts as no change, so there is neither a message nor a
    // redraw.
    Main_ComboChange(s, "id_CurrentFormula", entry("BASE"));
    EXPECT_TRUE(t.rig.drawn.empty());
    EXPECT_TRUE(t.ls.fake.ui.boxes.empty());

    Main_ComboChange(s, "id_CurrentFormula", entry("DAMAGED"));
    EXPECT_EQ(t.ls.fake.ui.boxes.size(), 1u);  // the reader's own message
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "BASE");
    EXPECT_FALSE(s.formulas.CurrentFormula.ReadFailed);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[1], 1.0);
    // The selector must go back to BASE, or it would name a formula that is not the working one.
    EXPECT_EQ(t.ls.window.formulaSelected, entry("BASE"));
    EXPECT_TRUE(t.rig.drawn.empty());

    Main_ComboChange(s, "id_CurrentFormula", entry("ROLLER"));
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "ROLLER");
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[1], 2.5);
    // Formulas number their methods differently from Request_Method: 2 in the formula is a rolling
    // average, while Request_Method 2 is season to date.
    EXPECT_EQ(s.season.FMD_Database, "Rolling Average of Last 04 Games");
    ASSERT_EQ(t.rig.drawn.size(), 1u);
    EXPECT_EQ(t.rig.drawn[0].caption, "Rolling Average of Last 04 Games");
}

TEST(DatabaseCommands, TheAnalysisFilterAppliesTheFormulasMethodAndRedrawsEvenWhenCancelled) {
    Loaded t({FormulaSpec{"ROLLER", 2, 7, {{1, 1.0}}}});
    // The method is set away from the formula's own first, so the rolling caption below can only
    // come from the command applying the formula again.
    t.db().FMD_Data_Def.Request_Method = 2;
    t.db().FMD_Database = "All Games Season To Date";
    t.rig.answer("frmFormulaOptions", {0});
    t.rig.click("id_SUR_Filter");
    EXPECT_EQ(t.db().FMD_Database, "Rolling Average of Last 07 Games");
    ASSERT_EQ(t.rig.drawn.size(), 1u);
    EXPECT_EQ(t.rig.drawn[0].caption, "Rolling Average of Last 07 Games");
}
