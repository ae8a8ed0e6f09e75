#include <gtest/gtest.h>

#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

platform::CivilTime at(int y, int m, int d) {
    return {y, m, d, 12, 0, 0};
}

int16_t sunday(int week) {
    return static_cast<int16_t>(day(2021, 9, 12) + 7 * week);
}

// Team 1's games, GameTable 1..9: two 2020 home games, then in 2021 away
// at 2, 3 and 4, a home game without the home score, away at the
// second-list team 5 and at 3, and an open home game against 4.
FixtureBuilder roadLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(5);
    fx.allTeams()[4].member(0, 2);
    fx.season(2020).game(day(2020, 9, 13), 2, 1).score(10, 20);
    fx.season(2020).game(day(2020, 9, 20), 3, 1).score(17, 24);
    FixtureSeason& s = fx.season(2021);
    s.game(sunday(0), 1, 2).score(21, 14).line(-3).total(40);
    s.game(sunday(1), 1, 3).score(10, 13);
    s.game(sunday(2), 1, 4).score(28, 7).line(3).total(0);
    s.game(sunday(3), 2, 1).score(14, 255);
    s.game(sunday(4), 1, 5).score(35, 0);
    s.game(sunday(5), 1, 3).score(20, 20);
    s.game(sunday(6), 4, 1).unplayed();
    return fx;
}

std::vector<int32_t> window(const SeasonDb& db, int team) {
    const TeamData& d = db.FMD_Data[static_cast<size_t>(team)];
    return {d.GameList.begin() + 1, d.GameList.begin() + 1 + d.GameCount};
}

}  // namespace

TEST(RollingAverages, WindowsReachBackAcrossSeasonsAndSkipUnplayedGames) {
    LoadedSession ls(roadLeague(), at(2021, 9, 1), {FormulaSpec{"ROLL", 2, 3}});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    const SeasonDb& db = s.season;
    ASSERT_EQ(db.Current_Date, sunday(6));
    EXPECT_EQ(db.FMD_Database, "Rolling Average of Last 03 Games");
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 3);
    EXPECT_EQ(db.FMD_Data_Def.Current_Number_Of_Games, 3);
    EXPECT_EQ(window(db, 1), (std::vector<int32_t>{5, 7, 8}));  // oldest first
    const TeamData& t1 = db.FMD_Data[1];
    EXPECT_EQ(t1.MOV, 21 + 35 + 0);
    EXPECT_EQ(t1.Away_MOV, 56);
    EXPECT_EQ(t1.AwayCount, 3);
    EXPECT_EQ(t1.Record[rec::Overall + rec::Won], 2);
    EXPECT_EQ(t1.Record[rec::Overall + rec::Tied], 1);
    EXPECT_EQ(t1.Record[rec::Spread + rec::Won], 1);  // +3 and won by 21
    EXPECT_EQ(t1.StatTotals[1][1], 83);
    EXPECT_EQ(t1.StatTotals[2][1], 27);
    // A team with fewer games keeps a short window and is not flagged.
    EXPECT_EQ(window(db, 4), (std::vector<int32_t>{5}));
    EXPECT_EQ(db.FMD_Data[4].TooFewGames, 0);
    // Team 2's half-played game is passed over; the walk goes on into 2020.
    EXPECT_EQ(window(db, 2), (std::vector<int32_t>{1, 3}));
    // Only main-list teams have a window.
    EXPECT_EQ(db.FMD_Data[5].GameCount, 0);
    EXPECT_EQ(db.FMD_Data[5].MOV, 0);
    EXPECT_FLOAT_EQ(db.LeagueAvgTotal, (110 + 65 + 104 + 35) / 9.0f);  // teams 1..4 over their 9 games

    // Early in a season the window holds the last season's games.
    goTo(s, sunday(1));
    EXPECT_EQ(window(db, 1), (std::vector<int32_t>{1, 2, 3}));
}

