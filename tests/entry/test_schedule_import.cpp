/*
 * Checks how the text schedules of three layouts become games and messages, and how the import
 * command writes those games as season files. The parser tests hand text to SCH_ParsePF,
 * SCH_ParseCF or SCH_ParsePB and compare the result as flat lines. The import tests run the
 * command in a loaded session whose file dialog and prompts answer from queues, then read the
 * season files back or compare their bytes. Those queues have to be filled before the import
 * starts, because the command draws on them while it runs. Team numbers count from 1, so name
 * lists and team tables carry an unused entry 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "entry/schedule_import.h"
#include "fixtures/commit_kill.h"
#include "fixtures/load_fixture.h"
#include "fixtures/stopped_save.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/season_files.h"
#include "season/text.h"

using namespace zb;
using namespace zb::test;

namespace {

// A fixture that can't be read gives the text "<missing>" in place of its content, so the parsers
// still get a string.
std::string fixtureText(const std::string& name) {
    return readFile(std::string(ZEMBRA_SOURCE_DIR) + "/tests/fixtures/schedules/" + name).value_or("<missing>");
}

// The blank record at 0 makes the position in places plus one the team number: {"Arden State",
// "Bexley"} gives three records, with Bexley as team 2.
std::vector<TeamRecord> teamTable(const std::vector<std::string>& places) {
    std::vector<TeamRecord> teams(1);
    for (const std::string& p : places) {
        teams.emplace_back();
        teams.back().Place = p;
    }
    return teams;
}

// A schedule's expected file: "games" then lines of "mm/dd/yyyy visitor
// home", "messages" then the messages one a line.
struct Expected {
    // Both lists keep the order of the file, and expectLike compares them whole, so a wrong order
    // fails as surely as a wrong entry.
    std::vector<std::string> games, messages;
};
Expected expected(const std::string& name) {
    Expected e;
    // Points at the list that takes the next line. It stays null until the first heading, so text
    // above that heading is dropped.
    std::vector<std::string>* into = nullptr;
    for (const std::string& line : splitLines(fixtureText(name))) {
        if (line == "games" || line == "messages") {
            into = line == "games" ? &e.games : &e.messages;
            continue;
        }
        if (into) into->push_back(line);
    }
    return e;
}

// Flattens each game to the form the expected files use, so one vector comparison covers date,
// visitor, home and order at once. Team 1 visiting team 2 on September 12, 2021 becomes
// "09/12/2021 1 2".
std::vector<std::string> gameLines(const ImportParse& p) {
    std::vector<std::string> out;
    for (const ImportGame& g : p.games)
        out.push_back(FN_DateText(g.Date) + " " + std::to_string(g.Visitor) + " " + std::to_string(g.Home));
    return out;
}

// EXPECT rather than ASSERT lets a mismatch in the games still show the messages as well, which
// often tell why a line was not taken.
void expectLike(const ImportParse& got, const std::string& expectedFile) {
    const Expected e = expected(expectedFile);
    EXPECT_EQ(gameLines(got), e.games);
    EXPECT_EQ(got.messages, e.messages);
}

// The order is the team number, so inserting or moving a place breaks the numbers other tests
// expect: Glenrock is 7 and Ironwood 9. The two New York entries are teams 19 and 20, which the
// match list has to tell apart as "NY GIANTS" and "NY JETS".
const std::vector<std::string> kProFootballPlaces = {
    "Arden",      "Bexley",     "Corran",   "Dunmore",     "Elston",     "Fairhaven",  "Glenrock",  "Harbor City",
    "Ironwood",   "Juniper",    "Kestrel Bay", "Lakemont", "Millbrook",  "Northgate",  "Oakridge",  "Pinecrest",
    "Quarry Hill", "Ridgeport", "New York", "New York",    "Stonebridge", "Thornfield", "Umber Falls", "Valemont",
    "Westbrook",  "Yarrow",     "Zephyr Point", "Ashford", "Brightwater", "Cedar Vale", "Driftwood", "Eastmere"};

// The third place holds a comma, the same character that parts name and number in the team name
// table, so its name must survive that split whole.
const std::vector<std::string> kCollegePlaces = {"Arden State", "Bexley",    "Corran, A&M", "Dunmore",
                                                 "Elston",      "Fairhaven", "Glenrock",    "Harbor City"};

// Derives the places from the parser's own match names, so the two lists agree in order and
// number. The loop starts at 1 because entry 0 belongs to no team, and teamTable puts a blank
// record there again.
std::vector<std::string> proBasketballPlaces() {
    std::vector<std::string> places;
    ImportNames names = proBasketballImportNames(29);
    for (size_t i = 1; i < names.size(); ++i) {
        std::string p = lower(names[i]);
        // A capital follows the start, a space or a dot: "l.a. clippers" becomes "L.A. Clippers".
        // The test for k == 0 comes first so that p[k - 1] is not read before the start of the
        // string.
        for (size_t k = 0; k < p.size(); ++k)
            if (k == 0 || p[k - 1] == ' ' || p[k - 1] == '.') p[k] = static_cast<char>(std::toupper(p[k]));
        places.push_back(p);
    }
    return places;
}

}  // namespace

TEST(ScheduleParsers, EachLayoutReadsItsFixtureIntoGamesAndMessages) {
    const std::vector<TeamRecord> pf = teamTable(kProFootballPlaces);
    expectLike(SCH_ParsePF(fixtureText("pf_schedule.txt"), 2021, proFootballImportNames(pf, 32)),
               "pf_schedule.expected");

    const std::vector<TeamRecord> cf = teamTable(kCollegePlaces);
    TeamNameTable table;
    std::string error;
    // College football finds its opponents through this table, so a failed read ends the test here
    // with the reader's own error instead of a long list of missing games. The 8 is the highest
    // team number allowed, one for each entry of kCollegePlaces.
    ASSERT_TRUE(readTeamNameTable(fixtureText("cf_team_names.txt"), 8, table, error)) << error;
    expectLike(SCH_ParseCF(fixtureText("cf_schedule.txt"), 2021, table, cf), "cf_schedule.expected");

    const std::vector<TeamRecord> pb = teamTable(proBasketballPlaces());
    expectLike(SCH_ParsePB(fixtureText("pb_schedule.txt"), 2021, proBasketballImportNames(29), pb),
               "pb_schedule.expected");
}

TEST(ScheduleParsers, ASeasonRunsIntoTheNextYearOnlyForItsLastMonths) {
    // Each date line with one game under it, in the order a season runs:
    // the games come out in that order when the year of each month is right.
    const std::vector<TeamRecord> pf = teamTable(kProFootballPlaces);
    // The year passed in is the one in which the season starts. With 2021, July and August stay in
    // 2021 while January and February fall in 2022. The name before VS is the visitor, so the
    // first game reads 1 2.
    const ImportParse football = SCH_ParsePF(
        "THU, JUL 29 (ET)\r\nARDEN VS BEXLEY 8:00\r\n"
        "THU, AUG 12 (ET)\r\nCORRAN VS DUNMORE 7:30\r\n"
        "SUN, JAN  9 (ET)\r\nELSTON VS FAIRHAVEN 1:00\r\n"
        "SUN, FEB 13 (ET)\r\nGLENROCK VS IRONWOOD 6:30\r\n",
        2021, proFootballImportNames(pf, 32));
    EXPECT_EQ(gameLines(football),
              (std::vector<std::string>{"07/29/2021 1 2", "08/12/2021 3 4", "01/09/2022 5 6", "02/13/2022 7 9"}));

    const std::vector<TeamRecord> cf = teamTable(kCollegePlaces);
    // A college schedule lists games under the team they belong to. A bare opponent visits that
    // team, so "Jul 31 Bexley" gives visitor 2 and home 1, while "at" turns the pair round to 1 2.
    const TeamNameTable table{{"ARDEN STATE", 1}, {"BEXLEY", 2}};
    const ImportParse college = SCH_ParseCF(
        "Arden State\r\nJul 31 Bexley\r\nAug 28 at Bexley\r\nJan 1 Bexley\r\nFeb 5 at Bexley\r\n", 2021, table,
        cf);
    // February is not part of a college season's turn of the year.
    EXPECT_EQ(gameLines(college), (std::vector<std::string>{"02/05/2021 1 2", "07/31/2021 2 1", "08/28/2021 1 2",
                                                            "01/01/2022 2 1"}));
    EXPECT_TRUE(college.messages.empty());
}

TEST(ScheduleParsers, MatchListsPerEdition) {
    const ImportNames pf = proFootballImportNames(teamTable(kProFootballPlaces), 32);
    // Thirty-two teams and the unused entry 0.
    ASSERT_EQ(pf.size(), 33u);
    EXPECT_EQ(pf[8], "HARBOR CITY");
    EXPECT_EQ(pf[19], "NY GIANTS");
    EXPECT_EQ(pf[20], "NY JETS");
    // Pro basketball keeps its 29 places, as far as the teams file goes.
    const ImportNames pb = proBasketballImportNames(12);
    EXPECT_EQ(pb[12], "L.A. CLIPPERS");
    // The list keeps its full length and leaves the names beyond team 12 blank, so index 29 can
    // still be read.
    EXPECT_EQ(pb[13], "");
    EXPECT_EQ(pb[29], "");
    // College basketball matches its own places.
    const ImportNames cb = placeImportNames(teamTable({" Arden State ", "Bexley"}), 2);
    // Names are trimmed and put in capitals, as " Arden State " shows.
    EXPECT_EQ(cb, (ImportNames{"", "ARDEN STATE", "BEXLEY"}));
    // The basketball parser is given the college match list here, so Atlanta, a pro basketball
    // place, is unknown to it. That game is left out of the count while the one above it stays.
    const ImportParse p = SCH_ParsePB("Sunday, November 7\r\nArden State at Bexley, 7:00\r\nAtlanta at Bexley\r\n", 2021,
                                      cb, teamTable({"Arden State", "Bexley"}));
    EXPECT_EQ(gameLines(p), (std::vector<std::string>{"11/07/2021 1 2"}));
    EXPECT_EQ(p.messages, (std::vector<std::string>{"Can't find ATLANTA", "Found 1 Games"}));
}

TEST(ScheduleParsers, TheTeamNameTableRefusesAPairWithoutANameOrATeam) {
    TeamNameTable table;
    std::string error;
    ASSERT_TRUE(readTeamNameTable(fixtureText("cf_team_names.txt"), 8, table, error));
    EXPECT_EQ(table.at("CORRAN, A&M"), 3);
    EXPECT_EQ(table.at("DUNMORE"), 4);
    EXPECT_EQ(table.at("FAIRHAVEN"), 6);  // the last pair of a name wins
    // A repeated name overwrites its earlier number instead of adding an entry, so the size counts
    // distinct names.
    EXPECT_EQ(table.size(), 8u);
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"ARDEN,1\r\nBEXLEY,9\r\n", 2},  // beyond the teams file
        {"ARDEN,1\r\n\r\n,2\r\n", 3},    // no name
        {"ARDEN,0\r\n", 1},
        {"ARDEN,one\r\n", 1},
        {"ARDEN,1\r\nBEXLEY\r\n", 2},  // a name without its number
    };
    for (const Case& c : cases) {
        // Starting with an entry of its own shows that a refused read doesn't grow the caller's
        // table, even where a good pair such as ARDEN,1 comes before the bad line.
        TeamNameTable t{{"KEPT", 1}};
        EXPECT_FALSE(readTeamNameTable(c.text, 8, t, error)) << c.text;
        EXPECT_EQ(error, "Line " + std::to_string(c.line) +
                             " of the team name table does not hold a team name and a team number from 1 to 8.");
        EXPECT_EQ(t.size(), 1u);
    }
}

// Any number a line may hold is checked before it becomes a day: a day or
// a year no 16-bit day number has is that line's "Date error!" (college
// football) or the skip of its games (the layouts whose dates head their
// games), and the import goes on.
TEST(ScheduleParsers, AnImpossibleDayOrYearIsThatLinesDateErrorNeverTheEndOfTheImport) {
    const std::vector<TeamRecord> cf = teamTable(kCollegePlaces);
    TeamNameTable table;
    std::string error;
    ASSERT_TRUE(readTeamNameTable(fixtureText("cf_team_names.txt"), 8, table, error)) << error;
    const std::vector<TeamRecord> pf = teamTable(kProFootballPlaces);
    const std::vector<TeamRecord> pb = teamTable(proBasketballPlaces());
    // The count is 1 because each text that expects this message has a single game line under its
    // bad date.
    const std::string undated = "1 game lines before the first date or under a date that does not exist were not "
                                "recorded.";
    struct Case {
        const char* what;
        ImportParse parsed;
        std::vector<std::string> games, messages;
    };
    // In the college days, only Sep 4 gives a game; the overlong, negative and fractional days and
    // September 31 each add one "Date error!". A football date that is accepted reports its title
    // and day number, so the football day case lists September 12 but nothing for SEP999. The year
    // 2070 turns an otherwise ordinary date into an impossible one in all three layouts.
    const Case cases[] = {
        {"college days",
         SCH_ParseCF("Arden State\r\nSep 99999999999999999999 Bexley\r\nSep -99999999999 Bexley\r\n"
                     "Sep 4.5 Bexley\r\nSep 31 Bexley\r\nSep 4 Bexley\r\n",
                     2021, table, cf),
         {"09/04/2021 2 1"},
         {"Date error!", "Date error!", "Date error!", "Date error!"}},
        {"college year", SCH_ParseCF("Arden State\r\nSep 4 Bexley\r\n", 2070, table, cf), {}, {"Date error!"}},
        {"basketball days",
         SCH_ParsePB("Tuesday, October 99999999999999999999\r\nBoston at Atlanta, 7:30\r\n"
                     "Tuesday, October 19\r\nBoston at Atlanta, 7:30\r\n",
                     2021, proBasketballImportNames(29), pb),
         {"10/19/2021 2 1"},
         {undated, "Found 1 Games"}},
        {"basketball year", SCH_ParsePB("Tuesday, October 19\r\nBoston at Atlanta\r\n", 2070,
                                        proBasketballImportNames(29), pb),
         {}, {undated, "Found 0 Games"}},
        {"football day",
         SCH_ParsePF("SUN, SEP999 (ET)\r\nARDEN VS BEXLEY 1:00\r\nSUN, SEP 12 (ET)\r\nARDEN VS BEXLEY 1:00\r\n",
                     2021, proFootballImportNames(pf, 32)),
         {"09/12/2021 1 2"},
         {FN_DayTitle(day(2021, 9, 12)) + " " + std::to_string(day(2021, 9, 12)), undated}},
        {"football year", SCH_ParsePF("SUN, SEP 12 (ET)\r\nARDEN VS BEXLEY 1:00\r\n", 2070,
                                      proFootballImportNames(pf, 32)),
         {}, {undated}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gameLines(c.parsed), c.games);
        EXPECT_EQ(c.parsed.messages, c.messages);
    }
}

// A line that has a team play itself is refused with the message each
// layout gives a game line it cannot take.
TEST(ScheduleParsers, ATeamPlayingItselfIsRefusedLikeABadLine) {
    const std::vector<TeamRecord> pf = teamTable(kProFootballPlaces);
    const ImportParse football =
        SCH_ParsePF("SUN, SEP 12 (ET)\r\nARDEN VS ARDEN 1:00\r\nARDEN VS BEXLEY 1:00\r\n", 2021,
                    proFootballImportNames(pf, 32));
    EXPECT_EQ(gameLines(football), (std::vector<std::string>{"09/12/2021 1 2"}));
    // Only the last message is compared, since an accepted football date adds a message of its own
    // before the refusal.
    EXPECT_EQ(football.messages.back(), "ERROR! ARDEN vs ARDEN");

    const std::vector<TeamRecord> cf = teamTable(kCollegePlaces);
    TeamNameTable table;
    std::string error;
    ASSERT_TRUE(readTeamNameTable(fixtureText("cf_team_names.txt"), 8, table, error)) << error;
    // Both forms of the line are tried, at home and away, and both give the same message. The
    // Dunmore line then shows that reading goes on under the same team.
    const ImportParse college =
        SCH_ParseCF("Bexley\r\nSep 4 Bexley\r\nSep 11 at Bexley\r\nSep 18 Dunmore\r\n", 2021, table, cf);
    EXPECT_EQ(gameLines(college), (std::vector<std::string>{"09/18/2021 4 2"}));
    EXPECT_EQ(college.messages,
              (std::vector<std::string>{"Bexley at team not found: BEXLEY", "Bexley at team not found: BEXLEY"}));

    // A team that meets itself gets the message of a name that isn't found, although the next line
    // takes Boston without trouble.
    const ImportParse basketball =
        SCH_ParsePB("Tuesday, October 19\r\nBoston at Boston, 7:30\r\nBoston at Atlanta, 7:30\r\n", 2021,
                    proBasketballImportNames(29), teamTable(proBasketballPlaces()));
    EXPECT_EQ(gameLines(basketball), (std::vector<std::string>{"10/19/2021 2 1"}));
    EXPECT_EQ(basketball.messages, (std::vector<std::string>{"Can't find BOSTON", "Found 1 Games"}));
}

TEST(ScheduleParsers, GameCodesFromConferenceAndDivision) {
    // The conference is the code without its last two digits, so 101 and 102 share conference 1
    // while 201 lies in conference 2. Values are set for 2021 alone, which is what the 2020 check
    // below relies on.
    auto team = [](int16_t code) {
        TeamRecord t;
        t.ConfDivCode.set(2021, code);
        t.Conference.set(2021, static_cast<int16_t>(code / 100));
        return t;
    };
    struct Case {
        int16_t visitor, home, proFootball, college;
    };
    // The columns part only at 300 against 300: with the last argument true an equal code counts
    // as one division (1), with false it counts only as one conference (2).
    const Case cases[] = {
        {101, 101, 1, 1},  // one division
        {300, 300, 1, 2},  // one conference without divisions
        {101, 102, 2, 2},  // one conference, two divisions
        {101, 201, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importGameCode(team(c.visitor), team(c.home), 2021, true), c.proFootball) << c.visitor;
        EXPECT_EQ(importGameCode(team(c.visitor), team(c.home), 2021, false), c.college) << c.visitor;
        EXPECT_EQ(importGameCode(team(c.visitor), team(c.home), 2020, true), 1);  // both unset that year
    }
}

namespace {

// A pro football league of four teams in one conference of two divisions
// (Dunmore in none) with a 2021 season, and a schedule file to import.
struct ImportFixture {
    // The league has to be complete before LoadedSession is built from it, and the command is
    // installed last, once there is a session to hold it. Dunmore's code 0 puts it outside the
    // conference of the other three, which gives its games against them code 3.
    explicit ImportFixture(Edition e = Edition::PF) : fx(e) {
        fx.conference("East", "E", {{"North", "N"}, {"South", "S"}});
        fx.team("Arden", "Gulls").member(101);
        fx.team("Bexley", "Rams").member(101);
        fx.team("Corran").member(102);
        fx.team("Dunmore").member(0);
        fx.season(2021).statRevision(6).game(day(2021, 9, 12), 1, 2).score(3, 0);
        loaded = std::make_unique<LoadedSession>(fx, platform::CivilTime{2021, 9, 19, 12, 0, 0});
        // Stands in for the file dialog: it logs the title, then hands out the queued paths one by
        // one. An empty queue gives an empty path, which is how a test cancels the dialog. The
        // lambda holds this, so a fixture must not be moved after it is built.
        s().shell.hooks.chooseFileToOpen = [this](const std::string& title, const std::string&,
                                                  const std::string&) {
            titles.push_back(title);
            if (chosen.empty()) return std::string();
            std::string path = chosen.front();
            chosen.erase(chosen.begin());
            return path;
        };
        installScheduleImport(s());
    }
    Session& s() { return loaded->session; }
    FakeUi& ui() { return loaded->fake.ui; }
    std::string data(const std::string& name) const { return FixtureBuilder::dataDir(loaded->root) + name; }
    // Returns the full path, ready to go into chosen. Using a name again replaces the earlier
    // text.
    std::string file(const std::string& name, const std::string& text) {
        writeFileAtomic(loaded->folder.path() + name, text);
        return loaded->folder.path() + name;
    }
    // Queues the year for the prompt and runs the command to its end. What the other dialogs
    // answer must be set in chosen and dialogAnswers beforehand.
    void import(const std::string& year) {
        ui().inputs.push_back(year);
        s().shell.commandHooks.SCH_ImportSchedule(s());
    }
    // Reads the season from disk into the session's Columns, which the tests inspect afterwards.
    // The start value of -1 keeps a read that never sets the count apart from a season with 0
    // games.
    int32_t readBack(int16_t year) {
        int32_t n = -1;
        FMS_ReadSeasonFiles(s().season, s().profile, ui(), year, n);
        return n;
    }

    FixtureBuilder fx;
    std::unique_ptr<LoadedSession> loaded;
    std::vector<std::string> chosen, titles;
};

}  // namespace

TEST(ScheduleImport, WritesUnplayedGamesWithoutLinesAndTheirGameCodes) {
    ImportFixture f;
    f.chosen = {f.file("s.txt", "SUN, OCT 10 (ET)\r\nARDEN VS BEXLEY 1:00\r\nARDEN VS CORRAN 4:05\r\n"
                                "DUNMORE VS ARDEN 8:20\r\n")};
    f.import("2020");  // a season with no files yet: nothing to ask
    EXPECT_EQ(f.titles, (std::vector<std::string>{"Select ASCII input file"}));
    EXPECT_EQ(f.ui().dialogs.front(), "input: Enter the year in which the imported season starts:");
    ASSERT_EQ(f.readBack(2020), 3);
    // Refers to the session's own columns, so the second readBack below changes what c shows
    // without fetching it again.
    const SeasonColumns& c = f.s().season.Columns;
    EXPECT_EQ(c.StatRevision, 0);
    // Game columns also start at 1. The values checked here are those of a game with no result, no
    // line, no total and no rotation.
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(c.SeasonDates[i], day(2020, 10, 10));
        EXPECT_EQ(c.SeasonVisitorStats[1][i], 255);
        EXPECT_EQ(c.SeasonHomeStats[1][i], 255);
        EXPECT_EQ(c.SeasonVisitorStats[2][i], 0);
        EXPECT_EQ(c.SeasonLines[i], 990);
        EXPECT_EQ(c.SeasonTotals[i], 0);
        EXPECT_EQ(c.SeasonRotations[i], 0);
    }
    // Same division, same conference, other conference.
    EXPECT_EQ(c.SeasonGameCodes, (std::vector<int16_t>{0, 1, 2, 3}));

    // Replacing 2021 asks first.
    f.ui().dialogs.clear();
    // The first import used up the queued path, so the same file is queued again.
    f.chosen = {f.loaded->folder.path() + "s.txt"};
    f.ui().dialogAnswers = {1, 1};  // the year prompt, then Yes
    f.import("2021");
    // The question comes after the file has been parsed, which is why it can name the 3 games.
    ASSERT_EQ(f.ui().dialogs.size(), 3u);
    EXPECT_EQ(f.ui().dialogs[2],
              "yesno[Zembra]: The season files of 2021 exist. Replace them with the 3 games imported?");
    ASSERT_EQ(f.readBack(2021), 3);
    EXPECT_EQ(c.SeasonGameCodes, (std::vector<int16_t>{0, 1, 2, 3}));
    EXPECT_EQ(c.StatRevision, 7);  // the old revision + 1
    EXPECT_EQ(c.SeasonDates[1], day(2021, 10, 10));
}

TEST(ScheduleImport, RefusalsWriteNothing) {
    ImportFixture f;
    // The bytes of the stats file before any import. Later comparisons with them would catch even
    // a rewrite that keeps the same games.
    const std::string stats = readFile(f.data("PFSTATS.21")).value_or("");
    f.chosen = {f.file("s.txt", "SUN, OCT 10 (ET)\r\nARDEN VS BEXLEY 1:00\r\nCORRAN VS DUNMORE 1:00\r\n")};
    // One year just below the range, one with a stray letter after the digits, and an empty
    // answer. They share one message.
    for (const char* year : {"1982", "2022x", ""}) {
        f.ui().boxes.clear();
        f.import(year);
        EXPECT_EQ(f.ui().boxTexts(), (std::vector<std::string>{"The year must lie between 1983 and 2021."})) << year;
    }
    // The year is checked before the file dialog opens, so the queued path is still there for the
    // import that follows.
    EXPECT_TRUE(f.titles.empty());

    f.ui().dialogAnswers = {1, 0};  // No to the replacement
    f.import("2021");
    EXPECT_EQ(readFile(f.data("PFSTATS.21")).value_or(""), stats);

    f.chosen = {f.loaded->folder.path() + "s.txt"};
    // Two games against a limit of 1 refuse the whole schedule; it is not cut down to the games
    // that would fit.
    f.s().profile.MaxGamesPerSeason = 1;
    f.ui().boxes.clear();
    f.import("2021");
    EXPECT_EQ(f.ui().boxTexts(),
              (std::vector<std::string>{"The schedule holds 2 games; a season holds at most 1. Nothing was written."}));
    EXPECT_EQ(readFile(f.data("PFSTATS.21")).value_or(""), stats);

    f.ui().dialogAnswers = {0};  // the year prompt cancelled
    f.import("2021");
    f.chosen.clear();            // the file dialog cancelled
    f.import("2021");
    EXPECT_EQ(readFile(f.data("PFSTATS.21")).value_or(""), stats);

    // A folder or a device chosen as the schedule.
    std::filesystem::create_directory(f.loaded->folder.path() + "folder.txt");
    // The folder's name ends like that of a text file, so the refusal has to come from what the
    // path is, not from how it is spelled.
    for (const std::string& chosen : {f.loaded->folder.path() + "folder.txt", std::string("/dev/null")}) {
        f.chosen = {chosen};
        f.ui().boxes.clear();
        f.import("2021");
        EXPECT_EQ(f.ui().boxTexts(),
                  (std::vector<std::string>{cannotOpenText(chosen, chosen == "/dev/null" ? "it is not a regular file"
                                                                                         : "it is a folder")}));
    }
    EXPECT_EQ(readFile(f.data("PFSTATS.21")).value_or(""), stats);
}

// A kill between the two renames of an import leaves a stats file without
// its lines file; the next load finishes the import first.
TEST(ScheduleImport, AnImportCutShortIsFinishedBeforeTheNextLoadReadsIt) {
    ImportFixture f;
    f.chosen = {f.file("s.txt", "SUN, OCT 10 (ET)\r\nARDEN VS BEXLEY 1:00\r\nCORRAN VS DUNMORE 1:00\r\n")};
    {
        // Throws once the first file has been renamed, with the second still to come. The inner
        // block ends the life of kill before load runs, since the load must be free to finish the
        // commit.
        KillAt kill(CommitStep::Renamed, 0);
        EXPECT_THROW(f.import("2020"), Killed);
    }
    EXPECT_TRUE(existsNoCase(f.data("PFSTATS.20")));
    EXPECT_FALSE(existsNoCase(f.data("PFLINES.20")));
    f.ui().boxes.clear();
    ASSERT_EQ(f.loaded->load(), LoadResult::Loaded);
    EXPECT_EQ(f.ui().boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(f.s().season.SeasonCount, 2);
    // The fixture's own 2021 season holds one game, so a count of 2 can only be the imported 2020.
    EXPECT_EQ(f.s().season.SeasonTable[1].Games, 2);
    EXPECT_EQ(f.readBack(2020), 2);
    // Finishing the import also has to clear away its working files, so no name containing
    // ".commit" may remain in the data folder.
    for (const auto& e : std::filesystem::directory_iterator(f.data("")))
        EXPECT_EQ(e.path().filename().string().find(".commit"), std::string::npos) << e.path();
}

namespace {

// Takes the revision from the first two bytes of a season file, low byte first: 8 followed by 0
// gives 8. The casts to unsigned char keep a byte of 128 or more from turning negative and filling
// the high bits. A missing or shorter file gives -1, which can't be taken for revision 0 of a new
// season.
int16_t revisionOf(const std::string& path) {
    const std::string head = readFileHead(path, 2).value_or("");
    return head.size() < 2
               ? int16_t{-1}
               : static_cast<int16_t>(static_cast<unsigned char>(head[0]) | (static_cast<unsigned char>(head[1]) << 8));
}

}  // namespace

// Another copy of the program imports the same season at the same time,
// its commit under way while this one's import asks and writes. The
// revision is read under the lock, in the step of the commit: a replaced
// season gets the revision after the other import's, never the same one;
// a season that did not exist when this import began, and that the other
// import brought meanwhile, is not replaced unasked.
TEST(ScheduleImport, AnImportBesideAnotherProgramsImportOfTheSeasonTakesTheRevisionAfterIt) {
    struct Case {
        const char* year;
        int16_t revision;
        int32_t games;  // the import's own 3, or the other program's 1
        std::vector<std::string> boxes;
    };
    // For 2021 the fixture starts at revision 6, the other import makes it 7 and this one 8, with
    // its own 3 games. For 2020 the other import creates revision 0 with 1 game, and this import
    // leaves that in place and says so.
    const Case cases[] = {
        {"2021", 8, 3, {}},
        {"2020",
         0,
         1,
         {"Another Zembra program has written the season files of 2020 meanwhile, so nothing was imported. Import "
          "again to replace them."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ImportFixture f;
        f.chosen = {f.file("mine.txt",
                           "SUN, OCT 10 (ET)\r\nARDEN VS BEXLEY 1:00\r\nARDEN VS CORRAN 4:05\r\n"
                           "DUNMORE VS ARDEN 8:20\r\n")};
        const std::string theirs = f.file("theirs.txt", "SUN, OCT 17 (ET)\r\nCORRAN VS DUNMORE 1:00\r\n");
        // A second session on the same root: the two share the files on disk, but each has its own
        // season in memory, its own dialogs and its own hooks.
        LoadedSession other(Edition::PF, f.loaded->root, {2021, 9, 19, 12, 0, 0});
        Session& b = other.session;
        b.shell.hooks.chooseFileToOpen = [&](const std::string&, const std::string&, const std::string&) {
            return theirs;
        };
        installScheduleImport(b);
        other.fake.ui.inputs = {c.year};
        other.fake.ui.dialogAnswers = {1, 1};
        // Runs the other import and holds it once its temporaries are written, when its commit has
        // begun but its new files are not yet in place.
        StoppedSave saver(CommitStep::TemporariesWritten, StoppedSave::kAnyIndex, [&] {
            b.shell.commandHooks.SCH_ImportSchedule(b);
            return true;
        });
        f.ui().dialogAnswers = {1, 1};  // the year prompt, then Yes where asked
        // The release is arranged before f.import is called, because it has to happen while that
        // import is already running beside the held commit.
        saver.goOnAfter(std::chrono::milliseconds(300));
        f.import(c.year);
        // The other import must be over before the files are read, or the checks below could see a
        // state between the two commits.
        EXPECT_TRUE(saver.ended());
        EXPECT_EQ(f.ui().boxTexts(), c.boxes);
        // Season files end in the last two digits of the year, so "2021" gives "21".
        const std::string yy = std::string(c.year).substr(2);
        // Stats and lines must carry the same revision, which shows that both files come from one
        // import.
        EXPECT_EQ(revisionOf(f.data("PFSTATS." + yy)), c.revision);
        EXPECT_EQ(revisionOf(f.data("PFLINES." + yy)), c.revision);
        EXPECT_EQ(f.readBack(static_cast<int16_t>(std::stoi(c.year))), c.games);
    }
}

TEST(ScheduleImport, MessagesComeOnceInOneListAndAnEmptyFileWritesNoGames) {
    ImportFixture f(Edition::PB);
    // Houston and Dallas are team numbers beyond this teams file.
    f.chosen = {f.file("s.txt", "Tuesday, October 19\r\nHouston at Dallas, 7:30\r\n")};
    f.import("2021");
    // Both unknown teams and the count arrive in a single list, and "Done!" is the only box, so a
    // long schedule doesn't bring up a box for each message.
    ASSERT_EQ(f.ui().lineLists.size(), 1u);
    EXPECT_EQ(f.ui().lineLists[0], (std::vector<std::string>{"Can't find HOUSTON", "Can't find DALLAS", "Found 0 Games"}));
    EXPECT_EQ(f.ui().boxTexts(), (std::vector<std::string>{"Done!"}));
    // A 0 here means the files were read and are empty, as a count never set would be -1. The
    // fixture's single 2021 game has been replaced by none.
    EXPECT_EQ(f.readBack(2021), 0);
    const std::string lines = readFile(f.data("PBLINES.21")).value_or("");
    EXPECT_EQ(lines.size(), 8u);  // the header alone
}

TEST(ScheduleImport, CollegeFootballAsksForItsNameTableOnceAndKeepsThePath) {
    ImportFixture f(Edition::CF);
    // One name is quoted and the other is not; the table takes both.
    const std::string table = f.file("names.txt", "\"ARDEN\",1\r\nBEXLEY,2\r\n");
    const std::string schedule = f.file("s.txt", "Arden\r\nSep 4 Bexley\r\n");
    // The order of the queue matters, since the table is asked for before the schedule.
    f.chosen = {table, schedule};
    f.import("2021");
    EXPECT_EQ(f.titles, (std::vector<std::string>{"Select the team name table", "Select ASCII input file"}));
    // A fresh reader opens the settings file, so the path must have reached the disk and not only
    // the session's memory.
    clsIniFile ini;
    ini.Create(settingsFilePath(f.s()));
    EXPECT_EQ(ini.Text("CFV", "TeamNameTablePath"), table);
    ASSERT_EQ(f.readBack(2021), 1);
    EXPECT_EQ(f.s().season.Columns.SeasonVisitors[1], 2);

    f.titles.clear();
    // Only the schedule is queued: the import takes the table from the stored path. Were it to ask
    // again, the extra title would show.
    f.chosen = {schedule};
    f.import("2021");
    EXPECT_EQ(f.titles, (std::vector<std::string>{"Select ASCII input file"}));

    // A damaged table ends the import with its line named.
    writeFileAtomic(table, "ARDEN,1\r\nBEXLEY,77\r\n");
    f.titles.clear();
    f.ui().boxes.clear();
    f.import("2021");
    // The stored table is read again on each import and checked before the schedule is asked for,
    // so no dialog opens. Team 77 lies beyond the fixture's four teams, hence the range up to 4 in
    // the message.
    EXPECT_TRUE(f.titles.empty());
    EXPECT_EQ(f.ui().boxTexts(),
              (std::vector<std::string>{"Line 2 of the team name table does not hold a team name and a team number "
                                        "from 1 to 4.\r\n" +
                                        table}));
}
