// The college rating model and its prediction: a three-team season worked
// by hand bit for bit, then tables of the cases at the edges.
#include <gtest/gtest.h>

#include "editions/college_model.h"
#include "fixtures/load_fixture.h"
#include "rating_rig.h"
#include "three_teams.h"
#include "season/date_index.h"
#include "season/game_tally.h"
#include "session/database_build.h"

using namespace zb;
using namespace zb::test;

namespace {

// Loads the three-team season with its formula before the test body runs, so a test finds the
// ratings already built. s and db are references into ls and must stay declared after it, because
// members are initialised in order of declaration.
struct ThreeTeams : ::testing::Test {
    LoadedSession ls{threeTeams(Edition::CF), kThreeTeamsToday, {threeTeamFormula()}};
    Session& s = ls.session;
    SeasonDb& db = s.season;

    // A fatal failure in SetUp makes googletest skip the test body. That matters here because the
    // tests index the team and game tables without a bounds check.
    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, week(7));
    }
    // Changes one weight and rates the season again. The ratings are stored values that a new
    // weight alone does not touch, so ForceRebuild is set before the call to FMS_AdjustDatabase.
    void reweigh(int index, double value) {
        s.formulas.CurrentFormula.Weights[static_cast<size_t>(index)] = value;
        db.ForceRebuild = -1;
        FMS_AdjustDatabase(s, s.shell.CurrentView);
    }
    const PowerRecord& power(int team) const { return db.FMD_Power[static_cast<size_t>(team)]; }
};

}  // namespace

// Ratings are integers counting 1/100000 of a point. A's MOV of 50 over 4 games is 12.5 points,
// hence a Base of 1250000. The arrays start with a filler because team numbers begin at 1.
TEST_F(ThreeTeams, RatingsBitForBit) {
    const int16_t mov[] = {0, 50, -3, -47};
    const int32_t base[] = {0, 1250000, -75000, -1175000};
    // One pass would leave A's schedule at -625000, two at -312500.
    const int32_t sos[] = {0, -468750, 28125, 440625};
    // Rating is Base plus SOS. A pass averages the opponents' ratings as the previous pass left
    // them: after two passes B stands at -56250 and C at -881250, so the third gives A -468750,
    // and 1250000 - 468750 = 781250. Reading ratings already renewed within the same pass would
    // give other numbers.
    const int32_t rating[] = {0, 781250, -46875, -734375};
    const float shown[] = {0, 7.8125f, -0.46875f, -7.34375f};
    const float opponents[] = {0, -4.6875f, 0.28125f, 4.40625f};
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE(t);
        const TeamData& d = db.FMD_Data[static_cast<size_t>(t)];
        EXPECT_EQ(d.MOV, mov[t]);
        EXPECT_EQ(d.GameCount, 4);
        EXPECT_EQ(power(t).Base, base[t]);
        EXPECT_EQ(power(t).SOS, sos[t]);
        EXPECT_EQ(power(t).Rating, rating[t]);
        // Power is Rating / 100000. These quotients are exact in binary (0.46875 is 15/32), which
        // is why floats can be compared with EXPECT_EQ here.
        EXPECT_EQ(power(t).Power, shown[t]);
        EXPECT_EQ(power(t).Opp_Power, opponents[t]);
        EXPECT_EQ(power(t).Home_Power, 0);
        EXPECT_EQ(power(t).Home_Base, 0);
    }
    // The limiter reaches the margins only: A's points and record keep the
    // 27- and 21-point wins.
    EXPECT_EQ(db.FMD_Data[1].StatTotals[1][1], 95);
    EXPECT_EQ(db.FMD_Data[1].Record[rec::Overall + rec::Won], 3);
    EXPECT_EQ(db.LeagueAvgTotal, 33.5f);

    // Winning fractions 3/4, 1/4 and 1/4 (the tie is no win).
    reweigh(6, 1);
    // A positive rating is multiplied by the winning fraction, a negative one by 1 minus that
    // fraction: A gets 7.8125 * 3/4, and B gets -0.46875 * (1 - 1/4). Multiplying B by 1/4 instead
    // would lift a losing team towards 0.
    const float byWins[] = {0, 5.859375f, -0.3515625f, -5.5078125f};
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(power(t).Power, byWins[t]) << t;
}

