#include <gtest/gtest.h>

#include "season/fn_text.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

using Record = std::array<int16_t, kRecordCounters>;

// Teams 1..4 in the main list, team 5 in the second list. One 2020 game,
// then three played 2021 dates and an open one, which the load opens on.
FixtureBuilder smallLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(5);
    fx.allTeams()[4].member(0, 2);
    fx.season(2020).game(day(2020, 9, 13), 1, 2).score(20, 10);
    FixtureSeason& s = fx.season(2021);
    // Home favoured by 7: a 7-point loss pushes, a 3-point loss covers, a
    // 10-point loss does not.
    s.game(day(2021, 9, 12), 1, 2).score(17, 24).stat(2, 15, 20).line(-7).total(41).gameCode(1);
    s.game(day(2021, 9, 12), 3, 4).score(21, 24).line(-7).total(44.5).gameCode(2);
    s.game(day(2021, 9, 19), 4, 1).score(10, 20).line(-7).total(0).gameCode(3);
    s.game(day(2021, 9, 19), 2, 3).score(14, 14).noLine().total(30).gameCode(1).neutral();
    s.game(day(2021, 9, 26), 5, 1).score(3, 30).line(-10).total(40).gameCode(4);
    s.game(day(2021, 9, 26), 3, 2).score(21, 255).line(-3).total(40);
    s.game(day(2021, 10, 3), 1, 3).unplayed().line(-3).total(40);
    return fx;
}

platform::CivilTime at(int y, int m, int d) {
    return {y, m, d, 12, 0, 0};
}

}  // namespace

TEST(TeamTotals, SeasonToDateCountsEveryCounterByHand) {
    LoadedSession ls(smallLeague(), at(2021, 9, 1));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const SeasonDb& db = ls.session.season;
    ASSERT_EQ(db.Current_Date, day(2021, 10, 3));
    EXPECT_EQ(db.RangeStartDate, day(2021, 9, 12));
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 2);
    EXPECT_EQ(db.FMD_Database, "All Games Season To Date");

    struct Expected {
        int team;
        int16_t mov, homeMov, awayMov, games, home, away;
        Record record;
    };
    // Counters: 1-3 overall, 5-7 conference, 9-11 division, 13-15 spread,
    // 17-19 over/under, 21-23 at home, 25-27 away.
    const Expected expected[] = {
        {1, 30, 37, -7, 3, 2, 1, {0, 2, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0, 0, 0, 1, 0}},
        {2, 7, 7, 0, 2, 1, 1, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1}},
        // The neutral-site game counts as a home game of the home column's team.
        {3, -3, 0, -3, 2, 1, 1, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0}},
        {4, -7, 3, -10, 2, 1, 1, {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
        // The second-list team's games count in the season methods too.
        {5, -27, 0, -27, 1, 0, 1, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.team);
        const TeamData& d = db.FMD_Data[static_cast<size_t>(e.team)];
        EXPECT_EQ(d.MOV, e.mov);
        EXPECT_EQ(d.Home_MOV, e.homeMov);
        EXPECT_EQ(d.Away_MOV, e.awayMov);
        EXPECT_EQ(d.GameCount, e.games);
        EXPECT_EQ(d.HomeCount, e.home);
        EXPECT_EQ(d.AwayCount, e.away);
        EXPECT_EQ(d.Record, e.record);
        EXPECT_EQ(d.TooFewGames, 0);
    }
    const TeamData& t1 = db.FMD_Data[1];
    EXPECT_EQ(t1.StatTotals[1][1], 67);
    EXPECT_EQ(t1.StatTotals[2][1], 37);
    EXPECT_EQ(t1.StatTotals[1][2], 15);
    EXPECT_EQ(t1.StatTotals[2][2], 20);
    EXPECT_EQ(db.FMD_Data[2].StatTotals[1][2], 20);
    EXPECT_EQ((std::vector<int32_t>{0, 2, 4, 6, 0, 0}), t1.GameList);  // GameTable 1 is the 2020 game
    EXPECT_EQ(db.FMD_Data[2].GameList[1], 2);
    EXPECT_EQ(db.FMD_Data[2].GameList[3], 0);  // the half-played game is not counted
    EXPECT_FLOAT_EQ(db.LeagueAvgTotal, 321.0f / 9.0f);
    EXPECT_EQ(db.TeamsWithoutGames, 0);
    EXPECT_EQ(db.ForceRebuild, 0);
    EXPECT_EQ(db.FMD_Power.size(), 6u);
}

