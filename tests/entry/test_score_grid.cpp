#include <gtest/gtest.h>

#include <chrono>

#include "entry/game_picker.h"
#include "entry/schedule_copy.h"
#include "entry/score_grid.h"
#include "fixtures/load_fixture.h"
#include "fixtures/stopped_save.h"
#include "season/file_io.h"
#include "season/season_files.h"
#include "shell/command_windows.h"

using namespace zb;
using namespace zb::test;

namespace {

// Pro basketball: a played date, then Dec 4 with three games listed in
// the table as rotations 303, 301, 302.
FixtureBuilder scoresLeague() {
    FixtureBuilder fx(Edition::PB);
    fx.teams(6);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 12, 3), 1, 2).score(101, 99);
    s.game(day(2021, 12, 4), 1, 2).rotation(303);
    s.game(day(2021, 12, 4), 3, 4).rotation(301);
    s.game(day(2021, 12, 4), 5, 6).rotation(302);
    return fx;
}

struct Scores {
    Scores() : ls(scoresLeague(), {2021, 12, 4, 12, 0, 0}), s(ls.session) {
        EXPECT_EQ(ls.result, LoadResult::Loaded);
        rows = scoreRows(s);
        before = stats();
    }
    std::string stats() const { return readFile(s.season.DataDir + "PBSTATS.21").value_or(""); }
    void type(size_t row, int column, const std::string& text) {
        ASSERT_TRUE(EnterScores_CheckCell(rows.at(row), column, text).accepted) << text;
    }
    LoadedSession ls;
    Session& s;
    std::vector<ScoreRow> rows;
    std::string before;
};

}  // namespace

TEST(ScoreCells, TypedScoresAndTheirStoredPoints) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
        int16_t stored;
    };
    const Case cases[] = {
        {"", true, "", 255},        {"  ", true, "", 255},      {"255", true, "", 255},   {"0", true, "0", 0},
        {"12ab", true, "12", 12},   {"ab", true, "0", 0},       {"500.5", true, "500", 500}, {"2.5", true, "2", 2},
        {"3.5", true, "4", 4},      {"255.4", true, "255", 255}, {"-3", false, "7", 7},    {"501", false, "7", 7},
    };
    for (const Case& c : cases) {
        std::string cell = "7";
        EXPECT_EQ(checkScoreCell(cell, c.typed).accepted, c.accepted) << c.typed;
        EXPECT_EQ(cell, c.shown) << c.typed;
        EXPECT_EQ(storedScore(cell), c.stored) << c.typed;
    }
}

TEST(ScoreGrid, RowsInRotationOrderSaveToTheirOwnGames) {
    Scores f;
    EXPECT_EQ(EnterScores_Label(f.s), "Games scheduled on Sat. Dec  4, 2021");
    ASSERT_EQ(f.rows.size(), 3u);
    EXPECT_EQ(f.rows[0].Visitor, "Team 3");
    EXPECT_EQ(f.rows[0].VisitorScore, "");
    EXPECT_EQ(f.rows[2].Game, 2);
    f.type(0, score_column::VisitorScore, "98");  // Team 3 at Team 4
    f.type(0, score_column::HomeScore, "0");
    f.type(1, score_column::VisitorScore, "110");  // Team 5 at Team 6: one side only
    f.s.season.TeamGames[1].RecentPctSet[1] = 6;  // a recent-form value cached before
    ASSERT_TRUE(EnterScores_Save(f.s, f.rows));
    EXPECT_EQ(f.s.season.TeamGames[1].RecentPctSet[1], 0);

    FixtureBuilder expected = scoresLeague();
    auto& games = expected.season(2021).games();
    games[2].score(98, 0);
    games[3].score(110, 255);
    EXPECT_EQ(f.stats(), expected.season(2021).statsBytes());
    EXPECT_EQ(f.s.season.GameTable[3].HomeStats[1], 0);
    EXPECT_TRUE(f.s.season.GameTable[3].played());  // 0 points is a score here
    EXPECT_EQ(f.s.season.GameTable[4].HomeStats[1], 255);
}

