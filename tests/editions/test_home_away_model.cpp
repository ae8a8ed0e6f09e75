// The home and away rating model of pro basketball and pro hockey, its
// prediction and its two rating views: the three-team season worked by
// hand bit for bit, then tables of the cases at the edges.
#include <gtest/gtest.h>

#include "editions/edition_views.h"
#include "rating_rig.h"
#include "season/date_index.h"
#include "three_teams.h"
#include "view_rig.h"
#include "views/view_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

// Runs its tests once for each of the two editions on the same three-team season. The session is
// built from GetParam() in a member initialiser, and SetUp stops a test whose season did not load
// before it can index the tables.
struct HomeAway : ::testing::TestWithParam<Edition> {
    LoadedSession ls{threeTeams(GetParam()), kThreeTeamsToday, {threeTeamFormula()}};
    Session& s = ls.session;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, week(7));
    }
    const PowerRecord& power(int team) const { return db.FMD_Power[static_cast<size_t>(team)]; }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(ProEditions, HomeAway, ::testing::Values(Edition::PB, Edition::PH));

TEST_P(HomeAway, RatingsBitForBit) {
    struct Row {
        int32_t homeBase, awayBase, homeSos, awaySos;
        float homePower, awayPower, power, oppPower;
    };
    // The home half is measured against the opponents' road bases and the road half against their
    // home bases, in a single pass. A's home schedule is (-350000 - 1700000) / 2 = -1025000, so
    // its home rating is 1000000 - 1025000 = -25000, shown as -0.25. Repeated passes like the
    // college model's would change these figures.
    const Row rows[] = {{},
                        {1000000, 1500000, -1025000, -225000, -0.25f, 12.75f, 6.25f, -6.25f},
                        {200000, -350000, -100000, 175000, 1.0f, -1.75f, -0.375f, 0.375f},
                        {-650000, -1700000, 575000, 600000, -0.75f, -11.0f, -5.875f, 5.875f}};
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE(t);
        const Row& r = rows[t];
        const PowerRecord& p = power(t);
        EXPECT_EQ(p.Home_Base, r.homeBase);
        EXPECT_EQ(p.Away_Base, r.awayBase);
        EXPECT_EQ(p.Home_SOS, r.homeSos);
        EXPECT_EQ(p.Away_SOS, r.awaySos);
        EXPECT_EQ(p.Home_Rating, r.homeBase + r.homeSos);
        EXPECT_EQ(p.Away_Rating, r.awayBase + r.awaySos);
        EXPECT_EQ(p.Home_Power, r.homePower);
        EXPECT_EQ(p.Away_Power, r.awayPower);
        // The overall power is the mean of the two halves, for A (-0.25 + 12.75) / 2 = 6.25. The
        // opponents' power is formed the same way from the two schedule terms, (-10.25 - 2.25) / 2
        // = -6.25.
        EXPECT_EQ(p.Power, r.power);
        EXPECT_EQ(p.Opp_Power, r.oppPower);
        EXPECT_EQ(p.Opp_Home_Power, r.homeSos / 100000.0f);
        EXPECT_EQ(p.Opp_Away_Power, r.awaySos / 100000.0f);
        EXPECT_EQ(p.Base, 0);  // the college model's fields stay 0
        EXPECT_EQ(p.Rating, 0);
    }
}