TEST_F(ThreeTeams, PredictionBitForBit) {
    const int32_t game = FMS_FirstGameOfDate(db, week(3));
    ASSERT_EQ(db.GameTable[static_cast<size_t>(game)].Visitor, 2);
    const GamePrediction p = PMS_PredictGame(s, game, EmptySituation);
    const auto& m = s.formulas.PredictedMargin;
    const auto& t = s.formulas.PredictedTotal;
    // The margin is home less visitor, so a positive value favours A: 7.8125 + 0.46875 = 8.28125.
    // The second stage adds the home advantage of 3, the third changes nothing, and the last
    // rounds to the nearest half point, 11.28125 to 11.5.
    EXPECT_EQ(m, (std::array<float, 4>{8.28125f, 11.28125f, 11.28125f, 11.5f}));
    // The total starts from the sum of the two powers, 7.8125 - 0.46875 = 7.34375, and adds the
    // same 3. Half of 10.34375 goes on top of the league average of 33.5, giving 38.671875, which
    // rounds to 38.5.
    EXPECT_EQ(t, (std::array<float, 4>{7.34375f, 10.34375f, 38.671875f, 38.5f}));
    EXPECT_EQ(p.winner, 1);
    EXPECT_EQ(p.loser, 2);
    EXPECT_EQ(p.margin, 11.5f);
    EXPECT_EQ(p.straightUpResult, grade::Push);
    // sidePick holds a team number, so 1 is A, the home team here. The game was drawn: a push
    // straight up, but a loss for A, which had points to give.
    EXPECT_EQ(p.sidePick, 1);
    EXPECT_EQ(p.sideResult, grade::Lost);
    EXPECT_EQ(p.totalPick, kUnder);
    EXPECT_EQ(p.totalResult, grade::Won);
}

TEST(BlowoutLimiter, MarginsAreClippedAgainstTheUnroundedWeight) {
    struct Case {
        double limit;
        int visitor, home;
        int clipped;
    };
    // The limit is rounded half to even when it replaces a margin, so 17.5 clips to 18 and 16.5 to
    // 16, with the sign kept. A limit of 0 does not switch the clipping off: it turns a 35-point
    // win into 0.
    const Case cases[] = {{17.5, 18, 0, 18}, {17.5, 17, 0, 17}, {17.5, 0, 30, -18}, {16.5, 17, 0, 16},
                          {16.5, 0, 17, -16}, {16.5, 16, 0, 16}, {0, 45, 10, 0},     {99, 70, 0, 70}};
    for (const Case& c : cases) {
        GameRecord g;
        // Slot 1 of the stats holds the points. clippedMargin counts visitor less home, the
        // opposite sense to the predicted margins, so a home win comes out negative.
        g.VisitorStats[1] = static_cast<int16_t>(c.visitor);
        g.HomeStats[1] = static_cast<int16_t>(c.home);
        TallyRules r;
        r.clipMargins = true;
        r.limit = c.limit;
        EXPECT_EQ(clippedMargin(g, r), c.clipped) << c.limit << " " << c.visitor << "-" << c.home;
        r.clipMargins = false;  // pro football
        EXPECT_EQ(clippedMargin(g, r), c.visitor - c.home);
    }
}

TEST(BlowoutLimiter, ARoutCountsAsTheLimitOnlyInTheMargins) {
    GameRecord g;
    g.VisitorStats[1] = 10;
    g.HomeStats[1] = 45;
    g.GameCode = 1;
    // Lines are in tenths of a point and negative when the home team is favoured, so -240 is home
    // by 24. A total of 0 means none was posted, hence no over/under result below.
    g.Line.fill(-240);
    g.Total.fill(0);
    TallyRules r;
    r.clipMargins = true;
    r.limit = 20;
    TeamData visitor, home;
    // The one game is tallied twice, once into each team's record, with the third argument telling
    // whether that team was at home. The two margins must come out as opposites.
    tallyGame(visitor, g, false, +1, r, true);
    tallyGame(home, g, true, +1, r, true);
    EXPECT_EQ(visitor.MOV, -20);
    EXPECT_EQ(visitor.Away_MOV, -20);
    EXPECT_EQ(home.MOV, 20);
    EXPECT_EQ(home.Home_MOV, 20);
    EXPECT_EQ(home.StatTotals[1][1], 45);
    EXPECT_EQ(visitor.StatTotals[1][1], 10);
    // Grading needs the real score. The clipped margin of 20 falls short of the 24-point line, so
    // using it against the spread would turn the home team's win into a loss.
    EXPECT_EQ(home.Record[rec::Overall + rec::Won], 1);
    EXPECT_EQ(visitor.Record[rec::Overall + rec::Lost], 1);
    // The 35-point margin decides against the 24-point line.
    EXPECT_EQ(home.Record[rec::Spread + rec::Won], 1);
    EXPECT_EQ(visitor.Record[rec::Spread + rec::Lost], 1);
    EXPECT_EQ(home.Record[rec::OverUnder + rec::Won] + home.Record[rec::OverUnder + rec::Lost], 0);
}