TEST(TeamTotals, FirstDatesOfSeasonsAndEmptySelections) {
    LoadedSession ls(smallLeague(), at(2021, 9, 1));
    Session& s = ls.session;
    SeasonDb& db = s.season;
    // The first date of a season sums the whole season before it.
    goTo(s, day(2021, 9, 12));
    EXPECT_EQ(db.RangeStartDate, day(2020, 9, 13));
    EXPECT_EQ(db.FMD_Data[1].GameCount, 1);
    EXPECT_EQ(db.FMD_Data[1].MOV, 10);
    EXPECT_EQ(db.FMD_Data[3].TooFewGames, -1);
    EXPECT_EQ(db.FMD_Data[5].TooFewGames, 0);  // not a main-list team
    EXPECT_EQ(db.TeamsWithoutGames, -1);
    EXPECT_FLOAT_EQ(db.LeagueAvgTotal, 30.0f);

    // The first date of the first season selects nothing.
    goTo(s, day(2020, 9, 13));
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 0);
    EXPECT_EQ(db.FMD_Data_Def.Range_From, 0);
    EXPECT_EQ(db.FMD_Data_Def.Range_To, day(2020, 9, 13));
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(db.FMD_Data[static_cast<size_t>(t)].TooFewGames, -1) << t;
    EXPECT_EQ(db.FMD_Data[1].GameCount, 0);
    EXPECT_EQ(db.LeagueAvgTotal, 0.0f);

    // A from-a-date start on which no game was played maps past the last
    // game: nothing is selected.
    goTo(s, day(2021, 10, 3));
    useMethod(s, 1, 0, day(2021, 9, 13));
    FMS_AdjustDatabase(s, -1);
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 1);
    EXPECT_EQ(db.FMD_Data[1].GameCount, 0);
    EXPECT_EQ(db.LeagueAvgTotal, 0.0f);

    // With no current formula nothing is built: the old totals stay. The
    // empty selection that follows zeroes them all the same.
    useMethod(s, 2);
    FMS_AdjustDatabase(s, -1);
    ASSERT_EQ(db.FMD_Data[1].GameCount, 3);
    s.formulas.CurrentFormula.Name.clear();
    FMS_AdjustDatabase(s, -1);
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 0);
    EXPECT_EQ(db.FMD_Data[1].GameCount, 3);
    s.formulas.CurrentFormula.Name = "TEST";
    useMethod(s, 1, 0, day(2021, 10, 3));
    FMS_AdjustDatabase(s, -1);
    EXPECT_EQ(db.FMD_Data[1].GameCount, 0);
    EXPECT_EQ(db.FMD_Data[1].MOV, 0);
    EXPECT_EQ(db.FMD_Data[1].Record, Record{});
    EXPECT_EQ(db.FMD_Data[5].GameCount, 0);
}

