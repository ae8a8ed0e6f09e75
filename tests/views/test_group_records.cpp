// Conferences and divisions against outside opponents, worked by hand over
// two seasons (the database counts every game from September 2020).
#include <gtest/gtest.h>

#include "session/database_build.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Conferences North (divisions East, West), South (Central) and Quiet,
// which has no teams. Mover was in South in 2020 and is in North East now;
// Free has no conference, Lost names a third division North lacks; Q is
// on the second list.
FixtureBuilder twoSeasons() {
    FixtureBuilder fx(Edition::PF);
    fx.conference("North", "NO", {{"East", "E"}, {"West", "W"}});
    fx.conference("South", "SO", {{"Central", "C"}});
    fx.conference("Quiet", "QU");
    fx.team("N1", "A").member(101);
    fx.team("N2", "B").member(102);
    fx.team("S1", "C").member(201);
    fx.team("S2", "D").member(201);
    fx.team("Q", "E").member(0, 2);
    fx.team("Mover", "F").member(101).member(2020, 201, 1);
    fx.team("Free", "G").member(0);
    fx.team("Lost", "H").member(103);
    // In 2020 conference South beat North: counted for Mover's North now.
    fx.season(2020).game(day(2020, 9, 13), "Mover", "N1").score(20, 10);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), "N1", "S1").score(21, 14);
    s.game(day(2021, 9, 12), "N2", "S2").score(17, 17);
    s.game(day(2021, 9, 19), "S1", "N2").score(3, 24);
    s.game(day(2021, 9, 19), "N1", "Q").score(30, 0);
    s.game(day(2021, 9, 26), "Free", "S2").score(7, 28);
    s.game(day(2021, 9, 26), "Lost", "Q").score(14, 7);
    s.game(day(2021, 10, 3), "N1", "N2").score(27, 20);
    return fx;
}

struct GroupRecords : ::testing::Test {
    LoadedSession ls{twoSeasons(), {2021, 12, 1, 9, 0, 0}, {FormulaSpec{"FROM", 3, day(2020, 9, 13), {{1, 50}}}}};
    Session& s = ls.session;
    void SetUp() override {
        registerStatisticsViews(s);
        FMS_ApplyDataMethod(s, 16);
        ASSERT_EQ(s.season.FMD_Data[6].GameCount, 1);  // Mover's 2020 game
    }
};

}  // namespace

// North: the 2020 game won and lost (1-1-0), N1's road win over S1, N2's
// tie and home win: 3-1-1, 0.700. South: 1-2-1, its win over Free counted
// although Free has no row. The games against Q and within North count
// nowhere.
TEST_F(GroupRecords, ConferencesCountTheGameSeasonsConferencesAndMainListOpponents) {
    const std::string page = drawnPage(s, 16);
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Rank", "Conference Name", "Non-Conf. Record", "Pct."}));
    EXPECT_EQ(gridRows(s), (Rows{{"1", "North", "3-1-1", "0.700"},
                                 {"2", "South", "1-2-1", "0.375"},
                                 {"3", "Quiet", "0-0-0", "0.000"}}));
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 2, 3, 3, 2}));
    EXPECT_NE(page.find(">Conferences vs. Non-Conference Opponents<"), std::string::npos);
}

// Current codes against current codes, any opponent: N1 (East) beat S1, Q
// and N2; Mover and N1 share a division now, so their 2020 game counts
// for neither; Lost has no division row and its win over Q lands nowhere.
TEST_F(GroupRecords, DivisionsCountEveryOpponentOfAnotherCurrentDivision) {
    drawnPage(s, 14);
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Rank", "Conference", "Division", "Record", "Pct"}));
    EXPECT_EQ(gridRows(s), (Rows{{"1", "North", "East", "3-0-0", "1.000"},
                                 {"2", "North", "West", "1-1-1", "0.500"},
                                 {"3", "South", "Central", "1-2-1", "0.375"}}));
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 2, 3, 3, 5, 2}));
}

TEST(GroupRecordsWithoutGroups, ALeagueWithoutConferencesGivesEmptyTables) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 14);
    LoadedSession ls(fx, {2021, 12, 1, 9, 0, 0});
    registerStatisticsViews(ls.session);
    for (ViewId v : {16, 14}) {
        EXPECT_FALSE(drawnPage(ls.session, v).empty()) << v;
        const Rows rows = gridRows(ls.session);
        ASSERT_EQ(rows.size(), 1u) << v;
        EXPECT_EQ(rows[0], std::vector<std::string>(rows[0].size())) << v;
    }
}
