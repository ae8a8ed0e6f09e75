#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "entry/schedule_copy.h"
#include "fixtures/back_to_back_saver.h"
#include "fixtures/commit_kill.h"
#include "fixtures/load_fixture.h"
#include "fixtures/lock_holder.h"
#include "fixtures/stopped_save.h"
#include "formulas/backtest.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"
#include "season/date_index.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/season_files.h"
#include "season/season_load.h"
#include "session/database_build.h"
#include "session/team_db_support.h"
#include "shell/date_stepping.h"

using namespace zb;
using namespace zb::test;

namespace {

// Four teams, one season: two played Sundays, then an unplayed Sunday and
// Monday. Week 1 starts on Sunday 12 September 2021.
FixtureBuilder smallLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44).rotation(101);
    s.game(day(2021, 9, 12), 3, 4).score(10, 31).line(-7).total(41).rotation(103);
    s.game(day(2021, 9, 19), 2, 3).score(24, 24).line(1.5).total(47).rotation(105);
    s.game(day(2021, 9, 19), 4, 1).score(3, 28).line(-2.5).total(38).rotation(107);
    s.game(day(2021, 9, 26), 1, 3).unplayed().line(-6).total(45).rotation(109);
    s.game(day(2021, 9, 27), 2, 4).unplayed().line(3).total(40).rotation(111);
    return fx;
}

platform::CivilTime at(int y, int m, int d) { return {y, m, d, 12, 0, 0}; }

std::string dataDirKey(const Session& s) {
    clsIniFile ini;
    ini.Create(settingsFilePath(s));
    return ini.Text(s.profile.EditionCode, "DataDir");
}

// `games` games on `date` between teams taken in turn from 1..32, none twice.
void playDate(FixtureSeason& s, int16_t date, int games, int& turn) {
    for (int k = 0; k < games; ++k, turn += 2) {
        const int v = 1 + turn % 32, h = 1 + (turn + 1) % 32;
        s.game(date, v, h).score(3 + (turn * 7 + date) % 38, (turn * 5 + date * 3) % 35).line(-2.5).total(43.5);
    }
}

// Today's pro football season beside two older ones: 2021 has 285 games on
// 62 dates (Thursday, Saturday, Sunday and Monday of 15 weeks, and the
// Thursday and Saturday of the 16th); 2019 and 2020 have 20 Sundays of six
// games each.
FixtureBuilder longSeasonLeague() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(32);
    int turn = 0;
    for (int year : {2019, 2020}) {
        FixtureSeason& s = fx.season(year);
        for (int week = 0; week < 20; ++week) playDate(s, static_cast<int16_t>(day(year, 9, 8) + 7 * week), 6, turn);
    }
    FixtureSeason& s = fx.season(2021);
    int games = 285;
    for (int d = 0; d < 62; ++d) {
        const int16_t date = static_cast<int16_t>(day(2021, 9, 9) + 7 * (d / 4) + std::array{0, 2, 3, 4}[d % 4]);
        const int n = games - 4 * (61 - d) >= 5 ? 5 : 4;  // 37 dates of five games, 25 of four
        playDate(s, date, n, turn);
        games -= n;
    }
    return fx;
}

}  // namespace

TEST(Load, OpensOnTheFirstDateWithUnplayedGames) {
    struct Case {
        platform::CivilTime today;
        int16_t expected;
    };
    const Case cases[] = {
        {at(2021, 9, 15), day(2021, 9, 26)},  // next game date 9/19 is played: moves on to 9/26
        {at(2021, 8, 1), day(2021, 9, 26)},   // before the first game: the first date, then the first open one
        {at(2021, 9, 26), day(2021, 9, 26)},
        {at(2021, 9, 27), day(2021, 9, 27)},
    };
    for (const auto& c : cases) {
        LoadedSession ls(smallLeague(), c.today);
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        const SeasonDb& db = ls.session.season;
        EXPECT_EQ(db.Current_Date, c.expected) << c.today.month << "/" << c.today.day;
        EXPECT_EQ(db.TodayDate, db.Current_Date);
        EXPECT_EQ(db.Current_Year, 2021);
        EXPECT_EQ(db.DateCount, 4);
        EXPECT_TRUE(ls.fake.ui.boxes.empty()) << ls.fake.ui.boxes.front().text;
    }
    LoadedSession ls(smallLeague(), at(2021, 9, 15));
    EXPECT_EQ(ls.session.season.CurrentWeek, 3);
    EXPECT_EQ(ls.session.season.GameTableCount, 6);
    EXPECT_EQ(ls.session.season.SeasonCount, 1);
}

