// The group editor's model on a data folder of five formulas with stored
// tests (DELTA never tested):
//            SU      ATS (units, %)         OU (units, %)
//   ALPHA    6-4     3-1   ( 1.9, .75)      7-3  ( 3.7, .70)
//   BRAVO    8-2     3-7   (-4.7, .30)      4-6  (-2.6, .40)
//   CHARLIE  5-5     7-3   ( 3.7, .70)      1-0  ( 1.0, 1.0)
//   ECHO     3-7     30-25 ( 2.5, .545)     40-36 (0.4, .526)
#include <gtest/gtest.h>

#include "consensus/consensus_editor.h"
#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/consensus_data.h"
#include "formulas/formula_files.h"
#include "formulas/settings.h"

using namespace zb;
using namespace zb::test;

namespace {

using Names = std::vector<std::string>;

// Writes a formula file with stored results. Each array holds won and lost in entries 1 and 2;
// entry 0 stays zero, and entry 3 does not enter the percentages above: CHARLIE's {0, 7, 3, 2} is
// still .70.
void writeTested(Session& s, const std::string& name, std::array<int32_t, 4> su, std::array<int32_t, 4> ats,
                 std::array<int32_t, 4> ou) {
    FormulaRecord f;
    f.Name = name;
    f.DataMethod = 1;
    f.AnalyzeDate = "10/01/2021";
    f.ResultSU = su;
    f.ResultATS = ats;
    f.ResultOU = ou;
    // FMS_WriteFormula saves the session's current formula, so the new one stands in for it during
    // the write and the old one is put back afterwards.
    const FormulaRecord kept = s.formulas.CurrentFormula;
    s.formulas.CurrentFormula = f;
    std::string n = name;
    if (!FMS_WriteFormula(s, n)) ADD_FAILURE() << "cannot write " << name;
    s.formulas.CurrentFormula = kept;
}

struct Editor : ::testing::Test {
    FormulaFixture fx;
    Session& s = fx.session;

    void SetUp() override {
        // At a juice of 1.1 the units are won - 1.1 * lost: ALPHA's 3-1 gives 1.9 and BRAVO's 3-7
        // gives -4.7.
        writeTested(s, "ALPHA", {0, 6, 4, 0}, {0, 3, 1, 0}, {0, 7, 3, 0});
        writeTested(s, "BRAVO", {0, 8, 2, 0}, {0, 3, 7, 0}, {0, 4, 6, 0});
        writeTested(s, "CHARLIE", {0, 5, 5, 1}, {0, 7, 3, 2}, {0, 1, 0, 0});
        // Written without results, which makes DELTA the untested formula that leads every order
        // except the one by name.
        writeFormula(s, {"DELTA", 1, 0, {}});
        writeTested(s, "ECHO", {0, 3, 7, 0}, {0, 30, 25, 0}, {0, 40, 36, 0});
        // Has to follow the writes, so that the session's list holds all five formulas.
        FMS_ListFormulas(s);
    }
    // Replies to the group name prompt.
    void answerName(int result, const std::string& text) {
        // Each call queues one reply for one prompt. The text is queued for a cancel too, so that
        // a test can show it is ignored.
        fx.fake.ui.dialogAnswers.push_back(result);
        fx.fake.ui.inputs.push_back(text);
    }
};

// An unknown caption gives the number of orders, an index past the end, which the caller can check
// before using it.
size_t orderOf(const char* caption) {
    for (size_t i = 0; i < kConsensusOrders.size(); ++i)
        if (std::string(kConsensusOrders[i].caption) == caption) return i;
    return kConsensusOrders.size();
}

}  // namespace

