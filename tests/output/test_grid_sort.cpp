/*
 * Checks how a click on a grid heading orders the rows. gridOf fills a grid, gives each column a
 * sort kind and puts a view on screen; PI_SortByColumn then takes the heading's position, counted
 * from 0, and moves whole rows according to that column's kind. The direction of each column is
 * kept in GridSortOrder between calls, so the order of the calls in a test matters. column() reads
 * a column back from top to bottom, counting from 1.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "output/grid_events.h"
#include "output/grid_protocol.h"
#include "output/grid_sort.h"

using namespace zb;
using namespace zb::test;

namespace {

constexpr ViewId kPowerRatings = 9;
constexpr ViewId kTeamHistory = view::TeamHistory;

// A grid view of the given rows, every column of the given kind; the view
// on screen is a sortable one unless told otherwise.
void gridOf(Session& s, const std::vector<std::vector<std::string>>& rows, std::vector<int16_t> kinds,
            ViewId v = kPowerRatings) {
    const int16_t columns = static_cast<int16_t>(kinds.size());
    // PI_InitGrid resets the sort kinds and directions, so the kinds have to be set after it.
    PI_InitGrid(s, static_cast<int16_t>(rows.size()), columns, 0, true);
    for (int16_t c = 1; c <= columns; ++c) PI_SetGridColumn(s, c, "C" + std::to_string(c), 0, 6);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            s.output.grid.data.at(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)) = rows[r][c];
    setSortKinds(s.output, kinds);
    s.shell.CurrentView = v;
}

std::vector<std::string> column(const Session& s, int32_t c) {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= s.output.grid.data.rows(); ++r) out.push_back(s.output.grid.data.at(r, c));
    return out;
}

}  // namespace

// Blanks and tabs are skipped even inside the number, so "1 2\t3" gives 123. Reading stops at a
// second point, and an exponent without digits is ignored, so "12E" gives 12. Text without a
// leading number gives 0.
TEST(GridSort, LeadingNumberReadsAsFarAsTheNumberGoes) {
    const std::pair<const char*, double> cases[] = {
        {"12.125", 12.125}, {"  -3.5", -3.5}, {"- 3.5", -3.5},  {"1 2\t3", 123}, {"1.5.3", 1.5},
        {"2e3", 2000},      {"12E", 12},      {"7 (tie)", 7},   {"\n\t9", 9},    {"abc", 0},
        {"", 0},            {"+.5", 0.5},     {"55.6%", 55.6},
    };
    for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(leadingNumber(text), value) << '"' << text << '"';
}

TEST(GridSort, EachKindReadsItsCellsTheWayTheViewsWriteThem) {
    // Each list is given out of order and must come back ascending; the
    // texts are chosen so that comparing them as text gives another order.
    struct Case {
        const char* what;
        int16_t kind;
        std::vector<std::string> given, ascending;
    };
    // By text, 01/02/2020 would come before 12/29/2019 and "10" before "9". Records go by their
    // wins as numbers, 8, 9, 10, whether or not they are padded with zeros. The text and name
    // lists put capitals before small letters, so "Zebra" precedes "apple".
    const Case cases[] = {
        {"dates", sortkind::Date, {"12/29/2019", "01/02/2020", "9/5/2019"}, {"9/5/2019", "12/29/2019", "01/02/2020"}},
        {"numbers", sortkind::Number, {"10", "2 (tie)", "9"}, {"2 (tie)", "9", "10"}},
        {"signed", sortkind::Signed, {"+ 12.125", "- 3.500", "+ 0.250"}, {"- 3.500", "+ 0.250", "+ 12.125"}},
        {"records", sortkind::Record, {"10-6-0", "8-8-0", "09-07-00"}, {"8-8-0", "09-07-00", "10-6-0"}},
        {"texts", sortkind::Text, {"apple", "9", "Zebra", "10", ""}, {"", "10", "9", "Zebra", "apple"}},
        {"names", sortkind::Name, {"b", "B", "a"}, {"B", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellFixture f;
        std::vector<std::vector<std::string>> rows;
        // The tested values go in the second column because the first sort of any column but the
        // first is ascending; the "x" is only a filler.
        for (const auto& t : c.given) rows.push_back({"x", t});
        gridOf(f.session, rows, {sortkind::Text, c.kind});
        PI_SortByColumn(f.session, 1);
        EXPECT_EQ(column(f.session, 2), c.ascending);
    }
}

// Arden and Bexley both have 55.6%, so their wins decide, compared as numbers: 9 comes before 12
// although "12-4" is the smaller text. The descending sort turns the tie round as well, which puts
// Bexley ahead of Arden.
TEST(GridSort, APercentageTieGoesToTheMoreWinsOfTheRecordBesideIt) {
    ShellFixture f;
    Session& s = f.session;
    gridOf(s, {{"Arden", "9-7", "55.6%"}, {"Bexley", "12-4", "55.6%"}, {"Corran", "3-13", "60.0%"}},
           {sortkind::Name, sortkind::Record, sortkind::Percent});
    PI_SortByColumn(s, 2);  // ascending
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"Arden", "Bexley", "Corran"}));
    PI_SortByColumn(s, 2);  // descending
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"Corran", "Bexley", "Arden"}));
    EXPECT_EQ(column(s, 2), (std::vector<std::string>{"3-13", "12-4", "9-7"}));
}

TEST(GridSort, EachHeadingKeepsItsOwnDirectionUntilTheViewIsBuiltAgain) {
    ShellFixture f;
    Session& s = f.session;
    gridOf(s, {{"1", "b"}, {"3", "c"}, {"2", "a"}}, {sortkind::Number, sortkind::Text});
    // The window's count of grid reads is noted here; each of the three sorts below must add
    // exactly one.
    const int reads = f.window.gridReads;
    PI_SortByColumn(s, 0);  // the first column starts descending
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(s.output.GridSortColumn, 1);
    PI_SortByColumn(s, 1);  // any other starts ascending
    EXPECT_EQ(column(s, 2), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.output.GridSortColumn, 2);
    PI_SortByColumn(s, 0);  // the first column goes on from its own last direction
    // The sort by the second column left the rows as 2 a, 1 b, 3 c. The first column went down
    // last time, so it now goes up and gives 1 b, 2 a, 3 c.
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(column(s, 2), (std::vector<std::string>{"b", "a", "c"}));  // whole rows moved
    EXPECT_EQ(f.window.gridReads, reads + 3);

    PI_InitGrid(s, 3, 2, 0, true);
    // Entry c belongs to column c and entry 0 to no column. The first column starts at 1 and the
    // others at -1, which makes their first sorts descending and ascending.
    EXPECT_EQ(s.output.GridSortOrder, (std::vector<int16_t>{-1, 1, -1}));
}

TEST(GridSort, NothingMovesOutsideTheSortableViewsOrWithoutRowsToOrder) {
    ShellFixture f;
    Session& s = f.session;
    gridOf(s, {{"2"}, {"1"}}, {sortkind::Number}, kTeamHistory);
    const int reads = f.window.gridReads;
    PI_SortByColumn(s, 0);
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"2", "1"}));
    // A click that sorts nothing must also leave the direction alone, or the next real sort would
    // run the wrong way.
    EXPECT_EQ(s.output.GridSortOrder[1], 1);
    EXPECT_EQ(f.window.gridReads, reads);

    s.shell.CurrentView = kPowerRatings;
    // Positions count from 0 and the grid has one column, so 5 lies outside it; the call returns
    // without touching the directions.
    PI_SortByColumn(s, 5);  // no such column
    EXPECT_EQ(s.output.GridSortOrder, (std::vector<int16_t>{-1, 1}));

    gridOf(s, {{"only"}}, {sortkind::Text});
    PI_SortByColumn(s, 0);
    EXPECT_EQ(column(s, 1), std::vector<std::string>{"only"});
}
