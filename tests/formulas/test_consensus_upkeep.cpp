/*
 * Runs the consensus functions on a fixture session and checks both the groups in memory and the
 * text saved in the settings file. The tests write small formula files, build groups of names and
 * then call the order, membership and removal functions. Groups count from 1, with slot 0 unused,
 * and an empty group still holds one blank member, so its size is 2.
 */
#include <gtest/gtest.h>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/consensus_upkeep.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"

using namespace zb;
using namespace zb::test;

namespace {

// Starts with one unused element so that the first name lands at index 1. The method and value
// stay 0 until ordering reads them from the formula files.
ConsensusGroup group(std::initializer_list<const char*> names) {
    ConsensusGroup g(1);
    for (const char* n : names) g.push_back({n, 0, 0, 0});
    return g;
}

std::string iniValue(FormulaFixture& fx, const std::string& key) {
    clsIniFile ini;
    ini.Create(fx.settingsFile());
    return ini.Text("PFV", key);
}

}  // namespace

TEST(ConsensusOrder, MembersByDatabaseMethodThenValue) {
    FormulaFixture fx;
    Session& s = fx.session;
    writeFormula(s, {"ROLL6", 2, 6, {}});
    writeFormula(s, {"SEASON", 1, 0, {}});
    writeFormula(s, {"BAL4", 4, 4, {}});
    writeFormula(s, {"ROLL3", 2, 3, {}});
    writeFormula(s, {"FROM", 3, 18800, {}});
    // Marks the current formula, so the checks below show that reading five formula files for the
    // order leaves it alone.
    s.formulas.CurrentFormula.Name = "KEEP";
    s.formulas.CurrentFormula.Weights[7] = 7;

    s.consensus.ConsensusMembers = group({"ROLL6", "SEASON", "BAL4", "", "ROLL3", "FROM"});
    UT_OrderConsensusGroup(s);
    // The blank member is not read: its place comes first with index 0.
    EXPECT_EQ(s.consensus.ConsensusOrder, (std::vector<int16_t>{0, 0, 2, 5, 1, 6, 3}));
    const auto& m = s.consensus.ConsensusMembers;
    EXPECT_EQ(m[1].DataMethod, 2);
    EXPECT_EQ(m[1].DataValue, 6);
    EXPECT_EQ(m[6].DataMethod, 3);
    EXPECT_EQ(m[6].DataValue, 18800);
    EXPECT_EQ(m[4].DataMethod, 0);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "KEEP");
    EXPECT_EQ(s.formulas.CurrentFormula.Weights[7], 7);
    EXPECT_TRUE(fx.fake.ui.boxes.empty());

    // The empty group reads nothing.
    s.consensus.ConsensusMembers = emptyConsensusGroup();
    UT_OrderConsensusGroup(s);
    EXPECT_EQ(s.consensus.ConsensusOrder, (std::vector<int16_t>{0, 0}));
}

TEST(ConsensusMembership, ExactNamesInGroupsOneToTwenty) {
    ConsensusData c;
    c.ConsensusGroups[3] = group({"ALPHA", "Beta"});
    // Membership returns -1 for true and 0 for false. The comparison is case-sensitive, unlike the
    // one used for removal.
    EXPECT_EQ(UT_InConsensusGroup(c, "Beta", 3), -1);
    EXPECT_EQ(UT_InConsensusGroup(c, "BETA", 3), 0);
    EXPECT_EQ(UT_InConsensusGroup(c, "ALPHA", 2), 0);
    EXPECT_EQ(UT_InConsensusGroup(c, "ALPHA", 0), 0);
    EXPECT_EQ(UT_InConsensusGroup(c, "ALPHA", 21), 0);
}

TEST(ConsensusRemoval, TakesTheFormulaOutOfEveryGroupAndSaves) {
    FormulaFixture fx;
    Session& s = fx.session;
    auto& g = s.consensus.ConsensusGroups;
    g[2] = group({"ALPHA", "beta", "GAMMA"});
    // GAMMA gets its own values at index 3, to show that the whole entry moves down to index 2
    // once "beta" is gone.
    g[2][3].Value = 2.5f;
    g[2][3].DataMethod = 2;
    g[7] = group({"BETA", "DELTA"});
    g[9] = group({"Beta"});
    g[11] = group({"ALPHA", " BETA"});
    s.consensus.ConsensusMembers = group({"BETA"});
    UT_RemoveFromConsensus(s, "BETA");

    ASSERT_EQ(g[2].size(), 3u);
    EXPECT_EQ(g[2][1].Name, "ALPHA");
    EXPECT_EQ(g[2][2].Name, "GAMMA");
    EXPECT_EQ(g[2][2].Value, 2.5f);
    EXPECT_EQ(g[2][2].DataMethod, 2);
    ASSERT_EQ(g[7].size(), 2u);
    EXPECT_EQ(g[7][1].Name, "DELTA");
    EXPECT_EQ(g[9].size(), 2u);  // the empty group
    EXPECT_EQ(g[9][1].Name, "");
    EXPECT_EQ(g[11].size(), 3u);  // names are not trimmed
    EXPECT_EQ(s.consensus.ConsensusMembers.size(), 2u);

    // Each name is followed by a bar and the list ends with one more. The emptied group 9
    // therefore counts 1 member and is saved as "||".
    EXPECT_EQ(iniValue(fx, "Consensus_Names2"), "ALPHA|GAMMA||");
    EXPECT_EQ(iniValue(fx, "Consensus_Number9"), "1");
    EXPECT_EQ(iniValue(fx, "Consensus_Names9"), "||");

    // A settings file that cannot be written is the caller's to report.
    s.season.SettingsDir = fx.drive + "missing/";
    g[4] = group({"ALPHA"});
    // The removal in memory comes before the save, so the name is already gone when the exception
    // leaves the function.
    EXPECT_THROW(UT_RemoveFromConsensus(s, "alpha"), ZbError);
    EXPECT_EQ(g[4][1].Name, "");
}
