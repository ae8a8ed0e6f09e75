#pragma once
// The three-team season both rating models are worked out on by hand.

#include "fixtures/load_fixture.h"

namespace zb::test {

inline int16_t week(int k) {
    return static_cast<int16_t>(day(2021, 9, 4) + 7 * k);
}

// Teams A, B, C in the main list, conference 0, every game code 1. With
// the blowout limiter at 20 the margins are A +10 +20 0 +20, B -10 -7 0
// +14, C +7 -20 -14 -20: MOV 50, -3, -47 over four games each.
inline FixtureBuilder threeTeams(Edition edition) {
    FixtureBuilder fx(edition);
    fx.team("A");
    fx.team("B");
    fx.team("C");
    FixtureSeason& s = fx.season(2021);
    s.game(week(0), 1, 2).score(20, 10);
    s.game(week(1), 2, 3).score(14, 21);
    s.game(week(2), 3, 1).score(3, 30);
    s.game(week(3), 2, 1).score(17, 17).line(-10).total(40);
    s.game(week(4), 3, 2).score(10, 24);
    s.game(week(5), 1, 3).score(28, 7);
    s.game(week(6), 1, 2).score(40, 255);  // half a score: counts nowhere
    s.game(week(7), 3, 1).unplayed();
    return fx;
}

inline FormulaSpec threeTeamFormula() {
    return FormulaSpec{"GOLD", 1, 0, {{1, 3}, {2, 20}, {3, 1}, {7, 0}}};
}

// The date of the open game after the six: every game counts.
inline const platform::CivilTime kThreeTeamsToday{2021, 10, 23, 9, 0, 0};

}  // namespace zb::test
