/*
 * Opens the stats file of a season as a table of raw values, edits and sorts that table, and
 * checks that the disk stays as it was. A fixture writes two data folders with different seasons
 * and points the database at the first, so a test can tell whether the chosen path or the database
 * decides what is read. An opened file holds the same games twice, as display texts in Cells and
 * as numbers in Records, and edits and sorting have to keep the two in step. Snapshots of both
 * folders, taken before the work and compared after it, show that nothing was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "season/file_io.h"
#include "season/season_db.h"
#include "tools/raw_stats.h"

using namespace zb;
using namespace zb::test;

namespace {

// Two data folders of four teams: the first with three 2021 games (the
// second at a neutral site, the third on an earlier date), the second
// with one 2021 game of its own.
struct RawFixture {
    explicit RawFixture(Edition e = Edition::PF) : fx(e), other(e), profile(FMS_Constants(e)) {
        // Both folders get the teams in the same order, so team numbers 1 to 4 mean the same in
        // either, and the short names set on the database below fit both.
        for (FixtureBuilder* b : {&fx, &other}) {
            b->team("Arden", "Gulls").shortName("ARD");
            b->team("Bexley", "Rams").shortName("BEX");
            b->team("Corran").shortName("COR");
            b->team("Dunmore").shortName("DUN");
        }
        FixtureSeason& s = fx.season(2021).statRevision(3);
        s.game(18905, 1, 2).score(24, 21).line(-3.5).total(47).rotation(451);
        // Stored as code 1002, the neutral site adding 1000 to code 2. No line is set for this
        // game or the next, and both then read 990 in the line column.
        s.game(18905, 3, 4).neutral().gameCode(2).unplayed();
        s.game(18898, 2, 3).score(10, 13);
        other.season(2021).game(18912, 4, 1).score(7, 3);
        fx.write(root.path());
        other.write(otherRoot.path());
        // Only the first folder is known to the database; the second can be reached solely through
        // a path handed to rawOpen.
        FixtureBuilder::useFolders(db, root.path());
        db.TeamCount = 4;
        // Five entries for four teams, because team numbers start at 1.
        db.TeamTable.resize(5);
        const char* shorts[] = {"", "ARD", "BEX", "COR", "DUN"};
        for (int t = 1; t <= 4; ++t) db.TeamTable[static_cast<size_t>(t)].ShortName = shorts[t];
    }
    std::string data(const std::string& name) const { return FixtureBuilder::dataDir(root.path()) + name; }
    // Maps each path in both folders to its contents, so comparing two snapshots shows a changed,
    // added or removed file alike.
    std::map<std::string, std::string> allFiles() const {
        std::map<std::string, std::string> files;
        for (const std::string& dir : {FixtureBuilder::dataDir(root.path()), FixtureBuilder::dataDir(otherRoot.path())})
            for (const auto& e : std::filesystem::directory_iterator(dir))
                files[e.path().string()] = readFile(e.path().string()).value_or("");
        return files;
    }
    // One column's texts in the current row order, from row 1; entry 0 of the cells is skipped.
    std::vector<std::string> column(const RawStatsFile& f, int c) const {
        std::vector<std::string> out;
        for (int32_t r = 1; r <= f.count(); ++r) out.push_back(f.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        return out;
    }

    FixtureBuilder fx, other;
    EditionProfile profile;
    TempFolder root, otherRoot;
    SeasonDb db;
    FakeUi ui;
};

}  // namespace

TEST(RawStats, ColumnsAndCellTextsPerEdition) {
    const EditionProfile pf = FMS_Constants(Edition::PF), cb = FMS_Constants(Edition::CB);
    const std::vector<std::string> c = rawColumnCaptions(pf);
    // Entry 0 is an empty filler, so 60 captions make 59 columns: 9 for the game, then 25 for the
    // visitor (10 to 34) and 25 for the home side (35 to 59). The other edition has only one
    // points column per side after the same 9.
    ASSERT_EQ(c.size(), 60u);
    EXPECT_EQ(rawColumnCount(pf), 59);
    EXPECT_EQ(c[9], "Code");
    EXPECT_EQ(c[10], "Points Scored Visi");
    EXPECT_EQ(c[29], "Average TOP Visi");
    EXPECT_EQ(c[30], "Minutes");
    EXPECT_EQ(c[34], "Spare");
    EXPECT_EQ(c[35], "Points Scored Home");
    EXPECT_EQ(c[59], "Spare");
    EXPECT_EQ(rawColumnCaptions(cb),
              (std::vector<std::string>{"", "Date", "Visitor", "Home", "Line", "Total", "Rotation", "Rest", "Wear",
                                        "Code", "Visitor Pts", "Home Pts"}));

    RawFixture f;
    RawStatsFile file;
    ASSERT_TRUE(rawOpen(f.db, f.profile, f.ui, f.data("PFSTATS.21"), file));
    EXPECT_EQ(rawCaption(file), "Number of Games = 3, Stat Rev Code = 3");
    const std::vector<std::string>& row = file.Cells[1];
    EXPECT_EQ(row[1], " 18905  (10/04/2021)");
    EXPECT_EQ(row[2], " 1  (ARD)");
    EXPECT_EQ(row[3], " 2  (BEX)");
    // Lines and totals are kept in tenths: -3.5 is stored as -35 and 47 as 470. A positive number
    // has a blank where the minus sign would stand.
    EXPECT_EQ(row[4], "-35");
    EXPECT_EQ(row[5], " 470");
    EXPECT_EQ(row[6], " 451");
    EXPECT_EQ(row[10], " 24");
    EXPECT_EQ(row[35], " 21");
    EXPECT_EQ(f.column(file, 9), (std::vector<std::string>{" 1", " 1002", " 1"}));  // as stored
    EXPECT_EQ(f.column(file, 4), (std::vector<std::string>{"-35", " 990", " 990"}));
}

TEST(RawStats, TypedValuesAndTheSortStayInTheWindow) {
    RawFixture f;
    // Taken before the file is opened, so the comparison at the end covers opening as well as
    // editing and sorting.
    const auto before = f.allFiles();
    const std::string dataDir = f.db.DataDir;
    RawStatsFile file;
    ASSERT_TRUE(rawOpen(f.db, f.profile, f.ui, f.data("PFSTATS.21"), file));

    // The typed text is only the day number; the cell is rebuilt with the calendar date behind it,
    // and the record takes the number.
    EXPECT_TRUE(rawEditCell(f.db, f.profile, file, 1, 1, "18910"));
    EXPECT_EQ(file.Cells[1][1], " 18910  (10/09/2021)");
    EXPECT_EQ(file.Records[1].Date, 18910);
    // Team 0 has no name to add, so the cell shows the bare digit.
    EXPECT_TRUE(rawEditCell(f.db, f.profile, file, 2, 3, "0"));
    EXPECT_EQ(file.Cells[2][3], "0");
    EXPECT_EQ(file.Records[2].Home, 0);
    EXPECT_TRUE(rawEditCell(f.db, f.profile, file, 2, 2, " 4 "));
    EXPECT_EQ(file.Cells[2][2], " 4  (DUN)");
    EXPECT_TRUE(rawEditCell(f.db, f.profile, file, 3, 11, "2.5"));  // halves go to the even neighbour
    // Visitor columns start at 10 with statistic 1, so column 11 is statistic 2. Home columns
    // start at 35, which makes column 40 below home statistic 6.
    EXPECT_EQ(file.Records[3].VisitorStats[2], 2);
    EXPECT_TRUE(rawEditCell(f.db, f.profile, file, 3, 40, "typed"));  // a further column keeps the text
    EXPECT_EQ(file.Cells[3][40], "typed");
    EXPECT_EQ(file.Records[3].HomeStats[6], 0);
    // An empty text, a word and numbers outside -32768 to 32767 are refused, and a refusal must
    // leave both the cell and the record as they were.
    for (const char* refused : {"", "abc", "40000", "-32769"}) {
        EXPECT_FALSE(rawEditCell(f.db, f.profile, file, 3, 5, refused)) << refused;
        EXPECT_EQ(file.Cells[3][5], " 0");
        EXPECT_EQ(file.Records[3].Total[1], 0);
    }

    // By date, the games of one date in their previous order; twice is once.
    rawSortByDate(file);
    EXPECT_EQ(f.column(file, 1),
              (std::vector<std::string>{" 18898  (09/27/2021)", " 18905  (10/04/2021)", " 18910  (10/09/2021)"}));
    const auto once = file.Cells;
    rawSortByDate(file);
    EXPECT_EQ(file.Cells, once);
    // The record moved along with its texts: Arden's game was row 1 until its date became 18910,
    // the latest of the three.
    EXPECT_EQ(file.Records[3].Visitor, 1);

    EXPECT_EQ(f.allFiles(), before);
    EXPECT_EQ(f.db.DataDir, dataDir);
    // The database's own game columns were never filled, so viewing a raw file does not load a
    // season into it.
    EXPECT_EQ(f.db.Columns.capacity(), 0);
}

TEST(RawStats, TheChosenFilesFolderAndYearNameTheSeasonAndNothingIsRewritten) {
    RawFixture f;
    // A lines file that no longer fits its stats file (another revision)
    // is matched in memory only.
    f.fx.season(2021).linesRevision(9);
    f.fx.write(f.root.path());
    std::filesystem::copy_file(f.data("PFSTATS.21"), f.data("ANYNAME.21"));
    const auto before = f.allFiles();
    RawStatsFile file;
    const std::string other = FixtureBuilder::dataDir(f.otherRoot.path());
    // A lines file is chosen here, yet the season of its folder opens: one game with Dunmore
    // visiting, though the database points at the other folder.
    ASSERT_TRUE(rawOpen(f.db, f.profile, f.ui, other + "PFLINES.21", file));
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(file.Cells[1][2], " 4  (DUN)");
    // Only the folder and the two digits count, so an unrelated name ending in 21 opens the same
    // three games.
    ASSERT_TRUE(rawOpen(f.db, f.profile, f.ui, f.data("ANYNAME.21"), file));
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.Cells[1][4], "-35");
    EXPECT_EQ(f.allFiles(), before);
    EXPECT_TRUE(f.ui.boxes.empty());

    // A name without two digits at its end reads the year 00.
    file.Revision = 77;
    EXPECT_FALSE(rawOpen(f.db, f.profile, f.ui, f.data("PFSTATS.X"), file));
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"Missing stats file " + f.data("PFSTATS.00")}));
    EXPECT_EQ(file.Revision, 77);
    EXPECT_EQ(f.allFiles(), before);
}
