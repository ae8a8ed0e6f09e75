#include <gtest/gtest.h>

#include "entry/line_set_editor.h"
#include "entry/schedule_copy.h"
#include "fixtures/stopped_save.h"
#include "lines_league.h"
#include "season/file_io.h"
#include "season/season_files.h"

using namespace zb;
using namespace zb::test;
using namespace zb::line_column;

namespace {

struct Editor {
    Editor() : ls(linesLeague(), linesToday()), s(ls.session), e(s.entry.lineSets) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        TabLines_Open(s, e);
        for (const char* name : {"PFSTATS.21", "PFLINES.21", "PFLINES1.21", "PFLINES2.21", "PFLINES3.21"})
            before[name] = bytes(name);
    }
    std::string bytes(const std::string& name) const { return readFile(s.season.DataDir + name).value_or(""); }
    void type(int16_t set, size_t row, int column, const std::string& text) {
        ASSERT_TRUE(TabLines_CheckCell(e, set, row, column, text).accepted) << text;
    }
    void showSet(int16_t set) { TabLines_ChooseTab(s, e, static_cast<int16_t>(set - 1)); }
    const GameRecord& game(int32_t g) const { return s.season.GameTable[static_cast<size_t>(g)]; }

    // The edits the golden expects: an edit in the first grid, which only a
    // copy carries on; a line turned round in My Lines 1; My Lines 2 copied
    // from the downloaded lines; My Lines 3 from My Lines 1, whose rotation
    // order differs, then edited.
    void edit() {
        type(1, 0, OverUnder, "33");  // game 5
        type(2, 3, By, "-7");         // game 4: Lakeview now favoured
        type(2, 3, OverUnder, "50");
        showSet(3);
        TabLines_Copy(e, 1);
        showSet(4);
        TabLines_Copy(e, 2);
        type(4, 0, Rotation, "9");  // game 5
        type(4, 1, By, "pk");       // game 6
    }
    // The user line files those edits give, as the fixture encodes them.
    static FixtureSeason& expectedEdits(FixtureBuilder& fx) {
        FixtureSeason& s = fx.season(2021);
        auto& g = s.games();
        const size_t first = g.size() - 4;
        g[first].line(-3.5, 2).total(44.5, 2).rotation(7, 3).line(-7, 3).total(0, 3);
        g[first + 1].line(-7, 1).total(50, 1).line(-7, 3).total(50, 3);
        g[first + 2].total(33, 2).rotation(9, 3);
        g[first + 3].line(0, 3);
        return s;
    }

    LoadedSession ls;
    Session& s;
    LineSetEditor& e;
    std::map<std::string, std::string> before;
};

// The row of game `game` in set `set` of the editor.
size_t rowOf(const LineSetEditor& e, int16_t set, int32_t game) {
    const LineRows& rows = e.rows[static_cast<size_t>(set)];
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Game == game) return r;
    ADD_FAILURE() << "no row of game " << game << " in set " << set;
    return 0;
}

void typeInto(LineSetEditor& e, int16_t set, int32_t game, int column, const std::string& text) {
    ASSERT_TRUE(TabLines_CheckCell(e, set, rowOf(e, set, game), column, text).accepted) << text;
}

}  // namespace

TEST(LineSetSave, WritesAllThreeUserSetsIntoTheGameTableAndTheirFiles) {
    Editor f;
    f.edit();
    ASSERT_TRUE(TabLines_Save(f.s, f.e));
    EXPECT_FALSE(f.e.changed);
    EXPECT_EQ(f.e.outcome, 1);
    EXPECT_TRUE(f.ls.fake.ui.boxes.empty());

    FixtureBuilder expected = linesLeague();
    const FixtureSeason& season = Editor::expectedEdits(expected);
    for (int file = 1; file <= 3; ++file)
        EXPECT_EQ(f.bytes("PFLINES" + std::to_string(file) + ".21"), season.linesBytes(file)) << file;
    EXPECT_EQ(f.bytes("PFSTATS.21"), f.before["PFSTATS.21"]);
    EXPECT_EQ(f.bytes("PFLINES.21"), f.before["PFLINES.21"]);

    // The downloaded lines are never saved; set 5 follows My Lines 1 field
    // by field.
    EXPECT_EQ(f.game(5).Total[1], 0);
    EXPECT_EQ(f.game(4).Line[2], -70);
    EXPECT_EQ(f.game(4).Total[2], 500);
    EXPECT_EQ((std::array<int16_t, 3>{f.game(4).Line[5], f.game(4).Total[5], f.game(4).Rotation[5]}),
              (std::array<int16_t, 3>{-70, 500, 101}));
    EXPECT_EQ((std::array<int16_t, 3>{f.game(3).Line[5], f.game(3).Total[5], f.game(3).Rotation[5]}),
              (std::array<int16_t, 3>{-70, 445, 7}));
    EXPECT_EQ(f.game(4).Line[3], 35);  // Atlanta, the visitor, favoured
    EXPECT_EQ(f.s.settings.Default_Lines, 1);
}

