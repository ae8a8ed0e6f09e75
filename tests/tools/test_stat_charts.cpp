// The stat charts' texts, values and axes.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/shell_fixtures.h"
#include "season/text.h"
#include "tools/stat_charts.h"

using namespace zb;
using namespace zb::test;

namespace {

// Arden's two games: game 1 at Bexley on the first date, game 4 at home to
// Dunmore on the second.
struct Charts : ShellFixture {
    // Game list and team data count from 1, so entry 0 of each is a filler. The list holds places
    // in the game table, 1 and 4, which differ from the running numbers 1 and 2 that the grid
    // shows.
    Charts() {
        SeasonDb& db = session.season;
        db.TeamTable[2].ShortName = "BEX";
        db.TeamTable[4].ShortName = "DUN";
        db.FMD_Data.assign(5, TeamData{});
        TeamData& arden = db.FMD_Data[1];
        arden.GameCount = 2;
        arden.GameList = {0, 1, 4};
    }
    StatViewGrid grid(int16_t stat) { return StatView_FillGrid(session, 1, stat); }
    // Arden's side of a game, and its opponent's.
    auto& arden(int32_t g) {
        GameRecord& game = session.season.GameTable[static_cast<size_t>(g)];
        return game.Visitor == 1 ? game.VisitorStats : game.HomeStats;
    }
    auto& opponent(int32_t g) {
        GameRecord& game = session.season.GameTable[static_cast<size_t>(g)];
        return game.Visitor == 1 ? game.HomeStats : game.VisitorStats;
    }
};

}  // namespace

