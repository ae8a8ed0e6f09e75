// The Team History query dialog as form state: each choice read into the
// team history query, each query set back into the form, and the
// dialog's own rules (pairs of boxes, margins against streaks, Reset,
// Cancel).
#include <gtest/gtest.h>

#include <functional>

#include "season/date_index.h"
#include "season/season_load.h"
#include "trend_fixtures.h"
#include "trends/tab_trends_form.h"

using namespace zb;
using namespace zb::test;

namespace {

// The conference league with a first season long enough for a day list of
// more than 128 entries, and a third conference without teams.
FixtureBuilder formLeague() {
    FixtureBuilder fx = conferenceLeague();
    // The third conference added, so its code is 300. No team joins it, which gives the cases
    // below a conference whose team list comes out empty.
    fx.conference("Far", "FA");
    // Old Port belongs to the second list and so is missing from kMainList. As team 6 it serves
    // below as a team that ComboTeam has no entry for.
    fx.team("Old Port", "Pilots").member(101, 2);
    // This game stretches the first season to 147 days, from 9/13/2020 to 2/7/2021. Without it the
    // day list would have no "130 days" entry for the late-in-season case to pick.
    fx.season(2020).game(day(2021, 2, 7), 2, 1).score(3, 7);
    return fx;
}

// Holds one loaded league with its form, and drives the dialog through the same click functions
// for each test. The member order matters: s refers into ts and q into s, so ts has to be built
// first. The constructor's default league lets TEST_F create the fixture without arguments, while
// a derived fixture can pass another league.
struct Form : ::testing::Test {
    explicit Form(FixtureBuilder fx = formLeague()) : ts(fx, {2022, 1, 20, 12, 0, 0}) {}
    TrendSession ts;
    Session& s = ts.s;
    TrendQuery& q = s.trends.TeamHistoryQuery;
    TabTrendsForm f;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works on a league that
        // did not load.
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        // Load goes first because it fills the lists; Activate then sets the query into a form
        // that already has entries to select.
        TabTrends_Load(s, f);
        TabTrends_Activate(s, f);
    }
    // Chooses the entry that reads `text`.
    void pick(FormList& list, const std::string& text) {
        // The text must match the whole entry, leading space included, as in " 2021" or " Stone
        // Bay Skippers".
        const auto at = std::find(list.items.begin(), list.items.end(), text);
        // Stops a past-the-end position from being clicked. The assertion leaves only this helper,
        // so the calling test goes on and may report further failures that follow from the missing
        // entry.
        ASSERT_NE(at, list.items.end()) << text;
        TabTrends_ListClick(s, f, list, static_cast<int32_t>(at - list.items.begin()));
    }
    // Chooses by the number stored beside the entry instead of its text, such as 203 for a
    // division. It relies on itemData running parallel to items, since the position found in one
    // is clicked in the other.
    void pickData(FormList& list, int32_t data) {
        const auto at = std::find(list.itemData.begin(), list.itemData.end(), data);
        ASSERT_NE(at, list.itemData.end()) << data;
        TabTrends_ListClick(s, f, list, static_cast<int32_t>(at - list.itemData.begin()));
    }
    // Teams is counted from 1 and slot 0 is skipped. TeamsUsed gives the length, so entries left
    // beyond it by a longer list do not show up in a comparison.
    std::vector<int16_t> teams() const { return {q.Teams.begin() + 1, q.Teams.begin() + 1 + q.TeamsUsed}; }
    // Positions count from 1 while list indexes count from 0, hence the "- 1" wherever this is
    // compared with a listIndex.
    int16_t currentPosition() const { return FMS_DateIndexOf(s.season, s.season.Current_Date); }
};

// Main list by name: Harbor City 1, Lakeside 3, Mill Town 4, Ridgeport 2,
// Stone Bay 5. Inland (2) has every team but Harbor City; its South
// division (203) Lakeside and Mill Town.
const std::vector<int16_t> kMainList = {1, 3, 4, 2, 5};

}  // namespace

