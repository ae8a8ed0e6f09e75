/*
 * Tests reading, merging, writing, listing and committing season files on real files in a
 * temporary folder. A test describes a season with the builder, calls write() to put it on disk,
 * then runs a reader or writer and compares columns, file bytes and message boxes. Readers fill
 * db.Columns and writers take their values from there, so a write needs a read or hand-filled
 * columns before it. Games count from 1 and slot 0 is unused. The stats file decides which games
 * exist: a lines file with another count or revision is merged to fit it and rewritten. The last
 * tests hold the folder's save lock against these calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "fixtures/lock_holder.h"
#include "fixtures/stopped_save.h"
#include "season/file_io.h"
#include "season/folder_lock.h"
#include "season/season_db.h"
#include "season/season_files.h"

using namespace zb;
using namespace zb::test;

namespace {

// A drive root written from a builder, and the database pointed at it.
struct SeasonFixture {
    // Builder and profile get the same edition, so the file names one writes are those the other
    // looks for. The games below use team numbers 1 to 4.
    explicit SeasonFixture(Edition e = Edition::PF) : fx(e), profile(FMS_Constants(e)) { fx.teams(4); }

    // Call this after the season is described, since later changes to the builder do not reach the
    // disk. No team files are read in these tests, so the team count is set by hand.
    void write() {
        fx.write(root.path());
        FixtureBuilder::useFolders(db, root.path());
        db.TeamCount = fx.teamCount();
    }
    std::string data(const std::string& name) const { return FixtureBuilder::dataDir(root.path()) + name; }
    // The marker keeps a missing file from comparing equal to an empty one.
    std::string bytes(const std::string& name) const { return readFile(data(name)).value_or("<missing>"); }
    bool read(int16_t year, int32_t& n) { return FMS_ReadSeasonFiles(db, profile, ui, year, n); }

    FixtureBuilder fx;
    EditionProfile profile;
    TempFolder root;
    SeasonDb db;
    FakeUi ui;
};

// Three games of 2021 with every kind of value a season file carries.
void threeGames(FixtureSeason& s, int statCount) {
    // Each stat gets its own value, 100 for the first and 100 + i for index i, so columns that
    // were swapped or shifted would show. The score set afterwards replaces the first stat.
    std::vector<int16_t> box(static_cast<size_t>(statCount));
    for (int i = 0; i < statCount; ++i) box[static_cast<size_t>(i)] = static_cast<int16_t>(100 + i);
    s.statRevision(7);
    // Lines and totals are stored in tenths: -3.5 becomes -35 and 47 becomes 470.
    s.game(day(2021, 9, 9), 1, 2).box(box, box).score(24, 21).line(-3.5).total(47).rotation(451);
    // A line of 0 is a real line and must stay distinct from kNoLine; the negative total and
    // rotation check that signs survive the file.
    s.game(day(2021, 9, 12), 3, 4).score(10, 13).line(0).total(-1.5).rotation(-2).gameCode(2);
    s.game(day(2021, 9, 12), 2, 3).neutral().gameCode(5).rotation(455);  // unplayed, no line
}

}  // namespace

TEST(SeasonFiles, ReadGivesTheColumnsAndWritingThemBackIsByteIdentical) {
    for (Edition e : {Edition::PF, Edition::PB}) {
        SCOPED_TRACE(static_cast<int>(e));
        SeasonFixture f(e);
        threeGames(f.fx.season(2021).userLineFiles(1), f.profile.FileStatCount);
        // Only user set 1 gets the -4, so the main lines file keeps -3.5 for the same game and the
        // two reads can be told apart.
        f.fx.season(2021).games()[0].line(-4, 1);
        f.write();
        // The digit of a user set stands between the stem and the dot, as in PFLINES1.21.
        const std::string stats = f.profile.StatsStem + ".21", lines = f.profile.LinesStem + ".21",
                          user = f.profile.LinesStem + "1.21";
        const std::string stats0 = f.bytes(stats), lines0 = f.bytes(lines), user0 = f.bytes(user);

        int32_t n = -1;
        // The reader takes a two-digit year too; n starts at -1, so the 3 below must come from the
        // call.
        ASSERT_TRUE(f.read(21, n));
        EXPECT_TRUE(f.ui.boxes.empty());
        EXPECT_EQ(n, 3);
        const SeasonColumns& c = f.db.Columns;
        EXPECT_EQ(c.StatRevision, 7);
        EXPECT_EQ(c.SeasonDates[2], day(2021, 9, 12));
        EXPECT_EQ(c.SeasonVisitors[3], 2);
        EXPECT_EQ(c.SeasonHomes[3], 3);
        EXPECT_EQ(c.SeasonVisitorStats[1][1], 24);
        EXPECT_EQ(c.SeasonHomeStats[1][2], 13);
        EXPECT_EQ(c.SeasonHomeStats[1][3], kNotPlayed);
        // PF has 25 stats, so the last one holds 100 + 24 = 124. In the other edition the last
        // stat is also the first, which the score of 24 replaced.
        EXPECT_EQ(c.SeasonVisitorStats.back()[1], e == Edition::PF ? 124 : 24);
        // The neutral site adds 1000 to the game's own code of 5.
        EXPECT_EQ(c.SeasonGameCodes[3], 1005);
        EXPECT_EQ(c.SeasonLines[1], -35);
        EXPECT_EQ(c.SeasonLines[2], 0);
        EXPECT_EQ(c.SeasonLines[3], kNoLine);
        EXPECT_EQ(c.SeasonTotals[2], -15);
        EXPECT_EQ(c.SeasonRotations[2], -2);

        int16_t year = 2021;
        // With the old files gone, the comparison below can pass only on bytes the writers made.
        removeFile(f.data(stats));
        removeFile(f.data(lines));
        ASSERT_TRUE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, n));
        ASSERT_TRUE(FMS_WriteLinesFile(f.db, f.profile, f.ui, year, n));
        EXPECT_EQ(f.bytes(stats), stats0);
        EXPECT_EQ(f.bytes(lines), lines0);

        // This read replaces SeasonLines, so it has to follow the write of the main lines file,
        // which would otherwise receive -40 in place of -35.
        ASSERT_TRUE(FMS_ReadUserLines(f.db, f.profile, f.ui, 1, year, n));
        EXPECT_EQ(f.db.Columns.SeasonLines[1], -40);
        EXPECT_EQ(f.db.Columns.SeasonHomeStands[1], 0);  // the user-line read leaves them
        removeFile(f.data(user));
        ASSERT_TRUE(FMS_WriteUserLines(f.db, f.profile, f.ui, 1, year, n));
        EXPECT_EQ(f.bytes(user), user0);
        EXPECT_TRUE(f.ui.boxes.empty());
    }
}

TEST(SeasonFiles, HomeStandsAndRoadTripsCountConsecutiveGames) {
    SeasonFixture f;
    auto& s = f.fx.season(2021);
    // One game a day keeps the order plain. The run lengths follow the sequence of a team's games,
    // and the first number in each note below belongs to the team, not to the game.
    const int16_t d = day(2021, 10, 1);
    s.game(d, 1, 2);                // 2 home 1, 1 road 1
    s.game(d + 1, 3, 2);            // 2 home 2, 3 road 1
    s.game(d + 2, 2, 1);            // 1 home 1, 2 road 1
    s.game(d + 3, 4, 1).neutral();  // a neutral site counts as home: 1 home 2
    s.game(d + 4, 1, 3);            // 1 road 1 (its home run ends)
    s.game(d + 5, 1, 4);            // 1 road 2
    f.write();
    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));
    const auto& c = f.db.Columns;
    // Each game keeps the run of its own home team and its own visitor, this game included. In
    // game 5 team 3 starts a home run after being away, and team 1 starts a road trip; game 6
    // makes that trip 2.
    EXPECT_EQ(c.SeasonHomeStands, (std::vector<int16_t>{0, 1, 2, 1, 2, 1, 1}));
    EXPECT_EQ(c.SeasonRoadTrips, (std::vector<int16_t>{0, 1, 1, 1, 1, 1, 2}));
}

TEST(SeasonFiles, CheckWordBringsTheWordSumTo0x1111) {
    // The check word is 0x1111, which is 4369, less the sum of the other header words and the
    // data: 4369 - 2021 = 2348. It is negative when the sum is larger than 4369.
    EXPECT_EQ(seasonCheckWord({0, 0, 2021}), 2348);  // lines file, revision 0, no games, 2021
    EXPECT_EQ(seasonCheckWord({0, 0, 0}), 0x1111);
    EXPECT_EQ(seasonCheckWord({0x1111, 0, 0}), 0);
    EXPECT_EQ(seasonCheckWord({0x1112, 0, 0}), -1);

    // The largest season a file holds, every value at its maximum: its sum
    // leaves 32 bits, which must not stop the write.
    SeasonFixture f;
    // No season is described here; the call makes the folder and points the database at it.
    f.write();
    f.db.Columns.resize(kMaxSeasonFileGames, 25);
    for (auto* a : {&f.db.Columns.SeasonDates, &f.db.Columns.SeasonVisitors, &f.db.Columns.SeasonHomes,
                    &f.db.Columns.SeasonGameCodes})
        a->assign(a->size(), 32767);
    for (auto& stat : f.db.Columns.SeasonVisitorStats) stat.assign(stat.size(), 32767);
    for (auto& stat : f.db.Columns.SeasonHomeStats) stat.assign(stat.size(), 32767);
    int16_t year = 21;
    // A game takes 54 words here, so the sum runs to about 29 billion and wraps. The write also
    // turns year from 21 into 2021, and the next call passes that on.
    ASSERT_TRUE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, kMaxSeasonFileGames));
    ASSERT_TRUE(FMS_WriteLinesFile(f.db, f.profile, f.ui, year, 0));
    EXPECT_EQ(FMS_FileWordSum(f.ui, f.profile, f.data("PFSTATS.21")), 4369);
    // The length of 8 is given because the text begins with zero bytes, which would otherwise end
    // it at once. Words are stored low byte first, so E5 07 is 0x07E5.
    EXPECT_EQ(f.bytes("PFLINES.21"), std::string("\0\0\0\0\xE5\x07\x2C\x09", 8));  // 2021, check 2348
    // One game above the limit is refused, so the limit itself is the last count that can be
    // written.
    EXPECT_FALSE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, kMaxSeasonFileGames + 1));
}

TEST(SeasonFiles, YearsAndFileNames) {
    struct Row {
        int arg, year;
        const char* name;
    };
    // Two-digit years from 80 to 99 belong to the 1900s and those from 0 to 79 to the 2000s; a
    // four-digit year passes unchanged. A file name keeps the last two digits only, so 1980 and
    // 2080 would share one.
    const Row rows[] = {{80, 1980, "PFSTATS.80"},  {99, 1999, "PFSTATS.99"}, {0, 2000, "PFSTATS.00"},
                        {79, 2079, "PFSTATS.79"},  {22, 2022, "PFSTATS.22"}, {1999, 1999, "PFSTATS.99"},
                        {2021, 2021, "PFSTATS.21"}};
    EditionProfile p = FMS_Constants(Edition::PF);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arg);
        EXPECT_EQ(seasonFourDigitYear(r.arg), r.year);
        EXPECT_EQ(statsFileName(p, seasonFourDigitYear(r.arg)), r.name);
    }
    EXPECT_EQ(userLinesFileName(p, 3, 2005), "PFLINES3.05");

    // A writer turns a two-digit year into the four-digit one, in the file
    // and in the caller's variable.
    SeasonFixture f;
    f.write();
    // No games, but 25 stat columns: a lines file written from this holds just its four header
    // words.
    f.db.Columns.resize(0, 25);
    int16_t year = 21;
    ASSERT_TRUE(FMS_WriteLinesFile(f.db, f.profile, f.ui, year, 0));
    EXPECT_EQ(year, 2021);
    int32_t n = 0;
    EXPECT_TRUE(existsNoCase(f.data("PFLINES.21")));
    // Zero is a valid two-digit year and not a sign for a missing one.
    year = 0;
    ASSERT_TRUE(FMS_WriteUserLines(f.db, f.profile, f.ui, 2, year, n));
    EXPECT_EQ(year, 2000);
    EXPECT_TRUE(existsNoCase(f.data("PFLINES2.00")));
}

TEST(SeasonFiles, SameCountAndRevisionReadsTheLinesDirectly) {
    SeasonFixture f;
    auto& s = f.fx.season(2021).statRevision(3);
    s.game(day(2021, 9, 9), 1, 2).line(-3);
    // Leaving game 2 out and adding a foreign record keeps the lines file at two records, equal to
    // the count of games. Extra records are given as stored, so 70 is a line of 7 and 410 a total
    // of 41.
    s.game(day(2021, 9, 9), 3, 4).line(-6).notInLines();
    // In place of game 2 the lines file holds a record of other teams: with
    // equal count and revision its line is taken as game 2's all the same.
    s.extraLineRecord({day(2021, 9, 10), 4, 1, 70, 410, 9});
    f.write();
    const std::string before = f.bytes("PFLINES.21");
    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));
    EXPECT_EQ(f.db.Columns.SeasonLines[2], 70);
    EXPECT_EQ(f.db.Columns.SeasonTotals[2], 410);
    // Equal bytes show that the direct path does not rewrite the file, even where its record names
    // other teams than the game.
    EXPECT_EQ(f.bytes("PFLINES.21"), before);
}

// The same pairing twice on one date: the k-th record of the pairing in
// the lines file goes to its k-th game in the stats file.
TEST(SeasonFiles, MergeMatchesTheKthRecordOfAPairingToItsKthGameThenRewritesOnce) {
    SeasonFixture f;
    // Different revisions, 5 and 4, force the merge. The counts differ as well: three games
    // against one regular and three extra records.
    auto& s = f.fx.season(2021).statRevision(5).linesRevision(4);
    const int16_t d = day(2021, 9, 12);
    s.game(d, 1, 2).line(-3).total(44).rotation(101);
    s.game(d, 3, 4).line(2.5).total(40).rotation(103).notInLines();  // no record: keeps no line
    // The -7 never reaches the lines file, so a result of -20 for this game can only come from the
    // extra record.
    s.game(d, 1, 2).line(-7).notInLines();                           // same date and teams as game 1
    s.extraLineRecord({d, 1, 2, -20, 380, 105});                     // the pairing's second record: game 3
    s.extraLineRecord({d, 4, 3, 15, 400, 107});                      // matches no game: dropped
    s.extraLineRecord({d, 1, 2, -40, 390, 109});                     // a third record of two games: dropped
    f.write();

    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));
    const auto& c = f.db.Columns;
    // The pairing has the records -30, -20 and -40 in file order and two games, 1 and 3, which
    // take the first two. Game 2 has no record and gets kNoLine with total and rotation 0.
    EXPECT_EQ(c.SeasonLines, (std::vector<int16_t>{0, -30, kNoLine, -20}));
    EXPECT_EQ(c.SeasonTotals, (std::vector<int16_t>{0, 440, 0, 380}));
    EXPECT_EQ(c.SeasonRotations, (std::vector<int16_t>{0, 101, 0, 105}));

    // Rewritten with the stats file's count, order and revision ...
    FixtureBuilder expect(Edition::PF);
    expect.teams(4);
    auto& e = expect.season(2021).statRevision(5);
    e.game(d, 1, 2).line(-3).total(44).rotation(101);
    e.game(d, 3, 4);
    e.game(d, 1, 2).line(-2).total(38).rotation(105);
    // Set 0 stands for the main lines file. The expected bytes come from a second builder, so they
    // do not depend on the merge under test.
    const std::string merged = e.linesBytes(0);
    EXPECT_EQ(f.bytes("PFLINES.21"), merged);
    // ... so the next read takes the direct path and changes nothing.
    ASSERT_TRUE(f.read(2021, n));
    EXPECT_EQ(f.db.Columns.SeasonLines, c.SeasonLines);
    EXPECT_EQ(f.bytes("PFLINES.21"), merged);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(SeasonFiles, UserLineFilesAreCreatedWhenMissingAndMergedLikeTheLinesFile) {
    SeasonFixture f;
    // Revision 1 for user set 2 differs from the stats file's 2, so reading that set has to merge.
    auto& s = f.fx.season(2021).statRevision(2).linesRevision(1, 2);
    s.game(day(2021, 9, 12), 1, 2).line(-3);
    // The line of 4 is left out of set 2's file, so after the merge this game has no line there.
    s.game(day(2021, 9, 13), 3, 4).line(4, 2).notInLines(2);
    s.damage(SeasonFile::User1, Damage::Missing);
    f.write();
    ASSERT_FALSE(existsNoCase(f.data("PFLINES1.21")));

    int32_t n = 0;
    ASSERT_TRUE(FMS_ReadUserLines(f.db, f.profile, f.ui, 1, 2021, n));
    // A missing user file is no error: the games get kNoLine and the file is created. A missing
    // main lines file, in contrast, fails the read.
    EXPECT_EQ(f.db.Columns.SeasonLines, (std::vector<int16_t>{0, kNoLine, kNoLine}));
    EXPECT_EQ(FMS_FileWordSum(f.ui, f.profile, f.data("PFLINES1.21")), 4369);

    ASSERT_TRUE(FMS_ReadUserLines(f.db, f.profile, f.ui, 2, 2021, n));
    EXPECT_EQ(f.db.Columns.SeasonLines, (std::vector<int16_t>{0, -30, kNoLine}));
    int16_t year = 2021;
    // These are the bytes the read left after its merge. Writing the same columns again must
    // reproduce them, so the merge and the writer have to agree on the format.
    const std::string merged = f.bytes("PFLINES2.21");
    ASSERT_TRUE(FMS_WriteUserLines(f.db, f.profile, f.ui, 2, year, n));
    EXPECT_EQ(f.bytes("PFLINES2.21"), merged);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(SeasonFiles, BrokenFilesAreRefusedWithAMessageNamingThem) {
    struct Row {
        const char* what;
        SeasonFile file;
        Damage damage;
        const char* text;  // followed by the file's path
        int boxes;
    };
    // The message names the part of the file at which reading stopped, so a row fixes both the
    // fault and the place where it is noticed.
    const Row rows[] = {
        {"stats missing", SeasonFile::Stats, Damage::Missing, "Missing stats file ", 1},
        {"stats short", SeasonFile::Stats, Damage::ShortFile, "Cannot read game codes from ", 1},
        {"stats count too large", SeasonFile::Stats, Damage::CountTooLarge, "Cannot read home Stats from ", 1},
        {"team out of range", SeasonFile::Stats, Damage::TeamOutOfRange, "Invalid team number in file ", 1},
        {"lines missing", SeasonFile::Lines, Damage::Missing, "Missing lines file ", 2},
        {"lines short", SeasonFile::Lines, Damage::ShortFile, "Cannot read line file rotation: ", 1},
        {"lines count too large", SeasonFile::Lines, Damage::CountTooLarge, "Cannot read line file rotation: ", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SeasonFixture f;
        auto& s = f.fx.season(2021);
        // Teams 1, 2 and 3 each play at team 4.
        for (int i = 0; i < 3; ++i) s.game(day(2021, 9, 12), i + 1, 4).line(-1);
        s.damage(r.file, r.damage);
        f.write();
        const std::string name = f.data(r.file == SeasonFile::Stats ? "PFSTATS.21" : "PFLINES.21");
        // In the row without a lines file this is the "<missing>" marker, and the comparison at
        // the end then shows that a failed read does not create the file.
        const std::string linesBefore = f.bytes("PFLINES.21");
        // Starting from 99 shows that a failed read sets the count to 0 and does not leave the
        // caller's old value.
        int32_t n = 99;
        EXPECT_FALSE(f.read(2021, n));
        EXPECT_EQ(n, 0);
        ASSERT_EQ(static_cast<int>(f.ui.boxes.size()), r.boxes);
        EXPECT_EQ(f.ui.boxes[0].text, r.text + name);
        EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::Exclamation);
        EXPECT_EQ(f.ui.boxes[0].title, "Zembra File Manager");
        // A missing lines file is reported twice: first as missing, then as a file that cannot be
        // opened.
        if (r.boxes == 2) {
            EXPECT_EQ(f.ui.boxes[1].text, "Cannot open file " + name);
        }
        EXPECT_EQ(f.bytes("PFLINES.21"), linesBefore);  // a failed merge writes nothing
        // A refused stats file leaves the columns without any room, so no half-read season stays
        // behind. The rows for the lines file are not held to this.
        if (r.file == SeasonFile::Stats) {
            EXPECT_EQ(f.db.Columns.capacity(), 0);
        }
    }
}

TEST(SeasonFiles, HeaderAndArrayFaultsOfHandMadeFiles) {
    // Writes 16-bit words low byte first, the layout of the season files; -1 becomes FF FF.
    auto words = [](std::initializer_list<int16_t> w) {
        std::string b;
        for (int16_t x : w) b += {static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF)};
        return b;
    };
    struct Row {
        const char* file;
        std::string bytes;
        const char* text;
    };
    // The header is revision, game count, year and check word, and the columns follow one after
    // another. A revision of 0 with one game matches the stats file and takes the direct path,
    // while 9 forces the merge, whose messages are worded differently. In the row with two records
    // the dates, visitors, homes, lines and totals are there in pairs, so the rotations are the
    // first thing to be missing. A check word of 0 stops none of these rows.
    const Row rows[] = {
        {"STATS/PFSTATS.21", "", "Cannot read revision code from "},
        {"STATS/PFSTATS.21", words({0}) + "\x01", "Cannot read number of games from "},
        {"STATS/PFSTATS.21", words({0, 1}), "Cannot read year number from "},
        {"STATS/PFSTATS.21", words({0, 1, 2021}), "Cannot read Xsum from "},
        {"STATS/PFSTATS.21", words({0, 1, 2020, 0}), "Invalid year number in file "},
        {"STATS/PFSTATS.21", words({0, -1, 2021, 0}), "Cannot read number of games from "},
        {"STATS/PFSTATS.21", words({0, 1, 2021, 0}), "Cannot read dates from "},
        {"STATS/PFSTATS.21", words({0, 1, 2021, 0, 18900, 1}), "Cannot read visitor Stats from "},
        {"STATS/PFLINES.21", words({0, 1, 2021, 0, 1, 1, 2}), "Cannot read line file arrayt: "},
        {"STATS/PFLINES.21", words({0, 1, 2021, 0, 1, 1, 2, 5}), "Cannot read line file over/unders: "},
        {"STATS/PFLINES.21", words({9, 1, 2021, 0}), "Cannot read line file date: "},
        {"STATS/PFLINES.21", words({9, 1, 2021, 0, 1, 1, 2, 5}), "Cannot read line file over/under: "},
        {"STATS/PFLINES.21", words({9, 2, 2021, 0, 1, 1, 1, 1, 2, 2, 5, 5, 10, 10}),
         "Cannot read line file rotation: "},
        {"STATS/PFLINES1.21", words({0, 1, 2021, 0, 1, 1, 2}), "Cannot read line file array: "},
        {"STATS/PFLINES1.21", words({0, 1, 2020, 0}), "Invalid year number in file "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        SeasonFixture f;
        f.fx.season(2021).userLineFiles(1).game(day(2021, 9, 12), 1, 2);
        // The raw bytes take the place of the file the builder would write under that name; the
        // season's other files stay whole.
        f.fx.file(r.file, r.bytes);
        f.write();
        int32_t n = 0;
        // Only a user file has a digit after LINES, and it needs the other reader.
        bool user = std::string(r.file).find("LINES1") != std::string::npos;
        EXPECT_FALSE(user ? FMS_ReadUserLines(f.db, f.profile, f.ui, 1, 2021, n) : f.read(2021, n));
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, r.text + f.root.path() + r.file);
    }
}

// Games dated 0 or earlier give one message per read, however many there
// are: for several, how many and the first of them. The read stays good.
TEST(SeasonFiles, AWrongCheckWordIsReadAndGamesWithoutADateAreReportedOnce) {
    SeasonFixture f;
    auto& s = f.fx.season(2021);
    s.game(day(2021, 9, 5), 2, 3);
    s.game(0, 1, 2);
    s.game(day(2021, 9, 12), 3, 4);
    s.game(-5, 4, 1);
    // A wrong check word does not stop the read, and no box mentions it.
    s.damage(SeasonFile::Stats, Damage::WrongCheckWord);
    f.write();
    int32_t n = 0;
    EXPECT_TRUE(f.read(2021, n));
    EXPECT_EQ(n, 4);
    // The team table is empty here, so the message falls back on team numbers. Game 2 is named
    // because it is the first undated one in file order, although game 4 has the lower date.
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"GAME OUT OF ORDER: 2 games are dated 0 or earlier; the "
                                                        "first of them is game 2 of the season, team 1 at team 2."});
    // The damaged word is one too high, and the word sum returns 4370 as it is; a caller has to
    // compare it with 4369 itself.
    EXPECT_EQ(FMS_FileWordSum(f.ui, f.profile, f.data("PFSTATS.21")), 4370);
}

TEST(SeasonFiles, EveryReadTellsOfGamesWithoutADateInOneMessage) {
    struct Case {
        int undated;
        std::string text;
    };
    // A single undated game gives the bare text. From several on, the count and the first game are
    // added, so even 3000 of them make one box.
    const Case cases[] = {
        {0, ""},
        {1, "GAME OUT OF ORDER"},
        {3000,
         "GAME OUT OF ORDER: 3000 games are dated 0 or earlier; the first of them is game 2 of the season, "
         "Bexley at Corran."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undated);
        SeasonFixture f(Edition::CB);
        auto& s = f.fx.season(2021).userLineFiles(1);
        s.game(day(2021, 11, 9), 1, 2);
        // The dates run 0, -1, -2 and so on, and the pairing turns round each time: 2 at 3, then 3
        // at 2. The first undated game is therefore Bexley at Corran, game 2 after the dated one.
        for (int k = 0; k < c.undated; ++k) s.game(static_cast<int16_t>(-k), 2 + k % 2, 3 - k % 2);
        f.write();
        f.db.TeamTable.assign(4, TeamRecord{});
        f.db.TeamTable[1].Place = "Arden";
        f.db.TeamTable[2].Place = "Bexley";
        f.db.TeamTable[3].Place = "Corran";
        const std::vector<std::string> expected =
            c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text};
        int32_t n = 0;
        EXPECT_TRUE(f.read(2021, n));
        EXPECT_EQ(f.ui.boxTexts(), expected);
        // Cleared so that the next comparison sees only what the user-line read reports.
        f.ui.boxes.clear();
        EXPECT_TRUE(FMS_ReadUserLines(f.db, f.profile, f.ui, 1, 2021, n));
        EXPECT_EQ(n, c.undated + 1);
        EXPECT_EQ(f.ui.boxTexts(), expected);
    }
}

TEST(SeasonFiles, WordSumIgnoresAnOddByteAndReportsAMissingFile) {
    TempFolder dir;
    FakeUi ui;
    EditionProfile p = FMS_Constants(Edition::CB);
    // Low byte first these are the words 0x1011 and 0x0100, which add up to 0x1111; the fifth byte
    // has no partner and is left out.
    ASSERT_TRUE(writeFileAtomic(dir.path() + "x.bin", std::string("\x11\x10\x00\x01\x7F", 5)));
    EXPECT_EQ(FMS_FileWordSum(ui, p, dir.path() + "x.bin"), 0x1111);
    ASSERT_TRUE(writeFileAtomic(dir.path() + "y.bin", std::string("\xFF\xFF\x02\x00", 4)));
    EXPECT_EQ(FMS_FileWordSum(ui, p, dir.path() + "y.bin"), 1);  // -1 + 2
    EXPECT_TRUE(ui.boxes.empty());
    // What cannot be read is named, with why; a file larger than any season
    // file is refused unread.
    std::filesystem::create_directory(dir.path() + "folder");
    ASSERT_TRUE(writeFileAtomic(dir.path() + "huge.bin", ""));
    // Resizing makes the file 64 GiB long without writing any data; reading it whole would stall
    // the test.
    std::filesystem::resize_file(dir.path() + "huge.bin", uint64_t{64} << 30);
    // Failure returns 0, a value that a real sum can have too, so only the box tells them apart.
    for (const char* name : {"none.bin", "folder", "huge.bin"}) EXPECT_EQ(FMS_FileWordSum(ui, p, dir.path() + name), 0);
    EXPECT_EQ(ui.boxTexts(),
              (std::vector<std::string>{
                  "Cannot open file " + dir.path() + "none.bin: No such file or directory",
                  "Cannot open file " + dir.path() + "folder: it is a folder",
                  "Cannot open file " + dir.path() + "huge.bin: it is 68719476736 bytes, more than the " +
                      std::to_string(maxStatsFileBytes(p)) + " bytes such a file can hold"}));
}

// A season file larger than its counts allow is refused with its size,
// never read whole; one that cannot be opened says why.
TEST(SeasonFiles, AFileLargerThanASeasonCanBeIsRefusedUnread) {
    SeasonFixture f;
    f.fx.season(2021).game(day(2021, 9, 12), 1, 2).score(3, 0);
    f.write();
    // The limit in the message comes from the lines format: four header words and six words a game
    // for 16383 games, or 2 x (4 + 6 x 16383) = 196604 bytes.
    std::filesystem::resize_file(f.data("PFLINES.21"), uint64_t{4} << 30);
    int32_t n = 0;
    EXPECT_FALSE(f.read(2021, n));
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"Cannot open file " + f.data("PFLINES.21") +
                                                        ": it is 4294967296 bytes, more than the 196604 bytes "
                                                        "such a file can hold"});
    // A stats file has 54 words a game: date, visitor, home, game code and 25 stats for each side.
    EXPECT_EQ(maxStatsFileBytes(f.profile), 2u * (4 + 54 * 16383));
}

// A folder, a pipe or a link to a device under a season file's name is no
// season: the season is not loaded, and the listing says which and why.
TEST(SeasonFiles, ThingsThatAreNotFilesAreNamedAndTheirSeasonsLeftOut) {
    SeasonFixture f;
    f.write();
    // One byte is enough, because the listing goes by name and kind of file and does not judge the
    // contents.
    for (const char* name : {"PFSTATS.18", "pfstats.17"}) ASSERT_TRUE(writeFileAtomic(f.data(name), "x"));
    std::filesystem::create_directory(f.data("PFSTATS.21"));
    // Opening a pipe for reading normally blocks until something writes to it, so the listing has
    // to learn what it is without waiting on it.
    ASSERT_EQ(::mkfifo(f.data("PFSTATS.20").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", f.data("PFSTATS.19"));
    // The folder and the file pfstats.17 differ only in case, so this needs a file system that
    // keeps such names apart. A real file under either spelling is enough for the season to count.
    std::filesystem::create_directory(f.data("PFSTATS.17"));  // the season is there in another spelling
    std::filesystem::create_directory(f.data("PFSTATS.22"));  // a season no program loads
    std::vector<std::string> notFiles;
    FMS_ListSeasons(f.db, f.profile, &notFiles);
    EXPECT_EQ(f.db.SeasonCount, 2);
    // A folder is listed in no fixed order, so the messages are sorted before they are compared.
    std::sort(notFiles.begin(), notFiles.end());
    EXPECT_EQ(notFiles, (std::vector<std::string>{
                            f.data("PFSTATS.19") + " is not a file, so the 2019 season is not loaded.",
                            f.data("PFSTATS.20") + " is not a file, so the 2020 season is not loaded.",
                            f.data("PFSTATS.21") + " is a folder, so the 2021 season is not loaded.",
                        }));
}

TEST(SeasonFiles, NamesInTheDataFolderAreFoundWithoutRegardToCase) {
    SeasonFixture f;
    f.fx.season(2021).game(day(2021, 9, 12), 1, 2).line(-3);
    // Revision 8 against the stats file's 0 forces a merge, so the test covers writing under the
    // odd spelling as well as reading.
    f.fx.season(2021).linesRevision(8);
    f.write();
    std::filesystem::rename(f.data("PFSTATS.21"), f.data("pfstats.21"));
    std::filesystem::rename(f.data("PFLINES.21"), f.data("PfLines.21"));
    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));  // merged, so the lines file is written again
    EXPECT_EQ(f.db.Columns.SeasonLines[1], -30);
    // The rewrite keeps the spelling found on disk. A second file in capitals would leave two
    // files for one season.
    EXPECT_TRUE(std::filesystem::exists(f.data("PfLines.21")));
    EXPECT_FALSE(std::filesystem::exists(f.data("PFLINES.21")));
    EXPECT_EQ(FMS_FileWordSum(f.ui, f.profile, f.data("PfLines.21")), 4369);
}

TEST(SeasonFiles, AFailedWriteKeepsTheOldFileAndSaysSo) {
    SeasonFixture f;
    f.fx.season(2021).game(day(2021, 9, 12), 1, 2).score(3, 0);
    f.write();
    const std::string before = f.bytes("PFSTATS.21");
    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));

    int16_t year = 2021;
    EXPECT_FALSE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, n + 1));  // more games than the columns hold
    EXPECT_EQ(f.bytes("PFSTATS.21"), before);
    // Only the database is pointed elsewhere, while f.data() still gives the old folder; the
    // second expected message is therefore built from DataDir.
    f.db.DataDir = f.root.path() + "no such folder/";
    EXPECT_FALSE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, n));
    // The two failures have different texts: one for a file whose contents cannot be made, one for
    // a path that cannot be opened.
    EXPECT_EQ(f.ui.boxTexts(),
              (std::vector<std::string>{"Error occurred writing file: " + f.data("PFSTATS.21"),
                                        "Cannot open file for write: " + f.db.DataDir + "PFSTATS.21"}));
    EXPECT_EQ(f.ui.boxes[1].title, "Zembra File Manager");
}

TEST(SeasonFiles, ListSeasonsSortsByYearAndLeavesLaterSeasonsBeyondTheCount) {
    SeasonFixture f;
    f.write();
    // The last four names are no seasons of this edition: an ending that is not two digits, a
    // lines file, and the stats of another edition.
    for (const char* name : {"PFSTATS.21", "PFSTATS.79", "pfstats.80", "PFSTATS.00", "PFSTATS.22", "PFSTATS.99",
                             "PFSTATS.19", "PFSTATS.BK", "PFSTATS.100", "PFLINES.20", "CFSTATS.20"})
        ASSERT_TRUE(writeFileAtomic(f.data(name), "x"));
    FMS_ListSeasons(f.db, f.profile);
    EXPECT_EQ(f.db.SeasonCount, 5);
    // Names are sorted by full year, so 79, meaning 2079, comes last, and pfstats.80 is listed in
    // capitals. The count of 5 ends at 2021; 2022 and 2079 stay in the list behind it, so loops
    // must stop at SeasonCount and not at the vector's size.
    EXPECT_EQ(f.db.SeasonFiles, (std::vector<std::string>{"", "PFSTATS.80", "PFSTATS.99", "PFSTATS.00", "PFSTATS.19",
                                                          "PFSTATS.21", "PFSTATS.22", "PFSTATS.79"}));

    std::vector<std::string> names{"", "CBSTATS.00", "CBSTATS.99", "CBSTATS.05", "CBSTATS.98"};
    // The 4 counts names, not slots; the empty slot 0 stays in front.
    FMS_SortSeasonFiles(names, 4);
    EXPECT_EQ(names, (std::vector<std::string>{"", "CBSTATS.98", "CBSTATS.99", "CBSTATS.00", "CBSTATS.05"}));

    TempFolder empty;
    f.db.DataDir = empty.path();
    FMS_ListSeasons(f.db, f.profile);
    // The database still held five seasons from the listing before, so the count must be reset
    // when nothing is found.
    EXPECT_EQ(f.db.SeasonCount, 0);
}

TEST(SeasonFiles, ACommitReplacesEveryFileOrNone) {
    SeasonFixture f;
    f.fx.season(2021).userLineFiles(1).game(day(2021, 9, 12), 1, 2).score(3, 0).line(-2.5);
    f.write();
    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));
    const std::string stats0 = f.bytes("PFSTATS.21"), lines0 = f.bytes("PFLINES.21");
    // A new revision makes the encoded stats differ from those on disk, so a replacement would be
    // noticed.
    f.db.Columns.StatRevision = 9;
    std::vector<FileImage> files(3);
    int16_t year = 21;
    // Encoding fills in path and bytes and leaves the disk alone; only the commit writes. Like the
    // writers, it turns the caller's 21 into 2021.
    ASSERT_TRUE(FMS_EncodeStatsFile(f.db, f.profile, f.ui, year, n, files[0]));
    EXPECT_EQ(year, 2021);
    ASSERT_TRUE(FMS_EncodeLinesFile(f.db, f.profile, f.ui, year, n, files[1]));
    ASSERT_TRUE(FMS_EncodeUserLines(f.db, f.profile, f.ui, 1, year, n, files[2]));
    EXPECT_EQ(files[0].path, f.data("PFSTATS.21"));

    // A folder in the third file's place: nothing is replaced, no
    // temporary is left.
    std::filesystem::remove(f.data("PFLINES1.21"));
    std::filesystem::create_directory(f.data("PFLINES1.21"));
    // The first two files could be replaced, but the third cannot, and that has to hold them back
    // too.
    EXPECT_FALSE(FMS_CommitSeasonFiles(f.profile, f.ui, files));
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{"Cannot open file for write: " + f.data("PFLINES1.21")}));
    EXPECT_EQ(f.bytes("PFSTATS.21"), stats0);
    EXPECT_EQ(f.bytes("PFLINES.21"), lines0);
    // Counting what is in the folder catches a temporary file under whatever name it has.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(f.data(""))) ++entries;
    EXPECT_EQ(entries, 3);  // stats, lines and the folder

    std::filesystem::remove(f.data("PFLINES1.21"));
    ASSERT_TRUE(FMS_CommitSeasonFiles(f.profile, f.ui, files));
    for (const FileImage& image : files) EXPECT_EQ(readFile(image.path).value_or(""), image.bytes);
    // The revision is the first word of the file, so its low byte is the first byte.
    EXPECT_EQ(f.bytes("PFSTATS.21")[0], 9);
    // The encoder writes what the writer writes.
    ASSERT_TRUE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, n));
    EXPECT_EQ(f.bytes("PFSTATS.21"), files[0].bytes);
}

// While another program saves in the data folder past the wait, a commit
// and a single season file write nothing, and say why.
TEST(SeasonFiles, AWriteWhileAnotherProgramSavesWritesNothingAndSaysSo) {
    const ShortLockWait wait;
    SeasonFixture f;
    f.fx.season(2021).game(day(2021, 9, 12), 1, 2).score(3, 0);
    f.write();
    int32_t n = 0;
    ASSERT_TRUE(f.read(2021, n));
    const std::string stats = f.bytes("PFSTATS.21"), lines = f.bytes("PFLINES.21");
    int16_t year = 2021;
    std::vector<FileImage> files(2);
    ASSERT_TRUE(FMS_EncodeStatsFile(f.db, f.profile, f.ui, year, n, files[0]));
    ASSERT_TRUE(FMS_EncodeLinesFile(f.db, f.profile, f.ui, year, n, files[1]));
    // Changed after the encoding, so a stats write that got through would show 4 in the first
    // byte, as the last one does once the lock is free.
    f.db.Columns.StatRevision = 4;
    // Holds the folder's lock until release(), so both calls below run into it.
    LockHolder other(f.db.DataDir);
    EXPECT_FALSE(FMS_CommitSeasonFiles(f.profile, f.ui, files));
    EXPECT_FALSE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, n));
    const std::string busy = "\r\n" + anotherProgramSavingText(f.db.DataDir);
    const std::string refused = "Error occurred writing file: " + f.data("PFSTATS.21") + busy;
    // The commit names just its first file, so its message is the same as that of the single
    // write.
    EXPECT_EQ(f.ui.boxTexts(), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(f.bytes("PFSTATS.21"), stats);
    EXPECT_EQ(f.bytes("PFLINES.21"), lines);
    other.release();
    EXPECT_TRUE(FMS_WriteStatsFile(f.db, f.profile, f.ui, year, n));
    EXPECT_EQ(f.bytes("PFSTATS.21")[0], 4);
}

// A read whose lines file needs the merge, while another program's commit
// of the season waits to rename its files: the read waits for that commit
// and reads it whole, so the merge never writes the old lines back over
// the new ones. Past the wait, nothing is read or written.
TEST(SeasonFiles, AMergingReadTakesTheSaveLockFromItsFirstRead) {
    // Builds one game whose two files carry the given revisions; where these differ, a read has to
    // merge.
    const auto league = [](FixtureBuilder& fx, int16_t stats, int16_t lines, double line) {
        fx.teams(4);
        fx.season(2021).statRevision(stats).linesRevision(lines).game(day(2021, 9, 12), 1, 2).line(line);
    };
    SeasonFixture f;
    // Revisions 5 and 4 make the read below want to rewrite the lines file, which is what could
    // undo the other program's commit.
    league(f.fx, 5, 4, -3);
    f.write();
    FixtureBuilder newer(Edition::PF);
    league(newer, 6, 6, -9.5);
    // These images exist only in memory until the commit renames them into place. Both have
    // revision 6, so once they are there no merge is needed.
    const std::vector<FileImage> commit{{f.data("PFSTATS.21"), newer.season(2021).statsBytes()},
                                        {f.data("PFLINES.21"), newer.season(2021).linesBytes(0)}};
    {
        StoppedSave other(CommitStep::RecordWritten, StoppedSave::kAnyIndex,
                          [&] { return writeFilesAtomic(commit); });
        // Has to be set before the read: the read waits for the commit, so nothing after it could
        // let the commit go on.
        other.goOnAfter(std::chrono::milliseconds(300));
        int32_t n = 0;
        ASSERT_TRUE(f.read(2021, n));
        ASSERT_TRUE(other.ended());
        // Revision 6 with a line of -95 is the new pair. A read that began before the commit would
        // have kept revision 5.
        EXPECT_EQ(f.db.Columns.StatRevision, 6);
        EXPECT_EQ(f.db.Columns.SeasonLines[1], -95);
        EXPECT_EQ(f.bytes("PFLINES.21"), commit[1].bytes);
        EXPECT_TRUE(f.ui.boxes.empty());
    }

    FixtureBuilder older(Edition::PF);
    league(older, 7, 4, -3);
    // Only the stats file is replaced. Its revision 7 no longer fits the 6 of the lines file on
    // disk, so the next read needs a merge and with it the lock. This write comes before the
    // holder takes that lock.
    ASSERT_TRUE(writeFileAtomic(f.data("PFSTATS.21"), older.season(2021).statsBytes()));
    const ShortLockWait wait;
    LockHolder holder(f.db.DataDir);
    int32_t n = 3;
    EXPECT_FALSE(f.read(2021, n));
    EXPECT_EQ(n, 0);
    // The message names the stats file, the first one a read opens, so the refusal comes before
    // any of the season is read.
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"Cannot open file " + f.data("PFSTATS.21") + "\r\n" +
                                                        anotherProgramSavingText(f.db.DataDir)});
    EXPECT_EQ(f.bytes("PFLINES.21"), commit[1].bytes);
}
