#pragma once
// The team database: per team the totals of the games the database method
// selects up to the current date (FMD_Data), and the power ratings
// (FMD_Power). Both are indexed by team number, slot 0 unused.

#include <array>
#include <cstdint>
#include <vector>

#include "season/errors.h"

namespace zb {

inline constexpr int kTeamStatSlots = 33;  // stats 0..32; 1..20 summed, 21..32 derived (pro football)
inline constexpr int kSummedStats = 20;
inline constexpr int kRecordCounters = 28;
// What a rank holds between a build and its ranking (makeRanksCurrent).
inline constexpr int16_t kStaleRank = -1;

// The Record counters: seven groups of four, counter 4g unused, then
// won / lost / tied (covered / not covered / push; over / under / push).
namespace rec {
inline constexpr int Overall = 0, Conference = 4, Division = 8, Spread = 12, OverUnder = 16, Home = 20, Away = 24;
inline constexpr int Won = 1, Lost = 2, Tied = 3;
}  // namespace rec

struct TeamData {
    int16_t MOV = 0;
    int16_t Home_MOV = 0;
    int16_t Away_MOV = 0;
    // [1] the team's own figures, [2] its opponents' in the same games.
    std::array<std::array<int32_t, kTeamStatSlots>, 3> StatTotals{};
    // [1] RankFor, [2] RankAgainst; 1 is the best. A build leaves the
    // main-list teams' ranks kStaleRank until they are ranked: read them
    // through RankFor and RankAgainst after makeRanksCurrent.
    std::array<std::array<int16_t, kTeamStatSlots>, 3> StatRanks{};
    int16_t GameCount = 0;
    // The counted games 1..GameCount in table order. Sized once per load to
    // the team's games, the most a selection can count; entries above
    // GameCount are 0.
    std::vector<int32_t> GameList;
    int16_t HomeCount = 0;
    int16_t AwayCount = 0;
    std::array<int16_t, kRecordCounters> Record{};
    int16_t TooFewGames = 0;  // -1: a main-list team without games in a season or from-a-date build

    int16_t RankFor(int stat) const { return rank(1, stat); }
    int16_t RankAgainst(int stat) const { return rank(2, stat); }

    // All zero, keeping the room of the game list.
    void clear();

private:
    // A rank read before its ranking would be the last build's, or none:
    // the reader forgot makeRanksCurrent.
    int16_t rank(int row, int stat) const {
        const int16_t r = StatRanks[static_cast<size_t>(row)][static_cast<size_t>(stat)];
        if (r == kStaleRank) throw ZbError(err::InvalidCall, "A rank was read before it was ranked");
        return r;
    }
};

struct PowerRecord {
    // Working values of the college and pro-basketball rating models.
    int32_t Base = 0, SOS = 0, Rating = 0;
    int32_t Home_Base = 0, Home_SOS = 0, Home_Rating = 0;
    int32_t Away_Base = 0, Away_SOS = 0, Away_Rating = 0;
    float Power = 0;
    float Home_Power = 0;
    float Away_Power = 0;
    float Opp_Power = 0;  // strength of schedule: mean Power of the opponents met
    float Opp_Home_Power = 0;
    float Opp_Away_Power = 0;
};

// The stat ranking: which stats are ranked behind the last build, what
// that build ranks by, and work arrays kept between calls so that a build
// allocates nothing once they have their size.
struct RankWork {
    std::vector<int16_t> teams;  // 1..n: the build's main-list teams in team-number order
    int32_t method = 0;          // the build's Current_Method: windows rank raw totals
    uint32_t stale = 0;          // bit s - 1: stat s is not ranked yet
    std::vector<int32_t> keys1, keys2, order1, order2, ranked;
};

}  // namespace zb