// Each case starts from a blank query, makes its choices through the form and checks what arrived
// in the query. The loop then activates the dialog again, so every case also tests the way back
// from query to form to query.
TEST_F(Form, EachChoiceIsReadIntoTheQuery) {
    struct Case {
        const char* what;
        std::function<void(Form&)> choose;
        std::function<void(const Form&)> expect;
    };
    const Case cases[] = {
        {"a team",
         [](Form& t) {
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::ATeam);
             t.pick(t.f.ComboTeam, "Mill Town Millers");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.TeamKind, team_kind::One);
             EXPECT_EQ(t.teams(), std::vector<int16_t>{4});
             EXPECT_EQ(t.q.ConfCode, 0);
         }},
        {"all teams keep the conference chosen before",
         [](Form& t) {
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::AConference);
             t.pickData(t.f.ComboConf, 203);
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::AllTeams);
         },
         [](const Form& t) {
             // All teams has no kind of its own here: it is stored as One with the whole main
             // list, and only the length of the list sets it apart from a single team.
             EXPECT_EQ(t.q.TeamKind, team_kind::One);
             EXPECT_EQ(t.teams(), kMainList);
             EXPECT_EQ(t.q.ConfCode, 203);
         }},
        {"bad teams",
         [](Form& t) {
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::AConference);
             t.pickData(t.f.ComboConf, 100);
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::BadTeams);
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.TeamKind, team_kind::Bad);
             // The conference chosen before does not narrow the list. Its code stays in the query,
             // but the teams are those of the whole main list.
             EXPECT_EQ(t.teams(), kMainList);
             EXPECT_EQ(t.q.ConfCode, 100);
         }},
        {"good teams", [](Form& t) { TabTrends_TeamOptionClick(t.s, t.f, tab_option::GoodTeams); },
         [](const Form& t) {
             EXPECT_EQ(t.q.TeamKind, team_kind::Good);
             EXPECT_EQ(t.teams(), kMainList);
         }},
        {"a whole conference",
         [](Form& t) {
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::AConference);
             t.pick(t.f.ComboConf, "Inland Conf.");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.TeamKind, team_kind::Conference);
             EXPECT_EQ(t.q.ConfCode, 200);
             // The teams keep the main list's order by name, so Ridgeport (2) comes after Mill
             // Town (4). Harbor City (1) drops out as the one team outside the conference.
             EXPECT_EQ(t.teams(), (std::vector<int16_t>{3, 4, 2, 5}));
         }},
        {"one division",
         [](Form& t) {
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::AConference);
             t.pick(t.f.ComboConf, "Inland Conf. (South Div.)");
         },
         [](const Form& t) {
             // A code is the conference's number times 100 plus the division's: Inland is 2 and
             // South its third division, so 2 * 100 + 3 = 203. A whole conference ends in 00.
             EXPECT_EQ(t.q.ConfCode, 203);
             EXPECT_EQ(t.teams(), (std::vector<int16_t>{3, 4}));
         }},
        {"a conference without teams",
         [](Form& t) {
             TabTrends_TeamOptionClick(t.s, t.f, tab_option::AConference);
             t.pick(t.f.ComboConf, "Far Conf.");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.ConfCode, 300);
             EXPECT_EQ(t.q.TeamsUsed, 0);
         }},
        {"winning by more than 7",
         [](Form& t) {
             TabTrends_PairCheckClick(t.s, t.f, 0, true);
             t.pick(t.f.ComboAfterPts, "By more than 7 pts");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.AfterBits, after::Winning);
             EXPECT_EQ(t.q.MarginSU, 7);
             // A margin and a streak exclude each other, so choosing a margin holds the streak at
             // one game and disables its list.
             EXPECT_EQ(t.q.AfterStreak, 1);
             EXPECT_FALSE(t.f.ComboAfter.enabled);
         }},
        {"going over at home three games running",
         [](Form& t) {
             TabTrends_PairCheckClick(t.s, t.f, 2, true);
             TabTrends_PairCheckClick(t.s, t.f, 3, true);
             t.pick(t.f.ComboAfter, "3 or More Games");
         },
         [](const Form& t) {
             // The box number is the bit number: boxes 2 and 3 give 4 + 8 = 12. They belong to
             // different pairs, so both may stay on.
             EXPECT_EQ(t.q.AfterBits, 12);
             EXPECT_EQ(t.q.AfterStreak, 3);
             EXPECT_TRUE(t.f.ComboAfter.enabled);
         }},
        {"a streak without a condition is one game",
         [](Form& t) {
             TabTrends_PairCheckClick(t.s, t.f, 2, true);
             t.pick(t.f.ComboAfter, "5 or More Games");
             TabTrends_PairCheckClick(t.s, t.f, 2, false);
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.AfterBits, 0);
             // Turning off the last condition also drops the five games picked before; a streak
             // length means nothing without a condition to repeat.
             EXPECT_EQ(t.q.AfterStreak, 1);
             EXPECT_FALSE(t.f.ComboAfter.enabled);
         }},
        {"less than 7 days of rest",
         [](Form& t) {
             TabTrends_RestOptionClick(t.s, t.f, 1);
             t.pick(t.f.ComboAfterDaysRest, "7 Days");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.RestMode, rest::LessThan);
             EXPECT_EQ(t.q.RestLimit, 7);
             EXPECT_TRUE(t.f.ComboAfterDaysRest.visible);
         }},
        {"rest does not matter",
         [](Form& t) {
             TabTrends_RestOptionClick(t.s, t.f, 2);
             TabTrends_RestOptionClick(t.s, t.f, 0);
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.RestMode, rest::Any);
             EXPECT_EQ(t.q.RestLimit, 0);
             EXPECT_FALSE(t.f.ComboAfterDaysRest.visible);
         }},
        {"a pick",
         [](Form& t) {
             TabTrends_OpponentOptionClick(t.s, t.f, tab_option::ExactLine);
             t.pick(t.f.ComboExactLine, "PK");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.OppKind, opp::ExactLine);
             // A pick is stored as 0, the same value that stands with opp::Any, so OppKind has to
             // be read before OppValue.
             EXPECT_EQ(t.q.OppValue, 0);
         }},
        {"a line of one and a half points",
         [](Form& t) {
             TabTrends_OpponentOptionClick(t.s, t.f, tab_option::ExactLine);
             t.pick(t.f.ComboExactLine, "1.5 Points");
         },
         [](const Form& t) { EXPECT_EQ(t.q.OppValue, 15); }},
        {"the longest line",
         [](Form& t) {
             TabTrends_OpponentOptionClick(t.s, t.f, tab_option::ExactLine);
             t.pick(t.f.ComboExactLine, "98 Points");
         },
         [](const Form& t) { EXPECT_EQ(t.q.OppValue, 980); }},
        {"an open natural field",
         [](Form& t) {
             TabTrends_OpponentOptionClick(t.s, t.f, kStadiumOption);
             t.pick(t.f.ComboStadium, "Open Natural Surface");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.OppKind, opp::Stadium);
             // Zero is a real stadium type here and not a sign that nothing was chosen.
             EXPECT_EQ(t.q.OppValue, 0);
         }},
        {"against one team",
         [](Form& t) {
             TabTrends_OpponentOptionClick(t.s, t.f, tab_option::VsTeam);
             t.pick(t.f.ComboMatchup, " Stone Bay Skippers");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.OppKind, opp::HeadToHead);
             EXPECT_EQ(t.q.OppValue, 5);
         }},
        {"early in the second season",
         [](Form& t) {
             TabTrends_DateOptionClick(t.s, t.f, tab_option::Season);
             t.pick(t.f.Combo5, " 2021");
             TabTrends_FilterOptionClick(t.s, t.f, tab_option::Early);
             t.pick(t.f.Combo3, "30 days");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.DateFlags, 0x48);
             // The season's number goes into the high byte and the days into the low one. 2021 is
             // the second season, so the value is 2 * 256 + 30 = 542.
             EXPECT_EQ(t.q.DateValue, 2 * 256 + 30);
         }},
        {"late in the season, past 128 days",
         [](Form& t) {
             TabTrends_DateOptionClick(t.s, t.f, tab_option::Season);
             t.pick(t.f.Combo5, " 2020");
             TabTrends_FilterOptionClick(t.s, t.f, tab_option::Late);
             t.pick(t.f.Combo3, "130 days");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.DateFlags, 0x88);
             // 130 days sets the top bit of the low byte, so that byte must be read back unsigned;
             // taken as signed it would come out as -126. The whole value is 256 + 130 = 386.
             EXPECT_EQ(t.q.DateValue, 1 * 256 + 130);
         }},
        {"Sundays in the current database",
         [](Form& t) {
             TabTrends_DateOptionClick(t.s, t.f, tab_option::Database);
             TabTrends_FilterOptionClick(t.s, t.f, tab_option::Weekday);
             t.pick(t.f.Combo6, "Sunday");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.DateFlags, 0x12);
             EXPECT_EQ(t.q.DateValue, 1);
         }},
        {"a range of dates in March",
         [](Form& t) {
             TabTrends_DateOptionClick(t.s, t.f, tab_option::FromTo);
             TabTrends_ListClick(t.s, t.f, t.f.Combo1, 1);
             TabTrends_ListClick(t.s, t.f, t.f.Combo2, 2);
             TabTrends_FilterOptionClick(t.s, t.f, tab_option::Month);
             t.pick(t.f.Combo4, "March");
         },
         [](const Form& t) {
             EXPECT_EQ(t.q.DateFlags, 0x24);
             EXPECT_EQ(t.q.DateValue, 3);
             // List index 1 is position 2, and index 2 below is position 3.
             EXPECT_EQ(t.q.FromIndex, 2);
             EXPECT_EQ(t.q.ToIndex, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form is shared by all cases and still shows the previous one's choices. Clearing the
        // query alone is not enough: the activation that follows carries the blank query into the
        // form.
        q = TrendQuery{};
        TabTrends_Activate(s, f);
        c.choose(*this);
        c.expect(*this);
        // What was read comes back as it was after the next activation.
        const TrendQuery read = q;
        TabTrends_Activate(s, f);
        // The bits are compared after packing, so the packed form must carry them unchanged as
        // well. The range is left out of these checks because activation moves its end to the
        // current date.
        EXPECT_EQ(TMS_PackQuery(q).AfterBits, read.AfterBits);
        EXPECT_EQ(q.OppValue, read.OppValue);
        EXPECT_EQ(q.DateFlags, read.DateFlags);
        EXPECT_EQ(q.DateValue, read.DateValue);
        EXPECT_EQ(q.AfterStreak, read.AfterStreak);
        EXPECT_EQ(q.MarginSU, read.MarginSU);
        EXPECT_EQ(q.RestLimit, read.RestLimit);
        EXPECT_EQ(q.ConfCode, read.ConfCode);
        EXPECT_EQ(teams(), std::vector<int16_t>(read.Teams.begin() + 1, read.Teams.begin() + 1 + read.TeamsUsed));
    }
}

TEST_F(Form, QueriesTheListsCannotShowStayAsTheyWere) {
    // A query of all teams of another window opens with no team choice.
    q.TeamKind = team_kind::All;
    q.setTeams({3, 4});
    TabTrends_Activate(s, f);
    // -1 means that no option is on. The form then has nothing to read teams from, so kind and
    // list must pass through activation untouched.
    EXPECT_EQ(f.teamOption, -1);
    EXPECT_EQ(q.TeamKind, team_kind::All);
    EXPECT_EQ(teams(), (std::vector<int16_t>{3, 4}));

    // A team of the second list and a line without an entry keep their
    // values.
    q.TeamKind = team_kind::One;
    q.setTeams({6});
    q.OppKind = opp::ExactLine;
    // Half a point in tenths. The line list goes from PK straight to 1 point, so no entry can show
    // it.
    q.OppValue = 5;
    TabTrends_Activate(s, f);
    EXPECT_EQ(f.teamOption, tab_option::ATeam);
    EXPECT_FALSE(f.ComboTeam.hasSelection());
    EXPECT_EQ(teams(), std::vector<int16_t>{6});
    EXPECT_EQ(q.OppKind, opp::ExactLine);
    EXPECT_EQ(q.OppValue, 5);

    // Boxes left on by an earlier showing give way to the query's own.
    TabTrends_PairCheckClick(s, f, 0, true);
    TabTrends_PairCheckClick(s, f, 9, true);
    q.AfterBits = after::Losing | after::AtHome;
    q.AfterStreak = 2;
    TabTrends_Activate(s, f);
    EXPECT_EQ(q.AfterBits, after::Losing | after::AtHome);
    EXPECT_EQ(q.AfterStreak, 2);
    // The margin list serves both boxes of its pair, so a query for losing shows it just as one
    // for winning does.
    EXPECT_TRUE(f.ComboAfterPts.visible);
}

TEST_F(Form, TheRangeEndsAtTheCurrentDateWhenTheDialogOpens) {
    TabTrends_ListClick(s, f, f.Combo1, 1);
    TabTrends_ListClick(s, f, f.Combo2, 1);
    ASSERT_EQ(q.ToIndex, 2);
    FMS_SetCurrentDate(s.season, day(2021, 9, 12));
    TabTrends_Activate(s, f);
    // Only the end of the range follows the current date; the start stays where it was chosen.
    EXPECT_EQ(q.FromIndex, 2);
    EXPECT_EQ(q.ToIndex, currentPosition());
    EXPECT_EQ(f.Combo2.listIndex, currentPosition() - 1);
}

// Game dates: 9/13/2020, 2/7/2021, 9/12/2021 and 1/9/2022 (positions 1 to 4).
TEST_F(Form, OnADateWithoutGamesTheRangeEndsAtTheLastGameDateBeforeIt) {
    // 10/1/2021 lies between positions 3 and 4 and takes 3, and 9/12/2021 is position 3 itself.
    // 3/1/2021 falls back to 2. 9/1/2020 precedes every game date and takes 1, since there is no
    // position 0.
    const std::pair<int16_t, int16_t> cases[] = {
        {day(2021, 10, 1), 3}, {day(2021, 9, 12), 3}, {day(2021, 3, 1), 2}, {day(2020, 9, 1), 1}};
    for (const auto& [date, position] : cases) {
        SCOPED_TRACE(date);
        FMS_SetCurrentDate(s.season, date);
        TabTrends_Activate(s, f);
        EXPECT_EQ(q.ToIndex, position);
        EXPECT_EQ(f.Combo2.listIndex, position - 1);
        EXPECT_NE(f.display.find(" To " + s.season.DateTexts[static_cast<size_t>(position)]), std::string::npos)
            << f.display;
        // A fresh form that has only been loaded must already select the same end date, before any
        // activation sets the query into it.
        TabTrendsForm loaded;
        TabTrends_Load(s, loaded);
        EXPECT_EQ(loaded.Combo2.listIndex, position - 1);
    }
}

TEST_F(Form, ThePairedBoxesAreNeverOnTogether) {
    // In the first eight boxes the partner is four places on; the last four pair up with their
    // neighbours.
    const std::pair<int, int> pairs[] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {8, 9}, {10, 11}};
    for (auto [first, second] : pairs) {
        SCOPED_TRACE(first);
        TabTrends_PairCheckClick(s, f, first, true);
        TabTrends_PairCheckClick(s, f, second, true);
        // Comparing the whole value, not one bit, shows that the partner went off. This works for
        // each pair because the loop leaves all bits at 0 before the next one.
        EXPECT_EQ(q.AfterBits, 1 << second);
        TabTrends_PairCheckClick(s, f, first, true);
        EXPECT_EQ(q.AfterBits, 1 << first);
        // Turning a box off leaves its partner off.
        TabTrends_PairCheckClick(s, f, first, false);
        EXPECT_EQ(q.AfterBits, 0);
    }
}