TEST(ScoreGrid, AGameGoneFromTheStatsFileWritesNothing) {
    Scores f;
    FixtureBuilder shrunk = scoresLeague();
    shrunk.season(2021).games().pop_back();
    ASSERT_TRUE(writeFileAtomic(f.s.season.DataDir + "PBSTATS.21", shrunk.season(2021).statsBytes()));
    for (size_t r = 0; r < f.rows.size(); ++r) f.type(r, score_column::HomeScore, "90");
    EXPECT_FALSE(EnterScores_Save(f.s, f.rows));
    EXPECT_EQ(f.ls.fake.ui.boxTexts(), std::vector<std::string>{"The scores were not saved: PBSTATS.21 no longer holds "
                                                                "the game Team 5 at Team 6 of 12/04/2021."});
    EXPECT_EQ(f.stats(), shrunk.season(2021).statsBytes());
    for (int32_t g = 2; g <= 4; ++g) EXPECT_FALSE(f.s.season.GameTable[static_cast<size_t>(g)].played()) << g;
}

// Scores saved while another program's save of the season waits to
// rename its files: the save waits for it, reads the season as that save
// left it and writes it with the scores, so neither save is lost.
TEST(ScoreGrid, ASaveWhileAnotherProgramSavesTheSeasonKeepsBoth) {
    Scores f;
    ScheduleCopy copy;
    ASSERT_TRUE(readScheduleCopy(f.s.season, f.s.profile, f.s.ui(), 2021, copy));
    copy.game(1).VisitorStats[1] = 120;  // the other program's change: 101 was 120
    const int16_t revision = static_cast<int16_t>(copy.StatRevision + 1);  // of the other program's save
    StoppedSave other(CommitStep::RecordWritten, StoppedSave::kAnyIndex,
                      [&] { return saveScheduleCopy(f.s.season, f.s.profile, f.s.ui(), copy); });
    other.goOnAfter(std::chrono::milliseconds(300));
    f.type(0, score_column::VisitorScore, "98");  // Team 3 at Team 4
    f.type(0, score_column::HomeScore, "91");
    const bool saved = EnterScores_Save(f.s, f.rows);
    EXPECT_TRUE(other.ended());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(f.ls.fake.ui.boxes.empty());

    int32_t n = 0;
    ASSERT_TRUE(FMS_ReadSeasonFiles(f.s.season, f.s.profile, f.s.ui(), 2021, n));
    const SeasonColumns& c = f.s.season.Columns;
    EXPECT_EQ(c.SeasonVisitorStats[1][1], 120);
    EXPECT_EQ(c.SeasonVisitorStats[1][3], 98);
    EXPECT_EQ(c.SeasonHomeStats[1][3], 91);
    EXPECT_EQ(c.StatRevision, revision);  // written over the other program's save, not beside it
}

