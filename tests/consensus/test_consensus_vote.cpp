// The consensus vote and the grades of the group's pick, as tables.
#include <gtest/gtest.h>

#include "consensus/consensus_vote.h"
#include "formulas/prediction.h"
#include "season/season_db.h"

using namespace zb;

// The side with more votes is picked if it has at least atLeast of them. A tie gives None even
// under the unanimous rule, as 2-2 shows. Otherwise a single vote against turns a unanimous
// decision into FailedUnanimous, which the callers can tell apart from None: 2-1 with at least 2
// is First by majority, but FailedUnanimous when all must agree.
TEST(ConsensusVote, DecidesByMajorityOrUnanimityAndTheFewestVotes) {
    struct Case {
        const char* what;
        int32_t first, second;
        int16_t atLeast;
        bool unanimous;
        Vote expected;
    };
    const Case cases[] = {
        {"no votes", 0, 0, 2, false, Vote::None},
        {"no votes, at least 0", 0, 0, 0, false, Vote::None},
        {"1-1", 1, 1, 1, false, Vote::None},
        {"2-2 unanimous", 2, 2, 1, true, Vote::None},
        {"2-1 majority", 2, 1, 2, false, Vote::First},
        {"1-2 majority", 1, 2, 2, false, Vote::Second},
        {"2-1 unanimous", 2, 1, 2, true, Vote::FailedUnanimous},
        {"1-2 unanimous", 1, 2, 2, true, Vote::FailedUnanimous},
        // The third member made no pick: it blocks nothing.
        {"2-0 unanimous", 2, 0, 2, true, Vote::First},
        {"0-2 unanimous", 0, 2, 2, true, Vote::Second},
        {"2-1 below at least", 2, 1, 3, false, Vote::None},
        // Three members and at least 4: never a pick.
        {"3-0 at least above members", 3, 0, 4, false, Vote::None},
        {"0-3 at least above members", 0, 3, 4, true, Vote::None},
        {"5-2 at least 5", 5, 2, 5, false, Vote::First},
    };
    for (const Case& c : cases)
        EXPECT_EQ(consensusVote(c.first, c.second, {c.atLeast, c.unanimous}), c.expected) << c.what;
}

// The counts go in as first and second side and are swapped when the second is picked, so 1 and 4
// read "(4-1)". The leading space lets the text follow a team name or "Under" directly.
TEST(ConsensusVote, TheCountOfThePickedSideComesFirst) {
    EXPECT_EQ(voteCount(Vote::First, 5, 2), " (5-2)");
    EXPECT_EQ(voteCount(Vote::Second, 1, 4), " (4-1)");
    EXPECT_EQ(voteCount(Vote::Second, 12, 13), " (13-12)");
}

// For the spread, the home line is added to the home margin: 17-20 at -35 gives 30 - 35 = -5
// tenths, so the visitor covers and a home pick loses. At -30 the sum is 0, a push for both sides.
// Totals compare the points in tenths: 24-21 is 450, over 445 and under 460.
TEST(ConsensusGrades, SpreadStraightUpAndTotalAgainstTheFinalScore) {
    enum Kind { Spread, StraightUp, Total };
    struct Case {
        const char* what;
        Kind kind;
        bool firstSide;  // visitor, or over
        int16_t visitor, home;
        // Not passed on for StraightUp. The same 20-24 at -70 is therefore Lost for the home side
        // on the spread and Won straight up.
        int16_t lineOrTotal;  // tenths; the home line
        int16_t expected;
    };
    // Zero means different things by kind: as a line it is a pick'em and is graded, as a total it
    // means there is none. A missing line has to be kNoLine. One missing score is enough for None,
    // whichever side was picked.
    const Case cases[] = {
        {"-3.5, 17-20, visitor", Spread, true, 17, 20, -35, grade::Won},
        {"-3.5, 17-20, home", Spread, false, 17, 20, -35, grade::Lost},
        {"-3.0, 17-20, visitor", Spread, true, 17, 20, -30, grade::Push},
        {"-3.0, 17-20, home", Spread, false, 17, 20, -30, grade::Push},
        {"pick, visitor by 1", Spread, true, 21, 20, 0, grade::Won},
        {"pick, a tie", Spread, true, 20, 20, 0, grade::Push},
        {"pick, home pick, visitor by 1", Spread, false, 21, 20, 0, grade::Lost},
        {"+2.5, 27-17, visitor", Spread, true, 27, 17, 25, grade::Won},
        {"-7.0, 20-24, home", Spread, false, 20, 24, -70, grade::Lost},
        {"no line", Spread, true, 20, 24, kNoLine, grade::None},
        {"home score missing", Spread, true, 20, kNotPlayed, -35, grade::None},
        {"visitor score missing", Spread, false, kNotPlayed, 20, -35, grade::None},
        {"-7.0, 20-24, home straight up", StraightUp, false, 20, 24, -70, grade::Won},
        {"visitor straight up loses", StraightUp, true, 20, 24, 0, grade::Lost},
        {"a tie straight up", StraightUp, true, 20, 20, 0, grade::Push},
        {"straight up, one score missing", StraightUp, true, kNotPlayed, 20, 0, grade::None},
        {"44.5, 24-21, over", Total, true, 24, 21, 445, grade::Won},
        {"44.5, 24-21, under", Total, false, 24, 21, 445, grade::Lost},
        {"45.0, 24-21, over", Total, true, 24, 21, 450, grade::Push},
        {"45.0, 24-21, under", Total, false, 24, 21, 450, grade::Push},
        {"46.0, 24-21, under", Total, false, 24, 21, 460, grade::Won},
        {"no total", Total, true, 24, 21, 0, grade::None},
        {"total, one score missing", Total, true, 24, kNotPlayed, 450, grade::None},
    };
    for (const Case& c : cases) {
        int16_t g = grade::None;
        switch (c.kind) {
            case Spread:
                g = gradeSpreadPick(c.firstSide, c.visitor, c.home, c.lineOrTotal);
                break;
            case StraightUp:
                g = gradeStraightUpPick(c.firstSide, c.visitor, c.home);
                break;
            case Total:
                g = gradeTotalPick(c.firstSide, c.visitor, c.home, c.lineOrTotal);
                break;
        }
        EXPECT_EQ(g, c.expected) << c.what;
    }
    // None adds no text, so the joined string ends after PUSH. The reports rely on this for the
    // blank result of a game that isn't graded.
    EXPECT_EQ(gradeText(grade::Won) + gradeText(grade::Lost) + gradeText(grade::Push) + gradeText(grade::None),
              "WONLOSTPUSH");
}