TEST_P(HomeAway, PredictionBitForBit) {
    const int32_t game = FMS_FirstGameOfDate(db, week(3));
    GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    ASSERT_EQ(g.Visitor, 2);
    // g refers to the stored game, so the prediction sees these counts. They choose the weights:
    // the second home game reads slot 12 + 1 and the third road game slot 6 + 2.
    g.HomeStand = 2;
    g.RoadTrip = 3;
    auto& w = s.formulas.CurrentFormula.Weights;
    w[13] = 0.5;  // 2nd game at home
    w[8] = -1;    // 3rd game on the road
    ASSERT_EQ(db.LeagueAvgTotal, 33.5f);
    const GamePrediction p = PMS_PredictGame(s, game, EmptySituation);
    // A's home power less B's road power is -0.25 + 1.75 = 1.5. The home advantage of 3 and the
    // home stand's 0.5 are added and the road weight of -1 is subtracted, giving 6.
    EXPECT_EQ(s.formulas.PredictedMargin, (std::array<float, 4>{1.5f, 6, 6, 6}));
    // In the total the road weight is added, not subtracted: -0.25 - 1.75 = -2, then -2 + 3 + 0.5
    // - 1 = 0.5. Half of that on the average of 33.5 is 33.75, and rounding to halves with ties
    // upward makes it 34.
    EXPECT_EQ(s.formulas.PredictedTotal, (std::array<float, 4>{-2, 0.5f, 33.75f, 34}));
    EXPECT_EQ(p.winner, 1);
    EXPECT_EQ(p.margin, 6);
    EXPECT_EQ(p.straightUpResult, grade::Push);
    // The pick is a team number, and team 2 is B. B receives 10 points in a drawn game, so its
    // side wins although the straight-up result is a push.
    EXPECT_EQ(p.sidePick, 2);  // 6 against the line's 10: the visitor
    EXPECT_EQ(p.sideResult, grade::Won);
    EXPECT_EQ(p.totalPick, kUnder);
    EXPECT_EQ(p.totalResult, grade::Won);
}

TEST_P(HomeAway, ViewsListTheStoredRatings) {
    registerStatisticsViews(s);
    registerEditionViews(s);
    // Whatever the current weights now say, the views show the last build.
    // (The teams have no nicknames: the grid trims the blank after the place.)
    s.formulas.CurrentFormula.Weights[3] = 0;

    drawRegistered(s, 9);
    EXPECT_EQ(gridCaptions(s), (GridRow{"Rank", "Team", "Overall Power", "Home Power", "Away Power", "Record"}));
    EXPECT_EQ(gridKinds(s, 6), (std::vector<int16_t>{2, 3, 4, 4, 4, 5}));
    // Rows are ordered by overall power, highest first. The sign is set apart from the padded
    // number, so the expected strings depend on the exact blanks.
    EXPECT_EQ(gridRows(s), (std::vector<GridRow>{{"1", "A", "+  6.250", "-  0.250", "+ 12.750", "3-0-1"},
                                                 {"2", "B", "-  0.375", "+  1.000", "-  1.750", "1-2-1"},
                                                 {"3", "C", "-  5.875", "-  0.750", "- 11.000", "1-3-0"}}));
    EXPECT_EQ(shownPage(s).find("Power Ratings"), std::string::npos);  // the band is emptied

    drawRegistered(s, 11);
    EXPECT_EQ(gridCaptions(s), (GridRow{"Rank", "Team", "Opponent Power", "Home", "Away", "Record"}));
    EXPECT_EQ(gridKinds(s, 6), (std::vector<int16_t>{2, 3, 4, 4, 4, 5}));
    // Ordered by the opponents' power, so the hardest schedule comes first, which reverses the
    // teams. The Home and Away columns are the separate schedule terms, for C 5.75 and 6.
    EXPECT_EQ(gridRows(s), (std::vector<GridRow>{{"1", "C", "+  5.875", "+  5.750", "+  6.000", "1-3-0"},
                                                 {"2", "B", "+  0.375", "-  1.000", "+  1.750", "1-2-1"},
                                                 {"3", "A", "-  6.250", "- 10.250", "-  2.250", "3-0-1"}}));
    EXPECT_NE(shownPage(s).find("Schedule Difficulty"), std::string::npos);
}

