#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "entry/schedule_editor.h"
#include "fixtures/commit_kill.h"
#include "fixtures/load_fixture.h"
#include "fixtures/lock_holder.h"
#include "fixtures/stopped_save.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/season_files.h"

using namespace zb;
using namespace zb::test;

namespace {

// A 2021 season of six teams: two games on 12 September, one on 19
// September, none on 26 September, one on 3 October; the current date is
// 19 September. Team 1 is "Arden" with the nickname "Gulls"; team 3 has
// no nickname.
struct EditorFixture {
    explicit EditorFixture(Edition e = Edition::PF) : fx(e) {
        fx.team("Arden", "Gulls");
        fx.team("Bexley", "Rams");
        fx.team("Corran");
        fx.team("Dunmore", "Owls");
        fx.team("Elston", "Hawks");
        fx.team("Fairhaven", "Foxes");
        FixtureSeason& s = fx.season(2021).statRevision(4).userLineFiles(3);
        s.game(day(2021, 9, 12), 1, 2).score(20, 17).line(-3).total(41).rotation(101).line(-4, 1);
        s.game(day(2021, 9, 12), 3, 4).score(7, 10);
        s.game(day(2021, 9, 19), 2, 3).unplayed().neutral();
        s.game(day(2021, 10, 3), 4, 1).unplayed().gameCode(2);
        loaded = std::make_unique<LoadedSession>(fx, platform::CivilTime{2021, 9, 19, 12, 0, 0});
        answerPicker();
    }
    // Another copy of the program, on the drive root `root` of a first.
    EditorFixture(Edition e, const std::string& root) : fx(e) {
        loaded = std::make_unique<LoadedSession>(e, root, platform::CivilTime{2021, 9, 19, 12, 0, 0});
        answerPicker();
    }
    void answerPicker() {
        s_ = &loaded->session;
        registerWindow(*s_, kTeamPicker, [this](Session& s, WindowCall&) {
            ++pickerShown;
            modes.push_back(s.ui().dialog.DialogMode);
            s.ui().dialog.DialogResult = answer;
            if (answer != 0) {
                s.shell.values.PickerVisitor = visitor;
                s.shell.values.PickerHome = home;
            }
        });
    }
    Session& s() { return *s_; }
    FakeUi& ui() { return loaded->fake.ui; }
    std::string data(const std::string& name) const { return FixtureBuilder::dataDir(loaded->root) + name; }
    std::string bytes(const std::string& name) const { return readFile(data(name)).value_or("<missing>"); }
    // The picker's next answer.
    void pick(int16_t v, int16_t h, int32_t result = 3) {
        visitor = v;
        home = h;
        answer = result;
    }
    // Adds Elston at Fairhaven, a division game, on 26 September, the
    // open date: the season then has five games.
    bool addOnTheOpenDate(ScheduleEditor& e) {
        e.setDate(day(2021, 9, 26));
        pick(5, 6, 1);
        return e.add();
    }

    FixtureBuilder fx;
    std::unique_ptr<LoadedSession> loaded;
    Session* s_ = nullptr;
    int pickerShown = 0;
    std::vector<int32_t> modes;
    int16_t visitor = 0, home = 0;
    int32_t answer = 0;
};

std::vector<std::string> texts(const ScheduleEditor& e) {
    std::vector<std::string> t;
    for (const auto& entry : e.entries()) t.push_back(entry.text);
    return t;
}

std::vector<int16_t> visitors(const ScheduleCopy& c) {
    std::vector<int16_t> v;
    for (int32_t i = 1; i <= c.count(); ++i) v.push_back(c.game(i).Visitor);
    return v;
}

const char* const kSeasonFiles[] = {"PFSTATS.21", "PFLINES.21", "PFLINES1.21", "PFLINES2.21", "PFLINES3.21"};

}  // namespace