TEST_F(Form, AMarginTakesTheStreakBackToOneGame) {
    TabTrends_PairCheckClick(s, f, 1, true);
    EXPECT_TRUE(f.ComboAfterAtsPts.visible);
    pick(f.ComboAfter, "4 or More Games");
    EXPECT_EQ(q.AfterStreak, 4);
    pick(f.ComboAfterAtsPts, "By more than 3 pts");
    EXPECT_EQ(q.MarginATS, 3);
    // The four games picked above give way to the margin chosen after them, and the streak list
    // returns to its first entry, one game.
    EXPECT_EQ(q.AfterStreak, 1);
    EXPECT_FALSE(f.ComboAfter.enabled);
    EXPECT_EQ(f.ComboAfter.listIndex, 0);
    // Both boxes of the pair off: the list goes and so does the margin.
    TabTrends_PairCheckClick(s, f, 1, false);
    EXPECT_FALSE(f.ComboAfterAtsPts.visible);
    EXPECT_EQ(q.MarginATS, 0);
}

TEST_F(Form, OnlyTheChosenOpponentKindShowsItsList) {
    TabTrends_OpponentOptionClick(s, f, tab_option::VsTeam);
    EXPECT_TRUE(f.ComboMatchup.visible);
    TabTrends_OpponentOptionClick(s, f, tab_option::ExactLine);
    EXPECT_FALSE(f.ComboMatchup.visible);
    EXPECT_TRUE(f.ComboExactLine.visible);
    TabTrends_OpponentOptionClick(s, f, 0);
    EXPECT_FALSE(f.ComboExactLine.visible);
    EXPECT_EQ(q.OppKind, opp::Any);
    // The value is cleared together with the kind, so no line or team number of an earlier choice
    // is left behind.
    EXPECT_EQ(q.OppValue, 0);
}

