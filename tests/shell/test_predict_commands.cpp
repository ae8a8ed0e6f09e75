/*
 * Clicks the prediction, analysis, Platinum and consensus tools by id through CommandRig, then
 * checks the message boxes, the windows shown, the views drawn and the calls logged. A test queues
 * a window's answer under the window's name before the click that opens it, and several answers
 * for one window are used in the order queued. The logs grow through a test, so an index such as
 * shown[2] depends on the clicks before it, and adding a click shifts the later ones.
 */
#include <gtest/gtest.h>

#include <optional>

#include "command_rig.h"
#include "fixtures/shell_fixtures.h"

using namespace zb;
using namespace zb::test;

namespace {

// The listed formulas take positions 1 to 3, with an empty name before and after them, so
// FormulaCount is 3 while the list has five entries. MYFORM is at position 2, the number in the
// "test 2 quiet" calls expected below.
struct Predict : ShellFixture {
    explicit Predict(Edition e = Edition::PF) : ShellFixture(e), rig(session) {
        FormulaState& f = session.formulas;
        f.FormulaNames = {"", "ALPHA", "MYFORM", "ZETA", ""};
        f.FormulaCount = 3;
    }
    CommandRig rig;
};

}  // namespace

TEST(PredictCommands, TheReportsOfTheDatesGamesRefuseADateWithout) {
    Predict f;
    f.toEmptyDate();
    // Each click has to add exactly one box, so twelve ids make twelve boxes; the refusal comes
    // before any window is shown or view drawn.
    for (const char* id : {"id_PredictSides", "id_PredictTotals", "id_PredictPoolPicks", "id_PlatinumPicks",
                           "id_PlatinumPlay", "id_ConsensusSides", "id_ConsensusTotals", "id_ConsensusStraight-Up",
                           "id_TrendsKeyTrends", "id_TrendsSituationAnalysis", "ID_MyTrendsAlerts",
                           "id_TrendWatchAlerts"})
        f.rig.click(id);
    ASSERT_EQ(f.ui.boxes.size(), 12u);
    for (const ShownBox& b : f.ui.boxes) {
        EXPECT_EQ(b.text, "There are no games scheduled on this date");
        EXPECT_EQ(b.flags, platform::mb::Exclamation | platform::mb::OkOnly);
        EXPECT_EQ(b.title, "Zembra");
    }
    EXPECT_TRUE(f.rig.shown.empty());
    EXPECT_TRUE(f.rig.drawn.empty());

    // The analyses do not need games on the date.
    f.rig.answer("frmAnalyze", {1, 2});
    // Only this first tool has an answer queued. The season-to-date tool after it leaves the count
    // at -1, whatever the window gave before.
    f.rig.click("id_PredictAnalyzeNGames");
    f.rig.click("id_TestSeasonToDate");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{3, 34}));
    EXPECT_EQ(f.session.shell.AnalyzeDateCount, -1);
}

