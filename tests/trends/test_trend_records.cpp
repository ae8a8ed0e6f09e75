// Packing and unpacking trends, their comparison, and the team lists a
// stored trend stands for in the current season.
#include <gtest/gtest.h>

#include "season/season_load.h"
#include "season/team_lists.h"
#include "trend_fixtures.h"

using namespace zb;
using namespace zb::test;

namespace {

// A stored trend keeps a question, not a list of teams. Its kind, team and conference code are
// turned into a team list against the season lists in force, so the same records are unpacked at
// two dates with different results. A query also goes through packing, unpacking and packing
// again, and the comparison that confirms this round trip is then tested by itself with small
// changes to one record.
TrendRecord stored(int16_t kind, int16_t team, int16_t confCode = 0) {
    TrendRecord r;
    r.Def.TeamKind = kind;
    r.Def.Team = team;
    r.Def.ConfCode = confCode;
    return r;
}

// Teams counts from 1, so slot 0 is skipped and TeamsUsed slots are copied from there; whatever
// lies behind them is ignored.
std::vector<int16_t> teamsOf(const TrendQuery& q) {
    return std::vector<int16_t>(q.Teams.begin() + 1, q.Teams.begin() + 1 + q.TeamsUsed);
}

}  // namespace

TEST(TrendRecords, UnpackingRebuildsTheTeamListFromTheCurrentSeason) {
    TrendSession ts(conferenceLeague());
    ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
    SeasonDb& db = ts.s.season;
    const auto moveTo = [&](int16_t date) {
        // The date goes first, since the lists are then built for the Current_Year found after the
        // move.
        FMS_SetCurrentDate(db, date);
        FMS_BuildTeamLists(db, ts.s.profile, db.Current_Year);
    };
    moveTo(day(2020, 9, 13));
    struct Case {
        const char* what;
        TrendRecord trend;
        std::vector<int16_t> teams2020, teams2021;
    };
    // Team 4 is missing from the 2020 lists and joins division 203 in 2021, which turns {3} into
    // {3, 4}. The order is not that of the team numbers. Good teams unpack to the same list as all
    // teams, so the list does not tell who is good.
    const Case cases[] = {
        {"one team", stored(team_kind::One, 2), {2}, {2}},
        {"a whole conference", stored(team_kind::Conference, 0, 200), {3, 2, 5}, {3, 4, 2, 5}},
        {"one division", stored(team_kind::Conference, 0, 203), {3}, {3, 4}},
        {"a conference without teams", stored(team_kind::Conference, 7, 900), {}, {}},
        {"good teams", stored(team_kind::Good, 0), {1, 3, 2, 5}, {1, 3, 4, 2, 5}},
        {"all teams", stored(team_kind::All, 0), {1, 3, 2, 5}, {1, 3, 4, 2, 5}},
        {"an empty record", stored(0, 0), {0}, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(teamsOf(TMS_UnpackTrend(db, c.trend)), c.teams2020) << c.what;
    // With no teams found TeamsUsed is 0, yet the stored team number still stands in slot 1.
    EXPECT_EQ(TMS_UnpackTrend(db, stored(team_kind::Conference, 7, 900)).Teams[1], 7);
    EXPECT_TRUE(isEmptyTrend(db, stored(0, 0)));
    EXPECT_TRUE(isEmptyTrend(db, stored(team_kind::One, 0)));
    // A conference trend is not empty even if no team belongs to the conference; a single-team
    // trend with team 0 is.
    EXPECT_FALSE(isEmptyTrend(db, stored(team_kind::Conference, 0, 900)));

    moveTo(day(2021, 9, 12));
    for (const Case& c : cases) EXPECT_EQ(teamsOf(TMS_UnpackTrend(db, c.trend)), c.teams2021) << c.what;
}

TEST(TrendRecords, APackedQueryUnpacksToTheSameQuestion) {
    TrendSession ts(conferenceLeague());
    TrendQuery q = teamQuery(3, 1, 2);
    q.OppKind = opp::VsConference;
    q.OppValue = 203;
    q.AfterBits = after::Losing | after::OnTheRoad;
    q.AfterStreak = 2;
    q.MarginSU = 7;
    q.MarginATS = 3;
    q.MarginOU = 4;
    q.RestMode = rest::LessThan;
    q.RestLimit = 7;
    q.Description = "Lakeside Loons, After Losing";
    q.DateFlags = date_flag::Range | date_flag::Month;
    q.DateValue = 10;
    TrendRecord r;
    r.Def = TMS_PackQuery(q);
    EXPECT_EQ(r.Def.Team, 3);
    EXPECT_EQ(r.Def.Reserved, 0);
    const TrendQuery back = TMS_UnpackTrend(ts.s.season, r);
    EXPECT_EQ(back.TeamsUsed, 1);
    // The whole vector is compared, unused slots included.
    EXPECT_EQ(back.Teams, q.Teams);
    EXPECT_EQ(TMS_PackQuery(back).Description, q.Description);
    TrendRecord again;
    // Packing the unpacked query once more lets one comparison of records stand in for a check of
    // each field.
    again.Def = TMS_PackQuery(back);
    EXPECT_TRUE(TRND_ConditionsEqual(r, again));
}

TEST(TrendRecords, EqualTrendsAreTheSameQuestionAndCell) {
    TrendRecord a;
    a.Def.TeamKind = team_kind::One;
    a.Def.Team = 4;
    a.Def.OppKind = opp::Any;
    a.Def.Description = "Mill Town Millers";
    a.Column = kAgainstSpread;
    a.PointRange = 8;
    a.Situation = 2;
    struct Case {
        const char* what;
        void (*change)(TrendRecord&);
        bool equal;
    };
    // The result fields and the reserved word do not count, but the description does, down to the
    // case of one letter.
    const Case cases[] = {
        {"another record text, direction and units",
         [](TrendRecord& r) { r.RecordText = "12-3-0 *", r.Direction = 1, r.Units = 8.7f; }, true},
        {"the reserved word", [](TrendRecord& r) { r.Def.Reserved = 5; }, true},
        {"another description", [](TrendRecord& r) { r.Def.Description = "Mill Town millers"; }, false},
        {"another cell", [](TrendRecord& r) { r.Situation = 3; }, false},
        {"another column", [](TrendRecord& r) { r.Column = kOverUnder; }, false},
        {"another team", [](TrendRecord& r) { r.Def.Team = 5; }, false},
        {"another date value", [](TrendRecord& r) { r.Def.DateValue = 1; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the changes do not add up.
        TrendRecord b = a;
        c.change(b);
        EXPECT_EQ(TRND_ConditionsEqual(a, b), c.equal) << c.what;
    }
    // An empty description equals an empty text, not a blank.
    TrendRecord empty = a, blank = a, text = a;
    empty.Def.Description.reset();
    blank.Def.Description = "";
    text.Def.Description = " ";
    EXPECT_TRUE(TRND_ConditionsEqual(empty, blank));
    EXPECT_FALSE(TRND_ConditionsEqual(empty, text));
}