TEST(Load, TodayAfterTheLastGameGetsADateEntryOfItsOwn) {
    LoadedSession ls(smallLeague(), at(2022, 3, 1));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const SeasonDb& db = ls.session.season;
    int16_t today = day(2022, 3, 1);
    ASSERT_EQ(db.DateCount, 5);
    EXPECT_EQ(db.DateIndex[5].Date, today);
    EXPECT_EQ(db.DateIndex[5].Games, 0);
    EXPECT_EQ(db.DateIndex[5].FirstGame, db.GameTableCount + 1);
    EXPECT_EQ(db.Current_Date, today);
    EXPECT_EQ(db.Current_Year, 2021);
    EXPECT_EQ(db.CurrentWeek, (today - day(2021, 9, 12)) / 7 + 1);
    // The selector shows that entry too, selected.
    ASSERT_EQ(ls.window.dateItems.size(), 5u);
    EXPECT_EQ(ls.window.dateItems[4], " " + FN_DayTitle(today));
    EXPECT_EQ(ls.window.dateItems[0], " Sun. Sep 12, 2021");
    EXPECT_EQ(ls.window.dateSelected, 4);
}

TEST(Load, EveryDatePlayedOpensOnTheLastDate) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(2);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(7, 3);
    fx.season(2021).game(day(2021, 9, 19), 2, 1).score(14, 10);
    LoadedSession ls(fx, at(2021, 9, 1));
    EXPECT_EQ(ls.session.season.Current_Date, day(2021, 9, 19));
}

TEST(Load, UserLineSetsAndLineSetFive) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44).rotation(101);
    // My Lines 1: no line but a total of its own; the other values fall back.
    s.game(day(2021, 9, 12), 3, 4).score(10, 31).line(-7).total(41).rotation(103).noLine(1).total(45, 1).rotation(0, 1);
    s.userLineFiles(1);
    LoadedSession ls(fx, at(2021, 9, 1));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const SeasonDb& db = ls.session.season;
    // The missing sets 2 and 3 were created as copies of the downloaded lines.
    for (int u : {2, 3}) EXPECT_FALSE(resolveNoCase(db.DataDir + userLinesFileName(ls.session.profile, u, 2021)).empty());
    const GameRecord& a = db.GameTable[1];
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(a.Line[slot], -30) << slot;
        EXPECT_EQ(a.Total[slot], 440) << slot;
        EXPECT_EQ(a.Rotation[slot], 101) << slot;
    }
    const GameRecord& b = db.GameTable[2];
    EXPECT_EQ(b.Line[2], kNoLine);
    EXPECT_EQ(b.Total[2], 450);
    EXPECT_EQ(b.Line[5], -70);     // My Lines 1 has none: the downloaded line
    EXPECT_EQ(b.Total[5], 450);    // My Lines 1's own total
    EXPECT_EQ(b.Rotation[5], 103); // its rotation 0 falls back on its own
    EXPECT_EQ(b.Line[3], -70);
    EXPECT_EQ(a.Line[0], 0);
}

TEST(Load, NeutralSitesHomeStandsAndTeamGames) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(3);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 17).gameCode(1).neutral();
    s.game(day(2021, 9, 19), 3, 2).score(3, 6).gameCode(1000);
    s.game(day(2021, 9, 26), 1, 3).unplayed();
    LoadedSession ls(fx, at(2021, 9, 1));
    const SeasonDb& db = ls.session.season;
    EXPECT_EQ(db.GameTable[1].GameCode, 1);
    EXPECT_EQ(db.GameTable[1].NeutralFlag, 1);
    EXPECT_EQ(db.GameTable[2].GameCode, 1000);
    EXPECT_EQ(db.GameTable[2].NeutralFlag, 0);
    EXPECT_EQ(db.GameTable[2].HomeStand, 2);  // team 2's second home game in a row
    EXPECT_EQ(db.GameTable[3].RoadTrip, 2);   // team 1 on the road again
    EXPECT_EQ(db.GameTable[3].SeasonYear, 2021);
    EXPECT_EQ(db.TeamGames[1].Count, 2);
    EXPECT_EQ(db.TeamGames[1].GameList[2], 3);
    EXPECT_EQ(db.TeamGames[2].Count, 2);
}

