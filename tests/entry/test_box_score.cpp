/*
 * Drives the box score window the way a user would, by loading a game, typing cells, swapping,
 * copying and pressing OK or Cancel, on a small league written to disk. Typed values go into the
 * editor state kept in the session, and OK carries them into the season's stats file and then into
 * the game table. Most checks compare the whole file with the bytes the fixture builder encodes
 * for the expected game, so a stray change anywhere in it fails. The later tests alter or lock the
 * season from outside between these steps, to pin down how OK merges, refuses or waits.
 */
#include <gtest/gtest.h>

#include "box_league.h"
#include <chrono>

#include "entry/box_score.h"
#include "entry/schedule_copy.h"
#include "fixtures/lock_holder.h"
#include "fixtures/stopped_save.h"
#include "season/file_io.h"
#include "season/season_files.h"
#include "shell/command_windows.h"
#include "shell/page_links.h"

using namespace zb;
using namespace zb::test;

namespace {

// One loaded session with its editor, its fake user interface and the stats file as it stood at
// the start. A test must open a game before it types or reads cells.
struct BoxEditor {
    BoxEditor() : ls(boxLeague(), boxToday()), s(ls.session), e(s.entry.boxScore), ui(ls.fake.ui) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        before = stats();
    }
    // A missing file reads as an empty string, so it shows up as a mismatch in the comparisons.
    std::string stats() const { return readFile(s.season.DataDir + "PFSTATS.21").value_or(""); }
    void open(int32_t game, bool viewOnly = false) { EditGame_Load(s, e, game, viewOnly); }
    void type(int row, int side, const std::string& text) {
        // A failed assertion here leaves only this helper; the calling test runs on with the cell
        // unchanged.
        ASSERT_TRUE(EditGame_CheckCell(s.profile, e, row, side, text).accepted) << row << " " << text;
    }
    // Rows are numbered from 1 but stored from 0. Column 0 holds the statistic's name, so a side's
    // values sit one column further right.
    std::string cell(int row, int side) const { return boxScoreRows(s, e)[static_cast<size_t>(row - 1)][static_cast<size_t>(side + 1)]; }
    // The stats file as the fixture encodes it with game `g` (from 1) changed.
    std::string expected(size_t g, const Stats& visitor, const Stats& home, int16_t v = 0, int16_t h = 0) const {
        FixtureBuilder fx = boxLeague();
        FixtureGame& game = fx.season(2021).games()[g - 1];
        game.box(visitor, home);
        // Zero for the visitor keeps the scheduled teams; otherwise both teams are replaced, as
        // after a swap.
        if (v) game.visitor = v, game.home = h;
        return fx.season(2021).statsBytes();
    }

    // Members are initialised in the order they are declared, so the session has to stand before
    // the references bound into it.
    LoadedSession ls;
    Session& s;
    BoxScoreEditor& e;
    FakeUi& ui;
    std::string before;
};

}  // namespace

TEST(BoxScoreCells, EachRowKeepsItsRule) {
    struct Case {
        int row;
        const char* typed;
        bool accepted;
        const char* shown;  // the cell afterwards
    };
    // Row 20 is a time. Without a colon the last two digits are the seconds, so 930 becomes 09:30,
    // while 99 and 12345 are refused. With one, a single digit counts as units: 12:5 is 12:05.
    // Elsewhere a fraction is cut off, and the lower limit depends on the row: row 4 takes -5
    // where row 2 refuses -1.
    const Case cases[] = {
        {1, "98", true, "98"},         {1, "99", false, "0"},        {4, "-5", true, "-5"},
        {4, "-1000", false, "0"},      {2, "-1", false, "0"},        {17, "1000", false, "0"},
        {13, "-999", true, "-999"},    {5, "12.5", true, "12"},      {20, "1234", true, "12:34"},
        {20, "930", true, "09:30"},    {20, "12:5", true, "12:05"},  {20, ":30", false, "00:00"},
        {20, "60:00", false, "00:00"}, {20, "12:60", false, "00:00"}, {20, "99", false, "00:00"},
        {20, "12345", false, "00:00"},
    };
    for (const Case& c : cases) {
        // Game 2 has no score yet and every case loads it anew, so a refused entry must leave the
        // cell at nought.
        BoxEditor f;
        f.open(2);
        const CellCheck verdict = EditGame_CheckCell(f.s.profile, f.e, c.row, kBoxHome, c.typed);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.row << " " << c.typed;
        EXPECT_EQ(f.cell(c.row, kBoxHome), c.shown) << c.row << " " << c.typed;
        EXPECT_EQ(verdict.hint, c.accepted ? "" : boxRowRule(f.s.profile, c.row));
    }
    EXPECT_EQ(boxRowRule(FMS_Constants(Edition::PF), 1), "Points: 0 to 98");
    EXPECT_EQ(boxRowRule(FMS_Constants(Edition::PF), 2), "First Downs: 0 to 999");
}

