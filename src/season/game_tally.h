#pragma once
// One played game counted for, or taken out of, one of its two teams: the
// margins, the box-score totals, the game counts and the record counters.
// The season methods and the rolling windows both count through it, so the
// two can never disagree on what a game adds.

#include "season/numeric.h"
#include "season/season_db.h"

namespace zb {

struct TallyRules {
    int16_t lineSet = 1;  // the line set whose line and total the spread and over/under counters use
    int statCount = 1;    // box-score stats summed per side, 1..statCount
    // The blowout limiter of the rating editions: a margin beyond +-limit
    // enters MOV, Home_MOV and Away_MOV as +-limit (rounded halves to
    // even); everything else keeps the raw scores.
    bool clipMargins = false;
    double limit = 0;
    // The rating editions' rolling windows count one game per team and
    // date, the later one in the table.
    bool onePerDate = false;
};

// The visitor's margin as it enters the margin sums. The comparisons are
// made against the unrounded limit: 17.5 keeps 17 and turns 18 into 18.
inline int clippedMargin(const GameRecord& g, const TallyRules& r) {
    const int margin = g.VisitorStats[1] - g.HomeStats[1];
    if (!r.clipMargins) return margin;
    if (margin > r.limit) return roundEven<int16_t>(r.limit);
    if (margin < -r.limit) return roundEven<int16_t>(-r.limit);
    return margin;
}

// The game range of dates (from, to): the games on dates from `from` up to
// but not including `to`; first > last when it is empty.
struct GameRange {
    int32_t first, last;
};
GameRange gameRangeOf(const SeasonDb& db, int16_t from, int16_t to);

inline int resultOf(int margin) {
    return margin > 0 ? rec::Won : (margin < 0 ? rec::Lost : rec::Tied);
}

// sign +1 counts the game, -1 takes it out. Without margins MOV, Home_MOV
// and Away_MOV stay as they are.
inline void tallyGame(TeamData& d, const GameRecord& g, bool home, int sign, const TallyRules& r, bool margins) {
    const int margin = g.VisitorStats[1] - g.HomeStats[1];
    const int own = home ? -margin : margin;
    if (margins) {
        const int clipped = home ? -clippedMargin(g, r) : clippedMargin(g, r);
        addTo(d.MOV, sign * clipped);
        addTo(home ? d.Home_MOV : d.Away_MOV, sign * clipped);
    }
    const auto& mine = home ? g.HomeStats : g.VisitorStats;
    const auto& theirs = home ? g.VisitorStats : g.HomeStats;
    for (int s = 1; s <= r.statCount; ++s) {
        addTo(d.StatTotals[1][static_cast<size_t>(s)], sign * mine[static_cast<size_t>(s)]);
        addTo(d.StatTotals[2][static_cast<size_t>(s)], sign * theirs[static_cast<size_t>(s)]);
    }
    addTo(d.GameCount, sign);
    addTo(home ? d.HomeCount : d.AwayCount, sign);

    auto count = [&](int counter) { addTo(d.Record[static_cast<size_t>(counter)], sign); };
    const int result = resultOf(own);
    count(rec::Overall + result);
    count((home ? rec::Home : rec::Away) + result);
    if (g.GameCode == 1) count(rec::Division + result);
    if (g.GameCode == 1 || g.GameCode == 2) count(rec::Conference + result);

    // The line is the home team's: the visitor covers when it beats the
    // margin the line grants it.
    const int line = g.Line[static_cast<size_t>(r.lineSet)];
    if (line != kNoLine) {
        const int m = margin * 10;
        int side = line < m ? rec::Won : (m < line ? rec::Lost : rec::Tied);  // the visitor's
        if (home && side != rec::Tied) side = side == rec::Won ? rec::Lost : rec::Won;
        count(rec::Spread + side);
    }
    const int total = g.Total[static_cast<size_t>(r.lineSet)];
    if (total != 0) {
        const int points = (g.VisitorStats[1] + g.HomeStats[1]) * 10;
        count(rec::OverUnder + (total < points ? rec::Won : (points < total ? rec::Lost : rec::Tied)));
    }
}

// Puts the game just counted at GameList[GameCount]. The room was made at
// load for every game of the team; games entered since get more.
inline void placeLastGame(TeamData& d, int32_t game) {
    const size_t k = static_cast<size_t>(d.GameCount);
    if (k >= d.GameList.size()) d.GameList.resize(k + 1, 0);
    d.GameList[k] = game;
}

}  // namespace zb
