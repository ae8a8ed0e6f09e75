// The power trend: one row of the power rating chart view read back from
// its grid texts and date captions.
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "season/fn_text.h"
#include "shell/view_dispatch.h"
#include "tools/power_trend.h"
#include "views/view_registration.h"
#include "views/views_fixture.h"

using namespace zb;
using namespace zb::test;

namespace {

// A chart grid of one team over the given dates (oldest first) and ratings.
MainGrid chartGrid(const std::vector<std::string>& dates, const std::vector<std::string>& ratings) {
    // Dates arrive oldest first while the grid runs from the latest, so both texts are read from
    // position d - n. With three dates, n = 1 takes element 2, the latest, and n = 3 takes element
    // 0.
    MainGrid g;
    const int32_t d = static_cast<int32_t>(dates.size());
    // The data counts its columns from 1 and the captions count from 0, so both need d + 1
    // entries: the team name plus one per date.
    g.data.reset(1, d + 1);
    g.columns.assign(static_cast<size_t>(d) + 1, GridColumn{});
    g.columns[0].Caption = "Team";
    // The trailing blanks are deliberate: the title expected further down is "Arden Aces" without
    // them.
    g.data.at(1, 1) = "Arden Aces   ";
    for (int32_t n = 1; n <= d; ++n) {
        // Column n (caption) and n + 1 (data) hold date n counted from the latest.
        g.columns[static_cast<size_t>(n)].Caption = dates[static_cast<size_t>(d - n)];
        g.data.at(1, n + 1) = ratings[static_cast<size_t>(d - n)];
    }
    return g;
}

}  // namespace

TEST(PowerTrend, RatingTextsReadWithTheirSign) {
    // The sign stands apart from the digits, with padding blanks between, so a plain number
    // conversion of the whole text would not do. Text that holds no number reads as 0.
    EXPECT_FLOAT_EQ(powerRatingValue("-  3.100"), -3.1f);
    EXPECT_FLOAT_EQ(powerRatingValue("+  3.100"), 3.1f);
    EXPECT_FLOAT_EQ(powerRatingValue("+ 12.250"), 12.25f);
    EXPECT_EQ(powerRatingValue(""), 0);
    EXPECT_EQ(powerRatingValue("+ n/a"), 0);
}

TEST(PowerTrend, PointsSitAtTheirDayDistanceAndTheAxisLeavesRoomAroundTheRatings) {
    const MainGrid g = chartGrid({"09/05/2021", "09/12/2021", "09/19/2021", "10/03/2021", "11/28/2021"},
                                 {"-  4.200", "+  1.000", "+  7.900", "+  0.000", "-  1.500"});
    ASSERT_TRUE(powerTrendDrawable(g, 1, 5));
    const PowerTrend t = powerTrend(g, 1, 5);
    // Element 0 is an unused filler, and the oldest date sits at 1, not 0. From 09/05 to 11/28 are
    // 84 days, which puts the last point at 85; the uneven gaps between the dates are kept.
    EXPECT_EQ(t.x, (std::vector<int16_t>{0, 1, 8, 15, 29, 85}));
    EXPECT_EQ(t.values, (std::vector<float>{0, -4.2f, 1, 7.9f, 0, -1.5f}));
    EXPECT_EQ(t.upper, 9);
    EXPECT_EQ(t.lower, -7);
    EXPECT_EQ(t.ticks, 10);
    EXPECT_EQ(t.title, "Arden Aces");
    EXPECT_EQ(t.secondTitle, "Date Range:  09/05/2021 thru 11/28/2021");
}

TEST(PowerTrend, OneDateOrARowOutsideTheGridIsRefusedBeforeAnyWindowShows) {
    const MainGrid two = chartGrid({"09/05/2021", "09/12/2021"}, {"+  1.000", "+  2.000"});
    EXPECT_TRUE(powerTrendDrawable(two, 1, 2));
    // The row must lie within the grid and there must be at least two dates. Three dates would
    // need four columns with the team name, and this grid has three.
    EXPECT_FALSE(powerTrendDrawable(two, 1, 1));
    EXPECT_FALSE(powerTrendDrawable(two, 2, 2));
    EXPECT_FALSE(powerTrendDrawable(two, 0, 2));
    EXPECT_FALSE(powerTrendDrawable(two, 1, 3));  // more dates than the grid has columns

    ShellFixture f;
    Session& s = f.session;
    s.output.grid = chartGrid({"09/05/2021"}, {"+  1.000"});
    s.output.PowerChartData.reset(1, 2);
    // The check takes no row argument; the chosen row travels in DialogMode, as it does for the
    // real view below.
    s.ui().dialog.DialogMode = 1;
    EXPECT_FALSE(powerTrendAllowed(s));
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "Insufficient data to draw graph (only one date available)");
    EXPECT_EQ(f.ui.boxes[0].title, "Zembra");
}

TEST(PowerTrend, DrawnFromTheChartView) {
    ViewsSession vs;
    ASSERT_EQ(vs.ls.result, LoadResult::Loaded);
    Session& s = vs.s;
    registerStatisticsViews(s);
    MD_Switch(s, 21);
    ASSERT_TRUE(drawView(s, 21));
    const int32_t dates = s.output.powerChartDates();
    ASSERT_EQ(dates, 3);
    for (int32_t row = 1; row <= s.output.grid.data.rows(); ++row) {
        SCOPED_TRACE(row);
        // The row has to be set before the check, which reads it from the session.
        s.ui().dialog.DialogMode = row;
        ASSERT_TRUE(powerTrendAllowed(s));
        const PowerTrend t = powerTrend(s.output.grid, row, dates);
        // Three weekly dates, 09/12, 09/19 and 09/26, give the distances 1, 8 and 15.
        EXPECT_EQ(t.x, (std::vector<int16_t>{0, 1, 8, 15}));
        EXPECT_EQ(t.secondTitle, "Date Range:  09/12/2021 thru 09/26/2021");
        EXPECT_EQ(t.title, rtrim(s.output.grid.data.at(row, 1)));
        // The latest point is the rating the view shows in its column 2.
        EXPECT_EQ(FN_SignedThousandths(t.values[3]), s.output.grid.data.at(row, 2));
    }
}
