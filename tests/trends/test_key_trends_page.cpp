// The Key Trends report and its quiet form on the league of
// trend_fixtures.h. The report judges records by the sigma test at 1.5
// with the user's minimum sample: Harbor City's 3-0 against the spread and
// 0-3 on the total, all as underdog within 2.5 points, are significant.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "output/page_files.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/season_load.h"
#include "shell/view_dispatch.h"
#include "trend_fixtures.h"
#include "trends/key_trends_page.h"
#include "trends/trend_registration.h"

using namespace zb;
using namespace zb::test;

namespace {

constexpr int32_t kFirstGame = 7, kSecondGame = 8;

// Mill Town at Harbor City (Mill Town by 3.5), and Lakeside at Ridgeport
// listed first by rotation.
std::vector<TodaysGame> twoGames(std::optional<double> firstLine = 3.5, std::optional<double> secondLine = -3.5) {
    TodaysGame a, b;
    a.line = firstLine;
    a.rotation = 102;
    b.visitor = 3;
    b.home = 2;
    b.line = secondLine;
    b.total = 41;
    b.rotation = 101;
    return {a, b};
}

struct KeyTrends {
    explicit KeyTrends(const FixtureBuilder& fx) : ts(fx, {2021, 10, 3, 9, 0, 0}) { registerTrends(s); }
    explicit KeyTrends(const std::vector<TodaysGame>& games = twoGames()) : KeyTrends(pageLeague(games)) {}

    std::string report(int16_t from = 1) {
        s.shell.subjects.FromDateIndex = from;
        s.shell.subjects.ToDateIndex = 4;
        MD_Switch(s, view::KeyTrends);
        drawView(s, view::KeyTrends);
        return s.output.page.buffer.str();
    }
    bool loaded() const { return ts.ls->result == LoadResult::Loaded && s.season.Current_Date == kPageDay; }

    TrendSession ts;
    Session& s = ts.s;
};

const std::string F = HtmlFontNormal;

std::string row(const std::string& trend, const std::string& pick) {
    return "<TR><TD ALIGN=LEFT>" + F + trend + "</TD><TD ALIGN=LEFT>" + F + pick + "</TD>";
}

}  // namespace

TEST(KeyTrendsReport, GamesInRotationOrderWithTheirSignificantTrends) {
    KeyTrends f;
    ASSERT_TRUE(f.loaded());
    const std::string page = f.report();
    const SeasonDb& db = f.s.season;
    EXPECT_EQ(page.rfind("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>" + F +
                             "<CENTER><H3>Key Trends Report</H3><P>Game Date: " + FN_DayTitle(kPageDay) +
                             "</P><P>Trends From " + db.DateTexts[1] + " To " + db.DateTexts[4] + "<P></P></CENTER>",
                         0),
              0u);
    const std::string table = "<TABLE WIDTH=90% BORDER=0 CELLPADDING=0 CELLSPACING=0><TR><TD ALIGN=LEFT><B>" + F;
    const size_t lakeside =
        page.find(table + "at Ridgeport Rams by 3.5 Lakeside Loons    O/U 41.0</B></TD><TD WIDTH=25%>" + F +
                  "Recommend</TD></TR>");
    const size_t millTown = page.find(table + "Mill Town Millers by 3.5 at Harbor City Gulls    O/U 44.5</B>");
    ASSERT_NE(lakeside, std::string::npos);
    ASSERT_NE(millTown, std::string::npos);
    EXPECT_LT(lakeside, millTown);
    // Nothing stands out in the first game; in the second only Harbor
    // City's records, at all lines, over all games and as underdog.
    const std::string none = "<TR><TD ALIGN=LEFT>" + F + "There are no Significant Trends to report</TD></TR>";
    EXPECT_EQ(page.substr(lakeside).find(none), page.substr(lakeside, millTown - lakeside).find(none));
    EXPECT_NE(page.substr(lakeside, millTown - lakeside).find(none), std::string::npos);
    const std::string second = page.substr(millTown);
    EXPECT_EQ(second.find(none), std::string::npos);
    const std::string expected =
        row("Harbor City Gulls are 3-0-0  ATS All Games (All Lines)", "Harbor City Gulls") + "<TR><TD ALIGN=LEFT>" + F +
        "Harbor City Gulls are 0-3-0  O/U All Games (All Lines)</TD><TD ALIGN=LEFT>" + F + "Under</TD>" +
        row("Harbor City Gulls are 3-0-0  ATS As Dog (All Lines)", "Harbor City Gulls") + "<TR><TD ALIGN=LEFT>" + F +
        "Harbor City Gulls are 0-3-0  O/U As Dog (All Lines)</TD><TD ALIGN=LEFT>" + F + "Under</TD></TABLE><P></P>";
    EXPECT_NE(second.find("Recommend</TD></TR>" + expected), std::string::npos) << second;
    EXPECT_EQ(f.s.shell.BrowseTarget, f.s.season.HtmlDir + "html0.htm");
}