TEST(PredictCommands, AnAnalysisIsFollowedByTheFormulasOwnTestOnlyWhenItStoredAnother) {
    Predict f;
    Session& s = f.session;
    // The analysis says whether what it stored is the formula's own test.
    bool storedAnother = false;
    // Logging to the same list as the formula test makes the order visible: the analysis has to
    // come first, since it sets the flag that decides on the test.
    registerView(s, 3, [&](Session& s, const ViewSubjects&) {
        f.rig.calls.push_back("view 3");
        s.shell.values.RetestAfterAnalysis = storedAnother;
    });
    s.shell.commandHooks.analyzePastSeasons = [&](Session& s, int16_t first, int16_t last) {
        f.rig.calls.push_back("seasons " + std::to_string(first) + " " + std::to_string(last));
        s.shell.values.RetestAfterAnalysis = storedAnother;
    };
    struct Case {
        const char* tool;
        // Empty when the tool asks nothing, and then no answer is queued.
        std::optional<WindowAnswer> dialog;  // frmAnalyze or the season picker
        bool another;
        std::vector<std::string> calls;
    };
    // The season picker answers with both years in one number, the first in the upper 16 bits:
    // 2012 * 65536 is 131858432, and adding 2015 gives 131860447. The past-seasons hook receives
    // them split again as 2012 and 2015.
    ASSERT_EQ(2012 * 65536 + 2015, 131860447);
    const WindowAnswer seasons{1, 2012 * 65536 + 2015};
    // A window answered with 0 is cancelled, so nothing runs even though the flag would ask for a
    // test. The 2 in "test 2 quiet" also appears for the tool without a window, so it does not
    // come from the answer.
    const Case cases[] = {
        {"id_PredictAnalyzeNGames", WindowAnswer{0, 2}, true, {}},
        {"id_PredictAnalyzeNGames", WindowAnswer{1, 2}, false, {"view 3"}},
        {"id_PredictAnalyzeNGames", WindowAnswer{1, 2}, true, {"view 3", "test 2 quiet"}},
        {"id_PredictAnalyzeThisYear", std::nullopt, false, {"view 3"}},
        {"id_PredictAnalyzeThisYear", std::nullopt, true, {"view 3", "test 2 quiet"}},
        {"id_AnalyzePastSeasons", WindowAnswer{0, 0}, true, {}},
        {"id_AnalyzePastSeasons", seasons, true, {"seasons 2012 2015", "test 2 quiet"}},
        {"id_AnalyzePastSeasons", seasons, false, {"seasons 2012 2015"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tool << " " << c.another);
        // Only the calls are cleared between cases; the windows shown pile up, which is why the
        // caption check after the loop looks at the front one.
        f.rig.calls.clear();
        storedAnother = c.another;
        if (c.dialog)
            f.rig.answer(std::string(c.tool) == "id_AnalyzePastSeasons" ? "frmPastSeasonPicker" : "frmAnalyze",
                         *c.dialog);
        f.rig.click(c.tool);
        EXPECT_EQ(f.rig.calls, c.calls);
    }
    EXPECT_EQ(f.rig.shown.front().caption, "Analyze Formula");
    EXPECT_EQ(s.shell.CurrentView, 3);
    EXPECT_EQ(s.shell.AnalyzeDateCount, -1);

    // A working formula that is not listed is not tested.
    storedAnother = true;
    f.rig.calls.clear();
    s.formulas.CurrentFormula.Name = "UNLISTED";
    f.rig.click("id_PredictAnalyzeThisYear");
    EXPECT_EQ(f.rig.calls, (std::vector<std::string>{"view 3"}));

    // "Test Season To Date Only..." of the databases submenu is view 34.
    f.rig.answer("frmAnalyze", {1, 2});
    f.rig.click("id_TestNGames");
    EXPECT_EQ(f.rig.shown.back().caption, "Test Formula Against Databases");
    EXPECT_EQ(f.rig.drawn.back().view, 34);
    EXPECT_EQ(s.shell.AnalyzeDateCount, 2);
    // The single call is still the "view 3" of the click before: no formula test follows view 34,
    // although storedAnother is still true.
    EXPECT_EQ(f.rig.calls.size(), 1u);
}

TEST(PredictCommands, PlatinumPageTrendRangeAndSources) {
    Predict f;
    MD_Switch(f.session, view::PlatinumSummary);
    // The first answer cancels and the second accepts. Both carry 1, which leaves the range start
    // at 0 when cancelled and makes it 2 when accepted.
    f.rig.answer("frmKeyTrends", {0, {}, 1});
    f.rig.answer("frmKeyTrends", {1, {}, 1});
    f.rig.click("ID_PlatinumTrendDates");
    EXPECT_EQ(f.session.shell.PlatinumTrendFrom, 0);  // cancelled: redrawn all the same
    f.rig.click("ID_PlatinumTrendDates");
    EXPECT_EQ(f.session.shell.PlatinumTrendFrom, 2);
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{view::PlatinumSummary, view::PlatinumSummary}));

    f.rig.answer("frmSituation", {1, 2});
    f.rig.answer("frmSituation", {1, 9});  // no such game
    f.rig.click("id_PlatinumPlay");
    f.rig.click("id_PlatinumPlay");
    // The two frmKeyTrends windows hold places 0 and 1, so this is the first frmSituation.
    EXPECT_EQ(f.rig.shown[2].modeOnEntry, 1);
    // Two trend redraws and one Platinum page: the answer 9 draws nothing.
    ASSERT_EQ(f.rig.drawn.size(), 3u);
    const ViewSubjects& j = f.rig.drawn[2].subjects;
    EXPECT_EQ(f.rig.drawn[2].view, view::PlatinumPage);
    EXPECT_EQ(j.PlatinumGame, 2);
    EXPECT_EQ(j.PlatinumVisitor, 3);
    EXPECT_EQ(j.PlatinumHome, 4);

    f.rig.answer("frmAnalyze", {1, 2});
    f.rig.click("id_AnalyzePlatinum");
    EXPECT_EQ(f.rig.shown.back().caption, "Analyze Platinum Picks");
    EXPECT_EQ(f.rig.drawn.back().view, 38);
    f.rig.click("ID_PlatinumFormulas");
    EXPECT_EQ(f.rig.shown.back().name, "frmPlatinumFormulas");
    EXPECT_EQ(f.rig.drawn.size(), 4u);
}

