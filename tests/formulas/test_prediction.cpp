// Predictions worked out by hand on four teams after two weeks, one weight
// at a time. Points ranks (stat 1), best first:
//   scored   1 (63), 3 (41), 4 (27), 2 (17)
//   allowed  1 (20), 3 (24), 2 (48), 4 (56)
// Won/loss percent: 1 and 3 unbeaten share rank 1, 2 and 4 share rank 3.
// League average total: 296 points in 8 team games, 37.
#include <gtest/gtest.h>

#include "formulas/prediction.h"
#include "season/date_index.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

const int16_t kWeek3 = day(2021, 9, 26);

FixtureBuilder fourTeams(Edition edition = Edition::PF) {
    FixtureBuilder fx(edition);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(28, 7);
    s.game(day(2021, 9, 12), 3, 4).score(21, 14);
    s.game(day(2021, 9, 19), 2, 3).score(10, 20);
    s.game(day(2021, 9, 19), 4, 1).score(13, 35);
    s.game(kWeek3, 2, 1).unplayed().line(-3).total(40);  // A
    s.game(kWeek3, 4, 3).unplayed().line(-3).total(40);  // B
    return fx;
}

struct Predicting : ::testing::Test {
    LoadedSession ls{fourTeams(), {2021, 9, 26, 9, 0, 0}};
    Session& s = ls.session;
    SeasonDb& db = s.season;
    int32_t a = 0, b = 0;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, kWeek3);
        a = FMS_FirstGameOfDate(db, kWeek3);
        b = a + 1;
        ASSERT_EQ(db.GameTable[a].Visitor, 2);
        ASSERT_EQ(db.GameTable[b].Visitor, 4);
        weights({});
    }
    // Every weight 0 except the multiplier 1, the window 0..99 and those given.
    void weights(std::initializer_list<std::pair<int, double>> w) {
        auto& W = s.formulas.CurrentFormula.Weights;
        W = {};
        W[34] = 1;
        W[36] = 99;
        for (auto [i, v] : w) W[static_cast<size_t>(i)] = v;
    }
    GameRecord& game(int32_t i) { return db.GameTable[static_cast<size_t>(i)]; }
    GamePrediction predict(int32_t g, const SituationRecord& filter = EmptySituation) {
        return PMS_PredictGame(s, g, filter);
    }
    float stage(int i) const { return s.formulas.PredictedMargin[static_cast<size_t>(i)]; }
    float total() const { return s.formulas.PredictedTotal[3]; }
};

}  // namespace

TEST_F(Predicting, TheRanksAndAverageTheCasesRestOn) {
    const int16_t scored[] = {0, 1, 4, 2, 3}, allowed[] = {0, 1, 3, 2, 4}, winLoss[] = {0, 1, 3, 1, 3};
    makeRanksCurrent(db);
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(db.FMD_Data[t].RankFor(1), scored[t]) << t;
        EXPECT_EQ(db.FMD_Data[t].RankAgainst(1), allowed[t]) << t;
        EXPECT_EQ(db.FMD_Data[t].RankFor(28), winLoss[t]) << t;
        EXPECT_EQ(db.FMD_Data[t].RankAgainst(28), winLoss[t]) << t;
    }
    EXPECT_EQ(db.LeagueAvgTotal, 37.0f);
}

