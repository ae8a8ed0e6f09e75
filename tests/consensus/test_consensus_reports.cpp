// The consensus reports of one date (views 25, 26, 28) on the league of
// views_fixture.h with three members, worked by hand from the members'
// predictions (rotation order G2 G3 G1 G4 G5 G6):
//            POINTS          HOME3            CONTRA
//   G2 4@3   3 by 3, pick 3  (neutral) same   4 by 3, pick 4
//   G3 1@4   1 by 5, no line 1 by 2           4 by 5
//   G1 2@1   1 by 5, pick 1  1 by 8, pick 1   2 by 5, pick 2
//   G4 3@2   3 by 3, pick 3  3 by 1, pick 2   2 by 3, pick 2
//   G5 1@3   1 by 2, pick 1  3 by 1, pick 3   3 by 2, pick 3
//   G6 5@1   team 5 is off the main list: no member predicts it
#include <gtest/gtest.h>

#include "consensus_fixture.h"
#include "season/season_load.h"

using namespace zb;
using namespace zb::test;

namespace {

using Grid = std::vector<std::vector<std::string>>;

}  // namespace

TEST(ConsensusReports, SidesGoldenForThreeMembers) {
    ConsensusSession cs;
    cs.draw(25);
    const Grid expected = {
        {"Rid PK at O'D", "O'D (2-1)", "21-20", "LOST", "Rid -3.0", "O'D -3.0", "O'D -3.0"},
        {"A&M NL at Rid", "", "-------", "", "", "", ""},
        {"<Be +3.0 at A&M", "A&M (2-1)", "10-24", "WON", "<Be -5.0", "A&M -8.0", "A&M -5.0"},
        {"O'D -2.5 at <Be", "<Be (2-1)", "27-17", "LOST", "<Be -3.0", "<Be +1.0", "O'D -3.0"},
        {"A&M -1.0 at O'D", "O'D (2-1)", "20-19", "PUSH", "O'D -2.0", "O'D -1.0", "A&M -2.0"},
        {"Smi +7.0 at A&M", "", "-------", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"Results", "", "", "1-2-1", "", "", ""},
    };
    EXPECT_EQ(cs.grid(), expected);
    EXPECT_EQ(cs.headings(), (std::vector<std::string>{"The Line", "The Consensus", "Score", "Result ATS", "CONTRA",
                                                       "HOME3", "POINTS"}));
    EXPECT_EQ(cs.s.output.grid.columns[1].TextColor, 0x800000);
    EXPECT_EQ(cs.s.output.grid.columns[0].TextColor, -1);
    EXPECT_NE(cs.page().find("Consensus Sides:  Formula Group 3:  Top &lt;Three&gt;"), std::string::npos);
}

// Predicted totals: POINTS 38 38 36 36 37, HOME3 half its home advantage
// more away from the neutral site, CONTRA the other way round.
TEST(ConsensusReports, TotalsGoldenForThreeMembers) {
    ConsensusSession cs;
    cs.draw(26);
    const Grid expected = {
        {"Rid at O'D 40.0", "Under (3-0)", "41", "LOST", "Under (36.0)", "Under (38.0)", "Under (38.0)"},
        {"A&M at Rid NL", "", "----", "", "", "", ""},
        {"<Be at A&M 40.0", "Under (3-0)", "34", "WON", "Under (38.0)", "Under (37.5)", "Under (36.0)"},
        {"O'D at <Be 36.5", "Over (2-1)", "44", "WON", "Over (38.0)", "Over (37.5)", "Under (36.0)"},
        {"A&M at O'D 39.0", "Under (3-0)", "39", "PUSH", "Under (37.0)", "Under (38.5)", "Under (37.0)"},
        {"Smi at A&M 44.0", "", "----", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"Results", "", "", "2-1-1", "", "", ""},
    };
    EXPECT_EQ(cs.grid(), expected);
    EXPECT_EQ(cs.headings(), (std::vector<std::string>{"The Total", "The Consensus", "Actual Total", "Result", "CONTRA",
                                                       "HOME3", "POINTS"}));
    EXPECT_NE(cs.page().find("Consensus Totals:  Formula Group 3:  Top &lt;Three&gt;"), std::string::npos);
}

