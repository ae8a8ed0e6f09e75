/*
 * Exercises loading a league's teams, conferences and game codes from text files into the season
 * database. The load tests describe the files on a LeagueFixture, which writes them to a temporary
 * folder, points the database there and runs FMS_ReadTeamFiles. Results are then checked in the
 * database and the edition profile, and error messages in the fake user interface. The last two
 * tests call the line splitter and the value reader directly, without files.
 */
#include <gtest/gtest.h>

#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "season/delimited_input.h"
#include "season/errors.h"
#include "season/season_db.h"
#include "season/team_files.h"

using namespace zb;
using namespace zb::test;

namespace {

// Holds files, profile, database and message boxes for one load, so that a failed load cannot
// affect another case. The edition goes to both the file builder and the profile, which have to
// agree on it.
struct LeagueFixture {
    explicit LeagueFixture(Edition e = Edition::PF) : fx(e), profile(FMS_Constants(e)) {}

    bool read() {
        // The files are written only here, so everything a case needs must be described on fx
        // before read().
        fx.write(root.path());
        FixtureBuilder::useFolders(db, root.path());
        return FMS_ReadTeamFiles(db, profile, ui);
    }
    std::string settings(const std::string& name) const { return FixtureBuilder::settingsDir(root.path()) + name; }
    std::string readError(const std::string& name, const std::string& description) const {
        return "An error occurred while reading:  " + settings(name) + "\r\r" + description +
               "\r\rRun the Zembra installation program again to restore this file.";
    }

    FixtureBuilder fx;
    EditionProfile profile;
    TempFolder root;
    SeasonDb db;
    FakeUi ui;
};

}  // namespace

TEST(TeamFiles, ReadsTeamsConferencesAndGameCodes) {
    LeagueFixture f;
    f.fx.conference("North League ", "NL", {{"East", "E"}, {"West Division", " W "}});
    f.fx.conference("Southern Conference", "SC");
    f.fx.conference("South, Third", "ST", {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}});
    f.fx.team("  Harbor City ", "Gulls ")
        .shortName(" HBR ")
        .city("Harbor City", "NJ")
        .stadium("Gull Field, the \"Nest\"", 65500)
        .member(305)
        .member(2020, 101, 2)
        .stadiumKind(3);
    f.fx.team("Ridgeport", "Rams").member(0, 1);
    f.fx.gameCode("Division Game", 1).gameCode("Bowl, Neutral", 1004);
    ASSERT_TRUE(f.read());
    EXPECT_TRUE(f.ui.boxes.empty());

    const SeasonDb& db = f.db;
    ASSERT_EQ(db.TeamCount, 2);
    EXPECT_EQ(db.TeamFileSeasons, 39);
    const TeamRecord& t = db.TeamTable[1];
    EXPECT_EQ(t.Place, "Harbor City");
    EXPECT_EQ(t.Nickname, "Gulls ");
    EXPECT_EQ(t.ShortName, "HBR");
    EXPECT_EQ(t.State, "NJ");
    EXPECT_EQ(t.Stadium, "Gull Field, the ");  // a quoted text ends at the next quote
    // 65500 does not fit a signed 16-bit number, so the capacity has to be read and kept wider.
    EXPECT_EQ(t.Capacity, 65500);
    // A code holds conference times 100 plus division: 305 is conference 3, division 5, and 101 is
    // conference 1, division 1.
    EXPECT_EQ(t.ConfDivCode(2021), 305);
    EXPECT_EQ(t.Conference(2021), 3);
    EXPECT_EQ(t.Division(2021), 5);
    EXPECT_EQ(t.Conference(2020), 1);
    EXPECT_EQ(t.Status(2020), 2);
    EXPECT_EQ(t.Status(1983), 1);
    EXPECT_EQ(t.StadiumType(1990), 3);
    EXPECT_EQ(db.TeamTable[2].Conference(2021), 0);

    ASSERT_EQ(db.ConferenceCount, 3);
    // Entry 0 does not come from the described conferences: the load supplies it, and a team with
    // conference 0, such as Ridgeport, refers to it.
    EXPECT_EQ(db.ConferenceTable[0].Name, "Inactive");
    EXPECT_EQ(db.ConferenceTable[0].Abbrev, "INAC");
    EXPECT_EQ(db.ConferenceTable[1].Name, "North League");
    EXPECT_EQ(db.ConferenceTable[1].DivisionCount, 2);
    EXPECT_EQ(db.ConferenceTable[1].DivisionNames[2], "West Division");
    EXPECT_EQ(db.ConferenceTable[1].DivisionAbbrevs[2], "W");
    EXPECT_EQ(db.ConferenceTable[2].DivisionCount, 0);
    EXPECT_EQ(db.ConferenceTable[3].Name, "South");  // split at the first comma
    EXPECT_EQ(db.ConferenceTable[3].Abbrev, "Third,ST");
    EXPECT_EQ(db.ConferenceTable[3].DivisionCount, 5);

    ASSERT_EQ(db.GameCodeCount, 2);
    EXPECT_EQ(db.GameCodes[2].Name, "Bowl, Neutral");
    EXPECT_EQ(db.GameCodes[2].Code, 1004);

    ASSERT_EQ(db.TeamGames.size(), 3u);
    EXPECT_EQ(db.TeamGames[2].Count, 0);
    EXPECT_EQ(db.TeamGames[2].GameList.size(), 1u);  // empty: the season load gives it room
    EXPECT_EQ(f.profile.FormulaParamNames, FMS_Constants(Edition::PF).FormulaParamNames);
}