TEST(BoxScoreOk, WritesTheStatsFileWithItsDerivedStatisticsThenTheGameTable) {
    BoxEditor f;
    f.open(2);
    EXPECT_EQ(f.e.caption, "Lakeview at Atlanta");
    EXPECT_EQ(boxScoreCaptions(f.e), (std::array<std::string, 3>{"Statistic", "LAK", "ATL"}));
    f.type(1, kBoxVisitor, "24");
    f.type(1, kBoxHome, "17");
    f.type(2, kBoxVisitor, "20");
    f.type(2, kBoxHome, "15");
    f.type(12, kBoxVisitor, "5");
    // Row 13 takes the average per punt, while the file stores the yards: 5 punts at 45 give the
    // 225 expected below.
    f.type(13, kBoxVisitor, "45");
    f.type(20, kBoxVisitor, "35:00");
    f.type(20, kBoxHome, "2500");
    // A value planted in the visitor team's cache, which OK has to clear because the new result
    // makes it stale.
    f.s.season.TeamGames[3].RecentPctSet[1] = 6;  // a recent-form value cached before
    ASSERT_TRUE(EditGame_OK(f.s, f.e));
    EXPECT_EQ(f.s.season.TeamGames[3].RecentPctSet[1], 0);
    EXPECT_EQ(f.ui.dialog.DialogResult, -1);
    EXPECT_TRUE(f.e.saved);
    // Statistics 20 to 22 all come from the one typed time: 35:00 is 2100 seconds, 35 minutes and
    // 0 seconds. Statistic 24 is the home stadium's type, 5 for Atlanta, and is stored on both
    // sides.
    const Stats visitor = sideStats({{1, 24}, {2, 20}, {12, 5}, {13, 225}, {20, 2100}, {21, 35}, {23, 1}, {24, 5}});
    const Stats home = sideStats({{1, 17}, {2, 15}, {20, 1500}, {21, 25}, {23, 1}, {24, 5}});
    EXPECT_EQ(f.stats(), f.expected(2, visitor, home));
    const GameRecord& g = f.s.season.GameTable[2];
    EXPECT_EQ(g.VisitorStats[1], 24);
    EXPECT_EQ(g.HomeStats[20], 1500);
    // Lines are kept in tenths, so the fixture's -2 reads as -20.
    EXPECT_EQ(g.Line[1], -20);  // the lines stay
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(BoxScoreOk, ANoughtNoughtScoreIsAGameNotPlayed) {
    BoxEditor f;
    f.open(2);
    f.type(2, kBoxVisitor, "10");
    ASSERT_TRUE(EditGame_OK(f.s, f.e));
    // The file is written, yet the dialog result is 0 and not the -1 that a save with a score
    // gives.
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    // Both scores are stored as 255, the mark of a game without a score. The other typed figures
    // are kept, and statistic 23 stays 0 where a scored game has 1.
    EXPECT_EQ(f.stats(), f.expected(2, sideStats({{1, 255}, {2, 10}, {24, 5}}), sideStats({{1, 255}, {24, 5}})));
    EXPECT_FALSE(f.s.season.GameTable[2].played());
    f.open(2);
    // On loading, the 255 is shown as nought again and does not reach the cell.
    EXPECT_EQ(f.cell(1, kBoxVisitor), "0");
}

TEST(BoxScoreOk, AnImplausibleBoxScoreIsNamedAndNothingIsWritten) {
    struct Case {
        // The first row is the one that should hold the larger number and the second the one that
        // should not exceed it. The test types 15 and 20 into them, so that with rows 8 and 7
        // there are 20 completions on 15 attempts.
        int more, fewer;  // rows
        int side;
        const char* message;
    };
    const Case cases[] = {
        {8, 7, kBoxVisitor, "Pass completions are more that attempts!"},
        {8, 9, kBoxHome, "Pass interceptions are more that attempts!"},
        {14, 15, kBoxVisitor, "Fumbles lost are more than Fumbles!"},
        {18, 19, kBoxHome, "FG Made are more than FG Attempts!"},
    };
    for (const Case& c : cases) {
        BoxEditor f;
        f.open(2);
        // A score keeps the box from counting as a game not played.
        f.type(1, kBoxVisitor, "20");
        f.type(c.more, c.side, "15");
        f.type(c.fewer, c.side, "20");
        EXPECT_FALSE(EditGame_OK(f.s, f.e));
        EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(f.ui.boxes[0].title, "Zembra");
        EXPECT_EQ(f.stats(), f.before);
        EXPECT_FALSE(f.e.saved);
    }
}

TEST(BoxScoreOk, PuntingYardsStayAsStoredUnlessPuntsOrAverageChange) {
    BoxEditor f;
    f.open(1);
    // The cell shows a rounded average: 227 yards on 5 punts is 45.4, shown as 45. Multiplying
    // back would give 225, so an untouched row must keep the stored yards.
    EXPECT_EQ(f.cell(13, kBoxVisitor), "45");
    EXPECT_EQ(f.cell(13, kBoxHome), "40");
    ASSERT_TRUE(EditGame_OK(f.s, f.e));
    EXPECT_EQ(f.stats(), f.before);  // 227 kept, the derived values as stored

    f.open(1);
    f.type(13, kBoxVisitor, "50");
    f.type(12, kBoxHome, "0");
    ASSERT_TRUE(EditGame_OK(f.s, f.e));
    // These vectors start at 0, so statistic 13 is at index 12. The visitor's new average gives 5
    // times 50, or 250 yards, and no punts for the home team means no yards.
    Stats visitor = kHarborBox, home = kRidgeportBox;
    visitor[12] = 250;
    home[11] = 0;
    home[12] = 0;
    EXPECT_EQ(f.stats(), f.expected(1, visitor, home));

    f.open(1);
    // 999 times 999 is 998001, far beyond the 16 bits a statistic is stored in.
    f.type(12, kBoxVisitor, "999");
    f.type(13, kBoxVisitor, "999");
    // Taken after the second save, because the snapshot from the start no longer matches the file.
    const std::string written = f.stats();
    EXPECT_FALSE(EditGame_OK(f.s, f.e));
    EXPECT_EQ(f.ui.boxTexts().back(), "Punting Yards times Punts is too large!");
    EXPECT_EQ(f.stats(), written);
}

TEST(BoxScoreOk, SwapReachesFileAndGameTableOnlyThroughOk) {
    BoxEditor f;
    f.open(1);
    EditGame_Swap(f.s, f.e);
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"Home and visitor teams were swapped."});
    EXPECT_EQ(f.e.caption, "Ridgeport at Harbor City");
    EXPECT_EQ(f.cell(1, kBoxVisitor), "17");
    // Cancel must drop the swap altogether; the reload that follows starts from the scheduled
    // teams again.
    EditGame_Cancel(f.s, f.e);
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    EXPECT_EQ(f.stats(), f.before);
    EXPECT_EQ(f.s.season.GameTable[1].Visitor, 1);

    f.open(1);
    EditGame_Swap(f.s, f.e);
    ASSERT_TRUE(EditGame_OK(f.s, f.e));
    // Each side's statistics move with its team; the stadium is the new home team's.
    Stats visitor = kRidgeportBox, home = kHarborBox;
    // Index 23 is statistic 24, the stadium type. Harbor City is now at home and has no type set
    // in the league, so Ridgeport's 3 gives way to 0.
    visitor[23] = home[23] = 0;
    EXPECT_EQ(f.stats(), f.expected(1, visitor, home, 2, 1));
    EXPECT_EQ(f.s.season.GameTable[1].Visitor, 2);
    EXPECT_EQ(f.s.season.GameTable[1].VisitorStats[1], 17);
    EXPECT_EQ(f.s.season.GameTable[1].HomeStats[13], 227);
}