TEST_F(Editor, ElevenOrdersWithUntestedFormulasFirst) {
    struct Case {
        const char* order;
        float juice;
        Names expected;
    };
    // The row with a juice of 3 for "Best ATS" works out as ALPHA 3 - 3 = 0, CHARLIE 7 - 9 = -2,
    // BRAVO 3 - 21 = -18 and ECHO 30 - 75 = -45. At 1.1 ECHO is second with 2.5, so the same
    // records change places.
    const Case cases[] = {
        {"By Name", 1.1f, {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}},
        {"Best SUR", 1.1f, {"DELTA", "BRAVO", "ALPHA", "CHARLIE", "ECHO"}},
        {"Worst SUR", 1.1f, {"DELTA", "ECHO", "CHARLIE", "ALPHA", "BRAVO"}},
        {"Best ATS", 1.1f, {"DELTA", "CHARLIE", "ECHO", "ALPHA", "BRAVO"}},
        {"Worst ATS", 1.1f, {"DELTA", "BRAVO", "ALPHA", "ECHO", "CHARLIE"}},
        // Units against the spread cost the juice: at 3 a loss outweighs.
        {"Best ATS", 3.0f, {"DELTA", "ALPHA", "CHARLIE", "BRAVO", "ECHO"}},
        {"Best ATS Percent", 1.1f, {"DELTA", "ALPHA", "CHARLIE", "ECHO", "BRAVO"}},
        {"Worst ATS Percent", 1.1f, {"DELTA", "BRAVO", "ECHO", "CHARLIE", "ALPHA"}},
        {"Best OU", 1.1f, {"DELTA", "ALPHA", "CHARLIE", "ECHO", "BRAVO"}},
        // Units on totals always cost 1.1.
        {"Best OU", 3.0f, {"DELTA", "ALPHA", "CHARLIE", "ECHO", "BRAVO"}},
        {"Worst OU", 1.1f, {"DELTA", "BRAVO", "ECHO", "CHARLIE", "ALPHA"}},
        {"Best OU Percent", 1.1f, {"DELTA", "CHARLIE", "ALPHA", "ECHO", "BRAVO"}},
        {"Worst OU Percent", 1.1f, {"DELTA", "BRAVO", "ECHO", "ALPHA", "CHARLIE"}},
    };
    // A new order makes this fail until the table above is extended.
    ASSERT_EQ(kConsensusOrders.size(), 11u);
    ConsensusEditor e(s);
    e.activate();
    for (const Case& c : cases) {
        // Set before the order is chosen, since the units it sorts by depend on it.
        s.shell.JuiceFactor = c.juice;
        const size_t order = orderOf(c.order);
        ASSERT_LT(order, kConsensusOrders.size()) << c.order;
        e.chooseOrder(order);
        EXPECT_EQ(e.available(), c.expected) << c.order << " " << c.juice;
        EXPECT_TRUE(e.members().empty());
    }
    EXPECT_TRUE(fx.fake.ui.boxes.empty());
}

TEST_F(Editor, AddAndRemoveKeepTheMembersByName) {
    ConsensusEditor e(s);
    e.activate();
    EXPECT_EQ(e.group(), 1);
    // Positions count from 0 in the available list as shown, and may come in any sequence; the
    // members still end up by name.
    e.add({4, 1});  // ECHO, BRAVO
    EXPECT_EQ(e.members(), (Names{"BRAVO", "ECHO"}));
    EXPECT_EQ(e.available(), (Names{"ALPHA", "CHARLIE", "DELTA"}));
    // The working list holds the members from entry 1, no blank before them.
    const ConsensusGroup& working = s.consensus.ConsensusMembers;
    // Two members and the unused entry 0.
    ASSERT_EQ(working.size(), 3u);
    EXPECT_EQ(working[1].Name + " " + working[2].Name, "BRAVO ECHO");
    e.add({0});
    // Position 2 of the member list, which is ALPHA, BRAVO, ECHO after the add above.
    e.remove({2});  // ECHO
    EXPECT_EQ(e.members(), (Names{"ALPHA", "BRAVO"}));
    EXPECT_EQ(e.available(), (Names{"CHARLIE", "DELTA", "ECHO"}));
    e.remove({0, 1});
    EXPECT_TRUE(e.members().empty());
    // An emptied list keeps entry 0 and one blank entry, so its size alone does not tell it from a
    // list with one member.
    EXPECT_EQ(s.consensus.ConsensusMembers.size(), 2u);
    EXPECT_EQ(s.consensus.ConsensusMembers[1].Name, "");
}