TEST(RollingAverages, BalancedWindowsFillEachSideToItsCap) {
    LoadedSession ls(roadLeague(), at(2021, 9, 1), {FormulaSpec{"BAL", 4, 7}});
    const SeasonDb& db = ls.session.season;
    EXPECT_EQ(db.FMD_Database, "Balanced Average of Last 07 Games");
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 4);
    EXPECT_EQ(db.FMD_Data_Def.Balanced_Flag, -1);
    // Four away games fill the away side; the oldest away game is passed
    // over while the walk finds only two home games: six of seven, though
    // the team played seven.
    EXPECT_EQ(window(db, 1), (std::vector<int32_t>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(db.FMD_Data[1].AwayCount, 4);
    EXPECT_EQ(db.FMD_Data[1].HomeCount, 2);

    // The caps: half of N to the nearest, halves to even, away; the rest home.
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    FixtureSeason& s = fx.season(2021);
    for (int w = 0; w < 24; ++w) s.game(sunday(w), w % 2 ? 1 : 2, w % 2 ? 2 : 1).score(20 + w, 10);
    s.game(sunday(24), 1, 2).unplayed();
    LoadedSession league(fx, at(2021, 9, 1));
    Session& session = league.session;
    const struct { int n, away, home; } caps[] = {{5, 2, 3}, {6, 3, 3}, {7, 4, 3}, {9, 4, 5}, {11, 6, 5}};
    for (const auto& c : caps) {
        useMethod(session, 4, c.n);
        FMS_AdjustDatabase(session, -1);
        const TeamData& d = session.season.FMD_Data[1];
        EXPECT_EQ(d.AwayCount, c.away) << c.n;
        EXPECT_EQ(d.HomeCount, c.home) << c.n;
        EXPECT_EQ(d.GameCount, c.n);
    }
}

TEST(RollingAverages, OneDateBackStepsEverythingElseRebuilds) {
    LoadedSession ls(roadLeague(), at(2021, 9, 1), {FormulaSpec{"ROLL", 2, 3}});
    Session& s = ls.session;
    SeasonDb& db = s.season;
    const TeamDbContext ctx = headlessContext(s);
    // A mark in counter 0, which no build writes, survives only a step.
    auto mark = [&] { db.FMD_Data[2].Record[0] = 7; };
    auto stepped = [&] {
        bool kept = db.FMD_Data[2].Record[0] == 7;
        db.FMD_Data[2].Record[0] = 0;
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, ctx)));
        return kept;
    };
    mark();
    goTo(s, sunday(5));
    EXPECT_TRUE(stepped());
    EXPECT_EQ(window(db, 1), (std::vector<int32_t>{4, 5, 7}));
    // The date left holds team 1's game at the second-list team 5, which
    // has no window to take it from.
    mark();
    goTo(s, sunday(4));
    EXPECT_TRUE(stepped());
    EXPECT_EQ(window(db, 1), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(db.FMD_Data[5].MOV, 0);
    EXPECT_EQ(db.FMD_Data[5].StatTotals[1][1], 0);
    EXPECT_EQ(db.FMD_Data[5].Record, (std::array<int16_t, kRecordCounters>{}));

    const struct {
        const char* what;
        int method, n;
        int16_t date;
    } rebuilds[] = {
        {"two dates back", 3, 3, sunday(2)},
        {"forward", 3, 3, sunday(3)},
        {"balanced at the same N and date", 4, 3, sunday(3)},
        {"rolling after balanced", 3, 3, sunday(2)},
        {"another N", 3, 2, sunday(1)},
    };
    for (const auto& r : rebuilds) {
        mark();
        useMethod(s, r.method, r.n);
        goTo(s, r.date);
        EXPECT_FALSE(stepped()) << r.what;
    }
    // N = 1 always rebuilds.
    useMethod(s, 3, 1);
    goTo(s, sunday(6));
    mark();
    goTo(s, sunday(5));
    EXPECT_FALSE(stepped());
    EXPECT_EQ(window(db, 1), (std::vector<int32_t>{7}));
}