TEST(Load, DateLookupsWeeksAndRanges) {
    LoadedSession ls(smallLeague(), at(2021, 9, 15));
    SeasonDb& db = ls.session.season;
    EXPECT_EQ(FMS_FirstGameOfDate(db, day(2021, 9, 19)), 3);
    EXPECT_EQ(FMS_FirstGameOfDate(db, day(2021, 9, 20)), db.GameTableCount + 1);
    EXPECT_EQ(FMS_DateIndexOf(db, day(2021, 9, 20)), 1);  // absent: the first date
    // Dates 9/12, 9/19, 9/26, 9/27 at positions 1 to 4.
    const std::pair<int32_t, int32_t> onOrBefore[] = {{day(2021, 9, 11), 0}, {day(2021, 9, 12), 1},
                                                      {day(2021, 9, 18), 1}, {day(2021, 9, 19), 2},
                                                      {day(2021, 9, 27), 4}, {day(2022, 1, 1), 4}};
    for (auto [date, position] : onOrBefore) EXPECT_EQ(lastGameDateOnOrBefore(db, date), position) << date;
    int32_t first = 0, last = 0;
    FMS_GameRangeOfDates(db, day(2021, 9, 13), day(2021, 9, 19), first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    FMS_GameRangeOfDates(db, day(2021, 9, 19), day(2021, 9, 20), first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, db.GameTableCount);

    // The week runs Tuesday to Monday.
    struct Week {
        int16_t date;
        std::vector<int32_t> games;
    };
    const Week weeks[] = {
        {day(2021, 9, 26), {5, 6}},    // Sunday: from Tuesday 9/21, Monday 9/27 included
        {day(2021, 9, 27), {5, 6}},    // Monday: the same week
        {day(2021, 9, 21), {5, 6}},    // Tuesday starts it
        {day(2021, 9, 20), {3, 4}},    // the Monday before belongs to the week of 9/19
        {day(2021, 10, 5), {}},
    };
    for (const auto& w : weeks) {
        int16_t n = FMS_GamesForDate(db, w.date);
        std::vector<int32_t> got(db.WeekGames.begin() + 1, db.WeekGames.begin() + 1 + n);
        EXPECT_EQ(got, w.games) << FN_DateText(w.date);
        if (n == 0) {
            EXPECT_EQ(db.WeekGames[1], 0);
        }
    }

    FMS_SetCurrentDate(db, day(2021, 9, 12));
    EXPECT_EQ(db.CurrentWeek, 1);
    FMS_SetCurrentDate(db, day(2021, 9, 19));
    EXPECT_EQ(db.CurrentWeek, 2);
    EXPECT_EQ(FMS_SeasonOfYear(db, 2021), 1);
    EXPECT_EQ(FMS_SeasonOfYear(db, 2020), -1);
}

TEST(Load, SettingADateUndoesALineShift) {
    LoadedSession ls(smallLeague(), at(2021, 9, 15));
    SeasonDb& db = ls.session.season;
    int closed = 0;
    db.LineShifter.LineShifterOpen = -1;
    db.LineShifter.closeWindow = [&] { ++closed; };
    db.GameTable[5].Line[1] = -75;
    db.LineShifter.savedLines.push_back({5, 1, -60});
    db.LineShifter.LineShift = -15;
    FMS_SetCurrentDate(db, day(2021, 9, 27));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(db.LineShifter.LineShifterOpen, 0);
    EXPECT_EQ(db.LineShifter.LineShift, 0);
    EXPECT_EQ(db.GameTable[5].Line[1], -60);
}

TEST(Load, FormulaSelectorAndSettingsFirstStart) {
    std::vector<FormulaSpec> formulas = {{"ALPHA"}, {"BETA", 2, 6}};
    LoadedSession ls(smallLeague(), at(2021, 9, 15), formulas);
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    EXPECT_EQ(ls.window.formulaItems, (std::vector<std::string>{" ALPHA", " BETA"}));
    EXPECT_EQ(ls.window.formulaSelected, 0);  // the first start takes the first formula
    EXPECT_EQ(ls.session.formulas.CurrentFormula.Name, "ALPHA");
    EXPECT_FALSE(resolveNoCase(ls.session.season.SettingsDir + "zembra.ini").empty());
    for (const char* sub : {"html", "toolbar", "trends"})
        EXPECT_TRUE(std::filesystem::is_directory(ls.session.season.DataDir + sub)) << sub;

    // The current formula listed second is selected there.
    ls.session.formulas.CurrentFormula.Name = "BETA";
    IN_Formula_Control(ls.session);
    EXPECT_EQ(ls.window.formulaSelected, 1);
    // A current formula that is not listed selects the first; it stays current.
    ls.session.formulas.CurrentFormula.Name = "GAMMA";
    IN_Formula_Control(ls.session);
    EXPECT_EQ(ls.window.formulaSelected, 0);
    EXPECT_EQ(ls.session.formulas.CurrentFormula.Name, "GAMMA");
}

TEST(Load, FailuresKeepThePreviousDatabase) {
    LoadedSession ls(smallLeague(), at(2021, 9, 15));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    SeasonDb& db = ls.session.season;
    std::filesystem::remove(db.SettingsDir + ls.session.profile.TeamsFileName);
    ls.window.dateItems.clear();
    EXPECT_EQ(ls.load(), LoadResult::Failed);
    EXPECT_EQ(db.GameTableCount, 6);  // the tables of the last good load
    EXPECT_TRUE(ls.window.dateItems.empty());
    ASSERT_GE(ls.fake.ui.boxes.size(), 2u);
    EXPECT_EQ(ls.fake.ui.boxes[0].text, "Missing Teams File: " + db.SettingsDir + "ZB_PF.TMS");
}

// A settings file that is there but cannot be read ends the load with its
// own message naming it, and is left as it is: read as empty it would
// start the program afresh and be written over.
TEST(Load, ASettingsFileThatCannotBeReadEndsTheLoadAndIsKept) {
    LoadedSession ls(smallLeague(), at(2021, 9, 15));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const std::string ini = ls.session.season.SettingsDir + "zembra.ini";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(ini); }, "it is a folder"},
        {"a link to itself", [&] { std::filesystem::create_symlink(ini, ini); }, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(ini);
        c.make();
        ls.fake.ui.boxes.clear();
        EXPECT_EQ(ls.load(), LoadResult::Failed);
        EXPECT_EQ(ls.fake.ui.boxTexts(),
                  (std::vector<std::string>{"Zembra cannot read its settings file " + ini + "\r\n" + c.why}));
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::is_regular_file(ini, ec));
        EXPECT_FALSE(writeSettingsReported(ls.session));  // nor is it written over later
        EXPECT_FALSE(std::filesystem::is_regular_file(ini, ec));
    }
}

