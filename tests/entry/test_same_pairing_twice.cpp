// The same pairing twice on one date: every save and read finds the game
// by its place among the games of that date and pairing, never the first
// of them alone.
#include <gtest/gtest.h>

#include <functional>

#include "box_league.h"
#include "entry/box_score.h"
#include "entry/line_set_editor.h"
#include "entry/score_grid.h"
#include "season/file_io.h"
#include "season/season_files.h"

using namespace zb;
using namespace zb::test;

namespace {

const int16_t kDay = day(2021, 12, 4);

// A played Dec 3, then on Dec 4 Team 1 at Team 2 twice, rotations 301 and
// 303, with Team 3 at Team 4 (302) between them: GameTable 2, 3 and 4.
FixtureBuilder doubleheader(Edition edition) {
    // Each game has its own rotation, but the two games of Team 1 at Team 2 agree in date and
    // teams, so a search by those alone would stop at GameTable 2.
    FixtureBuilder fx(edition);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 12, 3), 3, 4).score(10, 13);
    s.game(kDay, 1, 2).rotation(301);
    s.game(kDay, 3, 4).rotation(302);
    s.game(kDay, 1, 2).rotation(303);
    s.userLineFiles(3);
    return fx;
}

// The season's columns as its files now hold them.
const SeasonColumns& onDisk(Session& s) {
    // Reading fills the session's own Columns, and the result refers to them: the next read of
    // season or user line files replaces what the caller sees. The columns count games from 1, as
    // GameTable does. The function returns a value, so it can use EXPECT but not ASSERT.
    int32_t n = 0;
    EXPECT_TRUE(FMS_ReadSeasonFiles(s.season, s.profile, s.ui(), 2021, n));
    EXPECT_EQ(n, 4);
    return s.season.Columns;
}

// Finds the row by its game number, since the two games show the same teams. A failed ASSERT or
// the FAIL at the end leaves only this helper; the calling case runs on.
void typeScores(std::vector<ScoreRow>& rows, int32_t game, const char* visitor, const char* home) {
    for (ScoreRow& r : rows)
        if (r.Game == game) {
            ASSERT_TRUE(EnterScores_CheckCell(r, score_column::VisitorScore, visitor).accepted);
            ASSERT_TRUE(EnterScores_CheckCell(r, score_column::HomeScore, home).accepted);
            return;
        }
    FAIL() << "no row of game " << game;
}

void typeTotal(LineSetEditor& e, int16_t set, int32_t game, const char* total) {
    LineRows& rows = e.rows[static_cast<size_t>(set)];
    // Goes by index because TabLines_CheckCell takes the row's position in the set, not the row
    // itself.
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Game == game) {
            ASSERT_TRUE(TabLines_CheckCell(e, set, r, line_column::OverUnder, total).accepted);
            return;
        }
    FAIL() << "no row of game " << game;
}

std::string boxCell(const Session& s, const BoxScoreEditor& e, int row, int side) {
    // Rows are numbered from 1 by the callers and from 0 in the vector. The side is moved one
    // column on, past the column that stands before the two teams.
    return boxScoreRows(s, e)[static_cast<size_t>(row - 1)][static_cast<size_t>(side + 1)];
}

struct Case {
    const char* name;
    Edition edition;
    // May be null when the plain doubleheader is enough; the loop below tests it before calling.
    std::function<void(FixtureSeason&)> arrange;  // the league before it is written
    std::function<void(Session&)> act;            // the user's work, checked there
};

}  // namespace

