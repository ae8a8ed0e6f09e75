// Pool Picks on the whole week of views_fixture.h's third date, worked by
// hand. In table order, with the key -|margin| x 10:
//   Thu 3 at 4  -1    21-24  3 by 3  -30   favourite lost, and lost the line
//   G1  2 at 1  -3    10-24  1 by 5  -50   won, covered
//   G2  4 at 3  PK    21-20  3 by 3  -30   home favourite lost, and on the line
//   G3  1 at 4  none  14-    1 by 5  -50   not played, no line
//   G4  3 at 2  +2.5  27-17  3 by 3  -30   won, covered
//   G5  1 at 3  +1    20-19  1 by 2  -20   won by the line: push
//   G6  5 at 1  -7    -      none      0   team 5 is off the main list
//   Mon 4 at 1  -4.5  17-17  1 by 5  -50   a tie
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "formulas/prediction.h"
#include "output/page_files.h"
#include "season/date_index.h"
#include "season/season_load.h"
#include "season/sorting.h"
#include "shell/view_dispatch.h"
#include "views/pool_picks.h"
#include "views/view_registration.h"
#include "views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

using Rows = std::vector<std::vector<std::string>>;
constexpr ViewId kPoolPicks = 22;

struct PoolPicks : ::testing::Test {
    ViewsSession vs{false, true};
    Session& s = vs.s;
    SeasonDb& db = s.season;

    void SetUp() override {
        ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, kViewsWeek3);
        registerPredictionViews(s);
    }
    std::string draw(ViewId v = kPoolPicks) { return drawnPage(s, v); }
    double weight(int16_t param) const {
        return s.formulas.CurrentFormula.Weights[static_cast<size_t>(param)];
    }
    std::pair<double, double> window() const {
        return {weight(s.profile.LowerWindowParam), weight(s.profile.UpperWindowParam)};
    }
};

}  // namespace

TEST_F(PoolPicks, RanksTheWeeksGamesByTheFormulasMarginWorkedByHand) {
    const std::string nb = "&nbsp;", sep26 = "Sun. Sep 26, 2021";
    // The rows by game before the pick values, which the ranking gives.
    const std::vector<std::vector<std::string>> byGame = {
        {"Thu. Sep 23, 2021", "O&#39;Dell", "3.0", "at Ridge &gt; Vale", "--", "21-24", "LOST",
         "at Ridge &gt; Vale -1.0" + nb, "LOST "},
        {sep26, "at A&amp;M", "5.0", "&lt;Bexley&gt;", "won", "24-10", "WON", "at A&amp;M -3.0" + nb, "WON "},
        {sep26, "at O&#39;Dell", "3.0", "Ridge &gt; Vale", "--", "20-21", "LOST", "Ridge &gt; Vale -PK" + nb,
         "LOST "},
        {sep26, "A&amp;M", "5.0", "at Ridge &gt; Vale", "--", "-------", "-------" + nb, "A&amp;M -NL" + nb, "--- "},
        {sep26, "O&#39;Dell", "3.0", "at &lt;Bexley&gt;", "won", "27-17", "WON", "O&#39;Dell -2.5" + nb, "WON "},
        {sep26, "A&amp;M", "2.0", "at O&#39;Dell", "won", "20-19", "WON", "A&amp;M -1.0" + nb, "PUSH "},
        {sep26, "at A&amp;M", "NL", "Smith &amp; Sons", "--", "-------", "-------" + nb, "at A&amp;M -7.0" + nb,
         "--- "},
        {"Mon. Sep 27, 2021", "at A&amp;M", "5.0", "Ridge &gt; Vale", "--", "17-17", "PUSH", "at A&amp;M -4.5" + nb,
         "LOST "},
    };
    const float keys[] = {-30, -50, -30, -50, -30, -20, 0, -50};
    // Equal keys come out in the shared sort's order.
    SortBuffers b;
    b.resize(8);
    for (int k = 1; k <= 8; ++k) {
        b.SortValues[static_cast<size_t>(k)] = keys[k - 1];
        b.SortIndex[static_cast<size_t>(k)] = k - 1;
    }
    UT_SortValuesWithIndex(b, 8);

    const std::string page = draw();
    Rows expected = {{"Date", "Zembra Favorite", "By", "Zembra Underdog", "Pick Value", "Total", "Score", "Result SUR",
                      "Line", "Result ATS"}};
    int won = 0;
    for (int i = 1; i <= 8; ++i) {
        std::vector<std::string> row = byGame[static_cast<size_t>(b.SortIndex[static_cast<size_t>(i)])];
        const std::string value = "0" + std::to_string(9 - i);
        row.insert(row.begin() + 4, value);
        if (row[5] == "won") {
            row[5] = value;
            won += 9 - i;
        }
        expected.push_back(row);
    }
    EXPECT_EQ(pageRows(page), expected);
    // Weeks count sevens of days from the season's first date, a Sunday
    // here: the new current date, Thursday, is in week 2.
    EXPECT_NE(page.find("<H3>Pool Picks (Week 2)</H3>"), std::string::npos);
    EXPECT_NE(page.find("<TABLE BORDER=1 CELLPADDING=3 CELLSPACING=0 WIDTH=100%><TR><TD ALIGN=\"LEFT\">"),
              std::string::npos);
    // A result not won is a cell without the font; each cell ends once.
    EXPECT_NE(page.find("<TD>--</TD>"), std::string::npos);
    EXPECT_EQ(page.find("</TD></TD>"), std::string::npos);
    EXPECT_NE(page.find("</TABLE><P>Total = " + std::to_string(won) + "</P></BODY></HTML>"), std::string::npos);
}