TEST_F(Editor, UseAllFormulasKeepsTheMembersChosen) {
    ConsensusEditor e(s);
    e.activate();
    e.add({2});
    e.useAll();
    EXPECT_EQ(e.members(), (Names{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}));
    EXPECT_TRUE(e.available().empty());
}

TEST_F(Editor, OkNeedsTwoMembersThenStoresTheGroupForTheReports) {
    ConsensusEditor e(s);
    e.activate();
    e.add({3});
    // An arbitrary mark: a refused OK has to leave the dialog's result as it was.
    s.ui().dialog.DialogResult = 7;
    EXPECT_FALSE(e.confirm());
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(fx.fake.ui.boxes[0].text, "You must select at least 2 formulas for a consensus");
    EXPECT_EQ(fx.fake.ui.boxes[0].title, "Zembra");
    EXPECT_EQ(s.ui().dialog.DialogResult, 7);
    // A count of 1 here is the blank entry, as the next check shows: DELTA, though chosen, has not
    // reached the stored group.
    EXPECT_EQ(memberCount(s.consensus.ConsensusGroups[1]), 1);
    EXPECT_EQ(s.consensus.ConsensusGroups[1][1].Name, "");

    e.add({0});
    e.chooseUnanimous(true);
    // Three is accepted with just two members; the threshold is not cut down to the size of the
    // group.
    e.chooseAtLeast(3);
    EXPECT_TRUE(e.confirm());
    EXPECT_EQ(s.ui().dialog.DialogResult, -1);
    const ConsensusData& c = s.consensus;
    ASSERT_EQ(c.ConsensusGroups[1].size(), 3u);
    EXPECT_EQ(c.ConsensusGroups[1][1].Name + " " + c.ConsensusGroups[1][2].Name, "ALPHA DELTA");
    // OK fills two copies, the group's own list and the confirmed one that the reports use.
    EXPECT_EQ(c.ConfirmedMembers.size(), 3u);
    EXPECT_EQ(c.ConfirmedMembers[2].Name, "DELTA");
    EXPECT_EQ(c.ConfirmedGroup, 1);
    // Flags are stored as -1 for true and 0 for false, and the dialog's result for OK is -1 as
    // well.
    EXPECT_EQ(c.Unanimous, -1);
    EXPECT_EQ(c.ConsensusAtLeast, 3);
    EXPECT_EQ(c.ConsensusOrder.size(), 3u);
}

TEST_F(Editor, ASwitchOfGroupIsKeptEvenWhenTheEditorIsCancelled) {
    // The empty first element is the unused entry 0; members start at entry 1.
    s.consensus.ConsensusGroups[4] = ConsensusGroup{{}, {"BRAVO", 0, 0, 0}, {"CHARLIE", 0, 0, 0}};
    ConsensusEditor e(s);
    e.activate();
    e.add({0});  // ALPHA alone: too few for OK, kept by the switch all the same
    e.switchGroup(4);
    EXPECT_EQ(e.members(), (Names{"BRAVO", "CHARLIE"}));
    e.cancel();
    EXPECT_EQ(s.ui().dialog.DialogResult, 0);
    EXPECT_EQ(s.consensus.CurrentGroup, 4);
    ASSERT_EQ(s.consensus.ConsensusGroups[1].size(), 2u);
    EXPECT_EQ(s.consensus.ConsensusGroups[1][1].Name, "ALPHA");
    // The next showing opens on group 4; the reports still run on nothing.
    e.activate();
    EXPECT_EQ(e.group(), 4);
    EXPECT_EQ(e.members(), (Names{"BRAVO", "CHARLIE"}));
    // Again the blank entry: neither the switch nor the cancel confirmed anything.
    EXPECT_EQ(memberCount(s.consensus.ConfirmedMembers), 1);
}

