#pragma once
// The consensus vote: how the picks of a group's formulas on one game
// become the group's pick, and the grades of that pick against the final
// score. Every consensus report decides and grades through these.

#include <cstdint>
#include <string>

namespace zb {

struct ConsensusData;

// The voting rule shared by all groups.
struct ConsensusRule {
    int16_t atLeast = 0;  // the fewest votes a pick needs
    bool unanimous = false;
};
ConsensusRule consensusRule(const ConsensusData& c);

enum class Vote {
    None,             // no votes, a tie, or too few votes for the leading side
    First,            // the visitor, or the over
    Second,           // the home team, or the under
    FailedUnanimous,  // the leading side had enough votes, the other side some
};

// `first` and `second` are the votes for the two sides. Members without a
// pick cast no vote, so they never block a unanimous pick.
Vote consensusVote(int32_t first, int32_t second, const ConsensusRule& rule);

// " (5-2)": the votes of the picked side first.
std::string voteCount(Vote v, int32_t first, int32_t second);

// Grades (grade::Won, Lost, Push; None when not graded). A game is graded
// only when neither score is 255; a pick against the spread needs a line
// (tenths of a point, the home line, 990 none), one on the total a total.
int16_t gradeSpreadPick(bool visitorPicked, int16_t visitorPoints, int16_t homePoints, int16_t line);
int16_t gradeStraightUpPick(bool visitorPicked, int16_t visitorPoints, int16_t homePoints);
int16_t gradeTotalPick(bool overPicked, int16_t visitorPoints, int16_t homePoints, int16_t total);

}  // namespace zb