TEST(LineSetSave, FindsEachGameByItsTeamsWhenTheStatsFileGainedAGame) {
    Editor f;
    f.edit();
    FixtureBuilder grown = linesLeague(true);
    ASSERT_TRUE(writeFileAtomic(f.s.season.DataDir + "PFSTATS.21", grown.season(2021).statsBytes()));
    ASSERT_TRUE(TabLines_Save(f.s, f.e));

    // Every game on its own record; the new game has no lines of its own.
    FixtureSeason& season = Editor::expectedEdits(grown);
    for (int file = 1; file <= 3; ++file) season.games()[2].noLine(file).total(0, file).rotation(0, file);
    for (size_t g = 0; g < season.games().size(); ++g) season.games()[g].listed = {true, true, true, true};
    for (int file = 1; file <= 3; ++file)
        EXPECT_EQ(f.bytes("PFLINES" + std::to_string(file) + ".21"), season.linesBytes(file)) << file;
}

// The three files go in one commit: one that cannot be written leaves all
// three, and the game table, as they were.
TEST(LineSetSave, AFileThatCannotBeWrittenLeavesEveryFileAndTheEditorChanged) {
    Editor f;
    f.edit();
    // A commit that cannot write the second file: one told, none written.
    std::vector<std::string> offered;
    const SeasonFilesCommit refuse = [&](Session&, platform::Ui& ui, const std::vector<FileImage>& files) {
        for (const FileImage& file : files) offered.push_back(file.path.substr(file.path.rfind('/') + 1));
        ui.msgBox("Cannot open file for write: PFLINES2.21", platform::mb::Exclamation, "Zembra");
        return false;
    };
    EXPECT_FALSE(TabLines_Save(f.s, f.e, refuse));
    EXPECT_EQ(offered, (std::vector<std::string>{"PFLINES1.21", "PFLINES2.21", "PFLINES3.21"}));
    EXPECT_EQ(f.ls.fake.ui.boxTexts(), std::vector<std::string>{"Cannot open file for write: PFLINES2.21"});
    for (int file = 1; file <= 3; ++file) {
        const std::string name = "PFLINES" + std::to_string(file) + ".21";
        EXPECT_EQ(f.bytes(name), f.before[name]) << name;
    }
    EXPECT_TRUE(f.e.changed);
    EXPECT_EQ(f.e.outcome, 1);
    EXPECT_EQ(f.game(5).Total[3], 0);
    EXPECT_EQ(f.game(4).Line[2], 35);

    // The edits are all still there: the next Save writes them.
    ASSERT_TRUE(TabLines_Save(f.s, f.e));
    FixtureBuilder expected = linesLeague();
    const FixtureSeason& season = Editor::expectedEdits(expected);
    for (int file = 1; file <= 3; ++file)
        EXPECT_EQ(f.bytes("PFLINES" + std::to_string(file) + ".21"), season.linesBytes(file)) << file;
}

TEST(LineSetSave, AGameGoneFromTheStatsFileLeavesEveryFileAsItWas) {
    Editor f;
    f.edit();
    FixtureBuilder shrunk = linesLeague();
    shrunk.season(2021).games().pop_back();  // Team 7 at Team 8
    ASSERT_TRUE(writeFileAtomic(f.s.season.DataDir + "PFSTATS.21", shrunk.season(2021).statsBytes()));
    EXPECT_FALSE(TabLines_Save(f.s, f.e));
    // My Lines 1 has no edit of that game; My Lines 2, copied whole, has.
    ASSERT_EQ(f.ls.fake.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ls.fake.ui.boxes[0].text, "\"My Lines 2\" could not be saved in PFLINES2.21: PFSTATS.21 no longer "
                                          "holds the game Team 7 at Team 8 of 10/10/2021.");
    EXPECT_EQ(f.ls.fake.ui.boxes[0].title, "Zembra");
    // The files read were matched to the stats file as it now is; none of
    // the edits reached any file.
    for (int file = 1; file <= 2; ++file)
        EXPECT_EQ(f.bytes("PFLINES" + std::to_string(file) + ".21"), shrunk.season(2021).linesBytes(file)) << file;
    EXPECT_EQ(f.bytes("PFLINES3.21"), f.before["PFLINES3.21"]);
    EXPECT_TRUE(f.e.changed);
    EXPECT_EQ(f.game(4).Line[2], 35);  // the game table as it was

    // Yes on leaving saves again; the failure keeps the window open.
    f.ls.fake.ui.dialogAnswers = {1};
    EXPECT_FALSE(TabLines_Exit(f.s, f.e));
}

