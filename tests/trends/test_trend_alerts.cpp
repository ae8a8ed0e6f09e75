// Whether a stored trend applies to one side of a game of the current
// date: the team, situation and range, the after conditions on the team's
// earlier games of the season, rest, dates and opponents.
#include <gtest/gtest.h>

#include "season/season_load.h"
#include "shell/page_links.h"
#include "shell/view_dispatch.h"
#include "trend_fixtures.h"
#include "trends/recent_form.h"
#include "trends/trend_alert_test.h"
#include "trends/trend_alerts_page.h"
#include "trends/trend_files.h"
#include "trends/trend_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

// Teams A..H; East's North division holds A and B, South the others.
//   2020 season: 12/27 F at A 20-10
//   9/12 A at B 24-10, B by 3, total 40
//   9/19 C at A 17-20, A by 3 (a push), total 37 (a push)
//   9/26 D at C 30-20, C by 1, total 44; G at H not played
// and on 10/3 (the current date, a Sunday):
//   A at B, B by 3.5, total 44; D at C without a line; E at F a pick;
//   G at H, H by 24, total 50; by rotation number D at C, G at H, A at B
//   and E at F.
FixtureBuilder alertLeague() {
    // Teams are numbered from 1 in the order they are added, so A is 1 and H is 8. The tests rely
    // on these numbers for teams, opponents and visitors.
    FixtureBuilder fx(Edition::PF);
    fx.conference("East", "EA", {{"North", "N"}, {"South", "S"}});
    // A and B get division code 101 and the other six 102. The conference above both divisions is
    // addressed as 100 in the cases below.
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"})
        fx.team(name, std::string(name) + "s").member(std::string("AB").find(name[0]) != std::string::npos ? 101 : 102);
    fx.season(2020).game(day(2020, 12, 27), 6, 1).score(20, 10).line(-3).total(40);
    FixtureSeason& s = fx.season(2021);
    // A game takes the visitor first, then the home team, and the score follows the same order. A
    // negative line favours the home team: here B by 3, so A wins 24-10 as the underdog.
    s.game(day(2021, 9, 12), 1, 2).score(24, 10).line(-3).total(40);
    s.game(day(2021, 9, 19), 3, 1).score(17, 20).line(-3).total(37);
    s.game(day(2021, 9, 26), 4, 3).score(30, 20).line(-1).total(44);
    s.game(day(2021, 9, 26), 7, 8).unplayed().line(-3).total(40);
    // Rotation numbers deliberately disagree with the order of insertion: 103, 101, 104, 102. A
    // page that listed games in table order would therefore fail the order check.
    s.game(kPageDay, 1, 2).unplayed().line(-3.5).total(44).rotation(103);
    s.game(kPageDay, 4, 3).unplayed().noLine().total(0).rotation(101);
    s.game(kPageDay, 5, 6).unplayed().line(0).total(40).rotation(104);
    s.game(kPageDay, 7, 8).unplayed().line(-24).total(50).rotation(102);
    return fx;
}

// These are the values of the side argument: which of the two teams in the game the trend is
// tested for.
constexpr int16_t kVisitor = 1, kHome = 0;

// Holds one loaded session per test with the current date at the page day, so games before 10/3
// are the history and those on 10/3 are the candidates.
struct Alert : ::testing::Test {
    TrendSession ts{alertLeague()};
    Session& s = ts.s;
    void SetUp() override {
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        FMS_SetCurrentDate(s.season, kPageDay);
    }
    // Today's game between these teams.
    int32_t game(int16_t visitor) const {
        const SeasonDb& db = s.season;
        // The table is read from index 1, which leaves 0 free to mean that no such game exists.
        // The visitor is enough to identify a game, as no team is the visitor twice on that date.
        for (int32_t g = 1; g <= db.GameTableCount; ++g)
            if (db.GameTable[static_cast<size_t>(g)].Date == kPageDay &&
                db.GameTable[static_cast<size_t>(g)].Visitor == visitor)
                return g;
        return 0;
    }
};