TEST(BoxScoreOk, AGameMissingFromItsSeasonShowsNoValuesAndWritesNothing) {
    BoxEditor f;
    f.open(1);  // the buffer holds another game's box score
    FixtureBuilder fx = boxLeague();
    fx.season(2021).games().pop_back();
    // The game table in memory still lists game 3, while the file on disk now ends at game 2.
    // Loading game 3 therefore finds no box score, and the figures of game 1 must not linger in
    // the cells.
    ASSERT_TRUE(writeFileAtomic(f.s.season.DataDir + "PFSTATS.21", fx.season(2021).statsBytes()));
    const std::string shrunk = f.stats();
    f.open(3);
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{kNoGameData});
    for (int row = 1; row <= 19; ++row) EXPECT_EQ(f.cell(row, kBoxVisitor), "0") << row;
    EXPECT_FALSE(EditGame_CheckCell(f.s.profile, f.e, 1, kBoxVisitor, "7").accepted);
    // An arbitrary value put there first, so that the 0 below can only come from OK.
    f.ui.dialog.DialogResult = 5;
    // With nothing loaded OK closes the window as a success, unlike the case where a loaded game
    // disappears before the save.
    EXPECT_TRUE(EditGame_OK(f.s, f.e));
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    EXPECT_EQ(f.stats(), shrunk);
}