TEST_F(Editor, TheMethodOptionStaysUntilOkOrTheNextShowing) {
    ConsensusEditor e(s);
    e.activate();
    EXPECT_FALSE(e.unanimous());
    e.chooseUnanimous(true);
    e.add({0});
    // A change of order refills the lists, which must not reset the option chosen above.
    e.chooseOrder(1);
    EXPECT_TRUE(e.unanimous());
    // The choice lives in the editor until OK, so the next activate() reads the stored 0 again.
    EXPECT_EQ(s.consensus.Unanimous, 0);
    e.cancel();
    e.activate();
    EXPECT_FALSE(e.unanimous());
}

TEST_F(Editor, AtLeastZeroIsShownAndKeptAsTwo) {
    s.consensus.ConsensusAtLeast = 0;
    ConsensusEditor e(s);
    e.activate();
    EXPECT_EQ(e.atLeast(), 2);
    // Showing the editor is enough to correct the stored value; no OK is needed.
    EXPECT_EQ(s.consensus.ConsensusAtLeast, 2);
}

TEST_F(Editor, TheGroupNameLosesWhatWouldSplitTheStoredNames) {
    ConsensusEditor e(s);
    e.activate();
    e.switchGroup(6);
    // The bar and the line break are dropped and the ends trimmed. The blanks on both sides of the
    // bar stay, hence two of them in "Top  Picks".
    answerName(1, "  Top | Picks\r\n ");
    e.rename();
    EXPECT_EQ(s.consensus.ConsensusNames[6], "Top  Picks");
    // The entries count from 0 and the groups from 1, so group 6 is entry 5.
    EXPECT_EQ(e.groupEntries()[5], "Group 6: Top  Picks");
    EXPECT_EQ(fx.fake.ui.dialogs.back(), "input: Update Name for this Formula Group:");
    // Written and read back, every group keeps its own name.
    ASSERT_TRUE(FMS_WriteSettings(s, nullptr));
    // Clears the names in memory, so that those checked below can come from the settings file
    // alone.
    s.consensus = ConsensusData{};
    int16_t complete = 0, dataDir = 0;
    FMS_ReadSettings(s, complete, dataDir);
    EXPECT_EQ(s.consensus.ConsensusNames[6], "Top  Picks");
    // The neighbours are checked because a separator left inside one name would shift the names
    // after it.
    EXPECT_EQ(s.consensus.ConsensusNames[5], "No Name");
    EXPECT_EQ(s.consensus.ConsensusNames[7], "No Name");
}

TEST_F(Editor, ABlankGroupNameIsKeptAsNoNameAndACancelKeepsTheName) {
    ConsensusEditor e(s);
    e.activate();
    answerName(1, "   ");
    e.rename();
    EXPECT_EQ(s.consensus.ConsensusNames[1], "No Name");
    answerName(1, "Mine");
    e.rename();
    // A result of 0 is the prompt's Cancel: the queued text must not replace "Mine".
    answerName(0, "ignored");
    e.rename();
    EXPECT_EQ(s.consensus.ConsensusNames[1], "Mine");
}

TEST_F(Editor, FormulasThatCannotBeMembersAreNotOffered) {
    // Two different reasons to be left out: this file cannot be read as a formula, while the next
    // one is well formed but has a bar in its name.
    writeText(s.season.DataDir + "BROKEN.PFF", "not a formula\r\n");
    writeFormula(s, {"A|B", 1, 0, {}});
    FMS_ListFormulas(s);
    ConsensusEditor e(s);
    e.activate();
    // Fills the lists a second time after activate(), which gives the damaged file another chance
    // to be reported.
    e.chooseOrder(orderOf("Best SUR"));
    EXPECT_EQ(e.available(), (Names{"DELTA", "BRAVO", "ALPHA", "CHARLIE", "ECHO"}));
    // The damaged file is reported once however often the lists refill.
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    EXPECT_NE(fx.fake.ui.boxes[0].text.find("BROKEN"), std::string::npos);
}