// Two copies of the program on one drive, their grids of Dec 4 opened
// before or after the other's OK: each OK writes only the rows its user
// typed in, into the season as the other left it.
TEST(ScoreGrid, TwoCopiesOfTheProgramWriteOnlyTheRowsTypedIn) {
    const platform::CivilTime today{2021, 12, 4, 12, 0, 0};
    const auto type = [](std::vector<ScoreRow>& rows, size_t row, const char* visitor, const char* home) {
        ASSERT_TRUE(EnterScores_CheckCell(rows.at(row), score_column::VisitorScore, visitor).accepted);
        ASSERT_TRUE(EnterScores_CheckCell(rows.at(row), score_column::HomeScore, home).accepted);
    };
    for (const bool openedBefore : {true, false}) {
        SCOPED_TRACE(openedBefore ? "A's grid opened before B's OK" : "A's grid opened after B's OK");
        LoadedSession a(scoresLeague(), today);
        LoadedSession b(Edition::PB, a.root, today);
        ASSERT_EQ(a.result, LoadResult::Loaded);
        ASSERT_EQ(b.result, LoadResult::Loaded);
        const std::string statsFile = a.session.season.DataDir + "PBSTATS.21";
        std::vector<ScoreRow> aRows;
        if (openedBefore) aRows = scoreRows(a.session);
        std::vector<ScoreRow> bRows = scoreRows(b.session);
        type(bRows, 0, "60", "61");  // Team 3 at Team 4
        ASSERT_TRUE(EnterScores_Save(b.session, bRows));
        if (!openedBefore) aRows = scoreRows(a.session);
        EXPECT_EQ(aRows[0].VisitorScore, "");  // A's table was read before B's OK
        type(aRows, 1, "70", "72");           // Team 5 at Team 6
        ASSERT_TRUE(EnterScores_Save(a.session, aRows));
        EXPECT_EQ(a.session.season.GameTable[4].VisitorStats[1], 70);

        // B's OK with nothing typed writes nothing.
        const std::string both = readFile(statsFile).value_or("");
        std::vector<ScoreRow> again = scoreRows(b.session);
        ASSERT_TRUE(EnterScores_Save(b.session, again));
        EXPECT_EQ(readFile(statsFile).value_or(""), both);

        FixtureBuilder expected = scoresLeague();
        auto& games = expected.season(2021).games();
        games[2].score(60, 61);
        games[3].score(70, 72);
        EXPECT_EQ(both, expected.season(2021).statsBytes());

        // Retyping the empty score B's grid shows for Team 5 at Team 6 is a
        // change too: the later save's value stands.
        ASSERT_TRUE(EnterScores_CheckCell(again.at(1), score_column::VisitorScore, "").accepted);
        ASSERT_TRUE(EnterScores_Save(b.session, again));
        games[3].score(255, 255);
        EXPECT_EQ(readFile(statsFile).value_or(""), expected.season(2021).statsBytes());
        EXPECT_TRUE(a.fake.ui.boxes.empty());
        EXPECT_TRUE(b.fake.ui.boxes.empty());
    }
}

TEST(GamePicker, ListsTheDateInRotationOrderAndAnswersWhetherABoxScoreWasSaved) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(8);
    FixtureSeason& season = fx.season(2021);
    season.game(day(2021, 10, 10), 1, 2).rotation(102).score(20, 10);
    season.game(day(2021, 10, 10), 3, 4);
    season.game(day(2021, 10, 10), 5, 6).rotation(101).score(7, 255);
    season.game(day(2021, 10, 10), 7, 8).score(14, 3);
    LoadedSession ls(fx, {2021, 10, 10, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    GamePicker& p = s.entry.games;
    SelectGame_Open(s, p);
    std::vector<std::string> order, complete;
    for (const PickerRow& r : p.rows) {
        order.push_back(r.Visitor);
        complete.push_back(r.Complete);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Team 3 Nick3", "Team 7 Nick7", "Team 5 Nick5", "Team 1 Nick1"}));
    EXPECT_EQ(complete, (std::vector<std::string>{"No", "Yes", "No", "Yes"}));
    EXPECT_EQ(SelectGame_FirstRow(p), 0u);

    // The editor as the picker opens it: edit mode, the row's game.
    std::vector<std::string> asked;
    registerWindow(s, "frmEditGame", [&](Session& s, WindowCall& call) {
        asked.push_back(call.caption + " " + std::to_string(s.ui().dialog.DialogMode) +
                        (s.output.detail.BoxScoreViewOnly ? " view" : " edit"));
        s.season.GameTable[2].VisitorStats[1] = 3;
        s.season.GameTable[2].HomeStats[1] = 6;
        s.entry.boxScore.saved = true;
    });
    s.output.detail.BoxScoreViewOnly = true;
    SelectGame_Edit(s, p, 0);
    EXPECT_EQ(asked, std::vector<std::string>{"Team 3 Nick3 at Team 4 Nick4 2 edit"});
    EXPECT_EQ(p.rows[0].Complete, "Yes");
    EXPECT_EQ(SelectGame_FirstRow(p), 2u);
    SelectGame_Done(s, p);
    EXPECT_EQ(s.ui().dialog.DialogResult, 1);
    EXPECT_EQ(s.ui().dialog.DialogMode, 0);

    SelectGame_Open(s, p);
    SelectGame_Done(s, p);
    EXPECT_EQ(s.ui().dialog.DialogResult, 0);
}