// Harbor City, the underdog of each of its three games, is 3-0 against
// the spread in them. The favourite comes first, even by half a point; on a
// pick or without a line the home team does, and neither team is asked
// about its games as favourite or underdog.
TEST(KeyTrendsReport, TheFavouriteComesFirstAndOnlyALineGivesTheRoles) {
    struct Case {
        int visitor, home;
        std::optional<double> line;
        std::string heading;
        bool dogRows;      // Harbor City's "As Dog" rows
        TrendVotes votes;  // first team, second team, over, under
    };
    constexpr int kHarbor = 1, kMill = 4;
    const Case cases[] = {
        {kMill, kHarbor, 0.5, "Mill Town Millers by 0.5 at Harbor City Gulls", true, {0, 4, 0, 4}},
        {kMill, kHarbor, -0.5, "at Harbor City Gulls by 0.5 Mill Town Millers", false, {2, 0, 0, 2}},
        {kMill, kHarbor, 0, "at Harbor City Gulls by PK Mill Town Millers", false, {2, 0, 0, 2}},
        {kMill, kHarbor, std::nullopt, "at Harbor City Gulls by NL Mill Town Millers", false, {1, 0, 0, 1}},
        {kMill, kHarbor, -24, "at Harbor City Gulls by 24.0 Mill Town Millers", false, {1, 0, 0, 1}},
        {kHarbor, kMill, 0.5, "Harbor City Gulls by 0.5 at Mill Town Millers", false, {2, 0, 0, 2}},
        {kHarbor, kMill, -0.5, "at Mill Town Millers by 0.5 Harbor City Gulls", true, {0, 4, 0, 4}},
        {kHarbor, kMill, 0, "at Mill Town Millers by PK Harbor City Gulls", false, {0, 2, 0, 2}},
        {kHarbor, kMill, std::nullopt, "at Mill Town Millers by NL Harbor City Gulls", false, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        KeyTrends f({TodaysGame{.visitor = c.visitor, .home = c.home, .line = c.line}});
        ASSERT_TRUE(f.loaded());
        const std::string page = f.report();
        const size_t at = page.find("<B>" + F + c.heading + "    O/U 44.5</B>");
        ASSERT_NE(at, std::string::npos) << page;
        EXPECT_NE(page.find(row("Harbor City Gulls are 3-0-0  ATS All Games (All Lines)", "Harbor City Gulls"), at),
                  std::string::npos);
        EXPECT_EQ(page.find("Harbor City Gulls are 3-0-0  ATS As Dog (All Lines)", at) != std::string::npos,
                  c.dogRows);
        // Half a point is within the first range; no line has no range rows.
        EXPECT_EQ(page.find("(PK -&gt; 2.5)", at) != std::string::npos, c.line && std::abs(*c.line) < 1);
        EXPECT_EQ(page.find("(20 +", at), std::string::npos);

        MD_Switch(f.s, view::PlatinumPage);
        EXPECT_EQ(MD_KeyTrendsQuiet(f.s, 1, 4, kFirstGame).votes, c.votes);
    }
}

TEST(KeyTrendsReport, QuietModeAnswersOneGame) {
    KeyTrends f;
    ASSERT_TRUE(f.loaded());
    MD_Switch(f.s, view::PlatinumPage);
    f.s.trends.KeyTrendVotes = {9, 9, 9, 9};
    const KeyTrendsAnswer a = MD_KeyTrendsQuiet(f.s, 1, 4, kFirstGame);
    EXPECT_EQ(a.votes, (TrendVotes{0, 2, 0, 2}));
    EXPECT_EQ(a.text.rfind("<TABLE WIDTH=90% BORDER=0 CELLPADDING=0 CELLSPACING=0>", 0), 0u);
    EXPECT_EQ(a.text.substr(a.text.size() - 15), "</TABLE><P></P>");
    EXPECT_EQ(f.s.trends.KeyTrendVotes, a.votes);
    EXPECT_EQ(f.s.trends.KeyTrendsText, a.text);
    EXPECT_EQ(f.s.shell.CurrentView, view::PlatinumPage);  // nothing shown
    EXPECT_TRUE(f.ts.ls->window.navigations.empty());

    const KeyTrendsAnswer lakeside = MD_KeyTrendsQuiet(f.s, 1, 4, kSecondGame);
    EXPECT_EQ(lakeside.votes, TrendVotes{});
    EXPECT_NE(lakeside.text.find("There are no Significant Trends to report"), std::string::npos);

    // A game not on the date: no votes, no text, whatever was left before.
    const KeyTrendsAnswer off = MD_KeyTrendsQuiet(f.s, 1, 4, 1);
    EXPECT_EQ(off.votes, TrendVotes{});
    EXPECT_EQ(off.text, "");
    EXPECT_EQ(f.s.trends.KeyTrendsText, "");
}

TEST(KeyTrendsReport, TheUsersSignificanceSettingsStayOnEveryWayOut) {
    KeyTrends f;
    ASSERT_TRUE(f.loaded());
    Settings& t = f.s.settings;
    t.SigTestMethod = 1;
    t.SigTestStd = 3.0;
    t.SigTestMin = 5;
    auto settings = [&] { return std::make_tuple(t.SigTestMethod, t.SigTestStd, t.SigTestMin); };
    const auto before = settings();
    // The user's minimum sample holds: three games are too few.
    EXPECT_EQ(f.report().find("Harbor City Gulls are"), std::string::npos);
    EXPECT_EQ(settings(), before);
    MD_KeyTrendsQuiet(f.s, 1, 4, kFirstGame);
    EXPECT_EQ(settings(), before);
    EXPECT_THROW(MD_KeyTrends(f.s, 1, 99), ZbError);  // a date position past the index
    EXPECT_EQ(settings(), before);
    FMS_SetCurrentDate(f.s.season, day(2021, 10, 4));  // no games
    MD_KeyTrends(f.s, 1, 4);
    EXPECT_EQ(f.s.shell.CurrentView, view::None);
    EXPECT_EQ(settings(), before);
}

// After each win the team lost against the spread: three times so far, and
// its last game was a win.
TEST(KeyTrendsReport, ARunOfOneIsCountedInThePlural) {
    FixtureBuilder fx(Edition::PF);
    fx.team("Alder", "Ants");
    fx.team("Birch", "Bees");
    FixtureSeason& season = fx.season(2021);
    int16_t d = day(2021, 8, 22);
    for (int k = 0; k < 7; ++k, d = static_cast<int16_t>(d + 7))
        season.game(d, 2, 1).score(k % 2 ? 17 : 10, k % 2 ? 10 : 17).line(0).total(40);
    season.game(d, 2, 1).unplayed().line(0).total(40);
    KeyTrends f(fx);
    ASSERT_EQ(f.ts.ls->result, LoadResult::Loaded);
    ASSERT_EQ(f.s.season.Current_Date, d);
    const int16_t today = FMS_DateIndexOf(f.s.season, d);
    f.s.shell.subjects.FromDateIndex = 1;
    MD_Switch(f.s, view::KeyTrends);
    MD_KeyTrends(f.s, 1, today);
    const std::string page = f.s.output.page.buffer.str();
    EXPECT_NE(page.find(row("Alder Ants are 0-3-0  ATS After 1 Wins (All Lines)", "Birch Bees")), std::string::npos)
        << page;
}
