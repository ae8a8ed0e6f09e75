// The rating percentage index worked by hand on small leagues.
#include <gtest/gtest.h>

#include "session/database_build.h"
#include "views/rpi.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

const platform::CivilTime kAfterTheGames{2021, 12, 1, 9, 0, 0};

// One game: visitor, home, their points, and whether it was at a neutral
// site; all on their own dates in 2021.
struct Game {
    int visitor, home, visitorPoints, homePoints;
    bool neutral = false;
};

FixtureBuilder league(int teams, const std::vector<Game>& games, int secondListTeam = 0) {
    FixtureBuilder fx(Edition::PF);
    for (int t = 1; t <= teams; ++t) fx.team("T" + std::to_string(t), "N" + std::to_string(t)).member(0, t == secondListTeam ? 2 : 1);
    FixtureSeason& season = fx.season(2021);
    int16_t date = day(2021, 9, 5);
    for (const Game& g : games) {
        FixtureGame& game = season.game(date, g.visitor, g.home).score(g.visitorPoints, g.homePoints);
        if (g.neutral) game.neutral();
        date = static_cast<int16_t>(date + 7);
    }
    return fx;
}

const RpiEntry& entryOf(const Session& s, int16_t team) {
    return s.views.RPITable.at(static_cast<size_t>(s.season.Class1Position.at(static_cast<size_t>(team))));
}

}  // namespace

TEST(Rpi, RoadAndHomeResultsAreWeightedAndNeutralSitesAreNot) {
    struct Case {
        const char* what;
        std::vector<Game> games;  // team 1's games against teams 2 and 3
        float wp;
    };
    const Case cases[] = {
        {"road win, home loss", {{1, 2, 21, 14}, {3, 1, 21, 14}}, 0.5f},
        {"road win, road loss", {{1, 2, 21, 14}, {1, 3, 14, 21}}, 0.7f},
        {"home win, tie", {{2, 1, 14, 21}, {3, 1, 10, 10}}, 0.375f},
        {"neutral road win, road loss", {{1, 2, 21, 14, true}, {1, 3, 14, 21, true}}, 0.5f},
        {"neutral home win, tie", {{2, 1, 14, 21, true}, {3, 1, 10, 10, true}}, 0.5f},
    };
    for (const Case& c : cases) {
        LoadedSession ls(league(3, c.games), kAfterTheGames);
        MD_RPI(ls.session, false);
        EXPECT_FLOAT_EQ(entryOf(ls.session, 1).WP, c.wp) << c.what;
    }
}

// A wins at B, B wins at C, A beats C at home.
TEST(Rpi, ThreeTeamsWorkedByHand) {
    LoadedSession ls(league(3, {{1, 2, 24, 10}, {2, 3, 17, 13}, {3, 1, 7, 28}}), kAfterTheGames);
    Session& s = ls.session;
    registerStatisticsViews(s);
    drawnPage(s, 18);
    const float expected[4][5] = {{}, {1, .5f, .5f, .625f, .5f}, {.5f, .5f, .5f, .5f, .5f}, {0, .5f, .5f, .375f, .5f}};
    for (int16_t t = 1; t <= 3; ++t) {
        const RpiEntry& e = entryOf(s, t);
        EXPECT_NEAR(e.WP, expected[t][0], 1e-6) << t;
        EXPECT_NEAR(e.OWP, expected[t][1], 1e-6) << t;
        EXPECT_NEAR(e.OOWP, expected[t][2], 1e-6) << t;
        EXPECT_NEAR(e.RPI, expected[t][3], 1e-6) << t;
        EXPECT_NEAR(e.SOS, expected[t][4], 1e-6) << t;
        EXPECT_EQ(e.Team, t);
    }
    EXPECT_EQ(gridCaptions(s), (std::vector<std::string>{"Rank", "Team", "Rating Percentage Index (RPI)", "Winning Pct",
                                                         "Opp. Winning Pct", "Opp.-Opp. Winning Pct",
                                                         "Strength of Schedule"}));
    EXPECT_EQ(gridRows(s), (std::vector<std::vector<std::string>>{
                               {"1", "T1 N1", "0.625", "1.000", "0.500", "0.500", "0.500"},
                               {"2", "T2 N2", "0.500", "0.500", "0.500", "0.500", "0.500"},
                               {"3", "T3 N3", "0.375", "0.000", "0.500", "0.500", "0.500"}}));
    EXPECT_EQ(s.output.GridColumnKind, (std::vector<int16_t>{0, 2, 3, 2, 2, 2, 2, 2}));
    EXPECT_NE(readText(s.shell.BrowseTarget).find(">Rating Percentage Index<"), std::string::npos);
}

// T1 wins at T2 and at the second-list team T3, which loses at T2. The
// game against T3 is in no record: it brings T3 into no winning fraction,
// but T3's opponents' records still enter T1's opponents' opponents, and
// nothing is taken out of T1's record for a game it does not hold.
TEST(Rpi, ASecondListOpponentCountsOnlyThroughItsOpponents) {
    LoadedSession ls(league(3, {{1, 2, 24, 10}, {1, 3, 30, 0}, {3, 2, 3, 20}}, 3), kAfterTheGames);
    Session& s = ls.session;
    MD_RPI(s, false);
    ASSERT_EQ(s.season.FMD_Class1_Count, 2);
    const RpiEntry& a = entryOf(s, 1);
    EXPECT_FLOAT_EQ(a.WP, 1.0f);
    EXPECT_FLOAT_EQ(a.OWP, 0.0f);  // T2's only counted game is the one against T1
    // T2's games: T1's record less the game at T2 (0), then T3's game:
    // nothing. T3's games: T1's whole record (1.4, 0, 0) and T2's (0, 1.4, 0).
    EXPECT_FLOAT_EQ(a.OOWP, 0.5f);
    EXPECT_FLOAT_EQ(a.RPI, 0.375f);
    const RpiEntry& b = entryOf(s, 2);
    EXPECT_FLOAT_EQ(b.WP, 0.0f);  // the home win over T3 does not count
}

// T5 was on the main list in 2020 but is not now. Its record is zero, and
// taking T1's 2020 loss at T5 out of it takes nothing from T1's other
// opponents: T2 (2.0, 1.4, 0) less its home win over T1 is (1.4, 1.4, 0).
TEST(Rpi, AnOpponentOffTheMainListNowBringsAZeroRecordThatLosesNothing) {
    FixtureBuilder fx(Edition::PF);
    for (int t = 1; t <= 4; ++t) fx.team("T" + std::to_string(t), "N");
    fx.team("T5", "N").member(0, 0).member(2020, 0, 1);
    fx.season(2020).game(day(2020, 9, 13), 1, 5).score(10, 17);
    FixtureSeason& now = fx.season(2021);
    now.game(day(2021, 9, 12), 1, 2).score(10, 17);
    now.game(day(2021, 9, 19), 2, 3).score(20, 3);
    now.game(day(2021, 9, 26), 4, 2).score(24, 21);
    LoadedSession ls(fx, kAfterTheGames, {FormulaSpec{"FROM", 3, day(2020, 9, 13), {{1, 50}, {34, 4}}}});
    Session& s = ls.session;
    FMS_ApplyDataMethod(s, 18);
    ASSERT_EQ(s.season.FMD_Data[1].GameCount, 2);
    MD_RPI(s, false);
    const RpiEntry& a = entryOf(s, 1);
    EXPECT_FLOAT_EQ(a.WP, 0.0f);  // both road losses count, 2020's too
    EXPECT_NEAR(a.OWP, 0.5f, 1e-6);
}