// What the load finds amiss on disk is told once in a run, however often
// the load runs again: a season file that is no file, a commit record
// that is not as the program writes them. A settings file the size of a
// disk ends the load at once, unread.
TEST(Load, WhatIsAmissOnDiskIsToldOnceAndAHugeSettingsFileIsRefused) {
    FixtureBuilder fx = smallLeague();
    fx.season(2020).game(day(2020, 9, 13), 1, 2).score(7, 3);
    LoadedSession ls(fx, at(2021, 9, 15));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const std::string data = ls.session.season.DataDir;
    std::filesystem::remove(data + "PFSTATS.20");
    std::filesystem::create_directory(data + "PFSTATS.20");
    const std::string record = data + "PFSTATS.21.commit" + std::to_string(endedProcessId()) + "_0";
    ASSERT_TRUE(
        writeFileAtomic(record, "Zembra commit\nboot x\n1\n/etc/hosts\tPFSTATS.21\t1\t0000000000000000\nend\n"));
    ls.fake.ui.boxes.clear();
    for (int load = 0; load < 3; ++load) EXPECT_EQ(ls.load(), LoadResult::Loaded);
    EXPECT_EQ(ls.session.season.SeasonCount, 1);
    EXPECT_EQ(ls.fake.ui.boxTexts(),
              (std::vector<std::string>{
                  "These records of saves that were cut short are not as Zembra writes them, so nothing they name "
                  "was touched:\r\n\r\n" +
                      record + ": it names /etc/hosts, which is not a file of its own folder",
                  data + "PFSTATS.20 is a folder, so the 2020 season is not loaded."}));
    EXPECT_TRUE(std::filesystem::exists(record));

    const std::string ini = ls.session.season.SettingsDir + "zembra.ini";
    std::filesystem::resize_file(ini, uint64_t{4} << 30);
    ls.fake.ui.boxes.clear();
    EXPECT_EQ(ls.load(), LoadResult::Failed);
    EXPECT_EQ(ls.fake.ui.boxTexts(), (std::vector<std::string>{"Zembra cannot read its settings file " + ini +
                                                               "\r\nit is 4294967296 bytes, more than the 4194304 "
                                                               "bytes such a file can hold"}));
}