TEST(BoxScoreOk, TheViewerWritesNothing) {
    BoxEditor f;
    f.open(1, true);
    EXPECT_FALSE(EditGame_CheckCell(f.s.profile, f.e, 1, kBoxVisitor, "7").accepted);
    EXPECT_TRUE(EditGame_OK(f.s, f.e));
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
    EXPECT_EQ(f.stats(), f.before);
}

TEST(BoxScoreCopy, TwentyOneLinesEndedByACarriageReturnAlone) {
    BoxEditor f;
    f.open(1);
    const std::string text = EditGame_CopyText(f.s, f.e);
    // One line of captions and 20 rows of statistics.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 21);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The first 36 characters end inside the home team's 17, so only its first digit is compared.
    EXPECT_EQ(text.substr(0, 36), "Statistic\tHAR\tRDG\rPoints Scored\t21\t1");
    EXPECT_NE(text.find("\rAverage TOP\t29:10\t30:50\r"), std::string::npos);
    std::string clipboard;
    f.s.output.windows.setClipboard = [&](const std::string& t) { clipboard = t; };
    EditGame_Copy(f.s, f.e);
    EXPECT_EQ(clipboard, text);
}

TEST(BoxScoreLink, OpensTheViewerForAGameOfTheTableOnlyWhereGamesHaveBoxScores) {
    struct Case {
        Edition edition;
        const char* link;
        bool shown;
    };
    // The season has one game: number 4 lies past the end of the table and 0 is its unused slot.
    // The last case names an existing game in an edition whose games have no box scores.
    const Case cases[] = {{Edition::PF, "ZBPOPUP-BOXSCORE-1", true},
                          {Edition::PF, "ZBPOPUP-BOXSCORE-4", false},
                          {Edition::PF, "ZBPOPUP-BOXSCORE-0", false},
                          {Edition::PB, "ZBPOPUP-BOXSCORE-1", false}};
    for (const Case& c : cases) {
        FixtureBuilder fx(c.edition);
        fx.teams(2);
        fx.season(2021).game(day(2021, 12, 4), 1, 2).score(20, 10);
        LoadedSession ls(fx, {2021, 12, 4, 12, 0, 0});
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        std::vector<std::string> shown;
        // Stands in for the real window and records what it was called with, so no editor needs to
        // run.
        registerWindow(s, "frmEditGame", [&](Session& s, WindowCall& call) {
            shown.push_back(call.caption + (s.output.detail.BoxScoreViewOnly ? " view " : " edit ") +
                            std::to_string(s.ui().dialog.DialogMode));
        });
        registerBoxScoreLink(s);
        // The link counts as handled even when it opens nothing; only the list of shown windows
        // tells the cases apart.
        EXPECT_TRUE(runLinkCommand(s, parseLinkCommand(c.link)));
        EXPECT_EQ(shown, c.shown ? std::vector<std::string>{"Team 1 at Team 2 view 1"} : std::vector<std::string>{})
            << c.link;
    }
}