TEST(ScheduleEditor, OpensOnTheCurrentDateAndListsItsGames) {
    EditorFixture f;
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    EXPECT_EQ(e.date(), day(2021, 9, 19));
    EXPECT_EQ(texts(e), (std::vector<std::string>{"Bexley Rams vs. Corran, Division Game"}));
    e.setDate(day(2021, 9, 12));
    EXPECT_EQ(texts(e), (std::vector<std::string>{"Arden Gulls at Bexley Rams, Division Game",
                                                  "Corran at Dunmore Owls, Division Game"}));
    e.setDate(day(2021, 10, 3));
    EXPECT_EQ(texts(e), (std::vector<std::string>{"Dunmore Owls at Arden Gulls, Conference Game"}));
    e.setDate(day(2021, 9, 26));
    EXPECT_TRUE(e.noGames());
    EXPECT_EQ(texts(e), (std::vector<std::string>{"No Games"}));
    // The calendar offers 10 days before the first game to ScheduleDays after it.
    EXPECT_EQ(e.range().earliest, day(2021, 9, 2));
    EXPECT_EQ(e.range().latest, day(2021, 9, 12) + f.s().profile.ScheduleDays);
    EXPECT_TRUE(e.hasGamesOn(day(2021, 10, 3)));
    EXPECT_FALSE(e.hasGamesOn(day(2021, 10, 4)));
}

TEST(ScheduleEditor, AnAddedGameGoesAfterItsDatesGamesOrBeforeTheNextLaterGame) {
    struct Case {
        int16_t date;
        std::vector<int16_t> visitorsAfter;  // the new game's visitor is 5
    };
    const Case cases[] = {
        {day(2021, 9, 12), {1, 3, 5, 2, 4}},  // after the date's last game
        {day(2021, 9, 26), {1, 3, 2, 5, 4}},  // no games: before the first later game
        {day(2021, 10, 9), {1, 3, 2, 4, 5}},  // no later game: at the end
        {day(2021, 9, 2), {5, 1, 3, 2, 4}},   // exactly 10 days before the first game
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FN_DateText(c.date));
        EditorFixture f;
        ScheduleEditor e(f.s(), 0);
        ASSERT_TRUE(e.open());
        e.setDate(c.date);
        f.pick(5, 6, 3);
        ASSERT_TRUE(e.add());
        EXPECT_EQ(f.modes, (std::vector<int32_t>{1}));
        EXPECT_EQ(visitors(e.copy()), c.visitorsAfter);
        const ScheduleEntry& added = e.entries().back();
        EXPECT_EQ(added.text, "Elston Hawks at Fairhaven Foxes, Non-Conference Game");
        const GameRecord& g = e.copy().game(added.game);
        EXPECT_EQ(g.Date, c.date);
        EXPECT_EQ(g.VisitorStats[1], 255);
        EXPECT_EQ(g.HomeStats[1], 255);
        EXPECT_EQ(g.VisitorStats[2], 0);
        for (int set = 1; set <= 4; ++set) {
            EXPECT_EQ(g.Line[set], 990) << set;
            EXPECT_EQ(g.Total[set], 0);
            EXPECT_EQ(g.Rotation[set], 0);
        }
        EXPECT_EQ(g.GameCode, 3);
        EXPECT_EQ(g.NeutralFlag, 0);
    }
}

TEST(ScheduleEditor, AddRefusesDatesBeforeTheSeasonAndTeamsThatAlreadyPlay) {
    EditorFixture f;
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    e.setDate(day(2021, 9, 1));  // 11 days before the first game
    f.pick(5, 6);
    EXPECT_FALSE(e.add());
    EXPECT_EQ(f.pickerShown, 0);
    EXPECT_EQ(f.ui().boxTexts(),
              (std::vector<std::string>{"You cannot enter games prior to the start of the season."}));
    EXPECT_EQ(f.ui().boxes[0].flags, platform::mb::Exclamation);
    EXPECT_EQ(f.ui().boxes[0].title, "Zembra");

    // 12 September: Arden at Bexley, Corran at Dunmore.
    e.setDate(day(2021, 9, 12));
    struct Case {
        int16_t visitor, home;
        const char* named;
    };
    const Case cases[] = {
        {1, 5, "Arden"},    // a visitor added as visitor again
        {5, 1, "Arden"},    // a visitor added as home team
        {5, 2, "Bexley"},   // a home team added as home team
        {2, 6, "Bexley"},   // a home team added as visitor
        {3, 4, "Corran"},   // both taken: the visitor is named
    };
    for (const Case& c : cases) {
        f.ui().boxes.clear();
        f.pick(c.visitor, c.home);
        EXPECT_FALSE(e.add());
        EXPECT_EQ(f.ui().boxTexts(), (std::vector<std::string>{std::string(c.named) + " is already scheduled!"}));
    }
    f.pick(5, 6, 0);  // the picker cancelled
    EXPECT_FALSE(e.add());
    EXPECT_EQ(e.copy().count(), 4);
}

