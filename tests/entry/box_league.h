#pragma once
// A pro football league for the box-score tests: game 1 (Oct 3) Harbor City
// at Ridgeport with a full box score, 227 punting yards on 5 punts for the
// visitor and 160 on 4 for the home team; on the current date, Oct 10, two
// games without a score: 2 Lakeview at Atlanta and 3 Ridgeport at Harbor
// City. Ridgeport's stadium is of type 3, Atlanta's of type 5.

#include "fixtures/fixture_builder.h"
#include "fixtures/load_fixture.h"

namespace zb::test {

using Stats = std::vector<int16_t>;
inline const Stats kHarborBox = {21, 18, 25, 110, 240, 60, 20, 31, 1, 2, 14, 5, 227,
                                 1, 0, 6, 50, 2, 1, 1750, 29, 10, 1, 3, 0};
inline const Stats kRidgeportBox = {17, 20, 30, 130, 200, 45, 18, 28, 2, 3, 20, 4, 160,
                                    2, 1, 5, 40, 3, 1, 1850, 30, 50, 1, 3, 0};

inline platform::CivilTime boxToday() { return {2021, 10, 10, 12, 0, 0}; }

inline FixtureBuilder boxLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.team("Harbor City", "Gulls").shortName("HAR");
    fx.team("Ridgeport", "Rams").shortName("RDG").stadiumKind(3);
    fx.team("Lakeview", "Lynx").shortName("LAK");
    fx.team("Atlanta", "Falcons").shortName("ATL").stadiumKind(5);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 10, 3), 1, 2).box(kHarborBox, kRidgeportBox).line(-3).total(40);
    s.game(day(2021, 10, 10), 3, 4).line(-2).total(41);
    s.game(day(2021, 10, 10), 2, 1).line(1).total(44);
    return fx;
}

// A side's 25 statistics: the given ones from stat 1 on, the rest 0.
inline Stats sideStats(std::initializer_list<std::pair<int, int16_t>> values) {
    Stats v(25, 0);
    for (auto [stat, value] : values) v[static_cast<size_t>(stat - 1)] = value;
    return v;
}

}  // namespace zb::test