// Another program saved the season while the window was open (a score of
// another game entered there): OK writes the box score into the season as
// it stands now and keeps that save, with the teams turned round or not.
TEST(BoxScoreOk, AnotherProgramsSaveWhileTheWindowIsOpenIsKept) {
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "as scheduled");
        BoxEditor f;
        f.open(2);  // Lakeview at Atlanta
        f.type(1, kBoxVisitor, "24");
        f.type(1, kBoxHome, "17");
        // Swapped after typing, so the typed points have to move with their teams: Lakeview's 24
        // ends up on the home side.
        if (swap) EditGame_Swap(f.s, f.e);
        FixtureBuilder other = boxLeague();
        other.season(2021).games()[2].score(27, 24);  // Ridgeport at Harbor City
        // Replaces the file after the window has read it. Writing back the season as it was at
        // loading would wipe out this 27 to 24.
        ASSERT_TRUE(writeFileAtomic(f.s.season.DataDir + "PFSTATS.21", other.season(2021).statsBytes()));

        ASSERT_TRUE(EditGame_OK(f.s, f.e));
        int32_t n = 0;
        // Reads the season back from disk, so the checks below see what was really written. The
        // columns are indexed by statistic first and then by game, both from 1.
        ASSERT_TRUE(FMS_ReadSeasonFiles(f.s.season, f.s.profile, f.s.ui(), 2021, n));
        const SeasonColumns& c = f.s.season.Columns;
        ASSERT_EQ(n, 3);
        EXPECT_EQ(c.SeasonVisitorStats[1][3], 27);
        EXPECT_EQ(c.SeasonHomeStats[1][3], 24);
        EXPECT_EQ(c.SeasonVisitors[2], swap ? 4 : 3);
        EXPECT_EQ(c.SeasonHomes[2], swap ? 3 : 4);
        // Each side's points move with its team.
        EXPECT_EQ(c.SeasonVisitorStats[1][2], swap ? 17 : 24);
        EXPECT_EQ(c.SeasonHomeStats[1][2], swap ? 24 : 17);
        EXPECT_EQ(f.s.season.GameTable[2].Visitor, swap ? 4 : 3);
        EXPECT_EQ(f.s.season.GameTable[2].VisitorStats[1], swap ? 17 : 24);
    }
}

TEST(BoxScoreOk, AGameAnotherProgramTookFromTheSeasonIsNamedAndNothingIsWritten) {
    BoxEditor f;
    f.open(3);  // Ridgeport at Harbor City
    f.type(1, kBoxVisitor, "24");
    FixtureBuilder other = boxLeague();
    other.season(2021).games().pop_back();
    ASSERT_TRUE(writeFileAtomic(f.s.season.DataDir + "PFSTATS.21", other.season(2021).statsBytes()));
    const std::string shrunk = f.stats();
    // The window did load this game and holds a typed value, so OK reports failure and leaves the
    // window unsaved.
    EXPECT_FALSE(EditGame_OK(f.s, f.e));
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"The box score was not saved: PFSTATS.21 no longer holds the "
                                                        "game Ridgeport at Harbor City of 10/10/2021."});
    EXPECT_EQ(f.stats(), shrunk);
    EXPECT_FALSE(f.e.saved);
    // The refused score must not reach the game table either, where game 3 still carries the 255
    // of a game without a score.
    EXPECT_EQ(f.s.season.GameTable[3].VisitorStats[1], 255);
}