TEST(StatCharts, TheValueAxisAndItsTicks) {
    struct Case {
        float max, min, upper, lower;
        int16_t ticks;
    };
    // With step 1 the axis goes one unit past the values and has a tick per unit: 2 to 8 gives 1
    // to 9 with 8 ticks. Equal values of 0 still get an axis from 0 to 1, so its length is never
    // zero here.
    const Case cases[] = {
        {27, 3, 30, 0, 10},       // step 10: -10 below is raised to 0
        {8, 2, 9, 1, 8},          // step 1
        {24, 12, 30, 0, 10},
        {0.9f, 0.2f, 1, 0, 10},   // within 0..1
        {5, -3, 6, 0, 6},         // a negative value never lowers the axis below 0
        {0, 0, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        const ValueAxis a = statChartAxis(c.max, c.min);
        EXPECT_EQ(a.upper, c.upper);
        EXPECT_EQ(a.lower, c.lower);
        EXPECT_EQ(a.ticks, c.ticks);
    }
}

TEST(StatCharts, EachStatisticsTextAndItsZeroDivisor) {
    Charts f;
    auto& s = f.arden(1);
    // Clears the whole side first, so that a number left by the case before cannot supply a
    // divisor that this case means to be missing.
    auto set = [&s](const std::vector<std::pair<int, int16_t>>& words) {
        s.fill(0);
        for (auto [k, v] : words) s[static_cast<size_t>(k)] = v;
    };
    const SeasonDb& db = f.session.season;
    struct Case {
        std::vector<std::pair<int, int16_t>> words;
        int16_t stat;
        const char* text;
    };
    // Most cases are quotients of stored numbers. Statistic 21 is 24 per 100 of 100 + 200, so
    // 8.00; statistic 29 is 300 / 1800 * 60 = 10.00; statistic 30 is 300 / (20 + 30) = 6.00;
    // statistic 32 is 21 / (20 + 22) = 0.50. A zero divisor gives zero with the usual decimals,
    // while a number without a per-game text gives an empty one.
    const Case cases[] = {
        {{{1, 24}}, 1, "24"},
        {{{21, 32}, {22, 5}}, 20, "32:05"},
        {{{1, 24}, {4, 100}, {5, 200}}, 21, "8.00"},
        {{{1, 24}}, 21, "0.00"},
        {{{4, 100}, {5, 250}}, 22, "350"},
        {{{3, 8}, {4, 50}}, 23, "6.25"},
        {{{4, 50}}, 23, "0.00"},
        {{{7, 15}, {8, 25}}, 26, "0.600"},
        {{{7, 15}}, 26, "0.000"},
        {{{19, 1}}, 27, "0.000"},
        {{{4, 100}, {5, 200}, {20, 1800}}, 29, "10.00"},
        {{{4, 100}}, 29, "0.00"},
        {{{3, 20}, {4, 100}, {5, 200}, {8, 30}}, 30, "6.00"},
        {{{1, 21}, {20, 1260}}, 31, "1.00"},
        {{{1, 21}, {3, 20}, {8, 22}}, 32, "0.50"},
        {{{1, 21}}, 32, "0.00"},
        {{{1, 21}}, 28, ""},
        {{{1, 21}}, 33, ""},
        {{{1, 21}}, 0, ""},
    };
    for (const Case& c : cases) {
        set(c.words);
        EXPECT_EQ(StatView_GameStatText(db, 1, 1, c.stat), c.text) << "stat " << c.stat;
    }
}

TEST(StatCharts, TheGridRunsFromTheLatestGameAndTheChartFromTheOldest) {
    Charts f;
    f.arden(1)[1] = 10;
    f.opponent(1)[1] = 24;
    f.arden(4)[1] = 3;
    f.opponent(4)[1] = 7;
    const StatViewGrid v = f.grid(1);
    EXPECT_EQ(v.games, 2);
    EXPECT_EQ(v.frameCaption, "Last 2 Games");
    ASSERT_EQ(v.grid.data.rows(), 2);
    // The first column counts Arden's games, so the latest reads 2 although it is game 4 of the
    // season's table.
    const std::vector<std::vector<std::string>> rows = {{"2", "10/06/2021", "DUN", "3", "7"},
                                                        {"1", "09/29/2021", "BEX", "10", "24"}};
    for (int32_t r = 1; r <= 2; ++r)
        for (int32_t c = 1; c <= 5; ++c)
            EXPECT_EQ(trim(v.grid.data.at(r, c)), rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
    // Captions count from 0 and data columns from 1: caption 3 belongs to data column 4.
    ASSERT_EQ(v.grid.columns.size(), 5u);
    EXPECT_EQ(v.grid.columns[3].Caption, "Offense");

    const StatViewChart offense = StatView_DrawGraph(v, kOffenseColumn, 1);
    EXPECT_TRUE(offense.shown);
    EXPECT_EQ(offense.title, "Offense");
    // The grid's rows are turned round for the chart, so the 10 of the first game comes before the
    // 3 of the second. Element 0 is a filler in values and labels.
    EXPECT_EQ(offense.values, (std::vector<float>{0, 10, 3}));
    EXPECT_EQ(offense.labels, (std::vector<std::string>{"", "1", "2"}));
    EXPECT_EQ(StatView_DrawGraph(v, kDefenseColumn, 1).values, (std::vector<float>{0, 24, 7}));
    EXPECT_EQ(StatView_DrawGraph(v, kDefenseColumn, 1).title, "Defense");

    // The copy text: the captions and each row, tab-separated, each line
    // ended by a carriage return alone.
    const std::string text = statViewCopyText(v);
    // One line of captions and two of games make three carriage returns.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.substr(0, text.find('\r')), "Game\tWhen\tvs.\tOffense\tDefense");
    EXPECT_EQ(text.back(), '\r');
}

TEST(StatCharts, PossessionChartsInMinutesOneGameGetsASecondPointAndNoGamesNoChart) {
    Charts f;
    f.session.season.FMD_Data[1].GameCount = 1;
    f.arden(1)[21] = 32;
    f.arden(1)[22] = 15;
    const StatViewGrid one = f.grid(20);
    EXPECT_EQ(one.grid.data.at(1, 4), "32:15");
    const StatViewChart c = StatView_DrawGraph(one, kOffenseColumn, 20);
    // The text 32:15 becomes 32 + 15 / 60 = 32.25 minutes. The added second point has value 0 and
    // no label, so it does not pass for a game.
    EXPECT_EQ(c.values, (std::vector<float>{0, 32.25f, 0}));
    EXPECT_EQ(c.labels, (std::vector<std::string>{"", "1", ""}));
    // Statistic 28 has no per-game value: it charts 0.
    EXPECT_EQ(StatView_DrawGraph(f.grid(28), kOffenseColumn, 28).values, (std::vector<float>{0, 0, 0}));

    // With no games the grid has no rows and the chart is not shown, but the copy text still
    // carries its line of captions.
    f.session.season.FMD_Data[1].GameCount = 0;
    const StatViewGrid none = f.grid(1);
    EXPECT_EQ(none.grid.data.rows(), 0);
    EXPECT_FALSE(StatView_DrawGraph(none, kOffenseColumn, 1).shown);
    EXPECT_EQ(statViewCopyText(none), "Game\tWhen\tvs.\tOffense\tDefense\r");
}

TEST(StatCharts, PickerEntriesFindTheirTeamAndStatistic) {
    Charts f;
    const SeasonDb& db = f.session.season;
    const EditionProfile& p = f.session.profile;
    EXPECT_EQ(statViewTeamEntries(db), (std::vector<std::string>{" Arden ", " Bexley ", " Corran "}));
    // Entries count from 0 and teams from 1, so team 3 is entry 2.
    EXPECT_EQ(statViewTeamEntry(db, 3), 2);
    EXPECT_EQ(statViewTeamEntry(db, 4), 0);  // off the main list: the first entry
    const std::vector<std::string> stats = statViewStatEntries(p);
    ASSERT_EQ(stats.size(), 32u);
    // Goes from statistic to entry to text and back, because an entry's place in the list need not
    // be its statistic number. A text that matches nothing falls back to statistic 1.
    for (int16_t stat : {1, 20, 28, 32}) {
        const int entry = statViewStatEntry(p, stat);
        EXPECT_EQ(statOfEntry(p, stats[static_cast<size_t>(entry)]), stat);
    }
    EXPECT_EQ(statOfEntry(p, "no such statistic"), 1);
}
