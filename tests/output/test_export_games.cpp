/*
 * Runs the games export and the totals export end to end over one small season built by league().
 * Each test loads that season into a session, sets an ExportDriver to the wanted target and, where
 * needed, a date range, and then calls PI_ExportGames or PI_ExportTotals. The driver must be set
 * first, because the export takes its answers from it. The results are read back from
 * s.output.ExportTable, from the CSV file or from the workbooks listed in d.shown. Two totals
 * tests also copy the season database beforehand, to compare it after an export over a date range.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "output/export_games.h"
#include "output/export_totals.h"
#include "output/export_driver.h"
#include "output/xlsx_reading.h"
#include "season/date_index.h"
#include "season/file_io.h"
#include "session/team_db_support.h"

using namespace zb;
using namespace zb::test;

namespace {

const int16_t kDay1 = day(2021, 9, 12), kDay2 = day(2021, 9, 19), kDay3 = day(2021, 9, 26);

// Four teams, three dates, every game played. The first date's games stand
// in the table against their rotation order: the game without a rotation
// first, then 101, then 103. Arden plays on all three dates and wins by
// 4, 3 and 3.
FixtureBuilder league(Edition edition = Edition::PF) {
    FixtureBuilder fx(edition);
    for (const char* place : {"Arden", "Bexley", "Corran", "Dunmore"}) fx.team(place);
    FixtureSeason& s = fx.season(2021);
    // The visitor comes first in game() and score(), while line() is the home side's. This is
    // Arden at Bexley, 24 to 20, with a home line of -3.5, which the export shows as 3.5 for Arden
    // and -3.5 for Bexley.
    FixtureGame& first = s.game(kDay1, 1, 2).score(24, 20).line(-3.5).total(47.5).rotation(103);
    // Stat n lands in columns 2n + 6 and 2n + 7 of the games table, visitor first: stat 2 in
    // columns 10 and 11, stat 20 in columns 46 and 47.
    if (edition == Edition::PF) first.stat(2, 15, 20).stat(20, 1800, 1800);
    s.game(kDay1, 3, 4).score(21, 24).noLine().total(0).rotation(101);
    s.game(kDay1, 2, 3).score(10, 17).line(0).total(41);
    s.game(kDay2, 4, 1).score(10, 13).line(7).total(40).rotation(105);
    s.game(kDay3, 1, 3).score(23, 20).line(-1).total(44).rotation(107);
    return fx;
}

std::string cell(const VariantTable& t, int32_t r, int32_t c) { return variantText(t.at(r, c)); }

// The driver takes a range as positions in the date index, not as dates.
int32_t positionOf(const SeasonDb& db, int16_t date) { return FMS_DateIndexFind(db, date); }

}  // namespace

TEST(GameExport, AllGamesComeDateByDateInRotationOrderWithLinesAndTotalsInPoints) {
    LoadedSession ls(league(), {2021, 9, 1, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ExportDriver d(s, ls.root);
    d.toCsv(ls.root + "games.csv");
    PI_ExportGames(s);
    const VariantTable& t = s.output.ExportTable;
    // One heading row and five games. The columns are nine fixed ones and a visitor and home pair
    // for each of stats 2 to 20: 9 + 2 * 19 = 47.
    ASSERT_EQ(t.rows(), 6);
    ASSERT_EQ(t.columns(), 47);
    EXPECT_EQ(cell(t, 1, 10), "Away FDwns ");
    EXPECT_EQ(cell(t, 1, 47), "Home TOP   ");
    struct Row {
        const char *date, *rotation, *away, *awayLine, *home, *homeLine, *total, *awayScore, *homeScore;
    };
    // Rotations are padded to four digits behind an apostrophe, and a game without one leaves the
    // apostrophe alone. The game set up with noLine() and a total of 0 shows NL three times,
    // whereas a line of 0 stays 0.
    const Row rows[] = {
        {"09/12/2021", "'", "Bexley", "0", "Corran", "0", "41", "10", "17"},
        {"09/12/2021", "'0101", "Corran", "NL", "Dunmore", "NL", "NL", "21", "24"},
        {"09/12/2021", "'0103", "Arden", "3.5", "Bexley", "-3.5", "47.5", "24", "20"},
        {"09/19/2021", "'0105", "Dunmore", "-7", "Arden", "7", "40", "10", "13"},
        {"09/26/2021", "'0107", "Arden", "1", "Corran", "-1", "44", "23", "20"},
    };
    for (int32_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const Row& e = rows[r];
        const std::vector<std::string> expected = {e.date, e.rotation, e.away,      e.awayLine, e.home,
                                                   e.homeLine, e.total, e.awayScore, e.homeScore};
        // Table rows and columns count from 1 and row 1 holds the headings, so rows[r] is table
        // row r + 2 and column c is entry c - 1.
        for (int32_t c = 1; c <= 9; ++c) EXPECT_EQ(cell(t, r + 2, c), expected[static_cast<size_t>(c - 1)]) << c;
    }
    // cell() turns any value into text, so that the line is held as a number can be seen only on
    // the variant itself.
    EXPECT_TRUE(std::holds_alternative<double>(t.at(4, 4)));
    EXPECT_EQ(cell(t, 4, 10), "15");  // the visitor's first downs
    EXPECT_EQ(cell(t, 4, 11), "20");
    EXPECT_EQ(cell(t, 4, 46), "1800");
    EXPECT_EQ(ls.fake.ui.boxTexts().back(), "Game data has been exported to " + ls.root + "games.csv");
    EXPECT_EQ(readText(ls.root + "games.csv"), csvText(t));
}

// The same position at both ends selects a single date. In the CF edition the table stops after
// the nine fixed columns, so no stat columns follow the home score.
TEST(GameExport, ARangeOfOneDateWritesThatDatesGamesToTheFile) {
    LoadedSession ls(league(Edition::CF), {2021, 9, 1, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ExportDriver d(s, ls.root);
    const std::string path = ls.root + "one date.csv";
    d.toCsv(path);
    const int32_t p = positionOf(s.season, kDay1);
    d.range(p, p);
    PI_ExportGames(s);
    EXPECT_EQ(readText(path),
              "\"Date\",\"Rotation\",\"Away\",\"Away Line\",\"Home\",\"Home Line\",\"Over Under\",\"Away Score\","
              "\"Home Score\"\r\n"
              "\"09/12/2021\",\"'\",\"Bexley\",\"0\",\"Corran\",\"0\",\"41\",\"10\",\"17\"\r\n"
              "\"09/12/2021\",\"'0101\",\"Corran\",\"NL\",\"Dunmore\",\"NL\",\"NL\",\"21\",\"24\"\r\n"
              "\"09/12/2021\",\"'0103\",\"Arden\",\"3.5\",\"Bexley\",\"-3.5\",\"47.5\",\"24\",\"20\"\r\n");
}

TEST(GameExport, GamesBeyondTheSheetsCapacityGoToASecondWorkbook) {
    LoadedSession ls(league(), {2021, 9, 1, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ExportDriver d(s, ls.root);
    d.toWorkbook();
    // The heading counts towards the capacity. With 3 rows the first workbook has room for two
    // games, the one without a rotation and 101, and the second begins with the heading again and
    // then game 103.
    s.output.windows.sheetRowCapacity = 3;
    PI_ExportGames(s);
    ASSERT_EQ(d.shown.size(), 2u);
    const Workbook first = readWorkbook(d.shown[0]);
    EXPECT_EQ(first.sheetName, "Games 09-12-2021 to 09-12-2021");
    EXPECT_EQ(first.cells.at("A1"), "Date");
    EXPECT_FALSE(first.cells.count("B2"));  // the apostrophe alone only marks an empty text
    EXPECT_EQ(first.cells.at("B3"), "0101");
    EXPECT_FALSE(first.cells.count("A4"));
    const Workbook second = readWorkbook(d.shown[1]);
    // Each sheet is named after the dates of its own games. Both names start with 09-12-2021
    // because the split falls inside that date.
    EXPECT_EQ(second.sheetName, "Games 09-12-2021 to 09-26-2021");
    EXPECT_EQ(second.cells.at("A1"), "Date");
    EXPECT_EQ(second.cells.at("C2"), "Arden");
    EXPECT_EQ(second.cells.at("D2"), "3.5");
    EXPECT_TRUE(second.numeric.at("D2"));
    EXPECT_EQ(second.cells.at("G3"), "40");
    EXPECT_EQ(second.cells.at("A4"), "09/26/2021");
    EXPECT_EQ(ls.fake.ui.boxTexts().back(), "Game data has been exported to Excel!");

    // With exactly as many rows as the sheet takes, one workbook holds them.
    s.output.windows.sheetRowCapacity = 6;
    PI_ExportGames(s);
    // d.shown keeps the workbooks of the earlier export, so a count of 3 means this export added
    // just one.
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(readWorkbook(d.shown[2]).cells.at("A6"), "09/26/2021");
}

TEST(TotalsExport, ARangeThroughTheLastDateCountsItsGamesAndLeavesTheUsersDatabaseAsItWas) {
    LoadedSession ls(league(), {2021, 9, 1, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    // The case depends on the range ending at the current date, which the user's own database
    // leaves out. DateIndex counts from 1, so its last entry is at DateCount.
    ASSERT_EQ(db.Current_Date, kDay3);
    ASSERT_EQ(db.DateIndex[static_cast<size_t>(db.DateCount)].Date, kDay3);
    const SeasonDb before = db;

    ExportDriver d(s, ls.root);
    const std::string path = ls.root + "totals.csv";
    d.toCsv(path);
    d.range(positionOf(db, kDay1), positionOf(db, kDay3));
    PI_ExportTotals(s);
    const VariantTable& t = s.output.ExportTable;
    // Two title rows and a heading row, then one row for each of the four teams.
    ASSERT_EQ(t.rows(), 3 + 4);
    ASSERT_EQ(t.columns(), 81);
    EXPECT_EQ(cell(t, 1, 1), "Report Using Date Range");
    EXPECT_EQ(cell(t, 2, 1), "From 09/12/2021 To 09/26/2021");
    EXPECT_EQ(cell(t, 3, 2), "Off Pts   ");
    EXPECT_EQ(cell(t, 3, 42), "Off PPYds ");
    EXPECT_EQ(cell(t, 3, 43), "Def PPYds ");
    EXPECT_EQ(cell(t, 3, 58), "MOV");
    EXPECT_EQ(cell(t, 3, 64), "Away Won");
    EXPECT_EQ(cell(t, 3, 81), "OU Tie");
    EXPECT_EQ(cell(t, 4, 1), "Arden");
    EXPECT_EQ(cell(t, 4, 2), "60");  // 24 + 13 + 23: the last date's game is in
    EXPECT_EQ(cell(t, 4, 3), "50");
    // Arden's mean margin overall, at home and away: (4 + 3 + 3) / 3 = 3.33, 3 / 1 = 3.00 and (4 +
    // 3) / 2 = 3.50.
    EXPECT_EQ(cell(t, 4, 58), "3.33");
    EXPECT_EQ(cell(t, 4, 59), "3.00");
    EXPECT_EQ(cell(t, 4, 60), "3.50");
    EXPECT_EQ(cell(t, 4, 61), "3");  // won
    EXPECT_EQ(cell(t, 4, 64), "2");  // won away
    EXPECT_TRUE(std::holds_alternative<double>(t.at(4, 57)));  // WinPCT in thousandths
    EXPECT_EQ(cell(t, 4, 56), "1");
    EXPECT_EQ(readText(path), csvText(t));
    EXPECT_EQ(ls.fake.ui.boxTexts().back(), "Database totals have been exported to " + path);

    // The report counted 60 points for Arden where the user's database holds 24 + 13 = 37, so the
    // dates, the request method and the team totals must all read as they did before the export.
    EXPECT_EQ(db.Current_Date, before.Current_Date);
    EXPECT_EQ(db.RangeStartDate, before.RangeStartDate);
    EXPECT_EQ(db.FMD_Data_Def.Request_Method, before.FMD_Data_Def.Request_Method);
    EXPECT_TRUE(sameTeamDatabase(db, before));
    EXPECT_EQ(db.FMD_Data[1].StatTotals[1][1], 37);  // the user's database stops before the current date
}

TEST(TotalsExport, TheCurrentDatabaseGoesToAWorkbookAndAFailedExportPutsTheRangeBack) {
    // A blowout limiter wide enough to leave every margin whole.
    LoadedSession ls(league(Edition::PB), {2021, 9, 1, 12, 0, 0}, {FormulaSpec{"TEST", 1, 0, {{2, 99}}}});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    ExportDriver d(s, ls.root);
    d.toWorkbook();
    PI_ExportTotals(s);
    ASSERT_EQ(d.shown.size(), 1u);
    const Workbook w = readWorkbook(d.shown[0]);
    EXPECT_EQ(w.cells.at("A1"), "Report using current database:  All Games Season To Date");
    EXPECT_EQ(w.cells.at("A2"), "As of 09/26/2021");
    EXPECT_EQ(w.cells.at("B3"), "Off Pts");
    EXPECT_EQ(w.cells.at("AA3"), "OU Tie");
    // 24 + 13: without a range the report uses the database as it stands, which leaves out the
    // last date's game.
    EXPECT_EQ(w.cells.at("B4"), "37");
    // A figure the export writes as text is a number to the spreadsheet.
    EXPECT_EQ(w.cells.at("D4"), "3.5");
    EXPECT_TRUE(w.numeric.at("D4"));
    EXPECT_EQ(ls.fake.ui.boxTexts().back(), "Database totals have been exported to Excel!");

    const SeasonDb before = db;
    // The folder does not exist, so the file cannot be written. The range is given as well because
    // the database has to come out unchanged on the failing path too.
    d.toCsv(ls.root + "no such folder/totals.csv");
    d.range(positionOf(db, kDay1), positionOf(db, kDay2));
    PI_ExportTotals(s);
    // A result of 0 means that the message begins with this text; the rest of it is left open.
    EXPECT_EQ(ls.fake.ui.boxTexts().back().rfind("Export failed\r\n", 0), 0u);
    EXPECT_FALSE(existsNoCase(ls.root + "no such folder/totals.csv"));
    EXPECT_EQ(db.Current_Date, before.Current_Date);
    EXPECT_EQ(db.RangeStartDate, before.RangeStartDate);
    EXPECT_EQ(db.FMD_Data_Def.Request_Method, before.FMD_Data_Def.Request_Method);
    EXPECT_TRUE(sameTeamDatabase(db, before));
}

// Without a folder of the test's, workbooks go to a folder of the user's
// own under the cache folder: made private, and refused when a link
// stands in its place.
TEST(TotalsExport, WorkbooksGoToAFolderOfTheUsersOwn) {
    TempFolder cache;
    // Sets the variable for as long as the object lives. The environment belongs to the whole
    // process, so a value left behind would reach later tests. Declared after the cache folder and
    // before the session, the object is destroyed after the session and before the folder.
    struct CacheHome {
        explicit CacheHome(const std::string& path) {
            // The old value is copied before setenv runs, since that call may invalidate the
            // pointer from getenv.
            if (const char* v = std::getenv("XDG_CACHE_HOME")) saved = v;
            ::setenv("XDG_CACHE_HOME", path.c_str(), 1);
        }
        ~CacheHome() {
            if (saved)
                ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
            else
                ::unsetenv("XDG_CACHE_HOME");
        }
        // Holds nothing if the variable was not set, so the destructor can tell that case from an
        // empty value and unset it.
        std::optional<std::string> saved;
    } home(cache.path());
    LoadedSession ls(league(Edition::PB), {2021, 9, 1, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    ExportDriver d(s, "");
    d.toWorkbook();
    const std::string folder = cache.path() + "zembra/workbooks/";
    std::filesystem::create_directories(folder);
    // The folder is made beforehand and opened to everyone, so the export has to tighten a folder
    // it finds, not only one it creates.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    PI_ExportTotals(s);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0], folder + "Zembra Export 1.xlsx");
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    std::filesystem::remove_all(folder);
    // The closing slash is cut off so that the path names the link itself. The link leads to a
    // folder that exists, so a missing target cannot be the cause of the failure.
    std::filesystem::create_directory_symlink(ls.root, folder.substr(0, folder.size() - 1));
    PI_ExportTotals(s);
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(ls.fake.ui.boxTexts().back().rfind("Export failed\r\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(ls.root + "Zembra Export 1.xlsx"));
}