namespace {

// A second copy of the program on the same drive: its own session loaded
// from the first one's drive root.
struct OtherCopy {
    explicit OtherCopy(const LoadedSession& first)
        : ls(Edition::PF, first.root, boxToday()), s(ls.session), e(s.entry.boxScore) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
    }
    void type(int row, int side, const std::string& text) {
        ASSERT_TRUE(EditGame_CheckCell(s.profile, e, row, side, text).accepted) << row << " " << text;
    }
    LoadedSession ls;
    Session& s;
    BoxScoreEditor& e;
};

struct Typed {
    int row, side;
    const char* text;
};

}  // namespace

// Two copies edit game 1's box score; B saves first, then A, whose window
// opened before B's save or after it. A's OK writes only what A typed:
// B's figures stay, where both typed a value A's (the later) stands, also
// a value A retyped as shown, and the derived figures come from the box
// as merged.
TEST(BoxScoreOk, TwoCopiesEditingOneBoxKeepEachOthersFigures) {
    // One value to find after both saves, with the statistic numbered from 1 as in the file's
    // columns.
    struct Stat {
        int side, stat;
        int16_t value;
    };
    struct Case {
        const char* name;
        std::vector<Typed> b, a;
        std::vector<Stat> expected;
    };
    // In the last case A types only the average. B's 6 punts must be taken from disk, giving 6
    // times 50, or 300 yards; the 5 punts A's window shows if it was opened first would give 250.
    // In the second case A's 21 counts as typed even where it equals the value A loaded.
    const Case cases[] = {
        {"other figures", {{1, kBoxVisitor, "24"}}, {{2, kBoxHome, "22"}},
         {{kBoxVisitor, 1, 24}, {kBoxHome, 2, 22}, {kBoxHome, 1, 17}, {kBoxVisitor, 2, 18}}},
        {"one figure, retyped as shown", {{1, kBoxVisitor, "24"}}, {{1, kBoxVisitor, "21"}}, {{kBoxVisitor, 1, 21}}},
        {"time of possession", {{20, kBoxVisitor, "35:00"}}, {{20, kBoxHome, "25:00"}},
         {{kBoxVisitor, 21, 35}, {kBoxVisitor, 22, 0}, {kBoxHome, 21, 25}, {kBoxHome, 22, 0},
          {kBoxVisitor, 20, 2100}, {kBoxHome, 20, 1500}}},
        {"punts and their average", {{12, kBoxVisitor, "6"}}, {{13, kBoxVisitor, "50"}},
         {{kBoxVisitor, 12, 6}, {kBoxVisitor, 13, 300}, {kBoxHome, 13, 160}}},
    };
    for (const Case& c : cases)
        for (const bool aOpensFirst : {true, false}) {
            // Both orders must end in the same file, whether A's window shows the old figures or
            // B's.
            SCOPED_TRACE(std::string(c.name) + (aOpensFirst ? ", A opened before B's save" : ", A opened after it"));
            BoxEditor a;
            OtherCopy b(a.ls);
            if (aOpensFirst) a.open(1);
            EditGame_Load(b.s, b.e, 1, false);
            for (const Typed& t : c.b) b.type(t.row, t.side, t.text);
            ASSERT_TRUE(EditGame_OK(b.s, b.e));
            if (!aOpensFirst) a.open(1);
            for (const Typed& t : c.a) a.type(t.row, t.side, t.text);
            ASSERT_TRUE(EditGame_OK(a.s, a.e));

            int32_t n = 0;
            ASSERT_TRUE(FMS_ReadSeasonFiles(a.s.season, a.s.profile, a.s.ui(), 2021, n));
            const SeasonColumns& col = a.s.season.Columns;
            for (const Stat& x : c.expected) {
                const auto& side = x.side == kBoxVisitor ? col.SeasonVisitorStats : col.SeasonHomeStats;
                EXPECT_EQ(side[static_cast<size_t>(x.stat)][1], x.value) << x.side << " " << x.stat;
                // The game table takes the values now on disk.
                const GameRecord& g = a.s.season.GameTable[1];
                EXPECT_EQ((x.side == kBoxVisitor ? g.VisitorStats : g.HomeStats)[static_cast<size_t>(x.stat)], x.value);
            }
            // Merging is silent: neither a figure changed by B nor an overwritten one raises a
            // message.
            EXPECT_TRUE(a.ui.boxes.empty());
        }
}