TEST(Load, SeasonsThatCannotBeReadOrDoNotFitAreLeftOut) {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    fx.season(2020).game(day(2020, 9, 13), 1, 2).score(7, 3);
    fx.season(2020).damage(SeasonFile::Stats, Damage::CountTooLarge);
    // Three seasons listed hold 1200 games; with the one of 2019 these
    // would be 1201.
    FixtureSeason& big = fx.season(2021);
    for (int i = 0; i < 1200; ++i) big.game(static_cast<int16_t>(day(2021, 9, 12) + i / 16 * 7), 1 + i % 2, 3 + i % 2).score(10, 7);
    fx.season(2019).game(day(2019, 9, 8), 3, 4).score(20, 13);
    LoadedSession ls(fx, at(2019, 9, 1));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    const SeasonDb& db = ls.session.season;
    EXPECT_EQ(db.SeasonCount, 1);
    EXPECT_EQ(db.SeasonTable[1].Year, 2019);
    EXPECT_EQ(db.GameTableCount, 1);
    std::vector<std::string> texts = ls.fake.ui.boxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("PFSTATS.20"), std::string::npos);
    EXPECT_EQ(texts[1],
              "The season file PFSTATS.21 was not loaded: with its 1200 games the seasons would hold 1201, more than "
              "the 1200 that 3 seasons may hold.");
}

TEST(Load, ALongSeasonLoadsBesideShortOnesAndStepsAndBacktestsWhole) {
    // A rolling window reaches into earlier seasons: every game has a
    // prediction.
    LoadedSession ls(longSeasonLeague(), at(2022, 3, 1), {FormulaSpec{"TEST", 2, 6, {{1, 60}, {28, 40}}}});
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    Session& s = ls.session;
    SeasonDb& db = s.season;
    EXPECT_TRUE(ls.fake.ui.boxes.empty()) << ls.fake.ui.boxTexts().front();
    ASSERT_EQ(db.SeasonCount, 3);
    EXPECT_EQ(db.SeasonTable[3].Games, 285);
    EXPECT_EQ(db.GameTableCount, 2 * 120 + 285);
    EXPECT_EQ(db.DateCount, 20 + 20 + 62 + 1);  // and today's entry
    EXPECT_EQ(ls.window.dateItems.size(), static_cast<size_t>(db.DateCount));

    // Date by date through the long season, as the toolbar steps.
    FMS_SetCurrentDate(db, db.SeasonTable[3].FirstDate);
    FMS_AdjustDatabase(s, s.shell.CurrentView);
    const int16_t first = FMS_DateIndexOf(db, db.Current_Date);
    for (int16_t p = first + 1; p <= first + 61; ++p) {
        UT_NextDate(s);
        ASSERT_EQ(db.Current_Date, db.DateIndex[p].Date);
        ASSERT_EQ(db.Current_Year, 2021);
    }
    EXPECT_EQ(db.CurrentWeek, 16);
    EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));

    // The back-test from today's entry tests all 62 dates of the season.
    UT_NextDate(s);
    ASSERT_EQ(db.Current_Date, db.TodayDate);
    BacktestResult r;
    ASSERT_TRUE(UT_BacktestFormula(s, -1, r, false, false));
    EXPECT_FALSE(r.Stopped);
    EXPECT_EQ(r.StraightUpRecord[1] + r.StraightUpRecord[2] + r.StraightUpRecord[3], 285);
}

// The capacity holds the dates of all seasons together, one kept for
// today: beside two seasons of 10 dates the third may have 159.
TEST(Load, ASeasonPastTheDatesOfAllSeasonsIsLeftOut) {
    for (int dates : {159, 160}) {
        FixtureBuilder fx(Edition::PF);
        fx.teams(2);
        for (int year : {2019, 2020})
            for (int week = 0; week < 10; ++week)
                fx.season(year).game(static_cast<int16_t>(day(year, 9, 8) + 7 * week), 1, 2).score(10, 7);
        for (int d = 0; d < dates; ++d) fx.season(2021).game(static_cast<int16_t>(day(2021, 9, 9) + d), 1, 2).score(3, 0);
        LoadedSession ls(fx, at(2022, 3, 1));
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        const std::vector<std::string> texts = ls.fake.ui.boxTexts();
        if (dates == 159) {
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(ls.session.season.SeasonCount, 3);
            continue;
        }
        EXPECT_EQ(ls.session.season.SeasonCount, 2);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0],
                  "The season file PFSTATS.21 was not loaded: with its 160 game dates the seasons would hold 180, more "
                  "than the 179 that 3 seasons may hold.");
    }
}