// A compact way to write a stored trend: the defaults describe one team in all games, over all
// lines, with no further condition, and a case names just what differs. The cases use designated
// initializers, which must follow declaration order, so moving a field can break their
// compilation.
struct Trend {
    // Situations are numbered 1 to 9 in the order of the history page's rows, and 8 is the range
    // number for all lines in this edition. Range 0 is a pick to 2.5 points and 7 is a game
    // without a line.
    int16_t kind = team_kind::One, team = 0, situation = 1, range = 8;
    int32_t after = 0;
    // For results the streak is how many earlier games in a row must qualify. The margin is strict
    // and applies to the oldest of them: A won by 14 and then by 3, so a streak of 2 passes with
    // margin 7 but not with 14, and a streak of 1 fails with 7.
    int16_t streak = 1, marginSU = 0;
    int32_t oppKind = opp::Any;
    // The meaning of oppValue depends on oppKind: tenths of a point for an exact line (35 is 3.5),
    // a team number for head to head, and a conference or division code for VsConference. The rest
    // limit is in days and is exclusive in both directions.
    int16_t oppValue = 0, restMode = rest::Any, restLimit = 0;
    // The flags decide how dateValue is read: as a month, as a weekday with Sunday as 1, or as
    // season * 256 + days. In the last form 2 * 256 + 21 is 21 days into the second loaded season,
    // the distance from 9/12 to 10/3.
    int16_t dateFlags = date_flag::Range, dateValue = 0, confCode = 0;

    TrendRecord record() const {
        TrendRecord r;
        TrendDef& d = r.Def;
        d.TeamKind = kind, d.Team = team, d.ConfCode = confCode, d.AfterBits = after, d.AfterStreak = streak;
        d.MarginSU = marginSU, d.OppKind = oppKind, d.OppValue = oppValue, d.RestMode = restMode;
        // Both date indices are set to 1 simply to have a range the database can name. The
        // matching does not depend on the dates a record was counted over.
        d.RestLimit = restLimit, d.DateFlags = dateFlags, d.DateValue = dateValue, d.FromIndex = 1, d.ToIndex = 1;
        r.Column = kAgainstSpread, r.Situation = situation, r.PointRange = range;
        return r;
    }
};

}  // namespace