TEST(ConsensusReports, StraightUpGoldenForThreeMembers) {
    ConsensusSession cs;
    cs.draw(28);
    const Grid expected = {
        {"Rid PK at O'D", "O'D (2-1)", "21-20", "LOST", "LOST", "Rid", "O'D", "O'D"},
        // Not played: picked, not graded.
        {"A&M NL at Rid", "A&M (2-1)", "-------", "", "", "Rid", "A&M", "A&M"},
        {"<Be +3.0 at A&M", "A&M (2-1)", "10-24", "WON", "WON", "<Be", "A&M", "A&M"},
        {"O'D -2.5 at <Be", "O'D (2-1)", "27-17", "WON", "WON", "<Be", "O'D", "O'D"},
        {"A&M -1.0 at O'D", "O'D (2-1)", "20-19", "LOST", "PUSH", "O'D", "O'D", "A&M"},
        {"Smi +7.0 at A&M", "", "-------", "", "", "", "", ""},
        {"", "", "", "", "", "", "", ""},
        {"Results", "", "", "2-2-0", "2-1-1", "", "", ""},
    };
    EXPECT_EQ(cs.grid(), expected);
    EXPECT_EQ(cs.headings(), (std::vector<std::string>{"Game", "The Consensus", "Score", "Result SU", "Result ATS",
                                                       "CONTRA", "HOME3", "POINTS"}));
    EXPECT_NE(cs.page().find("Consensus Straight Up:  Formula Group 3:  Top &lt;Three&gt;"), std::string::npos);
}

TEST(ConsensusReports, AGameWithoutALineIsPickedStraightUpButNotGradedAgainstTheSpread) {
    ConsensusSession cs;
    // G3 played after all: A&M wins 14-10 at Ridge > Vale, without a line.
    SeasonDb& db = cs.s.season;
    const int32_t g3 = FMS_FirstGameOfDate(db, kViewsWeek3) + 2;
    db.GameTable[static_cast<size_t>(g3)].HomeStats[1] = 10;
    cs.draw(28);
    const Grid grid = cs.grid();
    EXPECT_EQ(grid[1],
              (std::vector<std::string>{"A&M NL at Rid", "A&M (2-1)", "14-10", "WON", "", "Rid", "A&M", "A&M"}));
    EXPECT_EQ(grid[7][3] + " " + grid[7][4], "3-2-0 2-1-1");
}

TEST(ConsensusReports, TheVotingRuleDecidesEveryGame) {
    struct Case {
        const char* what;
        int16_t atLeast;
        int16_t unanimous;
        ViewId view;
        std::vector<std::string> picks;    // column 2 of G2 G3 G1 G4 G5
        std::vector<std::string> results;  // column 4
        std::string record;
    };
    const Case cases[] = {
        {"sides unanimous", 2, -1, 25, {"", "", "", "", ""}, {"----", "", "----", "----", "----"}, "0-0-0"},
        {"totals unanimous",
         2,
         -1,
         26,
         {"Under (3-0)", "", "Under (3-0)", "", "Under (3-0)"},
         {"LOST", "", "WON", "----", "PUSH"},
         "1-1-1"},
        {"at least above the members", 4, 0, 26, {"", "", "", "", ""}, {"", "", "", "", ""}, "0-0-0"},
        {"at least three",
         3,
         0,
         26,
         {"Under (3-0)", "", "Under (3-0)", "", "Under (3-0)"},
         {"LOST", "", "WON", "", "PUSH"},
         "1-1-1"},
    };
    for (const Case& c : cases) {
        ConsensusSession cs;
        cs.s.consensus.ConsensusAtLeast = c.atLeast;
        cs.s.consensus.Unanimous = c.unanimous;
        cs.draw(c.view);
        const Grid grid = cs.grid();
        std::vector<std::string> picks, results;
        for (size_t r = 0; r < 5; ++r) {
            picks.push_back(grid[r][1]);
            results.push_back(grid[r][3]);
        }
        EXPECT_EQ(picks, c.picks) << c.what;
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(grid[7][3], c.record) << c.what;
    }
}

