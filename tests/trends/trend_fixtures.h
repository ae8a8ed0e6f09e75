#pragma once
// Leagues for the trend tests and an engine on a loaded session.
//
// The hand-worked pro football season: teams A to D, a week apart
//   9/12 A at B 20-17, line -3.0 (B by 3), total 40
//   9/19 C at A 10-24, line -6.5 (A by 6.5), total 34.5
//   9/26 A at D 21-21, a pick, total 42
//   10/3 B at A, not played, no line, no total
// and the current date later (10/15).

#include <memory>
#include <string>

#include "fixtures/load_fixture.h"
#include "session/session.h"
#include "trends/trend_engine.h"
#include "trends/trend_session.h"

namespace zb::test {

inline FixtureBuilder goldenLeague() {
    FixtureBuilder fx(Edition::PF);
    for (const char* name : {"A", "B", "C", "D"}) fx.team(name, std::string(name) + "s");
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(20, 17).line(-3).total(40);
    s.game(day(2021, 9, 19), 3, 1).score(10, 24).line(-6.5).total(34.5);
    s.game(day(2021, 9, 26), 1, 4).score(21, 21).line(0).total(42);
    s.game(day(2021, 10, 3), 2, 1).unplayed().noLine().total(0);
    return fx;
}

// Two conferences, the second with three divisions; Mill Town joins the
// main list in 2021. Games on 9/13/2020, 9/12/2021 and 1/9/2022.
inline FixtureBuilder conferenceLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.conference("Coastal", "CO", {{"Bay", "B"}});
    fx.conference("Inland", "IN", {{"North", "N"}, {"Central", "C"}, {"South", "S"}});
    fx.team("Harbor City", "Gulls").member(101);
    fx.team("Ridgeport", "Rams").member(201);
    fx.team("Lakeside", "Loons").member(203);
    fx.team("Mill Town", "Millers").member(203).member(2020, 203, 2);
    fx.team("Stone Bay", "Skippers").member(202);
    fx.season(2020).game(day(2020, 9, 13), 1, 2).score(20, 10);
    fx.season(2021).game(day(2021, 9, 12), 3, 1).score(17, 14);
    fx.season(2021).game(day(2022, 1, 9), 2, 3).score(17, 14);
    return fx;
}

// A query of one team over the dates at positions from..to, with no other
// condition.
inline TrendQuery teamQuery(int16_t team, int16_t from, int16_t to) {
    TrendQuery q;
    q.TeamKind = team_kind::One;
    q.setTeams({team});
    q.OppKind = opp::Any;
    q.RestMode = rest::Any;
    q.DateFlags = date_flag::Range;
    q.FromIndex = from;
    q.ToIndex = to;
    return q;
}

struct TrendSession {
    explicit TrendSession(const FixtureBuilder& fx, platform::CivilTime today = {2021, 10, 15, 12, 0, 0},
                          const std::vector<FormulaSpec>& formulas = {FormulaSpec{}})
        : ls(std::make_unique<LoadedSession>(fx, today, formulas)), s(ls->session) {}
    TrendEngine engine() { return TrendEngine(trendEngineInputs(s)); }

    std::unique_ptr<LoadedSession> ls;
    Session& s;
};

}  // namespace zb::test