TEST_F(Form, ResetClearsTheConditionsAndKeepsTheTeamRule) {
    TabTrends_TeamOptionClick(s, f, tab_option::AConference);
    pickData(f.ComboConf, 203);
    TabTrends_PairCheckClick(s, f, 0, true);
    pick(f.ComboAfterPts, "By more than 7 pts");
    TabTrends_RestOptionClick(s, f, 2);
    TabTrends_OpponentOptionClick(s, f, tab_option::VsTeam);
    TabTrends_DateOptionClick(s, f, tab_option::Season);
    TabTrends_FilterOptionClick(s, f, tab_option::Month);
    // Set in the query directly, without a list click, to show that Reset keeps the start of the
    // range while moving its end to the current date.
    q.FromIndex = 2;
    TabTrends_Reset(s, f);
    EXPECT_EQ(f.teamOption, tab_option::AConference);
    EXPECT_EQ(q.ConfCode, 203);
    EXPECT_EQ(teams(), (std::vector<int16_t>{3, 4}));
    EXPECT_EQ(q.AfterBits, 0);
    EXPECT_EQ(q.AfterStreak, 1);
    EXPECT_EQ(q.MarginSU, 0);
    EXPECT_EQ(q.RestMode, rest::Any);
    EXPECT_EQ(q.OppKind, opp::Any);
    // The season and month choices are both gone, leaving a plain range as the only date rule.
    EXPECT_EQ(q.DateFlags, date_flag::Range);
    EXPECT_EQ(q.DateValue, 0);
    EXPECT_EQ(q.FromIndex, 2);
    EXPECT_EQ(q.ToIndex, currentPosition());

    // A single team or all teams come back as the first team of the list.
    TabTrends_TeamOptionClick(s, f, tab_option::AllTeams);
    TabTrends_Reset(s, f);
    EXPECT_EQ(f.teamOption, tab_option::ATeam);
    // Harbor City, team 1, is the first of the main list by name.
    EXPECT_EQ(teams(), std::vector<int16_t>{1});
    // Good teams stay good teams.
    TabTrends_TeamOptionClick(s, f, tab_option::GoodTeams);
    TabTrends_Reset(s, f);
    EXPECT_EQ(f.teamOption, tab_option::GoodTeams);
    EXPECT_EQ(q.TeamKind, team_kind::Good);
}