TEST(HomeAwayRatings, BasesSchedulesAndDivisors) {
    struct Case {
        const char* what;
        int16_t homeMov, homeCount;
        int32_t homeBase;
    };
    // Home_Base is Home_MOV * 100000 / HomeCount, rounded half to even, so 1 over 64 gives 1562
    // from 1562.5.
    const Case bases[] = {{"7 over 2", 7, 2, 350000}, {"1 over 3", 1, 3, 33333}, {"1 over 64", 1, 64, 1562},
                          {"no home games divides by 1", 0, 0, 0}};
    for (const Case& c : bases) {
        SCOPED_TRACE(c.what);
        RatingRig rig(Edition::PB, 2);
        const int32_t g = rig.game(2, 1);
        TeamData& d = rig.totals(1, c.homeCount, g);
        d.Home_MOV = c.homeMov;
        d.HomeCount = c.homeCount;
        rig.rate();
        EXPECT_EQ(rig.power(1).Home_Base, c.homeBase);
    }

    // Team 1's only home game, against a visitor of road base 3.5 (7 over 2),
    // and one road game at team 3: two games, so its ratings stay the bases
    // while its schedule shows.
    RatingRig rig(Edition::PH, 4);
    const int32_t home = rig.game(2, 1), road = rig.game(1, 3);
    TeamData& one = rig.totals(1, 2, home);
    // Team 1's second list entry becomes the road game. The per-venue counts and margins are set
    // by hand because the rating divides each half by its own count: 4 over 1 at home, -2 over 1
    // away.
    one.GameList[2] = road;
    one.HomeCount = one.AwayCount = 1;
    one.Home_MOV = 4;
    one.Away_MOV = -2;
    TeamData& two = rig.totals(2, 2, home);
    two.AwayCount = 2;
    two.Away_MOV = 7;
    TeamData& three = rig.totals(3, 1, road);
    three.HomeCount = 1;
    three.Home_MOV = 6;
    rig.rate();
    // The home schedule is the visitor's road base of 3.5 and the road schedule is team 3's home
    // base of 6, so the overall figure is (3.5 + 6) / 2 = 4.75.
    EXPECT_EQ(rig.power(1).Home_SOS, 350000);
    EXPECT_EQ(rig.power(1).Away_SOS, 600000);
    EXPECT_EQ(rig.power(1).Home_Rating, 400000);
    EXPECT_EQ(rig.power(1).Away_Rating, -200000);
    EXPECT_EQ(rig.power(1).Opp_Home_Power, 3.5f);
    EXPECT_EQ(rig.power(1).Opp_Power, 4.75f);

    // A visitor off the main list adds 0 but counts in the divisor.
    rig.list(3, 2);
    // Both of team 1's listed games are now at home, so the count changes together with the list.
    // The schedule becomes (3.5 + 0) / 2 = 1.75.
    one.HomeCount = 2;
    one.GameList[2] = rig.game(3, 1);
    rig.rate();
    EXPECT_EQ(rig.power(1).Home_SOS, 175000);
    EXPECT_EQ(rig.power(3).Home_Base, 0);
    EXPECT_EQ(rig.power(3).Power, 0);
}

