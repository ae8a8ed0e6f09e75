#pragma once
// A pro football league for the wizard's tests, with its back-test worked
// out by hand. The formula HOME predicts the home team by 3 and a total of
// 41.5 away from a neutral site, the visitor by 1 and 40 at one (every game
// of the league totals 40); it picks at any distance. The current date is
// 10/10 (two games to play).
//
//   date   game         line  total  side pick: distance, cell  total pick: distance, cell
//   10/07  1 at 3 16-24  -2    40     home won    1    2        over push  1.5  3
//   10/03  3 at 1 21-19  none  37     -                         over won   4.5  9
//          4 at 2 13-27  -1.5  40     home won    1.5  3        over push  1.5  3
//   09/26  1 at 4 30-10  +7    44     home lost  10   20        under won  2.5  5
//          2 at 3 20-20  -1    40     visitor won 2    4        - (40 on 40)
//          (neutral)
//   09/19  2 at 1 17-23  -3    38     - (3 on 3)                over won   3.5  7
//          4 at 3 24-16  +2.5  41     home lost   5.5 11        over lost  0.5  1
//   09/12  no lines

#include "fixtures/load_fixture.h"

namespace zb::test {

inline const platform::CivilTime kWizardToday{2021, 10, 10, 9, 0, 0};
inline const FormulaSpec kHomeFormula{"HOME", 1, 0, {{33, 3}}};

inline FixtureBuilder wizardLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& last = fx.season(2020);
    last.game(day(2020, 9, 13), 1, 2).score(20, 20).noLine().total(0);
    last.game(day(2020, 9, 20), 4, 3).score(20, 20).noLine().total(0);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(20, 20).noLine().total(0);
    s.game(day(2021, 9, 12), 3, 4).score(17, 23).noLine().total(0);
    s.game(day(2021, 9, 19), 2, 1).score(17, 23).line(-3).total(38);
    s.game(day(2021, 9, 19), 4, 3).score(24, 16).line(2.5).total(41);
    s.game(day(2021, 9, 26), 1, 4).score(30, 10).line(7).total(44);
    s.game(day(2021, 9, 26), 2, 3).score(20, 20).line(-1).total(40).neutral();
    s.game(day(2021, 10, 3), 3, 1).score(21, 19).noLine().total(37);
    s.game(day(2021, 10, 3), 4, 2).score(13, 27).line(-1.5).total(40);
    s.game(day(2021, 10, 7), 1, 3).score(16, 24).line(-2).total(40);
    s.game(day(2021, 10, 10), 1, 2).unplayed().line(-3).total(40);
    s.game(day(2021, 10, 10), 3, 4).unplayed().line(-3).total(40);
    return fx;
}

}  // namespace zb::test