TEST_F(Predicting, OneWeightAtATime) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, double>> w;
        int32_t Predicting::*game;
        float stage0, margin3, total3;
        int16_t winner;
    };
    // A (2 at 1), stat 1 at 50 and multiplier 4: M = 50000 x ((4 + 3) -
    // (1 + 1)) = 250000, [0] 1.25, x 4 = 5; T = 50000 x ((3 + 1) - (4 + 1))
    // = -50000, x 4 / 200000 = -1, total 36.
    const Case cases[] = {
        {"points A", {{1, 50}, {34, 4}}, &Predicting::a, 1.25f, 5, 36, 1},
        {"points B", {{1, 50}, {34, 4}}, &Predicting::b, 0.75f, 3, 38, 3},
        // 2.5 at home, half of it on the total: 37.25 rounds up to 37.5.
        {"points A home", {{1, 50}, {34, 4}, {33, 2.5}}, &Predicting::a, 1.25f, 7.5f, 37.5f, 1},
        // Won/loss percent pairs the visitor's against (3) with the home
        // team's own rank (1) only: M = 50000 x 2, T = -50000 x 2.
        {"win pct A", {{28, 50}, {34, 4}}, &Predicting::a, 0.5f, 2, 35, 1},
        {"win pct B", {{28, 50}, {34, 4}}, &Predicting::b, 0.5f, 2, 35, 3},
        // A weight of another stat on which all teams tie counts nothing.
        {"tied stat", {{2, 80}, {34, 4}}, &Predicting::a, 0, -1, 37, 2},
        {"home only", {{33, 3}}, &Predicting::a, 0, 3, 38.5f, 1},
    };
    for (const Case& c : cases) {
        weights(c.w);
        GamePrediction p = predict(this->*c.game);
        EXPECT_EQ(stage(0), c.stage0) << c.what;
        EXPECT_EQ(stage(3), c.margin3) << c.what;
        EXPECT_EQ(total(), c.total3) << c.what;
        EXPECT_EQ(p.winner, c.winner) << c.what;
        EXPECT_EQ(p.margin, std::abs(c.margin3)) << c.what;
        EXPECT_EQ(p.winnerPoints, 255) << c.what;
    }
}

TEST_F(Predicting, NeutralSiteAndCodeFiveTakeNoHomeAdvantage) {
    weights({{33, 3}});
    GamePrediction home = predict(a);
    EXPECT_EQ(home.winner, 1);
    EXPECT_EQ(home.margin, 3);
    // [0] is 0 and counts as negative: the visitor by 1.
    for (int variant = 0; variant < 2; ++variant) {
        game(a).NeutralFlag = variant == 0 ? 1 : 0;
        game(a).GameCode = variant == 1 ? 5 : 1;
        GamePrediction p = predict(a);
        EXPECT_EQ(stage(2), 0) << variant;
        EXPECT_EQ(stage(3), -1) << variant;
        EXPECT_EQ(p.winner, 2) << variant;
        EXPECT_EQ(p.loser, 1) << variant;
        EXPECT_EQ(p.margin, 1) << variant;
        EXPECT_EQ(total(), 37) << variant;
    }
}

TEST_F(Predicting, MarginsRoundToHalfPointsAndNeverEndAtZeroOrAHalf) {
    struct Case {
        double stage2;
        bool rankPositive;
        float margin;
    };
    const Case cases[] = {
        {0.2, true, 1},    {-0.2, false, -1},   {0.26, true, 1},     {0.74, true, 1}, {0.75, true, 1},
        {-0.25, true, 1},  {-0.25, false, -1},  {-0.26, true, -1},   {1.24, true, 1}, {1.25, true, 1.5f},
        {-0.76, true, -1}, {-1.3, true, -1.5f}, {2.25, false, 2.5f},
    };
    for (const Case& c : cases) {
        // The multiplier 0 leaves [2] to the home advantage; the points
        // weight only gives [0] its sign (home 1 stronger, or weaker).
        weights({{1, 50}, {34, 0}, {33, c.stage2}});
        game(a).Visitor = c.rankPositive ? 2 : 1;
        game(a).Home = c.rankPositive ? 1 : 2;
        GamePrediction p = predict(a);
        EXPECT_EQ(stage(0), c.rankPositive ? 1.25f : -1.25f) << c.stage2;
        EXPECT_EQ(stage(2), static_cast<float>(c.stage2)) << c.stage2;
        EXPECT_EQ(stage(3), c.margin) << c.stage2 << (c.rankPositive ? " +" : " -");
        EXPECT_EQ(p.winner, c.margin > 0 ? game(a).Home : game(a).Visitor) << c.stage2;
    }
}