TEST_F(Form, OkKeepsTheDescriptionAndCancelKeepsTheEdits) {
    TabTrends_TeamOptionClick(s, f, tab_option::ATeam);
    pick(f.ComboTeam, "Lakeside Loons");
    TabTrends_Cancel(s, f);
    EXPECT_EQ(s.ui().dialog.DialogResult, 0);
    // Choices go into the query as they are made, so Cancel changes only the dialog's result and
    // the picked team remains.
    EXPECT_EQ(teams(), std::vector<int16_t>{3});
    // The description is written by OK alone; this check has to come before OK is called.
    EXPECT_FALSE(q.Description.has_value());
    TabTrends_OK(s, f);
    EXPECT_EQ(s.ui().dialog.DialogResult, 1);
    ASSERT_TRUE(q.Description.has_value());
    EXPECT_EQ(*q.Description, f.display);
    // rfind with position 0 looks only at the start of the text, so this checks the opening words
    // and leaves the date part free.
    EXPECT_EQ(f.display.rfind("Lakeside Loons, After Any Game, vs. Any Opponent, \r", 0), 0u) << f.display;
}

TEST_F(Form, TheCaptionsAndListsFollowTheSettingsAndTables) {
    EXPECT_EQ(f.teamCaptions[tab_option::BadTeams], "Bad Teams,  Won/Loss pct less than 0.333 over last 18 games");
    EXPECT_EQ(f.teamCaptions[tab_option::GoodTeams],
              "Good Teams, Won/Loss pct greater than 0.667 over last 18 games");
    s.settings.GoodBad_goodpct = 0.8f;
    s.settings.GoodBad_ngames = 6;
    // Activation alone brings the changed settings into the captions; the lists need not be loaded
    // again. The float 0.8f must read as 0.8, without the digits of its inexact binary value.
    TabTrends_Activate(s, f);
    EXPECT_EQ(f.teamCaptions[tab_option::GoodTeams], "Good Teams, Won/Loss pct greater than 0.8 over last 6 games");
    // PK is one entry, and 1 to 98 in half points gives 97 * 2 + 1 = 195 more.
    EXPECT_EQ(f.ComboExactLine.count(), 196);
    EXPECT_EQ(f.ComboExactLine.items[1], "1 Point");
    EXPECT_EQ(f.ComboExactLine.items[2], "1.5 Points");
    // Each conference is followed by its divisions, and the conference without teams is listed
    // too.
    EXPECT_EQ(f.ComboConf.items,
              (std::vector<std::string>{"Coastal Conf.", "Coastal Conf. (Bay Div.)", "Inland Conf.",
                                        "Inland Conf. (North Div.)", "Inland Conf. (Central Div.)",
                                        "Inland Conf. (South Div.)", "Far Conf."}));
    // 9/13/2020 to 2/7/2021 is 147 days; the list runs to 1.1 times that.
    EXPECT_EQ(f.Combo3.count(), 162);
    EXPECT_EQ(f.Combo3.items[0], "1 day");
    EXPECT_EQ(f.ComboAfterDaysRest.items[0], "1 Days");
    EXPECT_EQ(f.ComboAfter.items[9], "10 or More Games");
    EXPECT_EQ(f.Combo5.items, (std::vector<std::string>{" 2020", " 2021"}));
}

namespace {
// Runs the same set-up and helpers on a league of the CF edition, whose form offers no stadium
// choice.
struct CollegeForm : Form {
    CollegeForm() : Form(goldenLeague(Edition::CF)) {}
};
}  // namespace

TEST_F(CollegeForm, AStadiumQueryIsKeptWhereNoStadiumIsOffered) {
    EXPECT_FALSE(f.stadiumOffered);
    q.OppKind = opp::Stadium;
    q.OppValue = 3;
    TabTrends_Activate(s, f);
    // As with teams the lists cannot show, no option is on, and the query's kind and value must
    // outlast the activation instead of being reset to any opponent.
    EXPECT_EQ(f.opponentOption, -1);
    EXPECT_FALSE(f.ComboStadium.visible);
    EXPECT_EQ(q.OppKind, opp::Stadium);
    EXPECT_EQ(q.OppValue, 3);
}