TEST(ScheduleEditor, ModifyHandsTheGameToThePickerAndTakesTeamsTypeAndSiteOnly) {
    EditorFixture f;
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());  // 19 September: Bexley vs. Corran at a neutral site
    f.pick(1, 4, 2);        // teams who play on 12 September may play here too
    ASSERT_TRUE(e.modify(0));
    EXPECT_EQ(f.modes, (std::vector<int32_t>{5}));
    const GameRecord& g = e.copy().game(3);
    EXPECT_EQ(g.Visitor, 1);
    EXPECT_EQ(g.Home, 4);
    EXPECT_EQ(g.GameCode, 2);
    EXPECT_EQ(g.NeutralFlag, 0);  // the pro football picker never answers a neutral site
    EXPECT_EQ(g.Date, day(2021, 9, 19));
    EXPECT_EQ(texts(e), (std::vector<std::string>{"Arden Gulls at Dunmore Owls, Conference Game"}));

    // What the picker was handed: the game as it stood.
    EditorFixture g2;
    ScheduleEditor e2(g2.s(), 0);
    ASSERT_TRUE(e2.open());
    registerWindow(g2.s(), kTeamPicker, [](Session& s, WindowCall&) {
        const CommandValues& v = s.shell.values;
        EXPECT_EQ(v.PickerVisitor, 2);
        EXPECT_EQ(v.PickerHome, 3);
        EXPECT_EQ(v.PickerGameType, 1);
        EXPECT_EQ(v.PickerNeutral, 1);
        s.ui().dialog.DialogResult = 1001;
    });
    ASSERT_TRUE(e2.modify(0));
    EXPECT_EQ(e2.copy().game(3).NeutralFlag, 1);
    EXPECT_EQ(e2.copy().game(3).GameCode, 1);

    e2.setDate(day(2021, 9, 26));
    EXPECT_FALSE(e2.modify(0));  // "No Games"
}

TEST(ScheduleEditor, DeleteAsksFirstAndNeverRemovesTheSeasonsLastGame) {
    EditorFixture f;
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    e.setDate(day(2021, 9, 12));
    f.ui().dialogAnswers = {0, 1};
    EXPECT_FALSE(e.remove(1));
    EXPECT_EQ(f.ui().dialogs.back(), "yesno[Zembra]: Are you sure you want to delete Corran at Dunmore Owls, Division Game?");
    EXPECT_TRUE(e.remove(1));
    EXPECT_EQ(visitors(e.copy()), (std::vector<int16_t>{1, 2, 4}));
    f.ui().dialogAnswers = {1, 1};
    EXPECT_TRUE(e.remove(0));
    e.setDate(day(2021, 9, 19));
    EXPECT_TRUE(e.remove(0));
    ASSERT_EQ(e.copy().count(), 1);
    f.ui().boxes.clear();
    for (int16_t date : {day(2021, 10, 3), day(2021, 9, 26)}) {
        e.setDate(date);
        EXPECT_FALSE(e.remove(0));
    }
    EXPECT_EQ(f.ui().boxTexts(), (std::vector<std::string>(2, "You cannot remove this game from the schedule.")));
    EXPECT_EQ(f.ui().boxes[0].flags, platform::mb::OkOnly);
    EXPECT_EQ(e.copy().count(), 1);
}

TEST(ScheduleEditor, SaveWritesAllFiveFilesWithOneCountAndTheNextRevision) {
    EditorFixture f;
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    ASSERT_TRUE(f.addOnTheOpenDate(e));
    ASSERT_TRUE(e.save());
    EXPECT_EQ(f.s().ui().dialog.DialogResult, 1);

    for (const char* name : kSeasonFiles) {
        SCOPED_TRACE(name);
        const std::string b = f.bytes(name);
        ASSERT_GE(b.size(), 6u);
        EXPECT_EQ(static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8), 5);  // revision
        EXPECT_EQ(static_cast<unsigned char>(b[2]) | (static_cast<unsigned char>(b[3]) << 8), 5);  // games
        EXPECT_EQ(FMS_FileWordSum(f.ui(), f.s().profile, f.data(name)), 0x1111);
    }
    SeasonDb& db = f.s().season;
    int32_t n = 0;
    ASSERT_TRUE(FMS_ReadSeasonFiles(db, f.s().profile, f.ui(), 2021, n));
    ASSERT_EQ(n, 5);
    EXPECT_EQ(db.Columns.SeasonVisitors[4], 5);
    EXPECT_EQ(db.Columns.SeasonVisitorStats[1][4], 255);
    EXPECT_EQ(db.Columns.SeasonGameCodes[3], 1001);  // the neutral game keeps its site
    EXPECT_EQ(db.Columns.SeasonLines[1], -30);
    EXPECT_EQ(db.Columns.SeasonLines[4], 990);
    ASSERT_TRUE(FMS_ReadUserLines(db, f.s().profile, f.ui(), 1, 2021, n));
    EXPECT_EQ(db.Columns.SeasonLines[1], -40);
    EXPECT_EQ(db.Columns.SeasonLines[4], 990);
    EXPECT_EQ(db.Columns.SeasonRotations[4], 0);
}