TEST(SamePairingTwice, EachWindowAndTheLinesMergeFindTheirOwnGame) {
    const Case cases[] = {
        {"Enter Scores, both games", Edition::PB, nullptr,
         [](Session& s) {
             std::vector<ScoreRow> rows = scoreRows(s);
             // The two games get different scores, so a save that put both on the first game would
             // leave 80-70 there and nothing on game 4.
             typeScores(rows, 2, "100", "90");
             typeScores(rows, 4, "80", "70");
             ASSERT_TRUE(EnterScores_Save(s, rows));
             const SeasonColumns& c = onDisk(s);
             EXPECT_EQ((std::array<int16_t, 4>{c.SeasonVisitorStats[1][2], c.SeasonHomeStats[1][2],
                                               c.SeasonVisitorStats[1][4], c.SeasonHomeStats[1][4]}),
                       (std::array<int16_t, 4>{100, 90, 80, 70}));
             EXPECT_EQ(s.season.GameTable[4].VisitorStats[1], 80);
         }},
        {"Enter Scores, the second game alone", Edition::PB, nullptr,
         [](Session& s) {
             std::vector<ScoreRow> rows = scoreRows(s);
             typeScores(rows, 4, "80", "70");
             ASSERT_TRUE(EnterScores_Save(s, rows));
             const SeasonColumns& c = onDisk(s);
             // Only the later game was typed. A save that looked for the first game of the pairing
             // would have put the 80 here.
             EXPECT_EQ(c.SeasonVisitorStats[1][2], kNotPlayed);
             EXPECT_EQ(c.SeasonVisitorStats[1][4], 80);
         }},
        {"Lines and Totals", Edition::PF, nullptr,
         [](Session& s) {
             LineSetEditor& e = s.entry.lineSets;
             TabLines_Open(s, e);
             typeTotal(e, 2, 2, "150");
             typeTotal(e, 2, 4, "160");
             // Set 4 gets a total for the later game only, so its file must still hold 0 for game
             // 2. Editor set 2 is read back from user file 1 and set 4 from file 3, with 170
             // stored as 1700.
             typeTotal(e, 4, 4, "170");
             ASSERT_TRUE(TabLines_Save(s, e));
             int32_t n = 0;
             ASSERT_TRUE(FMS_ReadUserLines(s.season, s.profile, s.ui(), 1, 2021, n));
             EXPECT_EQ((std::array<int16_t, 2>{s.season.Columns.SeasonTotals[2], s.season.Columns.SeasonTotals[4]}),
                       (std::array<int16_t, 2>{1500, 1600}));
             // Replaces the columns read from file 1, so the checks on that file have to come
             // before this read.
             ASSERT_TRUE(FMS_ReadUserLines(s.season, s.profile, s.ui(), 3, 2021, n));
             EXPECT_EQ((std::array<int16_t, 2>{s.season.Columns.SeasonTotals[2], s.season.Columns.SeasonTotals[4]}),
                       (std::array<int16_t, 2>{0, 1700}));
             EXPECT_EQ(s.season.GameTable[4].Total[5], 1600);
         }},
        {"Box score, opened and saved", Edition::PF,
         [](FixtureSeason& season) {
             // games() counts from 0, so [1] is GameTable 2 and [3] is GameTable 4. All the values
             // differ between the two games, which lets each cell show whose box score was read.
             season.games()[1].box(sideStats({{1, 20}, {2, 11}}), sideStats({{1, 17}, {2, 12}}));
             season.games()[3].box(sideStats({{1, 31}, {2, 21}}), sideStats({{1, 3}, {2, 22}}));
         },
         [](Session& s) {
             BoxScoreEditor& e = s.entry.boxScore;
             EditGame_Load(s, e, 4, true);  // the page's read-only box score
             EXPECT_EQ(boxCell(s, e, 1, kBoxVisitor), "31");
             EditGame_Load(s, e, 4, false);
             // 22 belongs to the later game; the first would show 12.
             EXPECT_EQ(boxCell(s, e, 2, kBoxHome), "22");
             ASSERT_TRUE(EditGame_CheckCell(s.profile, e, 1, kBoxVisitor, "35").accepted);
             ASSERT_TRUE(EditGame_OK(s, e));
             const SeasonColumns& c = onDisk(s);
             // Only the edited 31 becomes 35. The later game's other statistic stays at 22 and the
             // first game keeps its 20 and 11.
             EXPECT_EQ((std::array<int16_t, 4>{c.SeasonVisitorStats[1][2], c.SeasonVisitorStats[2][2],
                                               c.SeasonVisitorStats[1][4], c.SeasonHomeStats[2][4]}),
                       (std::array<int16_t, 4>{20, 11, 35, 22}));
         }},
        {"The lines merge of a lines file of another revision", Edition::PF,
         [](FixtureSeason& season) {
             // Differing revisions make the load match the lines to the games instead of taking
             // them by position. The two games have different lines, -3 and -7, so giving both the
             // first match would show up as -30 twice.
             season.statRevision(5).linesRevision(4);
             season.games()[1].line(-3).total(44);
             season.games()[3].line(-7).total(48);
         },
         [](Session& s) {
             const auto lines = [](const GameRecord& g) { return std::array<int16_t, 2>{g.Line[1], g.Total[1]}; };
             EXPECT_EQ(lines(s.season.GameTable[2]), (std::array<int16_t, 2>{-30, 440}));
             EXPECT_EQ(lines(s.season.GameTable[4]), (std::array<int16_t, 2>{-70, 480}));
             const SeasonColumns& c = onDisk(s);  // as the load wrote it back
             EXPECT_EQ((std::array<int16_t, 2>{c.SeasonLines[2], c.SeasonLines[4]}), (std::array<int16_t, 2>{-30, -70}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a league of its own, because the cases write to its files. It has to be
        // arranged before LoadedSession is built, which writes and loads it.
        FixtureBuilder fx = doubleheader(c.edition);
        if (c.arrange) c.arrange(fx.season(2021));
        LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        c.act(ls.session);
        // Runs even when an ASSERT ended the case early, since that returns only from the lambda.
        // A message box means that a load, read or save had something to report.
        EXPECT_TRUE(ls.fake.ui.boxes.empty());
    }
}