TEST_F(Alert, EachConditionOfTheTrendIsTestedFromTheTeamsSide) {
    // A case picks one of the games of 10/3 by its visitor and one side of it, then says whether
    // the trend should apply to that side.
    struct Case {
        const char* what;
        Trend trend;
        int16_t visitor;  // the game
        int16_t side;
        bool applies;
    };
    const Trend teamA{.team = 1};
    // Works on a copy of teamA, so a change made for one case cannot leak into the next.
    const auto a = [&](auto change) {
        Trend t = teamA;
        change(t);
        return t;
    };
    // The after cases follow from the schedule. A's game of 9/19 was won by exactly the line of 3
    // and totalled exactly 37, so it is neither a cover nor a failure, neither over nor under, and
    // it also breaks a streak of covers. G's unplayed game of 9/26 gives no result of any kind but
    // still counts as a road game. F's win of 2020 does not carry into 2021. A's rest is 14 days,
    // from 9/19 to 10/3.
    const Case cases[] = {
        {"the trend's own team", teamA, 1, kVisitor, true},
        {"another team", teamA, 1, kHome, false},
        {"good teams need a recent form", {.kind = team_kind::Good}, 5, kVisitor, false},
        {"bad teams need a recent form", {.kind = team_kind::Bad}, 5, kVisitor, false},
        {"all teams", {.kind = team_kind::All}, 5, kHome, true},
        {"a conference's member", {.kind = team_kind::Conference, .team = 1, .confCode = 100}, 4, kHome, true},
        {"a division's other member", {.kind = team_kind::Conference, .team = 1, .confCode = 101}, 1, kHome, true},
        {"outside the division", {.kind = team_kind::Conference, .team = 1, .confCode = 101}, 4, kHome, false},
        // A pick makes both teams the favourite, neither the underdog.
        {"a pick: the visitor as favourite", {.kind = team_kind::All, .situation = 4}, 5, kVisitor, true},
        {"a pick: the home team as favourite", {.kind = team_kind::All, .situation = 4}, 5, kHome, true},
        {"a pick: the visitor is no underdog", {.kind = team_kind::All, .situation = 5}, 5, kVisitor, false},
        {"a pick: the home team is no underdog", {.kind = team_kind::All, .situation = 5}, 5, kHome, false},
        {"a pick: home favourite", {.kind = team_kind::All, .situation = 6, .range = 0}, 5, kHome, true},
        {"a pick: away favourite", {.kind = team_kind::All, .situation = 8, .range = 0}, 5, kVisitor, true},
        {"a pick: no away underdog", {.kind = team_kind::All, .situation = 9}, 5, kVisitor, false},
        {"a pick in every game", {.kind = team_kind::All, .situation = 1, .range = 0}, 5, kHome, true},
        {"no line, away", {.kind = team_kind::All, .situation = 3, .range = 7}, 4, kVisitor, true},
        {"no line, all lines", {.kind = team_kind::All, .situation = 2}, 4, kHome, true},
        {"no line, no favourite", {.kind = team_kind::All, .situation = 4, .range = 7}, 4, kHome, false},
        {"no line, no range", {.kind = team_kind::All, .situation = 1, .range = 0}, 4, kHome, false},
        {"24 points is the last range", {.kind = team_kind::All, .situation = 6, .range = 6}, 7, kHome, true},
        {"3.5 points", {.kind = team_kind::All, .situation = 9, .range = 1}, 1, kVisitor, true},
        {"won twice", a([](Trend& t) { t.after = after::Winning, t.streak = 2; }), 1, kVisitor, true},
        {"won twice, the older by more than 7",
         a([](Trend& t) { t.after = after::Winning, t.streak = 2, t.marginSU = 7; }), 1, kVisitor, true},
        {"the older win was by 14", a([](Trend& t) { t.after = after::Winning, t.streak = 2, t.marginSU = 14; }), 1,
         kVisitor, false},
        {"the last win was by 3", a([](Trend& t) { t.after = after::Winning, t.marginSU = 7; }), 1, kVisitor, false},
        {"one earlier game of the season", {.team = 4, .after = after::Winning, .streak = 2}, 4, kVisitor, false},
        {"one win of the season", {.team = 4, .after = after::Winning}, 4, kVisitor, true},
        {"the win was last season", {.team = 6, .after = after::Winning}, 5, kHome, false},
        {"no earlier game at all", {.team = 5, .after = after::AtHome}, 5, kVisitor, false},
        {"as dog, other teams' games between", {.team = 4, .after = after::AsDog}, 4, kVisitor, true},
        {"was favoured, not a dog", a([](Trend& t) { t.after = after::AsDog; }), 1, kVisitor, false},
        {"a push covers nothing", a([](Trend& t) { t.after = after::WinningATS; }), 1, kVisitor, false},
        {"a push fails nothing", a([](Trend& t) { t.after = after::LosingATS; }), 1, kVisitor, false},
        {"covered twice ago", a([](Trend& t) { t.after = after::WinningATS, t.streak = 2; }), 1, kVisitor, false},
        {"on the total", a([](Trend& t) { t.after = after::GoingUnder; }), 1, kVisitor, false},
        {"went over", {.team = 4, .after = after::GoingOver}, 4, kVisitor, true},
        {"not played: no win", {.team = 7, .after = after::Winning}, 7, kVisitor, false},
        {"not played: no loss", {.team = 7, .after = after::Losing}, 7, kVisitor, false},
        {"not played: no cover", {.team = 7, .after = after::LosingATS}, 7, kVisitor, false},
        {"not played: still on the road", {.team = 7, .after = after::OnTheRoad}, 7, kVisitor, true},
        {"after a bad team", {.team = 4, .after = after::BadTeam, .streak = 3}, 4, kVisitor, true},
        {"the most recent opponent only", a([](Trend& t) { t.after = after::BadTeam; }), 1, kVisitor, false},
        {"14 days of rest, fewer than 15", a([](Trend& t) { t.restMode = rest::LessThan, t.restLimit = 15; }), 1,
         kVisitor, true},
        {"not fewer than 14", a([](Trend& t) { t.restMode = rest::LessThan, t.restLimit = 14; }), 1, kVisitor, false},
        {"more than 13", a([](Trend& t) { t.restMode = rest::MoreThan, t.restLimit = 13; }), 1, kVisitor, true},
        {"not more than 14", a([](Trend& t) { t.restMode = rest::MoreThan, t.restLimit = 14; }), 1, kVisitor, false},
        {"no previous game, no rest", {.team = 5, .restMode = rest::LessThan, .restLimit = 30}, 5, kVisitor, false},
        {"in October", a([](Trend& t) { t.dateFlags = 0x24, t.dateValue = 10; }), 1, kVisitor, true},
        {"not in September", a([](Trend& t) { t.dateFlags = 0x24, t.dateValue = 9; }), 1, kVisitor, false},
        {"on a Sunday", a([](Trend& t) { t.dateFlags = 0x30, t.dateValue = 1; }), 1, kVisitor, true},
        {"21 days into the season", a([](Trend& t) { t.dateFlags = 0x48, t.dateValue = 2 * 256 + 21; }), 1, kVisitor,
         true},
        {"not within 20 days", a([](Trend& t) { t.dateFlags = 0x48, t.dateValue = 2 * 256 + 20; }), 1, kVisitor, false},
        {"late enough", a([](Trend& t) { t.dateFlags = 0x88, t.dateValue = 2 * 256 + 21; }), 1, kVisitor, true},
        {"the exact line", a([](Trend& t) { t.oppKind = opp::ExactLine, t.oppValue = 35; }), 1, kVisitor, true},
        {"another line", a([](Trend& t) { t.oppKind = opp::ExactLine, t.oppValue = 30; }), 1, kVisitor, false},
        {"the pick as a line", {.kind = team_kind::All, .oppKind = opp::ExactLine}, 5, kHome, true},
        {"no line is no exact line", {.kind = team_kind::All, .oppKind = opp::ExactLine, .oppValue = 990}, 4, kHome,
         false},
        {"a division opponent", a([](Trend& t) { t.oppKind = opp::Division; }), 1, kVisitor, true},
        {"a conference opponent", a([](Trend& t) { t.oppKind = opp::Conference; }), 1, kVisitor, true},
        {"not outside the conference", a([](Trend& t) { t.oppKind = opp::NonConference; }), 1, kVisitor, false},
        {"head to head", a([](Trend& t) { t.oppKind = opp::HeadToHead, t.oppValue = 2; }), 1, kVisitor, true},
        {"another opponent", a([](Trend& t) { t.oppKind = opp::HeadToHead, t.oppValue = 3; }), 1, kVisitor, false},
        {"away", a([](Trend& t) { t.oppKind = opp::Away; }), 1, kVisitor, true},
        {"not at home", a([](Trend& t) { t.oppKind = opp::Home; }), 1, kVisitor, false},
        {"vs. the North", a([](Trend& t) { t.oppKind = opp::VsConference, t.oppValue = 101; }), 1, kVisitor, true},
        {"vs. East", a([](Trend& t) { t.oppKind = opp::VsConference, t.oppValue = 100; }), 1, kVisitor, true},
        {"a regular season game", a([](Trend& t) { t.oppKind = opp::RegularSeason; }), 1, kVisitor, true},
    };
    // The good and bad team setting is narrowed to one game to match the recent form filled just
    // below; the two numbers should be changed together.
    const TrendEngineInputs in = [&] {
        TrendEngineInputs i = trendEngineInputs(s);
        i.goodBad.ngames = 1;
        return i;
    }();
    // Filled before the loop because the cases on good and bad teams, and on a bad opponent,
    // depend on recent form.
    TMS_FillRecentForm(s.season, 1);
    // After its own expectation, a case's trend is also tried on both sides of the four games of
    // the day. There the two ways of finding earlier games merely have to agree, whatever the
    // answer is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t g = game(c.visitor);
        // A mistyped visitor would give game 0, and a case expecting false could then pass for the
        // wrong reason.
        ASSERT_NE(g, 0);
        EXPECT_EQ(TMS_TrendAppliesToGame(in, c.trend.record(), g, c.side), c.applies);
        // Walking the whole game table back finds the same games.
        for (int16_t visitor : {1, 4, 5, 7})
            for (int16_t side : {kVisitor, kHome})
                EXPECT_EQ(TMS_TrendAppliesToGame(in, c.trend.record(), game(visitor), side),
                          TMS_TrendAppliesToGame(in, c.trend.record(), game(visitor), side, EarlierGames::TableWalk));
    }
}

