// Which formulas vote in the Platinum picks, by source.
#include <gtest/gtest.h>

#include "consensus/consensus_groups.h"
#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/consensus_data.h"
#include "formulas/formula_files.h"

using namespace zb;
using namespace zb::test;

namespace {

using Names = std::vector<std::string>;

// Set up afresh for each test. ALPHA and DELTA are the plain formulas; a weight 45 other than
// zero, even CHARLIE's 0.5, keeps a formula out of the available ones.
struct Sources : ::testing::Test {
    FormulaFixture fx;
    Session& s = fx.session;

    void SetUp() override {
        writeFormula(s, {"ALPHA", 1, 0, {}});
        writeFormula(s, {"BRAVO", 1, 0, {{45, 1}}});
        writeFormula(s, {"CHARLIE", 1, 0, {{45, 0.5}}});
        writeFormula(s, {"DELTA", 1, 0, {}});
        writeFormula(s, {"_TUNER_", 1, 0, {}});
        writeText(s.season.DataDir + "BROKEN.PFF", "not a formula\r\n");
        FMS_ListFormulas(s);
        // The first slot is not an entry: the dialog's list starts at DELTA and ends with the
        // blank last slot.
        s.consensus.ConsensusGroups[5] =
            ConsensusGroup{{}, {"DELTA", 0, 0, 0}, {"_TUNER_", 0, 0, 0}, {"GONE", 0, 0, 0}, {"BRAVO", 0, 0, 0}, {}};
    }
};

}  // namespace

TEST_F(Sources, TheAvailableFormulasLeaveOutTheTunerExcludedAndUnreadableOnes) {
    EXPECT_EQ(platinumFormulaList(s, 0), (Names{"ALPHA", "DELTA"}));
    ASSERT_EQ(fx.fake.ui.boxes.size(), 1u);
    // The tuner's copy in any case.
    s.formulas.FormulaNames[static_cast<size_t>(s.formulas.FormulaCount)] = "_tuner_";
    EXPECT_EQ(platinumFormulaList(s, 0), (Names{"ALPHA", "DELTA"}));
    EXPECT_EQ(PlatinumFormulas_FillList(s, 0), (Names{"ALPHA", "DELTA"}));
    EXPECT_EQ(fx.fake.ui.boxes.size(), 1u);
}

// The voters come back as BRAVO, DELTA although the group stores DELTA first, so the stored order
// isn't kept. GONE drops out because no such formula exists. Group 6 was never filled: it has no
// voters, yet the dialog still gets one blank line.
TEST_F(Sources, AGroupVotesWithItsMembersThatAreFormulas) {
    // An excluded formula still votes as a member; the tuner's never does.
    EXPECT_EQ(platinumFormulaList(s, 5), (Names{"BRAVO", "DELTA"}));
    // The dialog lists the entries as stored.
    EXPECT_EQ(PlatinumFormulas_FillList(s, 5), (Names{"DELTA", "_TUNER_", "GONE", "BRAVO", ""}));
    EXPECT_EQ(platinumFormulaList(s, 6), Names{});
    EXPECT_EQ(PlatinumFormulas_FillList(s, 6), Names{""});
}

// The valid groups end at 20, so 21 is the first value past them that falls back to 0.
TEST_F(Sources, AStoredSourceOutsideTheGroupsReadsAsTheAvailableFormulas) {
    for (int16_t stored : {-1, 21, 300}) {
        EXPECT_EQ(platinumSource(stored), 0) << stored;
        EXPECT_EQ(platinumFormulaList(s, stored), (Names{"ALPHA", "DELTA"})) << stored;
    }
    EXPECT_EQ(platinumSource(20), 20);
}

// The order of the two calls matters. The picker shows group 2's empty name as it is; the box list
// then writes "No Name" into ConsensusNames itself, and a picker list made afterwards would show
// that.
TEST_F(Sources, TheGroupListsOfTheWindows) {
    s.consensus.ConsensusNames[2] = "";
    s.consensus.ConsensusNames[3] = "Best & Worst";
    const Names picker = groupPickerEntries(s.consensus);
    ASSERT_EQ(picker.size(), 20u);
    EXPECT_EQ(picker[0], "Group 1:  No Name");
    EXPECT_EQ(picker[1], "Group 2:  ");
    EXPECT_EQ(picker[2], "Group 3:  Best & Worst");
    const Names box = groupBoxEntries(s.consensus);
    EXPECT_EQ(box[1], "Group 2: No Name");
    EXPECT_EQ(s.consensus.ConsensusNames[2], "No Name");
}