TEST(TeamTotals, DerivedValuesRoundHalvesToEven) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    FixtureSeason& s = fx.season(2021);
    // Team 1: won 2, lost 1, tied 1. Rushing 1 yard on 16 carries against
    // 3 yards on 16; 99 passing yards on 10 attempts; an hour of possession.
    s.game(day(2021, 9, 12), 1, 2)
        .score(20, 10)
        .stat(3, 16, 16)
        .stat(4, 1, 3)
        .stat(5, 99, 0)
        .stat(8, 10, 0)
        .stat(20, 3600, 0);
    s.game(day(2021, 9, 19), 2, 1).score(10, 20);
    s.game(day(2021, 9, 26), 1, 2).score(7, 14);
    s.game(day(2021, 10, 3), 2, 1).score(3, 3);
    s.game(day(2021, 10, 10), 1, 2).unplayed();
    LoadedSession ls(fx, at(2021, 9, 1));
    const SeasonDb& db = ls.session.season;
    ASSERT_EQ(db.Current_Date, day(2021, 10, 10));
    const auto& own = db.FMD_Data[1].StatTotals[1];
    const auto& allowed = db.FMD_Data[1].StatTotals[2];
    EXPECT_EQ(own[28], 625);  // (2 + 1/2) x 1000 / 4
    EXPECT_EQ(allowed[28], 625);
    EXPECT_EQ(db.FMD_Data[2].StatTotals[1][28], 375);
    EXPECT_EQ(own[23], 62);       // 62.5
    EXPECT_EQ(allowed[23], 188);  // 187.5
    EXPECT_EQ(own[21], 50000);    // 50 points per 100 yards
    EXPECT_EQ(own[22], 25000);    // 100 yards in 4 games
    EXPECT_EQ(own[24], 9900);
    EXPECT_EQ(own[29], 1667);  // 100 yards in 60 minutes
    EXPECT_EQ(own[30], 3846);  // 100 yards in 26 plays
    EXPECT_EQ(own[31], 833);
    EXPECT_EQ(own[25], 0);  // no punts: no divisor
    EXPECT_EQ(allowed[24], 0);
}

TEST(TeamTotals, SteppingIsIncrementalAndEqualsAFullBuild) {
    LoadedSession ls(smallLeague(), at(2021, 9, 1));
    Session& s = ls.session;
    SeasonDb& db = s.season;
    const int16_t last = db.Current_Date;
    goTo(s, day(2021, 9, 19));
    // Counter 0 is never written: a mark there survives only a step.
    db.FMD_Data[1].Record[0] = 7;
    for (int16_t d : {day(2021, 9, 26), last, day(2021, 9, 26)}) {
        goTo(s, d);
        EXPECT_EQ(db.FMD_Data[1].Record[0], 7) << FN_DateText(d);
        db.FMD_Data[1].Record[0] = 0;
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
        db.FMD_Data[1].Record[0] = 7;
    }

    // Nothing moved: the second call returns at once and leaves the status
    // line alone.
    ls.fake.ui.statuses.clear();
    FMS_AdjustDatabase(s, -1);
    EXPECT_EQ(db.FMD_Data[1].Record[0], 7);
    EXPECT_TRUE(ls.fake.ui.statuses.empty());

    // A formula without a method keeps the method but still rebuilds.
    s.formulas.CurrentFormula.DataMethod = 0;
    FMS_ApplyDataMethod(s, -1);
    EXPECT_EQ(db.FMD_Data_Def.Request_Method, 2);
    EXPECT_EQ(db.FMD_Database, "All Games Season To Date");
    EXPECT_EQ(db.FMD_Data[1].Record[0], 0);
    EXPECT_EQ(ls.fake.ui.statuses,
              (std::vector<std::string>{" Adjusting Database...", " Zembra database:  All Games Season To Date"}));
}

TEST(TeamTotals, AnotherLineSetRebuildsTheCountersInFull) {
    FixtureBuilder fx = smallLeague();
    // My Lines 1 (line set 2) favours team 1 by 12 against team 4: no cover.
    fx.season(2021).games()[2].line(-12, 1);
    fx.season(2021).userLineFiles(1);
    LoadedSession ls(fx, at(2021, 9, 1));
    Session& s = ls.session;
    SeasonDb& db = s.season;
    EXPECT_EQ(db.BuildLineSet, 1);
    EXPECT_EQ(db.FMD_Data[1].Record[rec::Spread + rec::Won], 2);
    // Even where the back-test lets the season methods step.
    db.AllowIncremental = -1;
    s.settings.Default_Lines = 2;
    goTo(s, day(2021, 9, 26));
    EXPECT_EQ(db.BuildLineSet, 2);
    EXPECT_EQ(db.FMD_Data[1].Record[rec::Spread + rec::Won], 0);
    EXPECT_EQ(db.FMD_Data[1].Record[rec::Spread + rec::Lost], 1);
    EXPECT_EQ(db.FMD_Data[4].Record[rec::Spread + rec::Won], 1);
    EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
}

