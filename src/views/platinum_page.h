#pragma once
// View 36, the Platinum page: one game of the current date judged by three
// methods (the user's formulas, the key trends of both teams, the teams'
// earlier meetings) and their agreement graded into a verdict against the
// spread and on the total. A quiet run shows nothing and only leaves the
// verdicts in PlatinumResult, for the Platinum summary.

#include <cstdint>

namespace zb {

struct GameRecord;
struct LoopShare;
struct Session;
struct TrendVocabulary;

// Verdict classes.
namespace platinum_class {
inline constexpr int16_t Pick = 1;
inline constexpr int16_t Strong = 2;
inline constexpr int16_t Possible = 3;
}  // namespace platinum_class

// The verdict of one kind from the votes (0..3) of its two sides: side 1
// the first (the visitor, the over), 2 the second (the home team, the
// under), 0 no recommendation (and class 0).
struct PlatinumVerdict {
    int16_t side = 0;
    int16_t grade = 0;
    bool operator==(const PlatinumVerdict&) const = default;
};
PlatinumVerdict platinumVerdict(int16_t firstVotes, int16_t secondVotes);

// How a pick of side 1 or 2 fared by the game's outcome (1 the first side
// covered or went over, 2 the second, 3 push, 0 none): 1 won, 2 lost, 3
// push, 0 not decided.
int16_t platinumPickResult(int16_t side, int16_t outcome);

// The game's line and total as the page reads them, in points.
struct PlatinumLine {
    bool hasLine = false, hasTotal = false;
    float line = 0;  // the home team's: negative, the home team favoured
    float total = 0;
    // The visitor when the line favours it, else the home team (also on a
    // pick and without a line).
    int16_t favourite = 0, underdog = 0;
    int16_t range = 0;  // point range of the line
};
PlatinumLine platinumLine(const GameRecord& g, int16_t lineSet, const TrendVocabulary& v);

// The page for the game of ViewSubjects; `quiet` not 0 runs it without
// showing anything. A game that is not on the current date switches to no
// view (nothing is judged).
void MD_PlatinumPage(Session& s, int16_t quiet);

// The run itself. Runs over several games of one date pass one `share`, so
// that formulas of one database setting share one team database build.
// `plain` reads every formula file and rebuilds the database for every
// formula: the reference the shared form must agree with.
void platinumPageRun(Session& s, bool quiet, LoopShare* share, bool plain = false);
// Looks up, through the formula cache, every formula file a page run
// reads, so that copies of the session made now find them all.
void platinumReadFormulas(Session& s);

}  // namespace zb
