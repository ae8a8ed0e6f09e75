#pragma once
// A small league for the view tests: four main-list teams after two weeks,
// whose ranks make the predictions easy to work by hand, and a third date
// of games to predict. Names carry the characters a page must escape.
//
// Weeks 1 and 2 (visitor first):          points   for  against
//   1 A&M 28 at 2 <Bexley> 7 (+7, 40)      team 1    63   20   ranks 1 / 1
//   3 O'Dell 21 at 4 Ridge > Vale 14       team 2    17   48         4 / 3
//   2 <Bexley> 10 at 3 O'Dell 20 (-3.5, 31) team 3    41   24         2 / 2
//   4 Ridge > Vale 13 at 1 A&M 35 (-10, 45.5) team 4  27   56         3 / 4
// With the points weight 50 and the multiplier 4 the predicted home margin
// is (visitor's rank sum - home team's rank sum) and the total 37 +
// (allowed ranks - scored ranks) of the two teams.

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "output/grid_data.h"
#include "season/date_index.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb::test {

inline const int16_t kViewsWeek3 = day(2021, 9, 26);

inline const int16_t kViewsThursday = day(2021, 9, 23);
inline const int16_t kViewsMonday = day(2021, 9, 27);

// With `idleMainTeam` a sixth team is in the main list without any game.
// With `wholeWeek` the Tuesday-to-Monday week of the third date also holds
// a Thursday game before it, 3 at 4 (-1, 21-24: 3 by 3), and a Monday game
// after it, 4 at 1 (-4.5, 17-17: 1 by 5).
inline FixtureBuilder viewsLeague(bool idleMainTeam = false, bool wholeWeek = false) {
    FixtureBuilder fx(Edition::PF);
    fx.team("A&M", "Aggies");
    fx.team("<Bexley>", "Bees");
    fx.team("O'Dell", "Owls");
    fx.team("Ridge > Vale", "Rams");
    fx.team("Smith & Sons", "Smiths").member(0, 2);
    if (idleMainTeam) fx.team("Aardvark", "Diggers");
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(28, 7).line(7).total(40).stat(9, 1, 2).stat(15, 0, 1);
    s.game(day(2021, 9, 12), 3, 4).score(21, 14).noLine();
    s.game(day(2021, 9, 19), 2, 3).score(10, 20).line(-3.5).total(31);
    s.game(day(2021, 9, 19), 4, 1).score(13, 35).line(-10).total(45.5).stat(9, 3, 0).stat(15, 1, 1);
    if (wholeWeek) s.game(kViewsThursday, 3, 4).score(21, 24).line(-1).total(44);
    // The date to predict, in table order; rotation order is G2 G3 G1 G4 G5 G6.
    s.game(kViewsWeek3, 2, 1).score(10, 24).line(-3).total(40).rotation(103);           // G1
    s.game(kViewsWeek3, 4, 3).score(21, 20).line(0).total(40).rotation(101).neutral();  // G2
    s.game(kViewsWeek3, 1, 4).score(14, 255).noLine().total(0).rotation(102);           // G3
    s.game(kViewsWeek3, 3, 2).score(27, 17).line(2.5).total(36.5).rotation(104);        // G4
    s.game(kViewsWeek3, 1, 3).score(20, 19).line(1).total(39).rotation(105);            // G5
    s.game(kViewsWeek3, 5, 1).unplayed().line(-7).total(44).rotation(106);              // G6
    if (wholeWeek) s.game(kViewsMonday, 4, 1).score(17, 17).line(-4.5).total(40);
    s.game(day(2021, 10, 3), 2, 4).unplayed();
    return fx;
}

inline FormulaSpec pointsFormula() {
    return FormulaSpec{"POINTS", 1, 0, {{1, 50}, {34, 4}}};
}

struct ViewsSession {
    explicit ViewsSession(bool idleMainTeam = false, bool wholeWeek = false)
        : ls(viewsLeague(idleMainTeam, wholeWeek), {2021, 9, 26, 9, 0, 0}, {pointsFormula()}), s(ls.session) {}
    LoadedSession ls;
    Session& s;
};

