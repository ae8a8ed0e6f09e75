/*
 * Decides a group's pick from two vote counts and grades a pick from the final score. The
 * functions keep no state; each grade comes down to the sign of a margin seen from the picked
 * side.
 */
#include "consensus/consensus_vote.h"

#include "formulas/consensus_data.h"
#include "formulas/prediction.h"
#include "season/season_db.h"

namespace zb {

namespace {

bool played(int16_t visitorPoints, int16_t homePoints) {
    return visitorPoints != kNotPlayed && homePoints != kNotPlayed;
}

int16_t gradeOf(long difference) {
    return difference > 0 ? grade::Won : difference < 0 ? grade::Lost : grade::Push;
}

}  // namespace

ConsensusRule consensusRule(const ConsensusData& c) {
    return {c.ConsensusAtLeast, c.Unanimous != 0};
}

// With atLeast 3, votes of 5-2 give First, or FailedUnanimous under the unanimous rule; 2-0 gives
// None. A tie passes neither comparison.
Vote consensusVote(int32_t first, int32_t second, const ConsensusRule& rule) {
    if (first + second == 0) return Vote::None;
    auto lead = [&](int32_t other, Vote side) { return !rule.unanimous || other == 0 ? side : Vote::FailedUnanimous; };
    if (first > second && first >= rule.atLeast) return lead(second, Vote::First);
    if (second > first && second >= rule.atLeast) return lead(first, Vote::Second);
    return Vote::None;
}

std::string voteCount(Vote v, int32_t first, int32_t second) {
    const bool firstPicked = v == Vote::First;
    return " (" + std::to_string(firstPicked ? first : second) + "-" + std::to_string(firstPicked ? second : first) +
           ")";
}

// With a home line of -35 and a 20-24 score the margin is -40 + 35 = -5: a visitor pick loses, a
// home pick wins.
int16_t gradeSpreadPick(bool visitorPicked, int16_t visitorPoints, int16_t homePoints, int16_t line) {
    if (!played(visitorPoints, homePoints) || line == kNoLine) return grade::None;
    // In tenths: the visitor covers when V - H > the home line.
    const long margin = 10L * (visitorPoints - homePoints) - line;
    return gradeOf(visitorPicked ? margin : -margin);
}

int16_t gradeStraightUpPick(bool visitorPicked, int16_t visitorPoints, int16_t homePoints) {
    if (!played(visitorPoints, homePoints)) return grade::None;
    const long margin = visitorPoints - homePoints;
    return gradeOf(visitorPicked ? margin : -margin);
}

// A total of 0 means there is none. With 415 and a 21-20 score, over is 410 - 415 = -5, so the
// under wins.
int16_t gradeTotalPick(bool overPicked, int16_t visitorPoints, int16_t homePoints, int16_t total) {
    if (!played(visitorPoints, homePoints) || total == 0) return grade::None;
    const long over = 10L * (visitorPoints + homePoints) - total;
    return gradeOf(overPicked ? over : -over);
}

}  // namespace zb