TEST(TeamTotals, NoTooFewGamesFlagOutlivesTheGamesThatCame) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(3);
    FixtureSeason& season = fx.season(2021);
    season.game(day(2021, 9, 12), 1, 2).score(20, 10);
    season.game(day(2021, 9, 19), 3, 1).score(13, 17);
    season.game(day(2021, 9, 26), 2, 3).unplayed();
    LoadedSession ls(fx, at(2021, 9, 1));
    Session& s = ls.session;
    SeasonDb& db = s.season;
    // The back-test walks back to a date where team 3 has no game yet, then
    // returns to its first date with stepping still allowed.
    db.AllowIncremental = -1;
    goTo(s, day(2021, 9, 19));
    EXPECT_EQ(db.FMD_Data[3].TooFewGames, -1);
    EXPECT_EQ(db.TeamsWithoutGames, -1);
    db.FMD_Data[1].Record[0] = 7;
    goTo(s, day(2021, 9, 26));
    EXPECT_EQ(db.FMD_Data[1].Record[0], 7);  // stepped, not rebuilt
    db.FMD_Data[1].Record[0] = 0;
    EXPECT_EQ(db.FMD_Data[3].GameCount, 1);
    EXPECT_EQ(db.FMD_Data[3].TooFewGames, 0);
    EXPECT_EQ(db.TeamsWithoutGames, 0);
    EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
}

TEST(TeamTotals, OverflowReachesTheCallerAndTheNextBuildIsFull) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    FixtureSeason& season = fx.season(2021);
    for (int w = 0; w < 3; ++w)
        season.game(static_cast<int16_t>(day(2021, 9, 12) + 7 * w), 1, 2).score(20, 10).stat(20, 32000, 0);
    season.game(day(2021, 10, 3), 1, 2).unplayed();
    LoadedSession ls(fx, at(2021, 9, 1));
    Session& s = ls.session;
    SeasonDb& db = s.season;
    ASSERT_EQ(db.FMD_Data[1].StatTotals[1][20], 96000);
    goTo(s, day(2021, 9, 26));
    db.FMD_Data[1].StatTotals[1][20] = 2147483000;
    FMS_SetCurrentDate(db, day(2021, 10, 3));
    try {
        FMS_AdjustDatabase(s, -1);
        ADD_FAILURE() << "no overflow";
    } catch (const ZbError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
    // The half-done totals are never stepped from.
    EXPECT_EQ(db.FMD_Data_Def.Current_Method, 0);
    FMS_AdjustDatabase(s, -1);
    EXPECT_EQ(db.FMD_Data[1].StatTotals[1][20], 96000);
}

TEST(TeamLists, SortedByPlaceWithTiesInSortOrderAndAnEmptySecondList) {
    FixtureBuilder fx(Edition::PF);
    fx.team("Ridgeport");
    fx.team("Ashford");
    fx.team("Ridgeport");
    fx.team("Bellmoor").member(0, 0);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).unplayed();
    LoadedSession ls(fx, at(2021, 9, 1));
    const SeasonDb& db = ls.session.season;
    EXPECT_EQ(db.FMD_Class1_Count, 3);
    EXPECT_EQ(db.Class1Teams, (std::vector<int16_t>{0, 2, 1, 3}));
    EXPECT_EQ(db.Class1Position, (std::vector<int16_t>{0, 2, 1, 3, 0}));
    EXPECT_EQ(db.FMD_Class2_Count, 0);
    EXPECT_EQ(db.Class2Teams, (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(db.TeamListsYear, 2021);
}