TEST(Load, EverySampleEditionLoads) {
    struct Case {
        Edition edition;
        int seasons;
    };
    const Case cases[] = {{Edition::PF, 3}, {Edition::CF, 3}, {Edition::CB, 3}, {Edition::PB, 3}, {Edition::PH, 3}};
    for (const auto& c : cases) {
        TempFolder copy;
        std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", copy.path(),
                              std::filesystem::copy_options::recursive);
        LoadedSession ls(c.edition, copy.path(), at(2021, 11, 1));
        SCOPED_TRACE(ls.session.profile.EditionCode);
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        const SeasonDb& db = ls.session.season;
        EXPECT_TRUE(ls.fake.ui.boxes.empty()) << ls.fake.ui.boxes.front().text;
        EXPECT_EQ(db.SeasonCount, c.seasons);
        int32_t games = 0;
        for (int i = 1; i <= db.SeasonCount; ++i) games += db.SeasonTable[i].Games;
        EXPECT_EQ(db.GameTableCount, games);
        int dates = 0;
        for (int32_t g = 1; g <= db.GameTableCount; ++g)
            if (g == 1 || db.GameTable[g].Date != db.GameTable[g - 1].Date) ++dates;
        EXPECT_EQ(db.DateCount, dates);
        for (int16_t k = 2; k <= db.DateCount; ++k) ASSERT_LT(db.DateIndex[k - 1].Date, db.DateIndex[k].Date);
        EXPECT_GT(db.FMD_Class1_Count, 0);
        EXPECT_EQ(ls.window.dateItems.size(), static_cast<size_t>(db.DateCount));
        EXPECT_FALSE(ls.window.formulaItems.empty());
        // Today lies inside the last season: the first open date follows it.
        EXPECT_GE(db.Current_Date, day(2021, 11, 1));
        EXPECT_EQ(db.Current_Year, 2021);
    }
}

// A drive started once and then copied whole elsewhere (or moved) loads
// and writes its own data folder, never the one it was copied from.
TEST(Load, ADriveCopiedElsewhereLoadsItsOwnDataFolder) {
    LoadedSession first(smallLeague(), at(2021, 9, 15));
    ASSERT_EQ(first.result, LoadResult::Loaded);
    EXPECT_EQ(dataDirKey(first.session), "STATS/");

    TempFolder copy;
    std::filesystem::copy(first.root, copy.path(), std::filesystem::copy_options::recursive);
    // Only the copy has this formula.
    std::filesystem::copy_file(copy.path() + "STATS/TEST.PFF", copy.path() + "STATS/COPY.PFF");
    LoadedSession second(Edition::PF, copy.path(), at(2021, 9, 15));
    ASSERT_EQ(second.result, LoadResult::Loaded);
    const Session& s = second.session;
    EXPECT_EQ(s.season.DataDir, copy.path() + "STATS/");
    EXPECT_EQ(s.season.HtmlDir, copy.path() + "STATS/html/");
    EXPECT_EQ(s.formulas.FormulaCount, 2);
    EXPECT_EQ(s.formulas.FormulaNames[1], "COPY");
    EXPECT_EQ(s.season.GameTableCount, 6);
    ASSERT_TRUE(FMS_WriteSettings(second.session));
    EXPECT_EQ(dataDirKey(s), "STATS/");
    EXPECT_EQ(first.load(), LoadResult::Loaded);
    EXPECT_EQ(first.session.formulas.FormulaCount, 1);
}

// The settings of earlier releases hold the whole path of the data folder:
// it loads as it stands, and the next write keeps a folder of this drive
// relative to it and any other as its whole path.
TEST(Load, ASettingsFileWithTheWholePathOfItsDataFolderStillLoads) {
    LoadedSession ls(smallLeague(), at(2021, 9, 15));
    ASSERT_EQ(ls.result, LoadResult::Loaded);
    TempFolder outside;
    std::filesystem::copy(ls.root + "STATS", outside.path() + "STATS", std::filesystem::copy_options::recursive);
    const std::pair<std::string, std::string> cases[] = {
        {ls.root + "STATS/", "STATS/"},
        {outside.path() + "STATS/", outside.path() + "STATS/"},
    };
    for (const auto& [whole, stored] : cases) {
        SCOPED_TRACE(whole);
        {
            clsIniFile ini;
            ini.Create(settingsFilePath(ls.session));
            ini.Text("PFV", "DataDir", whole);
            ASSERT_TRUE(ini.save());
        }
        ls.fake.ui.boxes.clear();
        ASSERT_EQ(ls.load(), LoadResult::Loaded);
        EXPECT_EQ(ls.session.season.DataDir, whole);
        EXPECT_EQ(ls.session.season.GameTableCount, 6);
        EXPECT_TRUE(ls.fake.ui.boxes.empty());
        ASSERT_TRUE(FMS_WriteSettings(ls.session));
        EXPECT_EQ(dataDirKey(ls.session), stored);
        ASSERT_EQ(ls.load(), LoadResult::Loaded);
        EXPECT_EQ(ls.session.season.DataDir, whole);
    }
}

