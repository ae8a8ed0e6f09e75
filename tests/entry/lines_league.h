#pragma once
// A pro football league for the line-set tests: a played Sunday, then the
// current date, a Sunday of four unplayed games (GameTable 3..6):
//   3: Harbor City at Ridgeport, rotation 102, line -3.5, total 44.5;
//      My Lines 1: rotation 7, line -7, no total; My Lines 2: -1, 51
//   4: Atlanta at Lakeview, rotation 101, line 3.5 (the visitor favoured), total 41
//   5: Team 5 at Team 6, no rotation, a pick, no total
//   6: Team 7 at Team 8, no rotation, no line, total 38
// User line values not stated are the downloaded ones.

#include "fixtures/fixture_builder.h"
#include "fixtures/load_fixture.h"

namespace zb::test {

inline int16_t linesDay() { return day(2021, 10, 10); }
inline platform::CivilTime linesToday() { return {2021, 10, 10, 12, 0, 0}; }

// With `extraGame`, a third game on the played Sunday (Team 6 at Team 5)
// that no lines file lists: the stats file as it is after another game was
// entered for that date.
inline FixtureBuilder linesLeague(bool extraGame = false) {
    FixtureBuilder fx(Edition::PF);
    fx.team("Harbor City", "Gulls");
    fx.team("Ridgeport", "Rams");
    fx.team("Atlanta", "Falcons");
    fx.team("Lakeview", "Lynx");
    for (int t = 5; t <= 8; ++t) fx.team("Team " + std::to_string(t), "Nick" + std::to_string(t));
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 10, 3), 2, 1).score(20, 17).line(-3).total(40).rotation(201);
    s.game(day(2021, 10, 3), 4, 3).score(14, 10).line(2).total(42).rotation(203);
    if (extraGame) s.game(day(2021, 10, 3), 6, 5).score(3, 7).notInLines(0).notInLines(1).notInLines(2).notInLines(3);
    s.game(linesDay(), 1, 2)
        .line(-3.5)
        .total(44.5)
        .rotation(102)
        .rotation(7, 1)
        .line(-7, 1)
        .total(0, 1)
        .line(-1, 2)
        .total(51, 2);
    s.game(linesDay(), 3, 4).line(3.5).total(41).rotation(101);
    s.game(linesDay(), 5, 6).line(0).total(0);
    s.game(linesDay(), 7, 8).noLine().total(38);
    s.userLineFiles(3);
    return fx;
}

}  // namespace zb::test