// A balanced window steps back a date too: the side that lost its newest
// game takes the next older game of that side, and the window equals a
// full build's, in its order. Early on, with both sides short, it rebuilds.
TEST(RollingAverages, BalancedWindowsStepBackToWhatAFullBuildGives) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& season = fx.season(2021);
    for (int w = 0; w < 16; ++w) {
        if (w % 3 == 0)
            season.game(sunday(w), 1, 2).score(10 + w, 17);
        else
            season.game(sunday(w), 2, 1).score(24, 3 + w);
        if (w % 4 < 2)
            season.game(sunday(w), 3, 4).score(w, 14);
        else
            season.game(sunday(w), 4, 3).score(21, 2 * w);
    }
    season.game(sunday(16), 1, 3).unplayed();
    LoadedSession ls(fx, at(2021, 9, 1), {FormulaSpec{"BAL", 4, 5}});
    Session& s = ls.session;
    SeasonDb& db = s.season;
    ASSERT_EQ(db.Current_Date, sunday(16));
    const TeamDbContext ctx = headlessContext(s);
    int stepped = 0;
    for (int w = 15; w >= 0; --w) {
        db.FMD_Data[1].Record[0] = 7;
        goTo(s, sunday(w));
        stepped += db.FMD_Data[1].Record[0] == 7;
        db.FMD_Data[1].Record[0] = 0;
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, ctx))) << w;
    }
    EXPECT_GE(stepped, 4);
    EXPECT_LT(stepped, 16);
}

namespace {

// Team 1 beats team 2 by 250 to 0 once a week over two seasons of 45
// weeks: a window of 90 games holds 22,500 points, whose points per 100
// yards (x 100,000) leave the 32-bit range.
FixtureBuilder runawayLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    for (int year : {2020, 2021})
        for (int week = 0; week < 45; ++week) {
            const int16_t date = static_cast<int16_t>(day(year, 3, 1) + 7 * week);
            if (week % 2)
                fx.season(year).game(date, 1, 2).score(250, 0).stat(4, 300, 100);
            else
                fx.season(year).game(date, 2, 1).score(0, 250).stat(4, 100, 300);
        }
    return fx;
}

}  // namespace

// A rolling or balanced average that cannot be built says so and leaves
// the team database empty, except where the caller reports the failure
// itself: then the error reaches it and nothing is shown. A season or
// from-a-date build that fails never warns; a window shorter than asked
// is no failure at all.
TEST(RollingAverages, AWindowThatCannotBeBuiltWarns) {
    struct Case {
        int32_t method;
        int16_t games, view;
        bool wizard, warns;
    };
    const Case cases[] = {
        {3, 90, 2, false, true},   {4, 90, -1, false, true},  {3, 90, 3, false, false},  {3, 90, 21, false, false},
        {3, 90, 25, false, false}, {4, 90, 26, false, false}, {3, 90, 27, false, false}, {3, 90, 35, false, false},
        {3, 90, 38, false, false}, {3, 90, 2, true, false},   {1, 0, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " view " << c.view << " wizard " << c.wizard);
        LoadedSession ls(runawayLeague(), at(2022, 6, 1));
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        useMethod(s, c.method, c.games, day(2020, 3, 1));
        s.wizard.WizardRequest = c.wizard ? wizard::SampleData : wizard::None;
        s.season.ForceRebuild = -1;
        if (c.warns) {
            ASSERT_NO_THROW(FMS_AdjustDatabase(s, c.view));
            const std::string kind = c.method == 4 ? "balanced" : "rolling";
            EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{"The requested " + kind +
                                                                      " average could not be\rsuccessfully loaded.\r\r"
                                                                      "Please try another database selection."});
            EXPECT_EQ(ls.fake.ui.boxes.back().title, "Zembra");
            EXPECT_EQ(s.season.FMD_Data[1].GameCount, 0);
            EXPECT_EQ(s.season.FMD_Data[1].StatTotals[1][1], 0);
        } else {
            EXPECT_THROW(FMS_AdjustDatabase(s, c.view), ZbError);
            EXPECT_TRUE(ls.fake.ui.boxes.empty());
        }
        EXPECT_EQ(s.season.FMD_Data_Def.Current_Method, 0);  // the next build is a full one
    }

    // Thirty games asked for on the tenth date: nine are there, silently.
    LoadedSession ls(runawayLeague(), at(2022, 6, 1));
    Session& s = ls.session;
    useMethod(s, 3, 30);
    goTo(s, dateAt(s.season, 10));
    EXPECT_TRUE(ls.fake.ui.boxes.empty());
    EXPECT_EQ(s.season.FMD_Data[1].GameCount, 9);
}