TEST_F(PoolPicks, MovesToTheWeeksFirstDateForGoodAndLeavesTheFormulaAsItWas) {
    const auto before = window();
    draw();
    EXPECT_EQ(db.Current_Date, kViewsThursday);
    EXPECT_EQ(vs.ls.window.dateSelected, FMS_DateIndexOf(db, kViewsThursday) - 1);
    EXPECT_EQ(window(), before);
    EXPECT_EQ(s.views.PoolPicksBusy, 0);
    EXPECT_EQ(vs.ls.fake.ui.hourglass, 0);
    // Predict Sides now shows the Thursday game alone.
    const Rows sides = pageRows(draw(view::PredictSides));
    ASSERT_EQ(sides.size(), 4u);  // heads, the game, the blank row and the results
    EXPECT_EQ(sides[1][0], "O&#39;Dell");
}

TEST_F(PoolPicks, ANestedCallChangesNothingAndAFailureUnlocksThePage) {
    const auto before = window();
    int nested = 0;
    vs.ls.fake.ui.onDoEvents = [&] {
        if (!s.views.PoolPicksBusy) return;
        const int16_t date = db.Current_Date;
        const std::string page = s.output.page.buffer.str();
        MD_PoolPicks(s);
        EXPECT_EQ(db.Current_Date, date);
        EXPECT_EQ(s.output.page.buffer.str(), page);
        EXPECT_EQ(window(), before);
        ++nested;
    };
    draw();
    vs.ls.fake.ui.onDoEvents = nullptr;
    EXPECT_GT(nested, 0);
    EXPECT_EQ(s.views.PoolPicksBusy, 0);

    FMS_SetCurrentDate(db, kViewsWeek3);
    vs.ls.fake.ui.onDoEvents = [&] {
        if (s.views.PoolPicksBusy && db.Current_Date == kViewsThursday) throw ZbError(err::SubscriptOutOfRange);
    };
    EXPECT_THROW(MD_PoolPicks(s), ZbError);
    vs.ls.fake.ui.onDoEvents = nullptr;
    EXPECT_EQ(s.views.PoolPicksBusy, 0);
    EXPECT_EQ(window(), before);
    EXPECT_EQ(vs.ls.fake.ui.hourglass, 0);
}

TEST_F(PoolPicks, NothingWonLeavesTheTotalBlankAndAWeekWithoutGamesDrawsNothing) {
    for (int32_t g = 1; g <= db.GameTableCount; ++g)
        if (db.GameTable[static_cast<size_t>(g)].Date >= kViewsThursday)
            db.GameTable[static_cast<size_t>(g)].HomeStats[1] = kNotPlayed;
    EXPECT_NE(draw().find("<P>Total = </P>"), std::string::npos);

    FMS_SetCurrentDate(db, static_cast<int16_t>(kViewsWeek3 + 14));
    MD_Switch(s, kPoolPicks);
    MD_PoolPicks(s);
    EXPECT_EQ(s.shell.CurrentView, view::None);
    EXPECT_EQ(s.views.PoolPicksBusy, 0);
}

// Outside pro football the page covers the current date and ranks by the
// college prediction's margin as it writes it for each game, also right
// after a game it could not predict.
TEST(PoolPicksCollege, RanksTheDatesGamesByEachGamesOwnMargin) {
    TempFolder copy;
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                          std::filesystem::copy_options::recursive);
    LoadedSession ls(Edition::CB, copy.path(), {2021, 12, 4, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    registerPredictionViews(s);
    const int16_t date = db.Current_Date;
    const int32_t first = FMS_FirstGameOfDate(db, date);
    const int16_t n = db.DateIndex[static_cast<size_t>(FMS_DateIndexOf(db, date))].Games;
    ASSERT_GT(n, 20);
    // A team off the main list: its game gets no prediction, and the games
    // after it their own keys.
    TeamRecord& off = db.TeamTable[static_cast<size_t>(db.GameTable[static_cast<size_t>(first + 2)].Visitor)];
    off.Status.set(db.Current_Year, 2);

    const std::string page = drawnPage(s, kPoolPicks);
    EXPECT_NE(page.find("<H3>Pool Picks</H3>"), std::string::npos);
    EXPECT_EQ(db.Current_Date, date);
    EXPECT_EQ(pageRows(page).size(), static_cast<size_t>(n) + 1);

    // Each game's key from a prediction of its own, in the page's order.
    std::map<int32_t, float> keyOf;
    int unpredicted = 0;
    for (int32_t g = first; g < first + n; ++g) {
        const GamePrediction p = PMS_PredictGame(s, g, EmptySituation);
        const bool predicted = p.margin != kNoPrediction && p.winner != 0;
        unpredicted += predicted ? 0 : 1;
        keyOf[g] = predicted ? static_cast<float>(std::nearbyint(-std::fabs(s.formulas.PredictedMargin[2]) * 10)) : 0;
    }
    EXPECT_EQ(unpredicted, 1);
    for (int i = 1; i < n; ++i)
        EXPECT_LE(keyOf.at(s.sort.SortIndex[static_cast<size_t>(i)]), keyOf.at(s.sort.SortIndex[static_cast<size_t>(i + 1)]))
            << "position " << i;
}