TEST_F(Predicting, SidePicksInsideTheWindowOnly) {
    // The line -3 expects the home team by 3; the window is 3 to 10.
    struct Case {
        double home;  // the predicted margin, from the home advantage alone
        int16_t pick;
    };
    const Case cases[] = {{6, 1}, {13, 1}, {14, 0}, {1, 0}, {-7, 2}, {-8, 0}, {3, 0}};
    for (const Case& c : cases) {
        weights({{33, c.home}, {35, 3}, {36, 10}});
        EXPECT_EQ(predict(a).sidePick, c.pick) << c.home;
    }
    // Equal to the line is no pick even when the window starts at 0.
    weights({{33, 3}});
    EXPECT_EQ(predict(a).sidePick, 0);
    // Without a line no side pick; the total is still picked.
    game(a).Line[1] = kNoLine;
    game(a).Total[1] = 430;
    weights({{33, 6}});
    GamePrediction p = predict(a);
    EXPECT_EQ(p.sidePick, 0);
    EXPECT_EQ(p.totalPick, kUnder);  // 40 against 43
}

TEST_F(Predicting, TotalPicksInsideTheWindowOnly) {
    // Home advantage 6: predicted total 37 + 3 = 40.
    struct Case {
        double line;
        int16_t pick;
    };
    const Case cases[] = {{40, 0}, {43, kUnder}, {50, kUnder}, {50.5, 0}, {37, kOver}, {37.5, 0}, {30, kOver}, {0, 0}};
    for (const Case& c : cases) {
        weights({{33, 6}, {35, 3}, {36, 10}});
        game(a).Total[1] = static_cast<int16_t>(c.line * 10);
        EXPECT_EQ(predict(a).totalPick, c.pick) << c.line;
        EXPECT_EQ(total(), 40);
    }
}

TEST_F(Predicting, PicksAreGradedAgainstTheResult) {
    struct Case {
        double home;       // predicted margin (the line is -3)
        double overUnder;  // the total line (the predicted total is 37 + home / 2)
        int16_t visitorPoints, homePoints;
        int16_t straightUp, side, totalResult;
    };
    const Case cases[] = {
        {6, 43, 10, 20, grade::Won, grade::Won, grade::Won},     // home by 10 covers 3; 30 under 43
        {6, 43, 17, 20, grade::Won, grade::Push, grade::Won},    // by 3: a push
        {6, 23, 20, 21, grade::Won, grade::Lost, grade::Won},    // by 1; over 23 with 41
        {6, 41, 20, 21, grade::Won, grade::Lost, grade::Push},   // 41 on 41 is a push
        {6, 43, 30, 20, grade::Lost, grade::Lost, grade::Lost},  // 50 over 43: the under loses
        {-7, 30, 20, 21, grade::Lost, grade::Won, grade::Won},   // visitor pick: home by 1 < 3
        {-7, 30, 20, 23, grade::Lost, grade::Push, grade::Won},
        {-7, 35, 13, 23, grade::Lost, grade::Lost, grade::Lost},  // 36 over 35: the under (33.5) loses
        {-7, 30, 21, 21, grade::Push, grade::Won, grade::Won},    // a tie straight up
    };
    for (const Case& c : cases) {
        weights({{33, c.home}});
        game(a).Total[1] = static_cast<int16_t>(c.overUnder * 10);
        game(a).VisitorStats[1] = c.visitorPoints;
        game(a).HomeStats[1] = c.homePoints;
        GamePrediction p = predict(a);
        SCOPED_TRACE(::testing::Message() << c.home << " " << c.visitorPoints << "-" << c.homePoints);
        EXPECT_EQ(p.straightUpResult, c.straightUp);
        EXPECT_EQ(p.sideResult, c.side);
        EXPECT_EQ(p.totalResult, c.totalResult);
        EXPECT_EQ(p.winnerPoints, c.home > 0 ? c.homePoints : c.visitorPoints);
    }
    // Not played, or half a score: picks but no grades.
    weights({{33, 6}});
    for (int16_t visitor : {255, 20}) {
        game(a).VisitorStats[1] = visitor;
        game(a).HomeStats[1] = 255;
        GamePrediction p = predict(a);
        EXPECT_EQ(p.sidePick, 1);
        EXPECT_NE(p.totalPick, 0);
        EXPECT_EQ(p.straightUpResult + p.sideResult + p.totalResult, 0) << visitor;
    }
}

