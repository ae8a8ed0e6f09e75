// The league standings by division, by conference and as one table.
#include <gtest/gtest.h>

#include "season/fn_text.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

const std::string F = "<FONT FACE=\"Arial\" SIZE=\"2\">";

// West (Pacific, Mountain), East (Atlantic and an empty division), Solo
// (two divisions, but its teams have none this season), a second East
// without divisions, and Ghost without main-list teams. Wz and X have no
// division although their conferences list divisions.
FixtureBuilder standingsLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.conference("West", "W", {{"Pacific", "P"}, {"Mountain", "M"}});
    fx.conference("East", "E", {{"Atlantic", "A"}, {"Empty", "X"}});
    fx.conference("Solo", "S", {{"A", "A"}, {"B", "B"}});
    fx.conference("East", "E2");
    fx.conference("Ghost", "G");
    const std::pair<const char*, int16_t> teams[] = {{"Wa", 101}, {"Wb", 101}, {"Wc", 102}, {"Wz", 100},
                                                     {"Ea", 201}, {"Eb", 201}, {"X", 200},   {"Sa", 300},
                                                     {"Sb", 300}, {"E2", 400}};
    for (auto [place, code] : teams) fx.team(place, "N").member(code);
    fx.team("G", "N").member(500, 2);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), "Wa", "Wb").score(21, 14);
    s.game(day(2021, 9, 12), "Ea", "X").score(10, 20);
    s.game(day(2021, 9, 19), "Wc", "Wa").score(17, 14);
    s.game(day(2021, 9, 19), "Sa", "Sb").score(7, 3);
    s.game(day(2021, 9, 19), "E2", "Wz").score(10, 14);
    s.game(day(2021, 9, 26), "Wb", "Wc").score(3, 6);
    s.game(day(2021, 9, 26), "Wz", "Sa").score(7, 7);
    s.game(day(2021, 9, 26), "G", "E2").score(0, 35);
    return fx;
}

struct Group {
    std::string title;               // as written, font tag included, up to its "<BR>"
    std::vector<std::string> teams;  // in the order of the rows
    bool operator==(const Group&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Group& g) {
    o << g.title << ":";
    for (const auto& t : g.teams) o << " " << t;
    return o;
}

// The groups of the page: the text before each table, and its rows' teams.
std::vector<Group> groupsOf(const std::string& page) {
    std::vector<Group> groups;
    const std::string table = "<BR><TABLE BORDER=0 WIDTH=95%";
    size_t from = page.find("</P>") + 4;
    for (size_t at = page.find(table, from); at != std::string::npos; at = page.find(table, from)) {
        Group g{page.substr(from, at - from), {}};
        const size_t end = page.find("</TABLE><BR>", at);
        const auto rows = pageRows(page.substr(at, end - at));
        for (size_t r = 1; r < rows.size(); ++r) g.teams.push_back(rows[r][0]);
        groups.push_back(g);
        from = end + 12;
    }
    return groups;
}

struct Standings : ::testing::Test {
    LoadedSession ls{standingsLeague(), {2021, 12, 1, 9, 0, 0}, {pointsFormula()}};
    Session& s = ls.session;
    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        registerStatisticsViews(s);
    }
    std::string page(int16_t kind) {
        s.shell.subjects.StandingsKind = kind;
        return drawnPage(s, view::Standings);
    }
};

}  // namespace

// Each conference once in the order of the names, the two Easts too. A
// division without teams falls back to the conference's teams without a
// division, once; West's Wz is not listed since West's divisions have
// teams; Ghost has no group.
TEST_F(Standings, ByDivision) {
    const std::vector<Group> groups = groupsOf(page(0));
    const std::vector<Group> expected = {{F + "East Conference, Atlantic Division", {"Ea", "Eb"}},
                                         {"East Conference", {"X"}},
                                         {F + "East Conference", {"E2"}},
                                         {"Solo Conference", {"Sa", "Sb"}},
                                         {F + "West Conference, Pacific Division", {"Wa", "Wb"}},
                                         {F + "West Conference, Mountain Division", {"Wc"}}};
    // The two conferences named East may come in either order.
    ASSERT_EQ(groups.size(), expected.size());
    if (groups[0].teams == std::vector<std::string>{"E2"})
        EXPECT_EQ(std::vector<Group>(groups.begin() + 1, groups.begin() + 3),
                  std::vector<Group>(expected.begin(), expected.begin() + 2));
    else
        EXPECT_EQ(std::vector<Group>(groups.begin(), groups.begin() + 3),
                  std::vector<Group>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(std::vector<Group>(groups.begin() + 3, groups.end()), std::vector<Group>(expected.begin() + 3, expected.end()));
}

TEST_F(Standings, ByConferenceAndAsOneLeague) {
    std::vector<Group> groups = groupsOf(page(1));
    ASSERT_EQ(groups.size(), 4u);
    std::vector<Group> easts(groups.begin(), groups.begin() + 2);
    if (easts[0].teams.size() == 1) std::swap(easts[0], easts[1]);
    EXPECT_EQ(easts, (std::vector<Group>{{F + "East Conference", {"X", "Ea", "Eb"}},
                                         {F + "East Conference", {"E2"}}}));
    // Best winning fraction first: 2-0, 1-0-1, 1-1, 0-2.
    EXPECT_EQ(groups[2], (Group{F + "Solo Conference", {"Sa", "Sb"}}));
    EXPECT_EQ(groups[3], (Group{F + "West Conference", {"Wc", "Wz", "Wa", "Wb"}}));

    groups = groupsOf(page(2));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, F + "All Teams");
    EXPECT_EQ(groups[0].teams.size(), 10u);
    EXPECT_EQ(groups[0].teams.back(), "Eb");  // the only team without games
}

TEST_F(Standings, TheRowsAndThePage) {
    const std::string text = page(0);
    EXPECT_EQ(text.find("<!-- "), 0u);
    EXPECT_NE(text.find("<FONT FACE=\"Arial\" SIZE=\"3\"><CENTER><B>League Standings</B></FONT><P><B>"
                        "<FONT FACE=\"Arial\" SIZE=\"3\">All Games Season To Date</B></FONT></P>"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("</BODY></HTML>\r\n"));
    const auto rows = pageRows(text);
    const std::string power = FN_SignedThousandths(s.season.FMD_Power[1].Power);
    const int16_t wa = s.season.Class1Position[1];
    bool found = false;
    for (const auto& row : rows) {
        if (row.empty() || row[0] != "Wa") continue;
        found = true;
        EXPECT_EQ(row, (std::vector<std::string>{"Wa", "1-1-0", "35", "31", "0-1-0", "1-0-0", "1-1-0", "1-1-0", "0-0-0",
                                                 power}));
    }
    EXPECT_TRUE(found);
    EXPECT_NE(text.find("<TR><TD>" + F + "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-" + std::to_string(wa) + "\">Wa</A></TD>"),
              std::string::npos);
    EXPECT_EQ(s.output.grid.data.columns(), 1);
}
