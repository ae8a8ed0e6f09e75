// The words of a trend: its description, after phrase and date phrases.
#include <gtest/gtest.h>

#include <functional>

#include "trend_fixtures.h"
#include "trends/trend_texts.h"

using namespace zb;
using namespace zb::test;

namespace {

// Checks the exact wording a trend query turns into, comparing whole strings so that spaces,
// commas and the carriage return before the dates all count. The fixture loads a small league once
// per test; base() supplies a valid starting query and range() the date part that this query
// produces. Table rows each start from a fresh query, so a failing row points at what that row
// sets. The last test goes the other way and expects ZbError for numbers that the season or the
// vocabulary has no entry for. Since db refers into ts, ts has to be declared first.
struct Texts : ::testing::Test {
    TrendSession ts{conferenceLeague(), {2022, 1, 20, 12, 0, 0}};
    const SeasonDb& db = ts.s.season;
    const TrendVocabulary& v = TMS_Elaborate(Edition::PF);
    void SetUp() override { ASSERT_EQ(ts.ls->result, LoadResult::Loaded); }

    // Lakeside after any game against any opponent, dates 2 to 3.
    TrendQuery base() const { return teamQuery(3, 2, 3); }
    // The dates come from the loaded season, so just the joining words and spaces are fixed here.
    // Positions 2 and 3 have to stay the same as in base().
    std::string range() const { return " From " + db.DateTexts[2] + " To " + db.DateTexts[3]; }
};

using Change = std::function<void(TrendQuery&)>;

}  // namespace