// The editor opened while another program's Save of the season is
// stopped after its second of five renames: it waits, then reads nothing
// of the half-renamed season and says why; opened once that Save has run
// on, it holds the season as that Save left it.
TEST(ScheduleEditor, AnOpenWhileAnotherProgramSavesReadsTheSeasonWhole) {
    const ShortLockWait wait(std::chrono::milliseconds(300));
    EditorFixture f;
    StoppedSave other(CommitStep::Renamed, 1, [&] {
        ScheduleEditor e(f.s(), 0);
        return e.open() && f.addOnTheOpenDate(e) && e.save();
    });
    {
        ScheduleEditor e(f.s(), 0);
        EXPECT_FALSE(e.open());
        EXPECT_EQ(f.ui().boxTexts(),
                  (std::vector<std::string>{"Another Zembra program is saving in " + f.data("") +
                                                " just now, so the 2021 season cannot be read. Try again in a moment.",
                                            "Can't read schedule file!"}));
    }
    other.goOn();
    ASSERT_TRUE(other.ended());
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    EXPECT_EQ(visitors(e.copy()), (std::vector<int16_t>{1, 3, 2, 5, 4}));
    EXPECT_EQ(e.copy().StatRevision, 5);
    EXPECT_FALSE(e.copy().UserLinesUnread[1] || e.copy().UserLinesUnread[2] || e.copy().UserLinesUnread[3]);
}