// Another program's save of the season is under way when Save is pressed
// (stopped after its commit record): each user line file is read only once
// that save is whole, so what it changed in other games stays.
TEST(LineSetSave, AnotherProgramsSaveUnderWayIsWaitedForAndKept) {
    Editor f;
    f.edit();
    ScheduleCopy copy;
    ASSERT_TRUE(readScheduleCopy(f.s.season, f.s.profile, f.s.ui(), 2021, copy));
    copy.game(1).Line[2] = -55;  // the other program's My Lines 1 line of the played Sunday's first game
    StoppedSave other(CommitStep::RecordWritten, StoppedSave::kAnyIndex,
                      [&] { return saveScheduleCopy(f.s.season, f.s.profile, f.s.ui(), copy); });
    other.goOnAfter(std::chrono::milliseconds(300));
    ASSERT_TRUE(TabLines_Save(f.s, f.e));
    ASSERT_TRUE(other.ended());
    EXPECT_TRUE(f.ls.fake.ui.boxes.empty());

    int32_t n = 0;
    ASSERT_TRUE(FMS_ReadUserLines(f.s.season, f.s.profile, f.s.ui(), 1, 2021, n));
    EXPECT_EQ(f.s.season.Columns.SeasonLines[1], -55);
    EXPECT_EQ(f.s.season.Columns.SeasonLines[4], -70);  // Lakeview favoured, as edited
    EXPECT_EQ(f.s.season.Columns.SeasonTotals[4], 500);
}

// Two copies of the program on one drive, A's editor opened before or
// after B's Save: each Save writes only the values its user typed, so B's
// My Lines 3 total and B's My Lines 1 line of the game whose total A typed
// stay beside A's total.
TEST(LineSetSave, TwoCopiesOfTheProgramWriteOnlyTheValuesTyped) {
    for (const bool openedBefore : {true, false}) {
        SCOPED_TRACE(openedBefore ? "A's editor opened before B's Save" : "A's editor opened after B's Save");
        LoadedSession a(linesLeague(), linesToday());
        LoadedSession b(Edition::PF, a.root, linesToday());
        ASSERT_EQ(a.result, LoadResult::Loaded);
        ASSERT_EQ(b.result, LoadResult::Loaded);
        LineSetEditor& ea = a.session.entry.lineSets;
        LineSetEditor& eb = b.session.entry.lineSets;
        if (openedBefore) TabLines_Open(a.session, ea);
        TabLines_Open(b.session, eb);
        typeInto(eb, 4, 3, OverUnder, "60");  // My Lines 3: Harbor City at Ridgeport
        typeInto(eb, 2, 4, By, "6");          // My Lines 1: Atlanta at Lakeview, Atlanta favoured
        ASSERT_TRUE(TabLines_Save(b.session, eb));
        if (!openedBefore) TabLines_Open(a.session, ea);
        typeInto(ea, 2, 4, OverUnder, "47");  // My Lines 1: the same game's total
        ASSERT_TRUE(TabLines_Save(a.session, ea));

        FixtureBuilder expected = linesLeague();
        FixtureSeason& season = expected.season(2021);
        season.games()[2].total(60, 3);
        season.games()[3].line(6, 1).total(47, 1);
        const std::string dir = a.session.season.DataDir;
        for (int file = 1; file <= 3; ++file)
            EXPECT_EQ(readFile(dir + "PFLINES" + std::to_string(file) + ".21").value_or(""), season.linesBytes(file))
                << file;
        // A's game takes what its record now holds, B's line with it.
        const GameRecord& g = a.session.season.GameTable[4];
        EXPECT_EQ((std::array<int16_t, 3>{g.Line[2], g.Total[2], g.Line[5]}), (std::array<int16_t, 3>{60, 470, 60}));
        EXPECT_TRUE(a.fake.ui.boxes.empty());
        EXPECT_TRUE(b.fake.ui.boxes.empty());
    }
}