TEST(PredictCommands, ASingleGameIsForTwoTeamsOfTheMainListOnly) {
    struct Case {
        Edition edition;
        int16_t visitor, home;
        bool refused;
    };
    // Team 1 passes in the last two rows but is refused beside team 4, so one team outside the
    // list is enough to refuse the pair.
    const Case cases[] = {{Edition::PF, 1, 4, true},  {Edition::PF, 0, 2, true}, {Edition::PF, 2, 5, true},
                          {Edition::PF, 3, 1, false}, {Edition::CF, 3, 1, false}};
    for (const Case& c : cases) {
        Predict f(c.edition);
        // The teams are set while the window is up, as a user's pick would be, so the command has
        // to read them after it closes. Its result 1003 comes back as the mode of the detail
        // window.
        f.rig.answer("frmSelectTeams", {1003, {}, -1, -1, [c](Session& s) {
                         s.shell.values.PickerVisitor = c.visitor;
                         s.shell.values.PickerHome = c.home;
                     }});
        // A leftover value, so that the 0 expected below proves the command resets it.
        f.session.output.detail.DetailGameIndex = 7;
        f.rig.click("id_PredictSingleGame..");
        EXPECT_EQ(f.rig.shown[0].modeOnEntry, 3);
        if (c.refused) {
            ASSERT_EQ(f.ui.boxes.size(), 1u);
            EXPECT_EQ(f.ui.boxes[0].text, "You cannot make a prediction for a non-Divison 1A team");
            EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::Exclamation | platform::mb::OkOnly);
            EXPECT_EQ(f.rig.shown.size(), 1u);
            EXPECT_TRUE(f.rig.calls.empty());
            continue;
        }
        bool pf = c.edition == Edition::PF;
        ASSERT_EQ(f.rig.shown.size(), 2u);
        EXPECT_EQ(f.rig.shown[1].name, pf ? "frmDetailed2" : "frmDetailed");
        EXPECT_EQ(f.rig.shown[1].modeOnEntry, 1003);
        // Only the pro edition logs a prediction call, with visitor 3, home 1 and game index 0.
        EXPECT_EQ(f.rig.calls, pf ? std::vector<std::string>{"predict 3 1 0 1003"} : std::vector<std::string>{});
        const RowDetailInputs& v = f.session.output.detail;
        EXPECT_EQ(v.DetailVisitor, 3);
        EXPECT_EQ(v.DetailHome, 1);
        EXPECT_EQ(v.DetailGameIndex, 0);
        EXPECT_TRUE(f.rig.drawn.empty());
    }
}

TEST(ConsensusCommands, TheGroupWindowNamesTheReportThatFollows) {
    Predict f;
    // Here 0 is a choice that draws a report, unlike the 0 of frmAnalyze; -1 is what cancels, so
    // the third click adds no view.
    f.rig.answer("frmConsensus", {1});
    f.rig.answer("frmConsensus", {0});
    f.rig.click("id_ConsensusSides");
    f.rig.click("id_ConsensusTotals");
    f.rig.answer("frmConsensus", {-1});
    f.rig.click("id_ConsensusStraight-Up");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{25, 28}));
    EXPECT_EQ(f.rig.shown[0].caption, "Consensus Sides");
    EXPECT_EQ(f.rig.shown[1].caption, "Consensus Totals");
    EXPECT_EQ(f.rig.shown[2].caption, "Consensus Straight Up");

    f.rig.answer("frmConsensus", {1});
    f.rig.answer("frmAnalyze", {1, 2});
    f.rig.click("id_ConsensusAnalyzeNGames");
    EXPECT_EQ(f.rig.shownNames().back(), "frmAnalyze");
    // The group window comes first and the count window second; the this-year tool below needs
    // only the group.
    EXPECT_EQ(f.rig.shown[3].caption, "Consensus Formula Analysis");
    EXPECT_EQ(f.rig.shown[4].caption, "Analyze Formula");
    f.rig.answer("frmConsensus", {1});
    f.rig.click("id_ConsensusAnalyzeThisYear");
    EXPECT_EQ(f.rig.drawnViews(), (std::vector<ViewId>{25, 28, 27, 27}));
    EXPECT_EQ(f.session.shell.AnalyzeDateCount, -1);

    // 21 is turned down and draws nothing, while 20 is accepted: five views in all, not six.
    f.rig.answer("frmSelectConsensus", {1, 21});
    f.rig.answer("frmSelectConsensus", {1, 20});
    f.rig.click("ID_ConsensusParms");
    f.rig.click("ID_ConsensusParms");
    EXPECT_EQ(f.session.shell.ConsensusParmsGroup, 20);
    EXPECT_EQ(f.rig.drawnViews().back(), 40);
    EXPECT_EQ(f.rig.drawn.size(), 5u);
}