namespace {

int builds(const FakeUi& ui) {
    int n = 0;
    for (const std::string& t : ui.statuses)
        if (t.find("Adjusting Database") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(ConsensusReports, NamesThatAreNoFormulaTakeNoPartAndSaySo) {
    ConsensusSession cs;
    Session& s = cs.s;
    writeText(s.season.DataDir + "BROKEN.PFF", "not a formula\r\n");
    FMS_ListFormulas(s);
    // "points" is not "POINTS": names match exactly.
    cs.confirm({"POINTS", "MISSING", "BROKEN", "points", "HOME3"});
    cs.ls.fake.ui.boxes.clear();
    cs.draw(25);
    const Grid grid = cs.grid();
    EXPECT_EQ(cs.headings(), (std::vector<std::string>{"The Line", "The Consensus", "Score", "Result ATS", "POINTS",
                                                       "MISSING", "BROKEN", "points", "HOME3"}));
    EXPECT_EQ(grid[7],
              (std::vector<std::string>{"Results", "", "", "1-1-0", "", "Not Found", "Unreadable", "Not Found", ""}));
    // Two members left: G2 and G1 they agree (LOST, WON), G4 and G5 they split.
    EXPECT_EQ(grid[0][1], "O'D (2-0)");
    EXPECT_EQ(grid[3][1], "");
    EXPECT_EQ(grid[0][5] + grid[0][6] + grid[0][7], "");
    ASSERT_EQ(cs.ls.fake.ui.boxes.size(), 1u);
    EXPECT_NE(cs.ls.fake.ui.boxes[0].text.find("BROKEN"), std::string::npos);
    // Reported once: the next reports say nothing more.
    cs.draw(26);
    cs.draw(25);
    EXPECT_EQ(cs.ls.fake.ui.boxes.size(), 1u);
}

TEST(ConsensusReports, ARedrawReportsTheConfirmedListWhateverTheEditorHoldsNow) {
    ConsensusSession cs;
    Session& s = cs.s;
    cs.draw(25);
    const Grid first = cs.grid();
    // The editor was shown again, switched to another group and cancelled;
    // the Formulas page borrowed the working list.
    s.consensus.ConsensusMembers = consensusList({"POINTS"});
    s.consensus.ConsensusOrder = {0, 1};
    s.consensus.CurrentGroup = 7;
    MD_Refresh(s);
    EXPECT_EQ(cs.grid(), first);
    EXPECT_NE(cs.page().find("Formula Group 3:  Top &lt;Three&gt;"), std::string::npos);
}

TEST(ConsensusReports, MemberColumnsFollowTheListWhileMembersRunBySetting) {
    // CONTRA on a rolling average: it runs after the other two, still in
    // its column.
    std::vector<FormulaSpec> formulas = consensusFormulas();
    formulas[2].method = 2;
    formulas[2].value = 2;
    ConsensusSession cs(formulas);
    cs.confirm({"POINTS", "CONTRA", "HOME3"});
    cs.ls.fake.ui.statuses.clear();
    cs.draw(25);
    EXPECT_EQ(cs.headings()[4] + " " + cs.headings()[5] + " " + cs.headings()[6], "POINTS CONTRA HOME3");
    EXPECT_EQ(cs.grid()[2][4] + " " + cs.grid()[2][6], "A&M -5.0 A&M -8.0");
    // Season to date once for POINTS, HOME3 and, after them all, the
    // current formula; rolling once for CONTRA.
    EXPECT_EQ(builds(cs.ls.fake.ui), 2);

    ConsensusSession same;
    same.ls.fake.ui.statuses.clear();
    same.draw(25);
    EXPECT_EQ(builds(same.ls.fake.ui), 1);
}

TEST(ConsensusReports, TheCurrentFormulaComesBackAsItWasInMemory) {
    ConsensusSession cs;
    Session& s = cs.s;
    // An unsaved change and a database method chosen by hand.
    s.formulas.CurrentFormula.Weights[2] = 77;
    s.formulas.CurrentFormula.Comment = "edited";
    const FormulaRecord current = s.formulas.CurrentFormula;
    cs.draw(26);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, current.Weights);
    EXPECT_EQ(s.formulas.CurrentFormula.Comment, "edited");
    EXPECT_EQ(s.season.FMD_Data_Def.Request_Method, 2);

    // A current formula without a method of its own gets the definition in
    // force before the report back, not the last member's.
    std::vector<FormulaSpec> formulas = consensusFormulas();
    formulas[1].method = 2;
    formulas[1].value = 2;
    ConsensusSession none(formulas);
    Session& n = none.s;
    n.formulas.CurrentFormula.DataMethod = 0;
    n.season.FMD_Data_Def.Request_Method = 4;
    n.season.FMD_Data_Def.Number_Of_Games = 2;
    FMS_AdjustDatabase(n, n.shell.CurrentView);
    none.draw(28);
    EXPECT_EQ(n.season.FMD_Data_Def.Request_Method, 4);
    EXPECT_EQ(n.season.FMD_Data_Def.Current_Method, 4);
    EXPECT_EQ(n.season.FMD_Data_Def.Number_Of_Games, 2);
}

TEST(ConsensusReports, NoHomeAdvantageWhileTheLineShifterAsksForIt) {
    ConsensusSession cs;
    Session& s = cs.s;
    FMS_ReadFormula(s, "HOME3");
    s.season.LineShifter.NeutralZeroHomeAdv = true;
    cs.draw(25);
    // HOME3 predicts as POINTS does.
    const Grid grid = cs.grid();
    for (size_t r = 0; r < 6; ++r) EXPECT_EQ(grid[r][5], grid[r][6]) << r;
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[33], 3);
    EXPECT_TRUE(s.season.LineShifter.NeutralZeroHomeAdv);
}

TEST(ConsensusReports, NothingToReport) {
    ConsensusSession cs;
    Session& s = cs.s;
    cs.draw(25);
    const std::string shown = s.shell.BrowseTarget;
    // A list of one formula draws nothing; the pane keeps what it showed.
    cs.confirm({"POINTS"});
    cs.draw(26);
    EXPECT_EQ(s.shell.BrowseTarget, shown);
    EXPECT_EQ(s.shell.CurrentView, 26);
    // A date without games: no view.
    cs.confirm({"POINTS", "HOME3"});
    FMS_SetCurrentDate(s.season, day(2021, 9, 27));
    cs.draw(28);
    EXPECT_EQ(s.shell.CurrentView, view::None);
}

namespace {

// Team 1 beats team 2 by 250 to 0 every week of 2020 and 2021: over 90
// games the points per 100 yards (x 100,000) leave the 32-bit range, so
// neither a rolling nor a balanced average of 90 games can be built.
FixtureBuilder runawayLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    for (int year : {2020, 2021})
        for (int week = 0; week < 45; ++week) {
            const int16_t date = static_cast<int16_t>(day(year, 3, 1) + 7 * week);
            if (week % 2)
                fx.season(year).game(date, 1, 2).score(250, 0).stat(4, 300, 100);
            else
                fx.season(year).game(date, 2, 1).score(0, 250).stat(4, 100, 300);
        }
    return fx;
}

}  // namespace