TEST_F(Predicting, TheStraightUpLimiterDropsBigLinesAndMissingOnes) {
    weights({{33, 6}});
    game(a).VisitorStats[1] = 10;
    game(a).HomeStats[1] = 30;
    game(a).Total[1] = 430;
    struct Case {
        float limiter;
        int16_t line;
        int16_t straightUp;
    };
    const Case cases[] = {
        {7, -95, 0}, {7, 95, 0}, {7, -70, grade::Won}, {7, kNoLine, 0}, {0, kNoLine, grade::Won}, {0, -95, grade::Won}};
    for (const Case& c : cases) {
        s.settings.FormulaSurFilter = c.limiter;
        game(a).Line[1] = c.line;
        GamePrediction p = predict(a);
        EXPECT_EQ(p.straightUpResult, c.straightUp) << c.limiter << " " << c.line;
        EXPECT_NE(p.totalPick, 0);
        EXPECT_EQ(p.sidePick != 0, c.line != kNoLine) << c.line;
    }
}

TEST_F(Predicting, TheLineSetChoosesLineAndTotal) {
    weights({{33, 6}});
    game(a).Line[2] = -100;  // "My Lines 1": home by 10
    game(a).Total[2] = 0;
    s.settings.Default_Lines = 2;
    GamePrediction p = predict(a);
    EXPECT_EQ(p.sidePick, 2);
    EXPECT_EQ(p.totalPick, 0);
}

TEST_F(Predicting, TeamsOutsideTheMainListOrWithoutGamesGetNoPrediction) {
    weights({{33, 3}});
    game(a).VisitorStats[1] = 10;
    game(a).HomeStats[1] = 30;
    for (int variant = 0; variant < 2; ++variant) {
        db.TeamTable[2].Status.set(2021, variant == 0 ? 2 : 1);
        db.FMD_Data[1].TooFewGames = variant == 0 ? 0 : -1;
        GamePrediction p = predict(a);
        EXPECT_EQ(p.margin, kNoPrediction) << variant;
        EXPECT_EQ(p.winner, 1);
        EXPECT_EQ(p.loser, 2);
        EXPECT_EQ(p.winnerPoints, 30);
        EXPECT_EQ(p.loserPoints, 10);
        EXPECT_EQ(p.straightUpResult + p.sideResult + p.totalResult + p.sidePick + p.totalPick, 0);
        EXPECT_EQ(s.formulas.PredictedMargin, (std::array<float, 4>{99, 99, 99, 99}));
        EXPECT_EQ(s.formulas.PredictedTotal, (std::array<float, 4>{}));
    }
}

