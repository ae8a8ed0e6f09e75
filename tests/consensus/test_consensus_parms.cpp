// View 40: the members of a stored group side by side as their files hold
// them.
#include <gtest/gtest.h>

#include "consensus/consensus_parms.h"
#include "consensus_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

// The formula goes through CurrentFormula because FMS_WriteFormula is given only the session and a
// name. What was current is kept first and put back after the write, so the later check on the
// current formula isn't upset by this setup.
void writeWithFilter(Session& s, const std::string& name, int16_t method, int16_t value,
                     std::vector<std::pair<int, double>> weights, SituationRecord filter) {
    const FormulaRecord kept = s.formulas.CurrentFormula;
    FormulaRecord f;
    f.Name = name;
    f.DataMethod = method;
    f.DataValue = value;
    for (auto [i, w] : weights) f.Weights[static_cast<size_t>(i)] = w;
    f.Situation = filter;
    s.formulas.CurrentFormula = f;
    std::string n = name;
    ASSERT_TRUE(FMS_WriteFormula(s, n));
    s.formulas.CurrentFormula = kept;
}

}  // namespace

TEST(ConsensusParms, GoldenOfAStoredGroup) {
    ConsensusSession cs;
    Session& s = cs.s;
    // Method 2 with value 10 reads back as "Rolling Avg 10". The filter's first five numbers are
    // the last five rows in order: 1 Enabled, 0 Any, 3 as it is, 1 Home Dogs, 4 PostSeason.
    writeWithFilter(s, "FILTER", 2, 10, {{1, 5}, {2, 0.125}, {3, 1.23456}, {36, 99}}, {1, 0, 3, 1, 4, 0});
    writeWithFilter(s, "BAL", 4, 8, {{1, 50}}, {1, 0, 0, 0, 0, 0});
    // The filter is off, so its 11, 2, 2 and 3 must come out blank. The value 18800 isn't shown
    // either: the row says just "Fixed".
    writeWithFilter(s, "FIXED", 3, 18800, {{1, 2}}, {0, 11, 2, 2, 3, 0});
    // Game type 9 has no text and leaves its cell empty, although the filter is enabled.
    writeWithFilter(s, "ODD", 1, 0, {}, {1, 12, 7, 2, 9, 0});
    FMS_ListFormulas(s);
    // The blank entry in the middle gets no column, while GONE, which was never written, keeps one
    // that says "Not Found".
    s.consensus.ConsensusGroups[5] = consensusList({"FILTER", "BAL", "", "FIXED", "GONE", "ODD"});
    s.consensus.ConsensusNames[5] = "Filters & More";
    const FormulaRecord current = s.formulas.CurrentFormula;
    s.shell.ConsensusParmsGroup = 5;
    cs.draw(40);

    const auto grid = cs.grid();
    const size_t params = static_cast<size_t>(s.profile.FormulaParamCount);
    // One row per parameter and six below them. This must stop the test on a mismatch, since the
    // rows are indexed next.
    ASSERT_EQ(grid.size(), params + 6);
    EXPECT_EQ(cs.headings(), (std::vector<std::string>{"Formula Parameter", "FILTER", "BAL", "FIXED", "GONE", "ODD"}));
    using Row = std::vector<std::string>;
    EXPECT_EQ(grid[0], (Row{"Points Scored", "5.0", "50.0", "2.0", "", "0.0"}));
    EXPECT_EQ(grid[1], (Row{"First Downs", "0.125", "0.0", "0.0", "", "0.0"}));
    EXPECT_EQ(grid[2], (Row{"Rushing Attempts", "1.2346", "0.0", "0.0", "", "0.0"}));
    EXPECT_EQ(grid[params - 1], (Row{"Upper Betting Window Limit", "99.0", "0.0", "0.0", "", "0.0"}));
    const std::vector<Row> below = {
        {"Database", "Rolling Avg 10", "Balanced Avg 8", "Fixed", "Not Found", "Season To Date"},
        {"Situation Filter", "Enabled", "Enabled", "Disabled", "", "Enabled"},
        {"Month", "Any", "Any", "", "", "12"},
        {"Day of Week", "3", "Any", "", "", "7"},
        {"Underdog", "Home Dogs", "Any", "", "", "Away Dogs"},
        {"Game Type", "PostSeason", "Any", "", "", ""},
    };
    EXPECT_EQ(std::vector<Row>(grid.begin() + static_cast<long>(params), grid.end()), below);
    EXPECT_NE(cs.page().find("Formula Parameters for Consensus Group 5:  Filters &amp; More"), std::string::npos);
    EXPECT_EQ(s.formulas.CurrentFormula.Name, current.Name);
    EXPECT_EQ(s.formulas.CurrentFormula.Weights, current.Weights);
}

// View 25 is drawn first so that the pane has a target that a wrongly drawn view would replace.
TEST(ConsensusParms, AGroupOfOneFormulaDrawsNothing) {
    ConsensusSession cs;
    cs.draw(25);
    const std::string shown = cs.s.shell.BrowseTarget;
    cs.s.consensus.ConsensusGroups[2] = consensusList({"POINTS"});
    MD_ConsensusParms(cs.s, 2);
    EXPECT_EQ(cs.s.shell.BrowseTarget, shown);
}