TEST(ScheduleEditor, AFailedWriteChangesNoFileAndKeepsTheWindowsEdits) {
    EditorFixture f;
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    std::map<std::string, std::string> before;
    for (const char* name : kSeasonFiles) before[name] = f.bytes(name);
    ASSERT_TRUE(f.addOnTheOpenDate(e));
    // The season is read as it stands and then its stats file cannot be
    // replaced: a folder comes to stand in its place.
    const std::string stats = f.data("PFSTATS.21"), aside = f.data("stats.aside");
    setCommitStepHook([&](CommitStep step, size_t) {
        if (step != CommitStep::TemporariesWritten) return;
        std::filesystem::rename(stats, aside);
        std::filesystem::create_directory(stats);
    });
    f.ui().boxes.clear();
    EXPECT_FALSE(e.save());
    setCommitStepHook(nullptr);
    std::filesystem::remove(stats);
    std::filesystem::rename(aside, stats);
    EXPECT_EQ(f.s().ui().dialog.DialogResult, 0);
    EXPECT_EQ(f.ui().boxTexts(), (std::vector<std::string>{"Error occurred writing file: " + stats}));
    for (const char* name : kSeasonFiles) EXPECT_EQ(f.bytes(name), before[name]) << name;
    for (const auto& entry : std::filesystem::directory_iterator(f.data("")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_EQ(e.copy().count(), 5);

    // Once the folder is gone the same edits save.
    EXPECT_TRUE(e.save());
    EXPECT_EQ(f.bytes("PFLINES1.21").substr(0, 4), std::string("\x05\x00\x05\x00", 4));
}

TEST(ScheduleEditor, AUserLineFileThatCannotBeReadIsLeftAsItWas) {
    EditorFixture f;
    // "My Lines 2" cut short after the load: its lines cannot be read, so
    // the copy holds none of the user's for that set.
    const std::string cut = f.bytes("PFLINES2.21").substr(0, 20);
    ASSERT_TRUE(writeFileAtomic(f.data("PFLINES2.21"), cut));
    ScheduleEditor e(f.s(), 0);
    ASSERT_TRUE(e.open());
    EXPECT_EQ(f.ui().boxTexts().back(), "Cannot read line file array: " + f.data("PFLINES2.21"));
    ASSERT_TRUE(f.addOnTheOpenDate(e));
    f.ui().boxes.clear();
    ASSERT_TRUE(e.save());
    EXPECT_EQ(f.s().ui().dialog.DialogResult, 1);
    // Save reads the season again and finds the file as it was.
    EXPECT_EQ(f.ui().boxTexts(), (std::vector<std::string>{"Cannot read line file array: " + f.data("PFLINES2.21"),
                                                           "PFLINES2.21 could not be read and was left unchanged."}));
    EXPECT_EQ(f.ui().boxes[1].flags, platform::mb::Exclamation);

    EXPECT_EQ(f.bytes("PFLINES2.21"), cut);
    for (const char* name : {"PFSTATS.21", "PFLINES.21", "PFLINES1.21", "PFLINES3.21"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.bytes(name).substr(0, 4), std::string("\x05\x00\x05\x00", 4));  // revision 5, 5 games
        EXPECT_EQ(FMS_FileWordSum(f.ui(), f.s().profile, f.data(name)), 0x1111);
    }
    SeasonDb& db = f.s().season;
    int32_t n = 0;
    ASSERT_TRUE(FMS_ReadUserLines(db, f.s().profile, f.ui(), 3, 2021, n));
    EXPECT_EQ(db.Columns.SeasonLines[1], -30);  // set 3 keeps the lines it had
}

TEST(ScheduleEditor, SeasonsThatCannotBeReadAndTheOldSeasonsRange) {
    EditorFixture f;
    ScheduleEditor old(f.s(), kOldStatSeason);  // the fixture has no 2008 season
    EXPECT_FALSE(old.open());
    EXPECT_EQ(f.ui().boxTexts().back(), "Can't read schedule file!");
    EXPECT_EQ(f.s().ui().dialog.DialogResult, 0);

    EditorFixture g;
    g.fx.season(2008).game(day(2008, 9, 7), 1, 2).score(3, 0);
    g.fx.season(2008).game(day(2008, 9, 14), 3, 4).score(6, 7);
    g.loaded = std::make_unique<LoadedSession>(g.fx, platform::CivilTime{2021, 9, 19, 12, 0, 0});
    Session& s = g.loaded->session;
    // A season the load left out of SeasonTable takes its range from its
    // own first game, and every date up to the current one.
    s.season.SeasonTable.erase(s.season.SeasonTable.begin() + 1);
    --s.season.SeasonCount;
    ScheduleEditor e(s, kOldStatSeason);
    ASSERT_TRUE(e.open());
    EXPECT_EQ(e.range().earliest, day(2008, 8, 28));
    EXPECT_EQ(e.range().latest, day(2021, 9, 19));
    EXPECT_EQ(e.date(), day(2021, 9, 19));

    // A current date before the range opens on its first day.
    s.season.Current_Date = day(2008, 1, 1);
    ASSERT_TRUE(e.open());
    EXPECT_EQ(e.date(), day(2008, 8, 28));
    EXPECT_EQ(e.range().latest, day(2008, 9, 7) + s.profile.ScheduleDays);

    // A season file that holds no game cannot be edited.
    EditorFixture h;
    h.fx.season(2020);
    h.loaded = std::make_unique<LoadedSession>(h.fx, platform::CivilTime{2021, 9, 19, 12, 0, 0});
    ScheduleEditor empty(h.loaded->session, 2020);
    EXPECT_FALSE(empty.open());
    EXPECT_EQ(h.loaded->fake.ui.boxTexts().back(), "Can't read schedule file!");
}

namespace {

// The revision and game count in a season file's header.
std::pair<int, int> header(const std::string& bytes) {
    if (bytes.size() < 4) return {-1, -1};
    auto word = [&](size_t w) {
        return static_cast<int>(static_cast<unsigned char>(bytes[2 * w]) |
                                (static_cast<unsigned char>(bytes[2 * w + 1]) << 8));
    };
    return {word(0), word(1)};
}

}  // namespace

// A Save killed between two renames leaves the new stats file beside old
// line files; the next load finishes the Save before it reads the season,
// so the files agree again. A Save that leaves a user line file it could
// not read alone commits the other four, and that one stays as it was.
TEST(ScheduleEditor, ASaveCutShortIsFinishedByTheNextLoad) {
    struct Case {
        size_t renamed;  // the last file renamed before the kill
        bool secondSetUnread;
    };
    for (const Case c : {Case{0, false}, Case{3, false}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(std::to_string(c.renamed) + (c.secondSetUnread ? " without My Lines 2" : ""));
        EditorFixture f;
        const std::string cut = f.bytes("PFLINES2.21").substr(0, 20);
        if (c.secondSetUnread) {
            ASSERT_TRUE(writeFileAtomic(f.data("PFLINES2.21"), cut));
        }
        ScheduleEditor e(f.s(), 0);
        ASSERT_TRUE(e.open());
        ASSERT_TRUE(f.addOnTheOpenDate(e));
        {
            KillAt kill(CommitStep::Renamed, c.renamed);
            EXPECT_THROW(e.save(), Killed);
        }
        EXPECT_EQ(header(f.bytes("PFSTATS.21")), std::make_pair(5, 5));
        EXPECT_EQ(header(f.bytes("PFLINES3.21")), std::make_pair(4, 4));
        f.ui().boxes.clear();
        ASSERT_EQ(f.loaded->load(), LoadResult::Loaded);
        const std::vector<std::string> boxes = f.ui().boxTexts();
        // Only the file cut short is reported, by the reader.
        EXPECT_EQ(boxes.size(), c.secondSetUnread ? 1u : 0u);
        for (const std::string& box : boxes) EXPECT_TRUE(box.ends_with(": " + f.data("PFLINES2.21"))) << box;
        for (const char* name : kSeasonFiles) {
            if (c.secondSetUnread && std::string(name) == "PFLINES2.21") {
                EXPECT_EQ(f.bytes(name), cut);
            } else {
                EXPECT_EQ(header(f.bytes(name)), std::make_pair(5, 5)) << name;
            }
        }
        EXPECT_EQ(f.s().season.GameTableCount, 5);
        for (const auto& entry : std::filesystem::directory_iterator(f.data("")))
            EXPECT_EQ(entry.path().filename().string().find(".commit"), std::string::npos) << entry.path();
    }
}

// A season file that already has a team play itself still loads: each
// read names the file and the game's date once, and the editor can open
// the season and delete the game.
TEST(ScheduleEditor, AGameOfATeamAgainstItselfIsReportedAndCanBeDeleted) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& season = fx.season(2021).userLineFiles(3);
    season.game(day(2021, 9, 12), 1, 2).score(20, 17);
    season.game(day(2021, 9, 19), 3, 3).unplayed();
    season.game(day(2021, 9, 26), 2, 4).unplayed();
    LoadedSession ls(fx, platform::CivilTime{2021, 9, 19, 12, 0, 0});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const std::string warning = "A team plays itself on 09/19/2021 in file " + FixtureBuilder::dataDir(ls.root) +
                                "PFSTATS.21. File, Schedule on a date of that season can delete it.";
    const std::vector<std::string> boxes = ls.fake.ui.boxTexts();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), warning), 1);
    EXPECT_EQ(ls.session.season.GameTableCount, 3);

    ls.fake.ui.boxes.clear();
    ScheduleEditor e(ls.session, 0);
    ASSERT_TRUE(e.open());
    EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{warning});
    e.setDate(day(2021, 9, 19));
    ls.fake.ui.dialogAnswers = {1};
    ASSERT_TRUE(e.remove(0));
    ASSERT_TRUE(e.save());
    ls.fake.ui.boxes.clear();
    ASSERT_EQ(ls.load(), LoadResult::Loaded);
    EXPECT_EQ(ls.fake.ui.boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(ls.session.season.GameTableCount, 2);
}