// Each row spells out the text up to the dates, because a condition can change the spacing around
// it as well as the words. An exact line, for example, leaves two spaces after "vs.".
TEST_F(Texts, TheDescriptionJoinsTeamConditionsOpponentAndDates) {
    const std::string lakeside = "Lakeside Loons, After Any Game, vs. ";
    struct Case {
        const char* what;
        Change set;
        std::string text;  // before the date part
    };
    // Exact lines are given in tenths of a point and drop a zero fraction: -35 reads -3.5, 70
    // reads 7 and 0 reads PK. Code 203 gives "Inland Conf." both as the team and as the opponent.
    const Case cases[] = {
        {"losing twice with little rest",
         [](TrendQuery& q) {
             q.AfterBits = after::Losing, q.AfterStreak = 2, q.RestMode = rest::LessThan, q.RestLimit = 7;
         },
         "Lakeside Loons, After Losing 2 Games Less Than 7 Days Rest, vs. Any Opponent, \r"},
        {"a streak of one adds nothing", [](TrendQuery& q) { q.AfterStreak = 1; }, lakeside + "Any Opponent, \r"},
        {"more than 3 days", [](TrendQuery& q) { q.RestMode = rest::MoreThan, q.RestLimit = 3; },
         "Lakeside Loons, After Any Game More Than 3 Days Rest, vs. Any Opponent, \r"},
        {"a rest limit of 0 has no digits", [](TrendQuery& q) { q.RestMode = rest::LessThan, q.RestLimit = 0; },
         "Lakeside Loons, After Any Game Less Than  Days Rest, vs. Any Opponent, \r"},
        {"an unknown rest mode", [](TrendQuery& q) { q.RestMode = 3, q.RestLimit = 3; }, lakeside + "Any Opponent, \r"},
        {"a pick", [](TrendQuery& q) { q.OppKind = opp::ExactLine, q.OppValue = 0; },
         lakeside + " Any Opponent When The Line Is PK, \r"},
        {"a line of -3.5", [](TrendQuery& q) { q.OppKind = opp::ExactLine, q.OppValue = -35; },
         lakeside + " Any Opponent When The Line Is -3.5, \r"},
        {"a line of 7", [](TrendQuery& q) { q.OppKind = opp::ExactLine, q.OppValue = 70; },
         lakeside + " Any Opponent When The Line Is 7, \r"},
        {"stadium type 1 has no name", [](TrendQuery& q) { q.OppKind = opp::Stadium, q.OppValue = 1; },
         lakeside + ", \r"},
        {"a dome", [](TrendQuery& q) { q.OppKind = opp::Stadium, q.OppValue = 3; }, lakeside + " Dome, \r"},
        {"retractable roof and turf", [](TrendQuery& q) { q.OppKind = opp::Stadium, q.OppValue = 5; },
         lakeside + " Retractable/Artifical, \r"},
        {"head to head", [](TrendQuery& q) { q.OppKind = opp::HeadToHead, q.OppValue = 1; },
         lakeside + " Harbor City, \r"},
        {"against a division", [](TrendQuery& q) { q.OppKind = opp::VsConference, q.OppValue = 203; },
         lakeside + "Inland Conf., \r"},
        {"at home", [](TrendQuery& q) { q.OppKind = opp::Home; }, lakeside + "Home, \r"},
        {"good opponents", [](TrendQuery& q) { q.OppKind = opp::GoodTeams; }, lakeside + "Good Teams, \r"},
        {"a division's conference", [](TrendQuery& q) { q.TeamKind = team_kind::Conference, q.ConfCode = 203; },
         "Inland Conf., After Any Game, vs. Any Opponent, \r"},
        {"the dialog's all teams",
         [](TrendQuery& q) {
             // Only the team list is set here, yet the text has to match the one for a stored
             // team_kind::All further down.
             q.setTeams({1, 2, 3});
         },
         "All Teams, After Any Game, vs. Any Opponent, \r"},
        {"bad teams", [](TrendQuery& q) { q.TeamKind = team_kind::Bad; },
         "Bad Teams, After Any Game, vs. Any Opponent, \r"},
        {"good teams", [](TrendQuery& q) { q.TeamKind = team_kind::Good; },
         "Good Teams, After Any Game, vs. Any Opponent, \r"},
        {"stored all teams", [](TrendQuery& q) { q.TeamKind = team_kind::All; },
         "All Teams, After Any Game, vs. Any Opponent, \r"},
    };
    for (const Case& c : cases) {
        // A new base query for each row keeps one row's conditions from leaking into the next.
        TrendQuery q = base();
        c.set(q);
        // No row touches the date fields, so the same range ends every description.
        EXPECT_EQ(TMS_Describe(db, v, q), c.text + range()) << c.what;
    }

    // The text of the untouched base query; from here on only the date part varies.
    const std::string head = lakeside + "Any Opponent, \r";
    struct DateCase {
        int16_t flags, value;
        std::string text;
    };
    // The season position sits in the high byte of the value, so 1 << 8 picks the first season,
    // 2020. A month, weekday or day limit is a small number instead, and its words follow the
    // range when both flags are set.
    const DateCase dates[] = {
        {date_flag::CurrentDatabase, 0, " Current Database Only (" + db.FMD_Database + ")"},
        {date_flag::Season, 1 << 8, " During the 2020 Season"},
        {date_flag::Range | date_flag::Month, 10, range() + " During the Month of October"},
        {date_flag::Range | date_flag::Weekday, 1, range() + " When Playing on Sunday"},
        {date_flag::Range | date_flag::Early, 30, range() + " Early Season Games, Less than 30 days(s)"},
        {date_flag::Range | date_flag::Late, 60, range() + " Late Season Games, More than 60 day(s)"},
    };
    for (const DateCase& d : dates) {
        TrendQuery q = base();
        q.DateFlags = d.flags;
        q.DateValue = d.value;
        EXPECT_EQ(TMS_Describe(db, v, q), head + d.text) << d.flags;
    }
}