// An earlier pick, unlike the game's own, makes neither team the favourite:
// on the hand-worked league A was favoured on 9/19 and played a pick on
// 9/26 before its game of 10/3.
TEST(AlertAfterRoles, AnEarlierPickWasPlayedNeitherAsFavouriteNorAsUnderdog) {
    TrendSession ts{goldenLeague()};
    ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
    const TrendEngineInputs in = trendEngineInputs(ts.s);
    // The trend stays fixed on team 1, so the game and the side must be chosen to make A the team
    // tested.
    const auto applies = [&](int32_t after, int32_t game, int16_t side) {
        const Trend t{.team = 1, .after = after};
        return TMS_TrendAppliesToGame(in, t.record(), game, side);
    };
    // Positions in the game table: A's visit to D on 9/26, and its home game against B on 10/3.
    constexpr int32_t kAtD = 3, kBAtA = 4;
    // Before the visit to D, A's last game is that of 9/19, where it was favoured, so the
    // favourite condition holds and the underdog one does not.
    EXPECT_TRUE(applies(after::AsFav, kAtD, kVisitor));
    EXPECT_FALSE(applies(after::AsDog, kAtD, kVisitor));
    // Before the game with B, the last game is the pick at D, and both conditions fail. This
    // differs from a pick in the tested game itself, which makes both teams the favourite.
    EXPECT_FALSE(applies(after::AsFav, kBAtA, kHome));
    EXPECT_FALSE(applies(after::AsDog, kBAtA, kHome));
}