namespace {

// The season as its five files hold it: per game its date, teams, game
// code as stored, points, downloaded line and My Lines 1 line.
struct SavedGame {
    int16_t date, visitor, home, code, visitorPoints, homePoints, line, myLine;
    bool operator==(const SavedGame&) const = default;
};
std::ostream& operator<<(std::ostream& os, const SavedGame& g) {
    return os << FN_DateText(g.date) << " " << g.visitor << "@" << g.home << " code " << g.code << " "
              << g.visitorPoints << "-" << g.homePoints << " line " << g.line << "/" << g.myLine;
}
std::vector<SavedGame> savedGames(EditorFixture& f) {
    SeasonDb& db = f.s().season;
    int32_t n = 0;
    EXPECT_TRUE(FMS_ReadUserLines(db, f.s().profile, f.ui(), 1, 2021, n));
    const std::vector<int16_t> myLines = db.Columns.SeasonLines;
    EXPECT_TRUE(FMS_ReadSeasonFiles(db, f.s().profile, f.ui(), 2021, n));
    const SeasonColumns& c = db.Columns;
    std::vector<SavedGame> games;
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i)
        games.push_back({c.SeasonDates[i], c.SeasonVisitors[i], c.SeasonHomes[i], c.SeasonGameCodes[i],
                         c.SeasonVisitorStats[1][i], c.SeasonHomeStats[1][i], c.SeasonLines[i], myLines[i]});
    return games;
}