TEST(TeamFiles, PerSeasonValuesStartAtTheEditionsFirstSeason) {
    // College basketball's first value belongs to 1999; a file reaching past
    // 2021 loads and its later values are dropped.
    LeagueFixture f(Edition::CB);
    f.fx.conference("Lake League", "LL");
    // 30 values from 1999 on reach 2028, of which those after 2021 are dropped; TeamFileSeasons
    // still reports the file's 30. The distinct statuses 1, 2, 9 and 7 show which season a
    // misplaced value came from.
    f.fx.teamFileSeasons(30);
    f.fx.team("Alder Falls").member(1999, 100, 1).member(2021, 100, 2).member(2022, 100, 9).member(2028, 100, 7);
    ASSERT_TRUE(f.read());
    const TeamRecord& t = f.db.TeamTable[1];
    EXPECT_EQ(t.Status(1999), 1);
    EXPECT_EQ(t.Conference(1999), 1);
    EXPECT_EQ(t.Status(1998), 0);
    EXPECT_EQ(t.Status(1983), 0);
    EXPECT_EQ(t.Status(2021), 2);
    EXPECT_EQ(t.Status(2022), 0);
    EXPECT_EQ(f.db.TeamFileSeasons, 30);
}

TEST(TeamFiles, CollegeConferencesNameTheirAdjustmentParameters) {
    LeagueFixture f(Edition::CF);
    // Conference k names parameter 7 + k, so two conferences fill 8 and 9. Slot 10 gets an old
    // name to prove that slots beyond the current conferences are blanked by a load.
    f.profile.FormulaParamNames[10] = "left from an earlier load";
    f.fx.conference("Plains Athletic", "PAC").conference("Coastal Eight", "C8");
    f.fx.team("Brookhaven");
    ASSERT_TRUE(f.read());
    EXPECT_EQ(f.profile.FormulaParamNames[7], "Non-Division-1");
    EXPECT_EQ(f.profile.FormulaParamNames[8], "Plains Athletic Adjustment");
    EXPECT_EQ(f.profile.FormulaParamNames[9], "Coastal Eight Adjustment");
    EXPECT_EQ(f.profile.FormulaParamNames[10], "");

    LeagueFixture full(Edition::CF);
    for (int k = 1; k <= 15; ++k) full.fx.conference("C" + std::to_string(k), "");
    full.fx.team("Brookhaven");
    ASSERT_TRUE(full.read());
    EXPECT_EQ(full.profile.FormulaParamNames[22], "C15 Adjustment");

    // More conferences than slots: one warning, and the load goes on with
    // every conference; those past the slots name no parameter.
    for (auto [edition, slots] : {std::pair{Edition::CF, 15}, std::pair{Edition::CB, 34}}) {
        LeagueFixture over(edition);
        // Two conferences too many: 17 for 15 slots, 36 for 34. The names still end at index 7 +
        // slots, which makes slots + 8 elements counting index 0, so 23 and 42.
        for (int k = 1; k <= slots + 2; ++k) over.fx.conference("C" + std::to_string(k), "");
        over.fx.team("Brookhaven");
        ASSERT_TRUE(over.read());
        EXPECT_EQ(over.ui.boxTexts(), std::vector<std::string>{
                                          "The conference file lists more conferences than the formulas have "
                                          "adjustments for. Conferences after the first " +
                                          std::to_string(slots) + " get no adjustment."});
        EXPECT_EQ(over.ui.boxes[0].title, "Zembra File Manager");
        EXPECT_EQ(over.db.ConferenceCount, slots + 2);
        EXPECT_EQ(over.db.ConferenceTable[static_cast<size_t>(slots + 2)].Name, "C" + std::to_string(slots + 2));
        EXPECT_EQ(over.profile.FormulaParamNames.back(), "C" + std::to_string(slots) + " Adjustment");
        EXPECT_EQ(over.profile.FormulaParamNames.size(), static_cast<size_t>(slots + 8));
    }
}