// A's OK after B swapped the teams: the game A's window shows is no
// longer on disk, so A's OK names it and writes nothing; A's window keeps
// its values.
TEST(BoxScoreOk, AGameAnotherCopySwappedIsNamedAndNothingIsWritten) {
    BoxEditor a;
    OtherCopy b(a.ls);
    a.open(1);
    a.type(2, kBoxHome, "22");
    EditGame_Load(b.s, b.e, 1, false);
    EditGame_Swap(b.s, b.e);
    ASSERT_TRUE(EditGame_OK(b.s, b.e));
    // Taken after B's save, since the refused OK has to leave B's swapped version untouched.
    const std::string swapped = a.stats();
    EXPECT_FALSE(EditGame_OK(a.s, a.e));
    EXPECT_EQ(a.ui.boxTexts(), std::vector<std::string>{"The box score was not saved: PFSTATS.21 no longer holds the "
                                                        "game Harbor City at Ridgeport of 10/03/2021."});
    EXPECT_EQ(a.stats(), swapped);
    EXPECT_EQ(a.cell(2, kBoxHome), "22");
}

// The editor and the viewer opened while another program's commit of the
// season is stopped between its renames (the stats file renamed, the
// lines file not yet): the read waits for the commit, so it neither shows
// a half commit nor writes the old lines back over the new.
TEST(BoxScoreLoad, AReadDuringAnotherProgramsCommitWritesNoOldLinesBack) {
    for (const bool viewOnly : {false, true}) {
        SCOPED_TRACE(viewOnly ? "viewer" : "editor");
        BoxEditor f;
        ScheduleCopy copy;
        ASSERT_TRUE(readScheduleCopy(f.s.season, f.s.profile, f.s.ui(), 2021, copy));
        // One change for each file of the commit, the line going to the lines file and the points
        // to the stats file. A read between the two renames would see the new 24 beside the old
        // line.
        copy.game(1).Line[1] = -95;
        copy.game(1).VisitorStats[1] = 24;
        StoppedSave other(CommitStep::Renamed, 0,
                          [&] { return saveScheduleCopy(f.s.season, f.s.profile, f.s.ui(), copy); });
        // Lets the stopped commit finish while the load below is waiting for it.
        other.goOnAfter(std::chrono::milliseconds(300));
        f.open(1, viewOnly);
        // True only if the load returned after the commit was complete, which shows that it
        // waited.
        EXPECT_TRUE(other.ended());
        EXPECT_EQ(f.cell(1, kBoxVisitor), "24");
        int32_t n = 0;
        ASSERT_TRUE(FMS_ReadSeasonFiles(f.s.season, f.s.profile, f.s.ui(), 2021, n));
        // The new line of -9.5 must still be on disk after the window has loaded the game.
        EXPECT_EQ(f.s.season.Columns.SeasonLines[1], -95);
        EXPECT_TRUE(f.ui.boxes.empty());
    }
}

// A read while another program holds the folder all the wait through
// reads nothing, says why, and leaves a window that cannot save.
TEST(BoxScoreLoad, AFolderHeldAllTheWaitThroughIsNamedAndNothingIsShown) {
    const ShortLockWait wait;
    BoxEditor f;
    // Taken once the session has loaded, because loading reads the same folder. Locals are
    // destroyed in reverse order, so the folder is released before the fixture goes.
    const LockHolder holder(f.s.season.DataDir);
    f.open(1);
    EXPECT_EQ(f.ui.boxTexts(),
              std::vector<std::string>{"Another Zembra program is saving in " + f.s.season.DataDir +
                                       " just now, so the 2021 season cannot be read. Try again in a moment."});
    EXPECT_EQ(f.cell(1, kBoxVisitor), "0");
    EXPECT_FALSE(EditGame_CheckCell(f.s.profile, f.e, 1, kBoxVisitor, "7").accepted);
}