// The revision and game count of each of the five files.
std::vector<std::pair<int, int>> headers(const EditorFixture& f) {
    std::vector<std::pair<int, int>> h;
    for (const char* name : kSeasonFiles) h.push_back(header(f.bytes(name)));
    return h;
}

}  // namespace

// Another copy of the program saves the season while this one's editor is
// open (opened before that save, or after it): it scored a game this
// editor then changes, gave a line to another and added a game. Save
// applies only the editor's own add, change and delete to the season as
// it stands, so all of that stays, and takes the revision on disk + 1.
TEST(ScheduleEditor, ASaveKeepsWhatAnotherCopySavedMeanwhile) {
    for (const bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "opened before the other save" : "opened after it");
        EditorFixture f;
        ScheduleEditor e(f.s(), 0);
        if (openedFirst) {
            ASSERT_TRUE(e.open());
        }
        {
            EditorFixture other(Edition::PF, f.loaded->root);
            Session& b = other.s();
            ScheduleCopy copy;
            ASSERT_TRUE(readScheduleCopy(b.season, b.profile, b.ui(), 2021, copy));
            copy.game(3).VisitorStats[1] = 13;  // Bexley vs. Corran
            copy.game(3).HomeStats[1] = 20;
            copy.game(4).Line[2] = -65;  // Dunmore at Arden, My Lines 1
            insertScheduleGame(copy, 4, day(2021, 9, 19), 4, 6, 1);
            ASSERT_TRUE(saveScheduleCopy(b.season, b.profile, b.ui(), copy));
        }
        if (!openedFirst) {
            ASSERT_TRUE(e.open());
        }
        ASSERT_TRUE(f.addOnTheOpenDate(e));  // Elston at Fairhaven
        e.setDate(day(2021, 9, 19));
        f.pick(2, 3, 2);
        ASSERT_TRUE(e.modify(0));  // Bexley at Corran, a conference game
        e.setDate(day(2021, 9, 12));
        f.ui().dialogAnswers = {1};
        ASSERT_TRUE(e.remove(1));  // Corran at Dunmore
        ASSERT_TRUE(e.save());
        EXPECT_TRUE(f.ui().boxes.empty()) << f.ui().boxTexts().front();

        const int16_t noLine = 990;
        EXPECT_EQ(savedGames(f), (std::vector<SavedGame>{
                                     {day(2021, 9, 12), 1, 2, 1, 20, 17, -30, -40},
                                     {day(2021, 9, 19), 2, 3, 2, 13, 20, noLine, noLine},
                                     {day(2021, 9, 19), 4, 6, 1, 255, 255, noLine, noLine},
                                     {day(2021, 9, 26), 5, 6, 1, 255, 255, noLine, noLine},
                                     {day(2021, 10, 3), 4, 1, 2, 255, 255, noLine, -65},
                                 }));
        const std::vector<std::pair<int, int>> revisionSixOfFiveGames(5, {6, 5});
        EXPECT_EQ(headers(f), revisionSixOfFiveGames);
    }
}