TEST(TeamFiles, ABrokenFileShowsTheReadErrorAndChangesNothing) {
    struct Row {
        const char* what;
        const char* file;
        std::string text;
        const char* description;
    };
    // Each row replaces one file and leaves the others valid. The conference file starts with its
    // count, and lines beyond or short of it fail. Conference file lines with a leading blank are
    // divisions, of which five fit. The team cut short promises two seasons, but its third row of
    // season values has one. Code 200 means conference 2, while the fixture describes only one.
    const Row rows[] = {
        {"one conference line more", "ZB_PF.CNF", "1\r\nA,a\r\nB,b\r\n", "Subscript out of range"},
        {"one conference line fewer", "ZB_PF.CNF", "3\r\nA,a\r\nB,b\r\n", "Input past end of file"},
        {"a sixth division", "ZB_PF.CNF", "1\r\nA,a\r\n 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n 6\r\n", "Subscript out of range"},
        {"no teams", "ZB_PF.TMS", "0,39\r\n", "Subscript out of range"},
        {"a team cut short", "ZB_PF.TMS", "1,2\r\n\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",100\r\n0,0\r\n1,1\r\n0\r\n",
         "Input past end of file"},
        {"a word for a number", "ZB_PF.TMS", "1,x\r\n", "Type mismatch"},
        {"a number beyond 16 bits", "ZB_PF.TMS", "40000,1\r\n", "Overflow"},
        {"a conference the file lacks", "ZB_PF.TMS",
         "1,1\r\n\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",100\r\n200\r\n1\r\n0\r\n", "Subscript out of range"},
        {"game codes cut short", "ZB_PF.GAM", "2\r\n\"Division Game\",1\r\n", "Input past end of file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        LeagueFixture f;
        f.fx.conference("A", "a");
        f.fx.team("Harbor City");
        f.fx.file(std::string("Zembra 2021/") + r.file, r.text);
        // 7 stands for data loaded earlier. The conference and game code rows leave a good team
        // file, yet TeamTable has to stay empty, so no team data may be kept unless the other two
        // files pass as well.
        f.db.TeamCount = 7;
        EXPECT_FALSE(f.read());
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, f.readError(r.file, r.description));
        EXPECT_EQ(f.ui.boxes[0].flags, platform::mb::Exclamation);
        EXPECT_EQ(f.ui.boxes[0].title, "Zembra File Manager");
        EXPECT_EQ(f.db.TeamCount, 7);
        EXPECT_TRUE(f.db.TeamTable.empty());
    }
}

TEST(TeamFiles, AMissingFileIsNamedTwice) {
    struct Row {
        LeagueFile file;
        const char* name;
        const char* missing;
    };
    const Row rows[] = {{LeagueFile::Teams, "ZB_PH.TMS", "Missing Teams File: "},
                        {LeagueFile::Conferences, "ZB_PH.CNF", "Missing Conference File: "},
                        {LeagueFile::GameCodes, "ZB_PH.GAM", "Missing Game Codes File: "}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LeagueFixture f(Edition::PH);
        f.fx.teams(2).omit(r.file);
        EXPECT_FALSE(f.read());
        EXPECT_EQ(f.ui.boxTexts(),
                  (std::vector<std::string>{r.missing + f.settings(r.name), f.readError(r.name, "File not found")}));
    }

    // Files copied from Windows keep their own spelling.
    LeagueFixture lower(Edition::PH);
    // The team text goes under the lower-case name while the usual one is left out. C++17
    // evaluates the chain before the argument, so teamsText() already sees the two teams.
    lower.fx.teams(2).omit(LeagueFile::Teams).file("Zembra 2021/zb_ph.tms", lower.fx.teamsText());
    EXPECT_TRUE(lower.read());
    EXPECT_EQ(lower.db.TeamTable[2].Place, "Team 2");
}

TEST(TeamFiles, SplitNameAbbrev) {
    struct Row {
        const char* line;
        const char* name;
        const char* abbrev;
    };
    const Row rows[] = {{"Pacific Coast, PCC", "Pacific Coast", "PCC"},
                        {"  Mountain West  ", "Mountain West", "kept"},
                        {",X", "", "X"},
                        {"A,", "A", ""}};
    for (const auto& r : rows) {
        // A line without a comma leaves the abbreviation untouched, while a comma with nothing
        // after it empties it; non-empty start values tell the two apart.
        std::string name = "old", abbrev = "kept";
        FMS_SplitNameAbbrev(r.line, name, abbrev);
        EXPECT_EQ(name, r.name) << r.line;
        EXPECT_EQ(abbrev, r.abbrev) << r.line;
    }
}

TEST(TeamFiles, DelimitedValues) {
    // Blanks end a number and are skipped after a closing quote, but stay part of an unquoted
    // text. A comma inside quotes does not split. The last text has no closing quote and runs to
    // the end of the input, after which another read throws.
    DelimitedInput in("  12 34,\"a, b\"  ,plain text ,\n-7\n\"open");
    EXPECT_EQ(in.int16(), 12);
    EXPECT_EQ(in.int16(), 34);  // a blank ends a number
    EXPECT_EQ(in.text(), "a, b");
    EXPECT_EQ(in.text(), "plain text ");
    EXPECT_EQ(in.int32(), -7);  // an LF line end is a line end
    EXPECT_EQ(in.text(), "open");
    EXPECT_THROW(in.text(), ZbError);
    DelimitedInput count("3, rest\r\nnext");
    EXPECT_EQ(count.int16(), 3);
    // rest() continues after the comma that ended the number and hands back blanks and line ends
    // unchanged.
    EXPECT_EQ(count.rest(), " rest\r\nnext");
}
