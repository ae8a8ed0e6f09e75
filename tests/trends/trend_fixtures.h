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
#include <optional>
#include <string>
#include <vector>

#include "fixtures/load_fixture.h"
#include "session/session.h"
#include "trends/trend_engine.h"
#include "trends/trend_session.h"

namespace zb::test {

inline FixtureBuilder goldenLeague(Edition edition = Edition::PF) {
    FixtureBuilder fx(edition);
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

// Three weeks of pro football (or another edition's) history before the
// current date, 10/3/2021, and that date's games:
//   9/12 Harbor City 21 at Ridgeport 14 (-2, 40); Lakeside 10 at Mill Town 20 (PK, 30)
//   9/19 Ridgeport 14 at Harbor City 24 (+1, 41); Mill Town 17 at Lakeside 7 (no line)
//   9/26 Harbor City 28 at Lakeside 10 (-2.5, 44); Ridgeport 20 at Mill Town 20 (-7, 37.5)
// Harbor City has won three in a row, each as underdog within 2.5 points,
// covered three and gone under three; Mill Town's last game was a tie that
// failed to cover. Stone Bay has played no game.
struct TodaysGame {
    int visitor = 4, home = 1;
    std::optional<double> line = 3.5;  // none: no line
    double total = 44.5;
    bool neutral = false;
    int code = 1;
    int rotation = 101;
};
inline const int16_t kPageDay = day(2021, 10, 3);

inline FixtureBuilder pageLeague(const std::vector<TodaysGame>& today, Edition edition = Edition::PF) {
    FixtureBuilder fx(edition);
    fx.team("Harbor City", "Gulls");
    fx.team("Ridgeport", "Rams");
    fx.team("Lakeside", "Loons");
    fx.team("Mill Town", "Millers");
    fx.team("Stone Bay", "Skippers");
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 14).line(-2).total(40);
    s.game(day(2021, 9, 12), 3, 4).score(10, 20).line(0).total(30);
    s.game(day(2021, 9, 19), 2, 1).score(14, 24).line(1).total(41);
    s.game(day(2021, 9, 19), 4, 3).score(17, 7).noLine().total(0);
    s.game(day(2021, 9, 26), 1, 3).score(28, 10).line(-2.5).total(44);
    s.game(day(2021, 9, 26), 2, 4).score(20, 20).line(-7).total(37.5);
    for (const TodaysGame& t : today) {
        FixtureGame& g =
            s.game(kPageDay, t.visitor, t.home).unplayed().total(t.total).rotation(t.rotation).gameCode(t.code);
        t.line ? g.line(*t.line) : g.noLine();
        if (t.neutral) g.neutral();
    }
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