TEST_F(Predicting, TheSituationFilter) {
    weights({{33, 6}});
    SituationRecord homeDog{1, 0, 0, 1, 0, 0};
    // Home favoured by 3: dropped, and the stages of the last prediction stay.
    predict(b);
    const auto stages = s.formulas.PredictedMargin;
    s.formulas.PredictedMargin[0] = 42;
    GamePrediction dropped = predict(a, homeDog);
    EXPECT_EQ(dropped.margin, 0);
    EXPECT_EQ(dropped.winner + dropped.loser + dropped.sidePick + dropped.totalPick, 0);
    EXPECT_EQ(s.formulas.PredictedMargin[0], 42);
    EXPECT_EQ(s.formulas.PredictedMargin[3], stages[3]);
    // A game without a line passes as a home underdog.
    game(a).Line[1] = kNoLine;
    EXPECT_EQ(predict(a, homeDog).margin, 6);

    struct Case {
        SituationRecord filter;
        bool passes;
    };
    // Game A: Sunday 26 September, division game (code 1), no line.
    const Case cases[] = {
        {{1, 9, 1, 0, 1, 0}, true},  {{1, 10, 0, 0, 0, 0}, false}, {{1, 0, 2, 0, 0, 0}, false},
        {{1, 0, 0, 2, 0, 0}, false}, {{1, 0, 0, 0, 2, 0}, false},  {{0, 10, 2, 2, 2, 0}, true},
        {{1, 0, 0, 0, 0, 7}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(predict(a, c.filter).margin != 0, c.passes) << c.filter[1] << c.filter[2];
}

TEST_F(Predicting, TheGameSituation) {
    struct Case {
        int16_t line, code;
        int16_t underdog, type;
    };
    // The line rounds to whole points, halves to even: +0.5 is no underdog.
    const Case cases[] = {{-30, 1, 2, 1}, {15, 2, 1, 2}, {5, 3, 2, 3}, {kNoLine, 4, 1, 4}, {0, 7, 2, 4}};
    for (const Case& c : cases) {
        game(a).Line[1] = c.line;
        game(a).GameCode = c.code;
        SituationRecord g = UT_GameSituation(db, 1, a);
        EXPECT_EQ(g, (SituationRecord{0, 9, 1, c.underdog, c.type, 0})) << c.line;
    }
}

TEST_F(Predicting, APairingOfTwoTeams) {
    int16_t winner = 0, loser = 0;
    const PredictionContext c = predictionContext(s);
    // Team 2 against team 1 on points: the same 5 points as game A, with
    // the sign turned to the first team.
    weights({{1, 50}, {34, 4}});
    IN_PredictGame(c, 2, 1, winner, loser, 0);
    EXPECT_EQ(stage(0), -1.25f);
    EXPECT_EQ(stage(3), -5);
    EXPECT_EQ(total(), 36);
    EXPECT_EQ(winner, 1);
    EXPECT_EQ(loser, 2);
    // Won/loss percent: the two teams' own ranks, 3 against 1.
    weights({{28, 50}, {34, 4}});
    IN_PredictGame(c, 2, 1, winner, loser, 0);
    EXPECT_EQ(stage(3), -2);
    EXPECT_EQ(total(), 35);
    // The second team is at home unless code 5 or a neutral game says not.
    weights({{33, 3}});
    IN_PredictGame(c, 2, 1, winner, loser, 0);
    EXPECT_EQ(stage(3), -3);
    EXPECT_EQ(total(), 38.5f);
    IN_PredictGame(c, 2, 1, winner, loser, 0, int16_t{5});
    EXPECT_EQ(stage(3), -1);  // 0 with [0] 0 goes to the second team
    EXPECT_EQ(winner, 1);
    game(a).NeutralFlag = 1;
    IN_PredictGame(c, 2, 1, winner, loser, a);
    EXPECT_EQ(total(), 37);
    IN_PredictGame(c, 2, 1, winner, loser, a, int16_t{1});
    EXPECT_EQ(stage(3), -3);
}

TEST(PredictionSeam, EditionsWithoutAModelPredictNothingUntilTheyHaveOne) {
    LoadedSession ls(fourTeams(Edition::CB), {2021, 9, 26, 9, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    const int32_t a = FMS_FirstGameOfDate(s.season, kWeek3);
    s.profile.predictGame = nullptr;
    EXPECT_EQ(PMS_PredictGame(s, a, EmptySituation).margin, kNoPrediction);
    s.profile.predictGame = [](const PredictionContext& c, int32_t game) {
        c.formulas.PredictedMargin[3] = -4;
        c.formulas.PredictedTotal[3] = 44;
        return gradePrediction(c, c.db.GameTable[static_cast<size_t>(game)]);
    };
    GamePrediction p = PMS_PredictGame(s, a, EmptySituation);
    EXPECT_EQ(p.winner, 2);
    EXPECT_EQ(p.margin, 4);
    EXPECT_EQ(p.sidePick, 2);  // -4 against the home team's 3
    EXPECT_EQ(p.totalPick, kOver);
}