// The order of the names is fixed by the phrase and not by the caller. A margin shows only beside
// a result it belongs to, and a margin of 0 adds no brackets.
TEST_F(Texts, TheAfterPhraseHasAFixedOrder) {
    struct Case {
        int32_t bits;
        int16_t su, ats, ou;
        const char* text;
    };
    // 0xFFF sets the twelve low bits at once, opposites included, so the last row shows the full
    // order of all twelve names. No bits at all gives "Any Game".
    const Case cases[] = {
        {0, 0, 0, 0, "Any Game"},
        {after::Winning | after::AtHome, 7, 0, 0, "Winning (>7)+At Home"},
        {after::OnTheRoad, 0, 0, 0, "On The Road"},
        {after::LosingATS, 0, 3, 0, "Losing ATS (>3)"},
        {after::GoingUnder | after::GoodTeam, 0, 0, 2, "Going Under (>2)+Good Team"},
        {0xFFF, 0, 0, 0,
         "Winning+Losing+Winning ATS+Losing ATS+Going Over+Going Under+On The Road+At Home+As Fav+As Dog+Good "
         "Team+Bad Team"},
    };
    for (const Case& c : cases) {
        // The phrase needs no season, so a default query with just the after fields filled in is
        // enough.
        TrendQuery q;
        q.AfterBits = c.bits;
        q.MarginSU = c.su;
        q.MarginATS = c.ats;
        q.MarginOU = c.ou;
        EXPECT_EQ(TMS_AfterText(q), c.text) << c.bits;
    }
}

// Both phrases are checked from one query: the long one reads the query itself, the short one its
// packed form, so the short text also shows that packing keeps the date fields.
TEST_F(Texts, TheLongAndShortDatePhrases) {
    const std::string from = db.DateTexts[2], to = db.DateTexts[3];
    struct Case {
        int16_t flags, value;
        std::string when, shortWhen;
    };
    // A season and a day limit share one value: (1 << 8) | 60 is 316, whose high byte 1 means 2020
    // and whose low byte is the 60 days. Likewise (2 << 8) | 7 is 519, season 2021 and 7 days.
    const Case cases[] = {
        {0, 0, "", ""},
        {date_flag::Range | date_flag::Month, 10, "From " + from + " To " + to + " During the Month of October",
         "9/12/2021 to 1/9/2022 Month of October"},
        {date_flag::CurrentDatabase | date_flag::Weekday, 1,
         "Current Database (" + db.FMD_Database + ") When Playing on Sunday", "Current Database On Sunday"},
        {date_flag::Season | date_flag::Late, (1 << 8) | 60, "During the 2020 Season Late Season Games, More than  60",
         "2020 Season Late Season, > 60"},
        {date_flag::Season | date_flag::Early, (2 << 8) | 7, "During the 2021 Season Early Season Games, Less than  7",
         "2021 Season Early Season, < 7"},
    };
    for (const Case& c : cases) {
        // The base positions 2 and 3 stay set in every row, so the row without flags shows that
        // positions alone produce no text.
        TrendQuery q = base();
        q.DateFlags = c.flags;
        q.DateValue = c.value;
        EXPECT_EQ(TMS_WhenText(db, v, q), c.when) << c.flags;
        EXPECT_EQ(TMS_WhenShortText(db, v, TMS_PackQuery(q)), c.shortWhen) << c.flags;
    }
}

// Each row breaks one number of an otherwise valid query, so the error can only come from that
// number.
TEST_F(Texts, NumbersOutsideTheirTablesRaiseTheError) {
    const std::vector<std::pair<const char*, Change>> bad = {
        {"team", [](TrendQuery& q) { q.setTeams({9}); }},
        {"no opponent kind", [](TrendQuery& q) { q.OppKind = 0; }},
        {"head-to-head team", [](TrendQuery& q) { q.OppKind = opp::HeadToHead, q.OppValue = 0; }},
        {"conference", [](TrendQuery& q) { q.TeamKind = team_kind::Conference, q.ConfCode = 900; }},
        {"date position", [](TrendQuery& q) { q.ToIndex = 9; }},
        {"season", [](TrendQuery& q) { q.DateFlags = date_flag::Season, q.DateValue = 5 << 8; }},
        {"month", [](TrendQuery& q) { q.DateFlags |= date_flag::Month, q.DateValue = 13; }},
    };
    for (const auto& [what, set] : bad) {
        TrendQuery q = base();
        set(q);
        // The row's label names the bad number, as a missing exception would otherwise not tell
        // which row failed.
        EXPECT_THROW(TMS_Describe(db, v, q), ZbError) << what;
    }
    // The short phrase has to refuse a bad position as well. Position 0 is already outside, since
    // dates count from 1.
    TrendQuery q = base();
    q.FromIndex = 0;
    EXPECT_THROW(TMS_WhenShortText(db, v, TMS_PackQuery(q)), ZbError);
}