namespace {

// The 2021 season saved as the schedule editor saves it, all five files in
// one commit, marked `k`: every game's lines k in tenths and totals k in
// each of the four line sets, and the visitor's score k % 90 + 1.
void saveMarked(Session& s, ScheduleCopy& copy, int k) {
    for (int32_t i = 1; i <= copy.count(); ++i) {
        GameRecord& g = copy.game(i);
        for (size_t set = 1; set <= 4; ++set) {
            g.Line[set] = static_cast<int16_t>(10 * k);
            g.Total[set] = static_cast<int16_t>(k);
        }
        g.VisitorStats[1] = static_cast<int16_t>(k % 90 + 1);
    }
    if (!saveScheduleCopy(s.season, s.profile, s.ui(), copy)) throw std::runtime_error("the season was not saved");
}

// The mark of the commit the loaded season came from, or -1 when its games
// come from more than one.
int loadedMark(const SeasonDb& db) {
    int mark = -2;
    for (int32_t j = 1; j <= db.GameTableCount; ++j) {
        const GameRecord& g = db.GameTable[static_cast<size_t>(j)];
        const int k = g.Line[1] / 10;
        for (size_t set = 1; set <= 4; ++set)
            if (g.Line[set] != 10 * k || g.Total[set] != k) return -1;
        if (g.VisitorStats[1] != k % 90 + 1 || (mark != -2 && mark != k)) return -1;
        mark = k;
    }
    return mark;
}

// The revision words of the season's five files: one commit gives one.
std::vector<int16_t> revisions(const std::string& dataDir) {
    std::vector<int16_t> words;
    for (const char* name : {"PFSTATS.21", "PFLINES.21", "PFLINES1.21", "PFLINES2.21", "PFLINES3.21"}) {
        const std::string head = readFileHead(dataDir + name, 2).value_or("");
        words.push_back(head.size() < 2 ? int16_t{-1}
                                        : static_cast<int16_t>(static_cast<unsigned char>(head[0]) |
                                                               (static_cast<unsigned char>(head[1]) << 8)));
    }
    return words;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> folderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = readFile(e.path().string()).value_or("?");
    return files;
}

// The small league loaded, saved as commit 1 and loaded again.
struct MarkedLeague {
    MarkedLeague() {
        Session& s = ls.session;
        if (ls.result != LoadResult::Loaded || !readScheduleCopy(s.season, s.profile, s.ui(), 2021, copy))
            throw std::runtime_error("the league was not loaded");
        saveMarked(s, copy, 1);
        if (ls.load() != LoadResult::Loaded || loadedMark(s.season) != 1)
            throw std::runtime_error("the saved league was not loaded");
        ls.fake.ui.boxes.clear();
    }
    LoadedSession ls{smallLeague(), at(2021, 9, 15)};
    ScheduleCopy copy;
};

const char* const kSeasonsBusy =
    " just now, so Zembra cannot read its seasons yet.\r\n\r\nRetry to wait for it again, or Cancel to end Zembra "
    "without changing any file.";

// A start while another program's save into `data` is stopped: one box
// says so and offers to wait again; Cancel ends the start.
void expectCancelledWhileSaving(LoadedSession& ls, const std::string& data) {
    ls.fake.ui.boxes.clear();
    ls.fake.ui.answers = {platform::mb::Cancel};
    EXPECT_EQ(ls.load(), LoadResult::Failed);
    ASSERT_EQ(ls.fake.ui.boxTexts(),
              std::vector<std::string>{"Another Zembra program is saving in " + data + kSeasonsBusy});
    EXPECT_EQ(ls.fake.ui.boxes[0].flags, platform::mb::RetryCancel | platform::mb::Exclamation);
}

// Retry, as often as asked, while the stopped save goes on after a
// moment: the start says nothing else and loads once the save is whole.
void expectRetryLoadsOnceTheSaveGoesOn(LoadedSession& ls, StoppedSave& saver, const std::string& data) {
    ls.fake.ui.boxes.clear();
    ls.fake.ui.answers.assign(20, platform::mb::Retry);
    saver.goOnAfter(std::chrono::milliseconds(500));
    EXPECT_EQ(ls.load(), LoadResult::Loaded);
    EXPECT_GE(ls.fake.ui.boxes.size(), 1u);
    for (const ShownBox& b : ls.fake.ui.boxes)
        EXPECT_EQ(b.text, "Another Zembra program is saving in " + data + kSeasonsBusy);
    EXPECT_TRUE(saver.ended());
}

}  // namespace