// A change the editor can no longer apply: its game was removed or
// changed by another copy's Save, or a team of its added game now plays
// that date. Save names the game, writes nothing and keeps the editor's
// work, which Save applies once the change can be applied again.
TEST(ScheduleEditor, AChangeThatCanNoLongerBeAppliedIsNamedAndNothingIsWritten) {
    // One button of an editor: on `date`, Add or Modify (the first game)
    // with the picker's answer, or Delete (the first game).
    enum class Button { Add, Modify, Delete };
    struct Press {
        Button button;
        int16_t date;
        int16_t visitor = 0, home = 0;
        int32_t result = 0;
        bool on(EditorFixture& f, ScheduleEditor& e) const {
            e.setDate(date);
            f.pick(visitor, home, result);
            f.ui().dialogAnswers = {1};
            return button == Button::Add ? e.add() : button == Button::Modify ? e.modify(0) : e.remove(0);
        }
    };
    struct Case {
        const char* name;
        Press mine, theirs;
        std::string message;
    };
    const Press removeTheLastGame{Button::Delete, day(2021, 10, 3)};
    const Case cases[] = {
        {"changed here, removed there", {Button::Modify, day(2021, 9, 19), 2, 3, 2}, {Button::Delete, day(2021, 9, 19)},
         "The schedule was not saved: PFSTATS.21 no longer holds the game Bexley at Corran of 09/19/2021."},
        {"removed here, its game type changed there", removeTheLastGame, {Button::Modify, day(2021, 10, 3), 4, 1, 1},
         "The schedule was not saved: the game Dunmore at Arden of 10/03/2021 was changed in PFSTATS.21 meanwhile."},
        {"removed here, its teams changed there", removeTheLastGame, {Button::Modify, day(2021, 10, 3), 1, 4, 2},
         "The schedule was not saved: PFSTATS.21 no longer holds the game Dunmore at Arden of 10/03/2021."},
        {"added here, its team scheduled there", {Button::Add, day(2021, 9, 26), 5, 6, 1},
         {Button::Add, day(2021, 9, 26), 6, 1, 3},
         "The schedule was not saved: Fairhaven is already scheduled on 09/26/2021, so the game Elston at Fairhaven "
         "cannot be added."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        ScheduleEditor e(f.s(), 0);
        ASSERT_TRUE(e.open());
        ASSERT_TRUE(c.mine.on(f, e));
        const std::vector<std::string> shown = texts(e);
        EditorFixture other(Edition::PF, f.loaded->root);
        {
            ScheduleEditor b(other.s(), 0);
            ASSERT_TRUE(b.open());
            ASSERT_TRUE(c.theirs.on(other, b));
            ASSERT_TRUE(b.save());
        }
        std::map<std::string, std::string> before;
        for (const char* name : kSeasonFiles) before[name] = f.bytes(name);
        f.ui().boxes.clear();
        EXPECT_FALSE(e.save());
        EXPECT_EQ(f.s().ui().dialog.DialogResult, 0);
        EXPECT_EQ(f.ui().boxTexts(), std::vector<std::string>{c.message});
        for (const char* name : kSeasonFiles) EXPECT_EQ(f.bytes(name), before[name]) << name;
        EXPECT_EQ(texts(e), shown);  // the editor's work stays
    }
}

// The same pairing twice on one date: the editor's game is the one of
// the same place among that date's games of the pairing, so removing the
// second removes the second, and the first keeps the score another copy
// gave it meanwhile.
TEST(ScheduleEditor, ADoubleHeadersGamesAreFoundByTheirPlaceAmongThePairings) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& season = fx.season(2021).userLineFiles(3);
    season.game(day(2021, 9, 12), 1, 2).unplayed().rotation(301);
    season.game(day(2021, 9, 12), 1, 2).unplayed().rotation(303);
    season.game(day(2021, 9, 19), 3, 4).unplayed();
    LoadedSession a(fx, platform::CivilTime{2021, 9, 12, 12, 0, 0});
    ASSERT_EQ(a.result, LoadResult::Loaded);
    ScheduleEditor e(a.session, 0);
    ASSERT_TRUE(e.open());
    a.fake.ui.dialogAnswers = {1};
    ASSERT_TRUE(e.remove(1));
    {
        LoadedSession b(Edition::PF, a.root, platform::CivilTime{2021, 9, 12, 12, 0, 0});
        ScheduleCopy copy;
        ASSERT_TRUE(readScheduleCopy(b.session.season, b.session.profile, b.session.ui(), 2021, copy));
        copy.game(1).VisitorStats[1] = 100;
        copy.game(1).HomeStats[1] = 90;
        ASSERT_TRUE(saveScheduleCopy(b.session.season, b.session.profile, b.session.ui(), copy));
    }
    ASSERT_TRUE(e.save());
    SeasonDb& db = a.session.season;
    int32_t n = 0;
    ASSERT_TRUE(FMS_ReadSeasonFiles(db, a.session.profile, a.session.ui(), 2021, n));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(db.Columns.SeasonRotations[1], 301);
    EXPECT_EQ(db.Columns.SeasonVisitorStats[1][1], 100);
    EXPECT_EQ(db.Columns.SeasonVisitors[2], 3);
}