TEST(CollegeRatings, BasesAndConferenceAdjustments) {
    struct Case {
        const char* what;
        int16_t mov, games, conference;
        double adjustment;
        int32_t base;
    };
    // Base is MOV * 100000 / games, rounded half to even, plus the conference weight rounded to
    // whole points by the same rule: 7 over 2 gives 350000, while 2.5 adds 2 points and 3.5 adds
    // 4. A count of 0 is replaced by 1 before dividing.
    const Case cases[] = {
        {"7 over 2", 7, 2, 0, 0, 350000},
        {"1 over 3", 1, 3, 0, 0, 33333},
        {"1 over 64, 1562.5 to even", 1, 64, 0, 0, 1562},
        {"-1 over 64", -1, 64, 0, 0, -1562},
        {"no games divides by 1", 0, 0, 0, 0, 0},
        {"2.5 adds 2 points", 0, 1, 1, 2.5, 200000},
        {"3.5 adds 4 points", 0, 1, 1, 3.5, 400000},
        {"-2.5 adds -2 points", 0, 1, 1, -2.5, -200000},
        {"conference 0 takes Non-Division-1", 0, 1, 0, 3, 300000},
        {"a conference past the slots adds nothing", 0, 1, 16, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingRig rig(Edition::CF, 2);
        rig.list(1, 1, c.conference);
        const int32_t g = rig.game(1, 2, 4);
        // The games count goes in separately from the one listed game, which lets a row use 64
        // games without building them.
        rig.totals(1, c.games, g, c.mov);
        // Conference 16 would read slot 23, the first beyond the table.
        rig.w[static_cast<size_t>(c.conference == 16 ? 23 : 7 + c.conference)] = c.adjustment;
        rig.rate();
        EXPECT_EQ(rig.power(1).Base, c.base);
    }
}

TEST(CollegeRatings, ScheduleTermsByVenueAndOpponent) {
    // A visitor of base 5 at a home team of base 10, one game each (so the
    // ratings stay the bases), home advantage 3.
    struct Case {
        const char* what;
        int16_t code;
        bool neutral;
        int16_t visitorStatus;
        int32_t visitorSos, homeSos;
    };
    // The schedule term takes the opponent's rating corrected for venue. The visitor faced 10 + 3
    // = 13 points, the home team 5 - 3 = 2. A neutral site or code 4 drops the 3. For a
    // second-list visitor the home team gets -6 - 3 = -9.
    const Case cases[] = {
        {"home game", 1, false, 1, 1300000, 200000},
        {"code 3 keeps the venue", 3, false, 1, 1300000, 200000},
        {"neutral site", 1, true, 1, 1000000, 500000},
        {"code 4", 4, false, 1, 1000000, 500000},
        // A second-list visitor counts as Non-Division-1 (-6), whatever it did.
        {"second-list opponent", 1, false, 2, 0, -900000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingRig rig(Edition::CF, 2);
        rig.w[1] = 3;
        rig.list(1, c.visitorStatus);
        const int32_t g = rig.game(1, 2, c.code, c.neutral);
        rig.totals(1, 1, g, 5);
        rig.totals(2, 1, g, 10);
        rig.w[7] = c.visitorStatus == 2 ? -6 : 0;
        rig.rate();
        // The second-list row has no visitor figure to test, so its 0 is only a filler.
        if (c.visitorStatus == 1) {
            EXPECT_EQ(rig.power(1).SOS, c.visitorSos);
        }
        EXPECT_EQ(rig.power(2).SOS, c.homeSos);
        EXPECT_EQ(rig.power(2).Rating, rig.power(2).Base);  // one game: no schedule in the rating
    }
}

TEST(CollegeRatings, ShownPowerWithMultiplierAndWinningFractions) {
    struct Case {
        const char* what;
        int16_t mov, games, won;
        double multiplier, byWins;
        float power;
    };
    // The average is scaled by the multiplier and, with the switch on, by the winning fraction: 80
    // over 8 is 10, and 10 * 6/8 = 7.5. For -4 the factor is 1 - 6/8, which gives -1.
    const Case cases[] = {
        {"10 with 6 of 8 won", 80, 8, 6, 1, 1, 7.5f},
        {"-4 with 6 of 8 won", -32, 8, 6, 1, 1, -1},
        {"switch off", 80, 8, 6, 1, 0, 10},
        {"multiplier 0", 80, 8, 6, 0, 0, 0},
        {"multiplier 1.5", 80, 8, 6, 1.5, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingRig rig(Edition::CF, 2);
        // Against a team of rating 0 at a neutral site: the schedule adds 0.
        const int32_t g = rig.game(1, 2, 1, true);
        rig.totals(1, c.games, g, c.mov).Record[rec::Overall + rec::Won] = c.won;
        rig.w[3] = c.multiplier;
        rig.w[6] = c.byWins;
        rig.rate();
        EXPECT_EQ(rig.power(1).Power, c.power);
        EXPECT_EQ(rig.power(1).Opp_Power, 0);
    }
    // A team without games but with a positive adjustment shows 0.
    RatingRig rig(Edition::CF, 1);
    rig.list(1, 1, 1);
    // Conference weights start at slot 7, so conference 1 reads slot 8. The adjustment reaches
    // Rating even without a game, while the shown Power drops to 0.
    rig.w[8] = 4;
    rig.w[6] = 1;
    rig.rate();
    EXPECT_EQ(rig.power(1).Rating, 400000);
    EXPECT_EQ(rig.power(1).Power, 0);
}

TEST(CollegeRatings, ATeamWithTwoGamesKeepsItsBaseButShowsItsSchedule) {
    // The schedule enters a rating from the third game on. Team 1 has two games and stays at 4
    // through the passes, so team 2, with three games against it, settles at 3 + 4 = 7.
    RatingRig rig(Edition::CB, 3);
    rig.w[1] = 0;
    const int32_t g12 = rig.game(1, 2, 4), g13 = rig.game(1, 3, 4);
    TeamData& one = rig.totals(1, 2, g12, 8);
    // Replaces the second entry of team 1's game list, which is 1-based, so that its schedule
    // covers both opponents: (7 + 4) / 2 = 5.5.
    one.GameList[2] = g13;
    rig.totals(2, 3, g12, 9);  // base 3, rated
    rig.totals(3, 1, g13, 4);  // base 4
    rig.rate();
    EXPECT_EQ(rig.power(1).Rating, rig.power(1).Base);
    EXPECT_EQ(rig.power(1).Base, 400000);
    // (team 2, rated 3 + 4 after a pass, and team 3 at 4) / 2
    EXPECT_EQ(rig.power(1).SOS, 550000);
    EXPECT_EQ(rig.power(1).Opp_Power, 5.5f);
    // Teams off the main list keep zeroed records.
    rig.list(3, 2);
    // Rates a second time on the same database. Team 3 had a rating from the first run, so the
    // zeros show that old records are cleared and not merely skipped.
    rig.rate();
    EXPECT_EQ(rig.power(3).Rating, 0);
    EXPECT_EQ(rig.power(3).Power, 0);
}

TEST(CollegeRatings, AMarginSumPastThirtyTwoBitsIsAnOverflow) {
    RatingRig rig(Edition::CF, 2);
    const int32_t g = rig.game(1, 2);
    // 21475 * 100000 is 2147500000, just above the 32-bit maximum of 2147483647, while 21474 gives
    // 2147400000 and fits. The sum must fail loudly, since a wrapped value would pass for a
    // rating.
    rig.totals(1, 1, g, 21475);
    EXPECT_THROW(rig.rate(), ZbError);
    rig.totals(1, 1, g, 21474);
    EXPECT_NO_THROW(rig.rate());
}

TEST(CollegePrediction, TheCasesOfTheModel) {
    struct Case {
        const char* what;
        float visitorPower, homePower;
        double homeAdvantage;
        int16_t code;
        bool neutral;
        float m1, m3;
        int16_t favourite;  // 1 visitor, 2 home
    };
    // Rounding goes to the nearest half with ties upward, so 1.25 becomes 1.5 and -1.25 becomes
    // -1. A result smaller than 1 is then pushed out to 1 or -1, so a game always has a favourite.
    // If it rounds to 0, the sign of M0 decides, and an M0 of 0 means the visitor.
    const Case cases[] = {
        {"7.3 at home against 2.1", 2.1f, 7.3f, 3, 1, false, 8.2f, 8, 2},
        {"neutral site", 2.1f, 7.3f, 3, 1, true, 5.2f, 5, 2},
        {"code 4", 2.1f, 7.3f, 3, 4, false, 5.2f, 5, 2},
        {"0.2 rounds to 0 and becomes 1", 0, 0.2f, 3, 1, true, 0.2f, 1, 2},
        {"-0.3 rounds to -0.5 and becomes -1", 0.3f, 0, 0, 1, false, -0.3f, -1, 1},
        {"1.25 rounds up to 1.5", 0, 1.25f, 0, 1, false, 1.25f, 1.5f, 2},
        {"-1.25 rounds up to -1", 1.25f, 0, 0, 1, false, -1.25f, -1, 1},
        {"0 with M0 0 goes to the visitor", 1, 1, 0, 1, false, 0, -1, 1},
        {"0 after the edge goes by M0", 0.5f, 0.2f, 0.5f, 1, false, 0.2f, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatingRig rig(Edition::CF, 2);
        const int32_t g = rig.game(1, 2, c.code, c.neutral);
        // The powers are written straight into the records, so rate() must not run before the
        // prediction or it would replace them.
        rig.power(1).Power = c.visitorPower;
        rig.power(2).Power = c.homePower;
        rig.w[1] = c.homeAdvantage;
        const GamePrediction p = rig.predict(g);
        // rig.margin and rig.total count the stages from 1, so margin(2) is M1 and margin(4) is
        // M3. M1 comes from decimal fractions and needs a tolerance; M3 is a multiple of one half
        // and compares exactly.
        EXPECT_FLOAT_EQ(rig.margin(2), c.m1);
        EXPECT_EQ(rig.margin(3), rig.margin(2));
        EXPECT_EQ(rig.margin(4), c.m3);
        EXPECT_EQ(p.winner, c.favourite);
        EXPECT_EQ(p.margin, std::abs(c.m3));
        EXPECT_EQ(p.straightUpResult, grade::None);  // not played
    }
}

TEST(CollegePrediction, TotalsLinesAndPicks) {
    RatingRig rig(Edition::CF, 2);
    const int32_t g = rig.game(1, 2);
    rig.power(1).Power = 4;
    rig.power(2).Power = 10;
    rig.db.LeagueAvgTotal = 50;
    rig.w[1] = 3;
    rig.predict(g);
    // 4 + 10 + 3 = 17, and half of it on top of the average of 50 is 58.5. Without the home edge
    // it is 50 + 14 / 2 = 57.
    EXPECT_EQ(rig.total(3), 58.5f);
    EXPECT_EQ(rig.total(4), 58.5f);
    rig.at(g).NeutralFlag = 1;  // no edge in the total either
    rig.predict(g);
    EXPECT_EQ(rig.total(2), 14);
    EXPECT_EQ(rig.total(4), 57);
    rig.at(g).NeutralFlag = 0;

    // Predicted home by 9 (M3), total 58.5.
    struct Case {
        // Line and total are in tenths of a point. lower and upper bound the gap between
        // prediction and line that still yields a pick, and a surFilter of 0 leaves every game
        // graded straight up.
        const char* what;
        int16_t line, total;
        double lower, upper;
        float surFilter;
        int16_t sidePick, totalPick, straightUp;
    };
    // With the window at 3 to 5, a line of -50 leaves 9 - 5 = 4 and is picked, while -30 leaves 6
    // and is not. The close-line filter affects only the straight-up result: the 7-point line
    // still gets its side pick.
    const Case cases[] = {
        {"home by 4 on the line: home", -40, 500, 0, 99, 0, 2, kOver, grade::Won},
        {"home by 9 on the line: none", -90, 585, 0, 99, 0, 0, 0, grade::Won},
        {"home by 12: visitor", -120, 600, 0, 99, 0, 1, kUnder, grade::Won},
        {"pick 'em picks the favourite", 0, 0, 0, 99, 0, 2, 0, grade::Won},
        {"visitor by 2 picks the favourite", 20, 0, 0, 99, 0, 2, 0, grade::Won},
        {"no line", kNoLine, 0, 0, 99, 0, 0, 0, grade::Won},
        {"window 3 to 5 takes a 4-point edge", -50, 540, 3, 5, 0, 2, kOver, grade::Won},
        {"window 3 to 5 leaves a 6-point edge", -30, 525, 3, 5, 0, 0, 0, grade::Won},
        {"close-line filter 5 drops a 7-point line", -70, 0, 0, 99, 5, 2, 0, grade::None},
        {"close-line filter 5 drops no line", kNoLine, 0, 0, 99, 5, 0, 0, grade::None},
        {"close-line filter 5 keeps a 3-point line", -30, 0, 0, 99, 5, 2, 0, grade::Won},
    };
    rig.at(g).VisitorStats[1] = 20;
    rig.at(g).HomeStats[1] = 31;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.at(g).Line.fill(c.line);
        rig.at(g).Total.fill(c.total);
        rig.w[4] = c.lower;
        rig.w[5] = c.upper;
        const GamePrediction p = rig.predict(g, 1, c.surFilter);
        EXPECT_EQ(rig.margin(4), 9);
        EXPECT_EQ(p.sidePick, c.sidePick);
        EXPECT_EQ(p.totalPick, c.totalPick);
        EXPECT_EQ(p.straightUpResult, c.straightUp);
    }
}

TEST(CollegePrediction, ATeamOffTheMainListGetsNoPrediction) {
    for (int16_t status : {2, 0}) {
        RatingRig rig(Edition::CB, 2);
        rig.list(1, status);
        const int32_t g = rig.game(1, 2);
        rig.at(g).VisitorStats[1] = 60;
        rig.at(g).HomeStats[1] = 70;
        rig.at(g).Line.fill(-30);
        rig.at(g).Total.fill(1200);
        // Fills in margins as if left from an earlier game, so the test shows that they are
        // overwritten. The winner is still set to the home team, so only kNoPrediction in the
        // margin tells a caller that nothing was predicted.
        rig.formulas.PredictedMargin = {1, 2, 3, 4};
        const GamePrediction p = rig.predict(g);
        EXPECT_EQ(p.margin, kNoPrediction);
        EXPECT_EQ(p.winner, 2);
        EXPECT_EQ(rig.margin(4), kNoPrediction);
        EXPECT_EQ(rig.total(4), 0);
        EXPECT_EQ(p.sidePick, 0);
        EXPECT_EQ(p.totalPick, 0);
        EXPECT_EQ(p.straightUpResult, grade::None);
    }
}

TEST(GamesForDate, OneDateOnlyInTheRatingEditions) {
    FixtureBuilder fx(Edition::CB);
    fx.teams(6);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 11, 9), 1, 2).score(70, 60);
    s.game(day(2021, 11, 10), 3, 4).score(70, 60);
    s.game(day(2021, 11, 10), 5, 6).score(70, 60);
    s.game(day(2021, 11, 11), 1, 3).score(70, 60);
    s.game(day(2021, 11, 13), 2, 4).unplayed();
    LoadedSession ls(fx, {2021, 11, 13, 9, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    SeasonDb& db = ls.session.season;
    const int16_t count = ls.session.profile.gamesForDate(db, day(2021, 11, 10));
    EXPECT_EQ(count, 2);
    // WeekGames is 1-based, so the comparison skips element 0. The entries are game numbers, here
    // the second and third of the season.
    EXPECT_EQ(std::vector<int32_t>(db.WeekGames.begin() + 1, db.WeekGames.end()), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ls.session.profile.gamesForDate(db, day(2021, 11, 12)), 0);
    // A date without games still leaves slot 1 in place, holding 0. at() would throw if the list
    // had been cut shorter.
    EXPECT_EQ(db.WeekGames.at(1), 0);
    // Pro football takes the week (Tuesday to Monday) instead.
    EXPECT_EQ(FMS_Constants(Edition::PF).gamesForDate(db, day(2021, 11, 10)), 5);
}