// A start while another copy of the program saves the season again and
// again: each load reads the season files of one commit, and rewrites
// none from a mix, so every load holds one save's games and the files end
// as the saver's last commit left them.
TEST(Load, AStartWhileAnotherProgramSavesBackToBackLoadsOneSaveWhole) {
    MarkedLeague league;
    LoadedSession& ls = league.ls;
    Session& s = ls.session;
    ScheduleCopy& copy = league.copy;
    BackToBackSaver saver([&](int round) {
        // Renames that take a while, as on a slow drive.
        if (round == 1)
            setCommitStepHook([](CommitStep step, size_t) {
                if (step == CommitStep::Renamed) ::usleep(2000);
            });
        saveMarked(s, copy, round + 1);
        return true;
    });
    std::set<int> marks;
    for (int n = 0; n < 30; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(ls.load(), LoadResult::Loaded);
        const int mark = loadedMark(s.season);
        EXPECT_GT(mark, 0);
        marks.insert(mark);
    }
    EXPECT_TRUE(saver.stop());
    EXPECT_GT(marks.size(), 1u);  // the saver did save meanwhile
    const std::vector<int16_t> r = revisions(s.season.DataDir);
    EXPECT_EQ(r, std::vector<int16_t>(5, r[0]));
    ASSERT_EQ(ls.load(), LoadResult::Loaded);
    EXPECT_GE(loadedMark(s.season), *marks.rbegin());
    EXPECT_TRUE(ls.fake.ui.boxes.empty()) << ls.fake.ui.boxes.front().text;
}

// A start while another program's commit is stopped after its second of
// five renames: the load waits for it, then reads nothing and writes
// nothing, says that another program is saving and offers to try again.
// Cancel ends the start; Retry waits again, and once the commit has run
// on, the season is loaded whole from it.
TEST(Load, AStartWhileAnotherProgramsSaveIsStoppedReadsNothingHalfDone) {
    const ShortLockWait wait(std::chrono::milliseconds(300));
    MarkedLeague league;
    LoadedSession& ls = league.ls;
    Session& s = ls.session;
    ScheduleCopy& copy = league.copy;
    const std::string data = s.season.DataDir;
    StoppedSave saver(CommitStep::Renamed, 1, [&] {
        saveMarked(s, copy, 2);
        return true;
    });
    const std::map<std::string, std::string> before = folderBytes(data);
    expectCancelledWhileSaving(ls, data);
    EXPECT_EQ(folderBytes(data), before);
    EXPECT_EQ(loadedMark(s.season), 1);  // the tables of the last good load

    expectRetryLoadsOnceTheSaveGoesOn(ls, saver, data);
    EXPECT_EQ(loadedMark(s.season), 2);
    const std::vector<int16_t> r = revisions(data);
    EXPECT_EQ(r, std::vector<int16_t>(5, r[0]));
}

// A start whose data folder holds no season yet while another program's
// save, the one that brings the season, holds the folder's lock: the
// start says that another program is saving and offers to wait again, as
// it does beside seasons; it reports no save cut short and searches for no
// other data folder, so the folder in the settings stays. Once the save
// has gone on, Retry loads the season it brought. A first start (settings
// cut short) waits the same way.
TEST(Load, AStartBesideASaveIntoAFolderWithoutSeasonsWaitsForItAndSearchesNothing) {
    for (const bool firstStart : {false, true}) {
        SCOPED_TRACE(firstStart ? "first start" : "start");
        const ShortLockWait wait(std::chrono::milliseconds(300));
        LoadedSession ls(smallLeague(), at(2021, 9, 15));
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        Session& s = ls.session;
        const std::string data = s.season.DataDir;
        std::vector<FileImage> season;
        for (const std::string& name : listFiles(data, "PF*.21")) {
            season.push_back({data + name, readFile(data + name).value_or("")});
            ASSERT_TRUE(removeFile(data + name));
        }
        ASSERT_GE(season.size(), 2u);
        if (firstStart) {
            clsIniFile ini;
            ini.Create(settingsFilePath(s));
            ini.Text(s.profile.EditionCode, "Fonts", "");
            ASSERT_TRUE(ini.save());
        }
        StoppedSave saver(CommitStep::RecordWritten, StoppedSave::kAnyIndex,
                          [&] { return writeFilesAtomic(season); });
        const std::string key = dataDirKey(s);
        expectCancelledWhileSaving(ls, data);
        EXPECT_EQ(dataDirKey(s), key);

        expectRetryLoadsOnceTheSaveGoesOn(ls, saver, data);
        EXPECT_EQ(s.season.GameTableCount, 6);
        EXPECT_EQ(dataDirKey(s), key);
    }
}