TEST(ConsensusReports, AMemberWithoutItsAverageCastsNoVoteAndStraightUpSaysSoOnce) {
    const std::vector<FormulaSpec> formulas = {{"SEASON", 1, 0, {{1, 50}, {34, 4}}},
                                               {"ROLL90", 2, 90, {{1, 50}, {34, 4}}},
                                               {"BAL90", 4, 90, {{1, 50}, {34, 4}}},
                                               {"ROLL95", 2, 95, {{1, 50}, {34, 4}}}};
    LoadedSession ls(runawayLeague(), {2022, 6, 1, 12, 0, 0}, formulas);
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    registerConsensusViews(s);
    SeasonDb& db = s.season;
    FMS_SetCurrentDate(db, db.GameTable[static_cast<size_t>(db.GameTableCount)].Date);
    FMS_ReadFormula(s, "SEASON");
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    s.consensus.ConfirmedMembers = consensusList({"BAL90", "ROLL90", "ROLL95", "SEASON"});
    s.consensus.ConsensusAtLeast = 1;
    ls.fake.ui.boxes.clear();

    for (ViewId v : {25, 26, 28}) {
        MD_Switch(s, v);
        drawView(s, v);
    }
    // Three averages failed in Straight Up: one warning, for the first
    // member to run (the rolling ones run before the balanced one).
    ASSERT_EQ(ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(ls.fake.ui.boxes[0].text, averageNotLoadedMessage(3));
    const GridData& grid = s.output.grid.data;
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.at(1, 6) + grid.at(1, 7) + grid.at(1, 8), "");
    EXPECT_NE(grid.at(1, 9), "");
    EXPECT_EQ(grid.at(1, 2), grid.at(1, 9) + " (1-0)");
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "SEASON");
    EXPECT_EQ(db.FMD_Data_Def.Request_Method, 2);
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 2);
}