// ---- the Trend Alerts page on the same league

namespace {

// Adds the page to the league above. The base setup runs first because the views are registered on
// a loaded season, and the list kind is chosen before the switch so that the page reads the trends
// saved by myTrends.
struct Alerts : Alert {
    void SetUp() override {
        Alert::SetUp();
        registerTrends(s);
        s.shell.values.AlertsListKind = "MYTRENDS";
        MD_Switch(s, kTrendAlertsView);
    }
    void myTrends(const std::vector<TrendRecord>& trends) {
        TrendListData list;
        // Appended and not assigned, so that whatever a new list already holds stays in front. The
        // page's history links number the trends given here from 1.
        list.Trends.insert(list.Trends.end(), trends.begin(), trends.end());
        TMS_SaveMyTrends(s, list);
    }
    // Builds the page from the list last saved and returns its whole text, so myTrends has to come
    // before it.
    std::string page() {
        MD_TrendAlerts(s);
        return s.output.page.buffer.str();
    }
    // Direction 1 is a trend for the team or the over, 0 one against. The record text is padded
    // with blanks to its fixed length, and those blanks show up again in the links: "4-1-0 *" is
    // followed by 13 of them.
    static TrendRecord stored(Trend t, int16_t column, int16_t direction, const std::string& record) {
        TrendRecord r = t.record();
        r.Column = column;
        r.Direction = direction;
        r.RecordText = record;
        r.RecordText.resize(kTrendRecordTextLength, ' ');
        return r;
    }
    static size_t count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

const std::string kSmallTag = "<SMALL>";
const std::string kFontTag = "<FONT FACE=\"Arial\" SIZE=\"2\">";

}  // namespace

TEST_F(Alerts, GamesInRotationOrderWithGroupsAnchorsAndASummary) {
    myTrends({});
    const std::string text = page();
    // Searching backwards from position 0 can match just at the very start, so this checks the
    // page's opening text. The day of the month is padded to two places, hence the double blank
    // before the 3.
    EXPECT_EQ(text.rfind("<CENTER><HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>" + kFontTag +
                             "<H3>Trend Watch Alerts</H3><P>My Trends Alert Report for Sun. Oct  3, 2021</P></CENTER>",
                         0),
              0u)
        << text.substr(0, 300);
    // The favourite comes first with its line, and the home team carries the "at" wherever it
    // stands. A pick or a missing line puts the home team first.
    const size_t dc = text.find("<B>at C by NL D    O/U NL</B>"), gh = text.find("<B>at H by 24.0 G    O/U 50.0</B>"),
                 ab = text.find("<B>at B by 3.5 A    O/U 44.0</B>"), ef = text.find("<B>at F by PK E    O/U 40.0</B>");
    ASSERT_NE(dc, std::string::npos);
    EXPECT_LT(dc, gh);
    EXPECT_LT(gh, ab);
    EXPECT_LT(ab, ef);
    // The game without a line: its notice and three empty tables.
    const std::string sep = "</TABLE><BR><TABLE WIDTH=98% BORDER=0 CELLPADDING=0 CELLSPACING=1>";
    EXPECT_NE(text.find(kFontTag + "Line Does Not Exist For This Game</TD></TR>" + sep + sep + sep + "</TABLE><BR>"),
              std::string::npos);
    // Every game with a line lists the four groups, even without trends.
    EXPECT_EQ(count(text, "Individual Team Trends Which Match:"), 3u);
    EXPECT_EQ(count(text, "Bad Team Trends Which Match:"), 3u);
    // Three games with a line times four groups gives twelve column headings.
    EXPECT_EQ(count(text, kSmallTag + "Team</TD><TD>" + kSmallTag + "After</TD>"), 12u);
    // Anchors: no Previous on the first, no Next on the last.
    EXPECT_NE(text.find("<A NAME=\"Game1\"><A HREF=\"#Top\">Back To Top</A></A>&nbsp;&nbsp;<A HREF=\"#Game2\">Next</A>"
                        "</TD>"),
              std::string::npos);
    // Anchors are numbered by position on the page and include the game without a line: D at C is
    // Game1, so A at B is Game3 and E at F is Game4.
    EXPECT_NE(text.find("<A NAME=\"Game4\"><A HREF=\"#Top\">Back To Top</A></A>&nbsp;&nbsp;<A HREF=\"#Game3\">"
                        "Previous</A></TD>"),
              std::string::npos);
    // Summary rows for the three games with a line, with no votes.
    EXPECT_EQ(count(text, "<TR><TD>" + kFontTag + "<A HREF=\"#Game"), 3u);
    // The game without a line keeps its anchor but gets no summary row.
    EXPECT_EQ(text.find("<A HREF=\"#Game1\">at C"), std::string::npos);
    EXPECT_NE(text.find("<A HREF=\"#Game3\">at B by 3.5 A    O/U 44.0</A></TD><TD>" + kSmallTag + kSmallTag +
                        "A 0<BR>B 0</TD><TD>" + kSmallTag + kSmallTag + "Over 0<BR>Under 0</TD></TR>"),
              std::string::npos);
}

TEST_F(Alerts, MatchingTrendsListTheirRowsAndVote) {
    const Trend teamA{.team = 1};
    // Narrows A's own trend to games against B, which is today's opponent.
    Trend versusB = teamA;
    versusB.oppKind = opp::HeadToHead, versusB.oppValue = 2;
    Trend anyVersusB{.kind = team_kind::All, .oppKind = opp::HeadToHead, .oppValue = 2};
    Trend east{.kind = team_kind::Conference, .team = 1, .confCode = 100};
    Trend afterWin = teamA;
    afterWin.after = after::Winning;
    // The position here becomes the link number: the trend of all teams against B is 1, A's own
    // against B is 2, the conference's is 3 and A's after a win is 4.
    myTrends({stored(anyVersusB, kAgainstSpread, 1, "9-1-0 *"), stored(versusB, kAgainstSpread, 1, "4-1-0 *"),
              stored(east, kOverUnder, 1, "20-10-0 *"), stored(afterWin, kAgainstSpread, 0, "2-9-0 *")});
    const std::string text = page();
    const size_t game = text.find("<B>at B by 3.5 A    O/U 44.0</B>");
    // Cuts the text from the title of A at B to the anchor of the next game, so that matches in
    // other games or in the summary do not count.
    const std::string section = text.substr(game, text.find("<A NAME=\"Game4\"") - game);
    // The trend of all teams against B is not listed in this game. It adds no vote either: A ends
    // with 1 in the summary, from its own trend against B.
    EXPECT_EQ(section.find("9-1-0"), std::string::npos);
    // Direction 1 shows the team in green, and the link leads to the second trend of the list.
    EXPECT_NE(section.find("<TR><TD>" + kSmallTag + "<FONT COLOR=GREEN><B>A</B></TD><TD>" + kSmallTag +
                           "Any Game</TD><TD>" + kSmallTag + " vs. B</TD><TD>" + kSmallTag + "All Games</TD><TD>" +
                           kSmallTag + "All Lines</TD><TD>" + kSmallTag + "ATS</TD><TD>" + kSmallTag +
                           "<A HREF=\"ZBPOPUP-HISTORY-2\">4-1-0 *             </A></TD></TR>"),
              std::string::npos)
        << section;
    // A's trend after a win has direction 0, so A is shown in red and the vote goes to the
    // opponent, which is where B's 1 comes from.
    EXPECT_NE(section.find("<FONT COLOR=RED><B>A</B></TD><TD>" + kSmallTag + "Winning, 1 Game(s)</TD>"),
              std::string::npos);
    // A conference trend is marked with (c) after the padded record: 9 characters of text and 11
    // blanks come before the mark.
    EXPECT_NE(section.find("<A HREF=\"ZBPOPUP-HISTORY-3\">20-10-0 *" + std::string(11, ' ') + " (c)</A>"),
              std::string::npos)
        << section.substr(section.find("HISTORY-3"), 60);
    // A and B both belong to the conference, so its trend is listed once for each of them and
    // votes twice for the over.
    EXPECT_EQ(count(section, "ZBPOPUP-HISTORY-3"), 2u);
    EXPECT_NE(section.find("<FONT COLOR=GREEN><B>Over</B></FONT>/<FONT COLOR=RED><B>Under</B></FONT>"),
              std::string::npos);
    // A with the trend of its own and B with the one against A; the
    // conference's over for each team.
    EXPECT_NE(text.find(">at B by 3.5 A    O/U 44.0</A></TD><TD>" + kSmallTag + kSmallTag + "A 1<BR>B 1</TD><TD>" +
                        kSmallTag + kSmallTag + "Over 2<BR>Under 0</TD></TR>"),
              std::string::npos);
    // E and F are in the same conference, though in the other division, so they collect the same
    // two votes for the over and none for a team.
    EXPECT_NE(text.find(">at F by PK E    O/U 40.0</A></TD><TD>" + kSmallTag + kSmallTag + "E 0<BR>F 0</TD><TD>" +
                        kSmallTag + kSmallTag + "Over 2<BR>Under 0</TD></TR>"),
              std::string::npos);
}

TEST_F(Alerts, ADateWithoutGamesShowsNothingAndTheNextPageIsBuilt) {
    myTrends({});
    FMS_SetCurrentDate(s.season, day(2021, 9, 13));
    MD_TrendAlerts(s);
    // With no games on the date the view is reset to none, and the busy flag is down again. That
    // is why the view is switched back before the next page is built.
    EXPECT_EQ(s.shell.CurrentView, view::None);
    EXPECT_FALSE(s.trends.TrendAlertsBusy);
    FMS_SetCurrentDate(s.season, kPageDay);
    MD_Switch(s, kTrendAlertsView);
    EXPECT_NE(page().find("Trend Watch Alerts"), std::string::npos);
}

TEST_F(Alerts, TrendsWhoseDatesAreNotLoadedStillAlertButOpenNoHistory) {
    // Saved while other seasons were loaded: a season and a date range this
    // database cannot name. Whether a trend applies to a game does not
    // depend on the dates its record was counted over.
    Trend season{.team = 1, .dateFlags = date_flag::Season, .dateValue = 40 << 8};
    TrendRecord range = stored({.team = 1}, kAgainstSpread, 1, "7-0-0 *");
    // The season has 1-based games on a handful of dates, so these indices lie far beyond its date
    // list.
    range.Def.FromIndex = 30000, range.Def.ToIndex = 30001;
    myTrends({stored(season, kAgainstSpread, 1, "8-0-0 *"), range});
    const std::string text = page();
    EXPECT_NE(text.find("<A HREF=\"ZBPOPUP-HISTORY-1\">8-0-0 *"), std::string::npos);
    EXPECT_NE(text.find("<A HREF=\"ZBPOPUP-HISTORY-2\">7-0-0 *"), std::string::npos);
    int opened = 0;
    // Replaces the viewer's opener with a counter, which has to stay at 0 because both links must
    // be refused before they reach it.
    s.output.detailWindows.history = [&](Session&) { ++opened; };
    FakeUi& ui = ts.ls->fake.ui;
    for (const char* link : {"ZBPOPUP-HISTORY-1", "ZBPOPUP-HISTORY-2"}) {
        // The number of messages is taken anew for each link, so that one message cannot satisfy
        // both.
        const size_t before = ui.boxTexts().size();
        runLinkCommand(s, parseLinkCommand(link));
        ASSERT_EQ(ui.boxTexts().size(), before + 1) << link;
        EXPECT_EQ(ui.boxTexts().back(), "The dates of this trend are not in this database.");
    }
    EXPECT_EQ(opened, 0);
    // The busy flag has to come down on the refusing path as well as after a viewer was opened.
    EXPECT_FALSE(s.shell.LinkCommandBusy);
}

TEST_F(Alerts, AHistoryLinkOpensTheViewerOnItsTrendOnly) {
    // The two trends differ in team, situation and result column, so opening the wrong one would
    // show in the values captured below.
    myTrends({stored({.team = 1}, kAgainstSpread, 1, "4-1-0 *"), stored({.team = 2, .situation = 2}, kOverUnder, 0,
                                                                        "1-4-0 *")});
    page();
    std::vector<std::pair<int16_t, int32_t>> opened;  // team and cell
    // The checks sit inside the opener because the link's state holds just while it runs: the busy
    // flag is up and the query is set to the trend's team. DialogMode carries the cell as range *
    // 256 + situation.
    s.output.detailWindows.history = [&](Session& s) {
        opened.emplace_back(s.trends.TeamHistoryQuery.Teams[1], s.ui().dialog.DialogMode);
        EXPECT_TRUE(s.shell.LinkCommandBusy);
        EXPECT_TRUE(s.output.detail.HistoryAddAllowed);
        EXPECT_EQ(s.output.detail.HistoryTrends.at(1).ResultColumn, kOverUnder);
    };
    // A query for another team stands in for what the user had on the history page. It must be
    // back once the link is done.
    s.trends.TeamHistoryQuery = teamQuery(5, 1, 1);
    // Two trends are listed, so 1 and 2 are the valid numbers. Zero, a number past the end,
    // trailing letters, an empty text, a leading blank or sign and a number too large to hold must
    // all open nothing.
    for (const char* k : {"0", "3", "2x", "", " 2", "+2", "99999999999"})
        EXPECT_FALSE(runLinkCommand(s, parseLinkCommand(std::string("ZBPOPUP-HISTORY-") + k)) && !opened.empty()) << k;
    EXPECT_TRUE(opened.empty());
    runLinkCommand(s, parseLinkCommand("ZBPOPUP-HISTORY-2"));
    ASSERT_EQ(opened.size(), 1u);
    // All lines is range 8 and the trend's situation is 2, so the cell is 2050.
    EXPECT_EQ(opened[0], (std::pair<int16_t, int32_t>{2, 8 * 256 + 2}));
    EXPECT_EQ(s.trends.TeamHistoryQuery.Teams[1], 5);
    EXPECT_FALSE(s.shell.LinkCommandBusy);
    // The page rebuilt on a shorter list: its old second trend is gone.
    myTrends({stored({.team = 1}, kAgainstSpread, 1, "4-1-0 *")});
    page();
    // Link numbers refer to the page built last. With one trend on it, number 2 opens nothing and
    // the count stays at 1.
    runLinkCommand(s, parseLinkCommand("ZBPOPUP-HISTORY-2"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST(AlertsPage, ASingleGameHasNeitherNeighbourAndTheLineNamesTheFavouriteFirst) {
    // Mill Town at Harbor City. The votes stay visitor first whatever the
    // title says.
    struct Case {
        // An empty value means the game has no line, which is not the same as 0, a pick.
        std::optional<double> line;
        std::string title;
    };
    // A positive line favours the visitor, so 0.5 puts Mill Town first. A negative line, a pick
    // and a missing line put the home team first.
    const Case cases[] = {
        {0.5, "Mill Town by 0.5 at Harbor City    O/U 44.5"},
        {-0.5, "at Harbor City by 0.5 Mill Town    O/U 44.5"},
        {0, "at Harbor City by PK Mill Town    O/U 44.5"},
        {std::nullopt, "at Harbor City by NL Mill Town    O/U 44.5"},
    };
    for (const Case& c : cases) {
        // The line belongs to the league itself, so each case loads a session of its own.
        TrendSession ts{pageLeague({TodaysGame{.line = c.line}})};
        Session& s = ts.s;
        ASSERT_EQ(ts.ls->result, LoadResult::Loaded);
        registerTrends(s);
        FMS_SetCurrentDate(s.season, kPageDay);
        // An empty list is saved so that the votes in the summary are known to be 0.
        TMS_SaveMyTrends(s, TrendListData{});
        s.shell.values.AlertsListKind = "MYTRENDS";
        MD_Switch(s, kTrendAlertsView);
        MD_TrendAlerts(s);
        const std::string text = s.output.page.buffer.str();
        EXPECT_NE(text.find("<B>" + c.title + "</B>"), std::string::npos) << c.title;
        // The cell closes right after the link to the top, so there is neither a Previous nor a
        // Next.
        EXPECT_NE(text.find("<A NAME=\"Game1\"><A HREF=\"#Top\">Back To Top</A></A></TD>"), std::string::npos);
        const std::string summary = "<A HREF=\"#Game1\">" + c.title + "</A></TD><TD><SMALL><SMALL>Mill Town 0<BR>"
                                    "Harbor City 0</TD>";
        // The summary row and the notice below exclude each other. A pick has a value, so it gets
        // the summary row like other lines.
        EXPECT_EQ(text.find(summary) != std::string::npos, c.line.has_value()) << c.title;
        EXPECT_EQ(text.find("Line Does Not Exist For This Game") != std::string::npos, !c.line) << c.title;
    }
}