// The analyses over past dates: four teams in 2018, 2019 and 2021 (no
// 2020 season), every played game totalling 40 points, so the formula HOME
// (home advantage 3, window 0 to 99) predicts the home team by 3 and 41.5
// points at every game once both teams have played.
//
//   date         game   score  line  total   SU    spread            total
//   2018 09/09   1 at 2 17-23  -3    40      (no games before: no prediction)
//                3 at 4 20-20  none  none
//        09/16   2 at 3 26-14  -3    none    lost  - (3 on 3)        -
//                4 at 1 19-21  PK    none    won   home won          -
//   2019 09/08   1 at 3 14-26  -7    44      won   visitor lost      under won
//                2 at 4 21-19  none  none    lost  -                 -
//        09/15   3 at 2 20-20  +1    none    tie   home won          -
//                4 at 1 23-17  -2.5  41      lost  home lost         over lost
//   2021 09/12   1 at 2 21-19  -1    none    lost  home lost         -
//                3 at 4 14-26  none  none    won   -                 -
//        09/19   2 at 3 22-18  -1    45      lost  home lost         under won
//                4 at 1 18-22  none  none    won   -                 -
//        09/26   1 at 3 not played                 (nothing graded)
//        10/03   3 at 1 17-23  -6    40      won   visitor push      over push
//                2 at 4 18-22  -4    none    won   visitor push      -
//        10/10   1 at 4, 2 at 3 not played: the current date
inline FixtureBuilder analysisLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& a = fx.season(2018);
    a.game(day(2018, 9, 9), 1, 2).score(17, 23).line(-3).total(40);
    a.game(day(2018, 9, 9), 3, 4).score(20, 20).noLine().total(0);
    a.game(day(2018, 9, 16), 2, 3).score(26, 14).line(-3).total(0);
    a.game(day(2018, 9, 16), 4, 1).score(19, 21).line(0).total(0);
    FixtureSeason& b = fx.season(2019);
    b.game(day(2019, 9, 8), 1, 3).score(14, 26).line(-7).total(44);
    b.game(day(2019, 9, 8), 2, 4).score(21, 19).noLine().total(0);
    b.game(day(2019, 9, 15), 3, 2).score(20, 20).line(1).total(0);
    b.game(day(2019, 9, 15), 4, 1).score(23, 17).line(-2.5).total(41);
    FixtureSeason& c = fx.season(2021);
    c.game(day(2021, 9, 12), 1, 2).score(21, 19).line(-1).total(0);
    c.game(day(2021, 9, 12), 3, 4).score(14, 26).noLine().total(0);
    c.game(day(2021, 9, 19), 2, 3).score(22, 18).line(-1).total(45);
    c.game(day(2021, 9, 19), 4, 1).score(18, 22).noLine().total(0);
    c.game(day(2021, 9, 26), 1, 3).unplayed().line(-3).total(40);
    c.game(day(2021, 10, 3), 3, 1).score(17, 23).line(-6).total(40);
    c.game(day(2021, 10, 3), 2, 4).score(18, 22).line(-4).total(0);
    c.game(day(2021, 10, 10), 1, 4).unplayed().line(-3).total(40);
    c.game(day(2021, 10, 10), 2, 3).unplayed().line(-3).total(40);
    return fx;
}

inline FormulaSpec homeFormula() {
    return FormulaSpec{"HOME", 1, 0, {{33, 3}}};
}

struct AnalysisSession {
    AnalysisSession() : ls(analysisLeague(), {2021, 10, 10, 9, 0, 0}, {homeFormula()}), s(ls.session) {}
    LoadedSession ls;
    Session& s;
};

// The main grid as it stands, rows 1.. and columns 1...
inline std::vector<std::vector<std::string>> gridRows(const Session& s) {
    const GridData& g = s.output.grid.data;
    std::vector<std::vector<std::string>> rows;
    for (int32_t r = 1; r <= g.rows(); ++r) {
        std::vector<std::string> row;
        for (int32_t c = 1; c <= g.columns(); ++c) row.push_back(g.at(r, c));
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> gridCaptions(const Session& s) {
    std::vector<std::string> c;
    for (const GridColumn& col : s.output.grid.columns) c.push_back(col.Caption);
    return c;
}

// Makes the view current and draws it with the current subjects; the page
// it wrote, or "" when it drew nothing.
inline std::string drawnPage(Session& s, ViewId v) {
    MD_Switch(s, v);
    if (!drawView(s, v)) return {};
    return readText(s.shell.BrowseTarget);
}

// The cells of each table row of a page as they show: tags dropped, text
// and entities kept. A row starts at "<TR>" or "<TR " and ends at its
// "</TR>", or where the next row or the table ends when it is not closed.
// Rows before the first one are left out.
inline std::vector<std::vector<std::string>> pageRows(const std::string& page) {
    auto rowStart = [&](size_t from) {
        for (size_t at = page.find("<TR", from); at != std::string::npos; at = page.find("<TR", at + 1))
            if (at + 3 < page.size() && (page[at + 3] == '>' || page[at + 3] == ' ')) return at;
        return std::string::npos;
    };
    std::vector<std::vector<std::string>> rows;
    for (size_t at = rowStart(0); at != std::string::npos;) {
        const size_t next = rowStart(at + 1);
        size_t end = std::min({next, page.find("</TR>", at), page.find("</TABLE>", at)});
        std::string row = page.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::vector<std::string> cells;
        size_t c = 0;
        while ((c = row.find("<TD", c)) != std::string::npos) {
            size_t close = row.find("</TD>", c);
            std::string text, raw = row.substr(c, close == std::string::npos ? std::string::npos : close - c);
            bool inTag = false;
            for (char ch : raw) {
                if (ch == '<')
                    inTag = true;
                else if (ch == '>')
                    inTag = false;
                else if (!inTag)
                    text += ch;
            }
            cells.push_back(text);
            if (close == std::string::npos) break;
            c = close;
        }
        rows.push_back(cells);
        at = next;
    }
    return rows;
}

}  // namespace zb::test