TEST(HomeAwayPrediction, TripWeightsVenueAndRounding) {
    // Weights: home court 1, home stands W12..17 = 0.1 .. 0.6, road trips
    // W6..11 = 1 .. 6, so the weights used can be read off the stages.
    struct Case {
        const char* what;
        float homePower, awayPower;  // the home team's home power, the visitor's road power
        int16_t code;
        bool neutral, weights;
        int16_t homeStand, roadTrip;
        float m1, m3;
        int16_t favourite;  // 1 visitor, 2 home
    };
    // A count below 1 uses the first weight of its group and one above 6 the last. The eighth road
    // game gives 1 + 0.1 - 6 = -4.9, which rounds to -5. A neutral site or code 0 leaves just the
    // difference of the powers, 3 - 1 = 2.
    const Case cases[] = {
        {"1st at home, 1st on the road", 0, 0, 1, false, true, 1, 1, 1.1f - 1 + 0, -1, 1},
        {"8th on the road takes W11", 0, 0, 1, false, true, 1, 8, 1.1f - 6, -5, 1},
        {"6th at home takes W17", 0, 0, 1, false, true, 6, 1, 1.6f - 1 + 0, 1, 2},
        {"counts of 0 take the first weights", 0, 0, 1, false, true, 0, 0, 1.1f - 1, -1, 1},
        {"neutral site: no weights", 3, 1, 1, true, true, 4, 4, 2, 2, 2},
        {"code 0: no weights", 3, 1, 0, false, true, 4, 4, 2, 2, 2},
        {"multiplier 0, no weights: the visitor by 1", 0, 0, 1, false, false, 1, 1, 0, -1, 1},
        {"-0.2 rounds to 0 and becomes -1", 0, 0.2f, 1, false, false, 1, 1, -0.2f, -1, 1},
        // 0.3 + 0.2 - 2 + 1.4 (its own home court weight)
        {"0.3 adjusted to -0.1 becomes 1", 0.3f, 0, 1, false, true, 2, 2, -0.1f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingRig rig(Edition::PB, 2);
        if (c.weights) {
            rig.w[1] = 1;
            for (int k = 0; k < 6; ++k) {
                rig.w[static_cast<size_t>(12 + k)] = 0.1 * (k + 1);
                rig.w[static_cast<size_t>(6 + k)] = k + 1;
            }
            // With a home weight of 1 this row would come to -0.5 and go to the visitor. 1.4
            // brings it to -0.1, which rounds to 0, so the sign of the unadjusted 0.3 decides for
            // the home team.
            if (c.homeStand == 2 && c.roadTrip == 2) rig.w[1] = 1.4;
        }
        const int32_t g = rig.game(1, 2, c.code, c.neutral);
        rig.at(g).HomeStand = c.homeStand;
        rig.at(g).RoadTrip = c.roadTrip;
        rig.power(2).Home_Power = c.homePower;
        rig.power(1).Away_Power = c.awayPower;
        const GamePrediction p = rig.predict(g);
        EXPECT_FLOAT_EQ(rig.margin(2), c.m1);
        EXPECT_EQ(rig.margin(3), rig.margin(2));
        EXPECT_EQ(rig.margin(4), c.m3);
        EXPECT_EQ(p.winner, c.favourite);
    }
}

TEST(HomeAwayPrediction, LinesTotalsAndTheCloseLineFilter) {
    RatingRig rig(Edition::PH, 2);
    // A team off the main list is predicted all the same.
    rig.list(1, 0);
    // Team 1 is the visitor and team 2 the home team, so a side pick of 1 in the table means the
    // visitor. The final score below is 5 to 2 for the home team, the predicted winner.
    const int32_t g = rig.game(1, 2);
    rig.power(2).Home_Power = 4;  // home by 4
    rig.at(g).VisitorStats[1] = 2;
    rig.at(g).HomeStats[1] = 5;
    struct Case {
        const char* what;
        int16_t line, total;
        float surFilter;
        int16_t sidePick, totalPick, straightUp;
    };
    // The predicted margin stays at 4, so a 7-point line turns the pick to the visitor and a
    // 3-point line leaves it with the home team. The filter of 5 withholds only the straight-up
    // grade of the 7-point line.
    const Case cases[] = {
        {"pick 'em picks the favourite", 0, 0, 0, 2, 0, grade::Won},
        {"no line, no total", kNoLine, 0, 0, 0, 0, grade::Won},
        {"filter 5 drops a 7-point line", -70, 0, 5, 1, 0, grade::None},
        {"filter 5 keeps a 3-point line", -30, 0, 5, 2, 0, grade::Won},
        {"a total of 5.5 against 2", 0, 55, 0, 2, kUnder, grade::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.at(g).Line.fill(c.line);
        rig.at(g).Total.fill(c.total);
        // Puts in margins that differ from the expected 4, so a stage left over from an earlier
        // call could not pass for a fresh prediction.
        rig.formulas.PredictedMargin = {9, 9, 9, 9};
        const GamePrediction p = rig.predict(g, 1, c.surFilter);
        EXPECT_EQ(p.margin, 4);
        EXPECT_EQ(p.sidePick, c.sidePick);
        EXPECT_EQ(p.totalPick, c.totalPick);
        EXPECT_EQ(p.straightUpResult, c.straightUp);
        // No league average is set in this rig, so the total is only half the sum of the powers, 4
        // / 2 = 2.
        EXPECT_EQ(rig.total(4), 2);
    }
}
