// The wizard's sample walk on a small league of two seasons, and its file.
//
//   week of   games (visitor at home, score)
//   09/13/20  1 at 2 20-17, 3 at 4 10-24   first date loaded: nobody has games
//   09/20/20  2 at 3 14-21, 4 at 1 27-20
//   09/12/21  1 at 2 23-20                 a season's first date counts 2020
//   09/19/21  1 at 3 17-24, 2 at 4 10-13   3 and 4 have no 2021 game yet
//   09/26/21  -                            no games: not a week of the sample
//   10/03/21  3 at 1 21-19, 4 at 2 13-27, and on Monday 1 at 4 never scored
//   10/10/21  the current date (two games to play)
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "fixtures/load_fixture.h"
#include "season/file_io.h"
#include "season/ranks_power.h"
#include "session/team_db_support.h"
#include "tuning/wizard_sample.h"

using namespace zb;
using namespace zb::test;

namespace {

// Games are entered visitor first, and the samples for sides hold home minus visitor: score(20,
// 17) is a result of -3.
FixtureBuilder league() {
    FixtureBuilder fx(Edition::PF);
    fx.teams(4);
    FixtureSeason& last = fx.season(2020);
    last.game(day(2020, 9, 13), 1, 2).score(20, 17);
    last.game(day(2020, 9, 13), 3, 4).score(10, 24);
    last.game(day(2020, 9, 20), 2, 3).score(14, 21);
    last.game(day(2020, 9, 20), 4, 1).score(27, 20);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(23, 20);
    s.game(day(2021, 9, 19), 1, 3).score(17, 24);
    s.game(day(2021, 9, 19), 2, 4).score(10, 13);
    s.game(day(2021, 10, 3), 3, 1).score(21, 19);
    s.game(day(2021, 10, 3), 4, 2).score(13, 27);
    // This game falls in the week of 10/03 but has no score, so a one-week sample must hold two
    // results and not three.
    s.game(day(2021, 10, 4), 1, 4).unplayed();
    s.game(day(2021, 10, 10), 1, 2).unplayed();
    s.game(day(2021, 10, 10), 3, 4).unplayed();
    return fx;
}

struct Sampling : ::testing::Test {
    LoadedSession ls{league(), {2021, 10, 10, 9, 0, 0}};
    Session& s = ls.session;
    SeasonDb& db = s.season;
    FakeUi& ui = ls.fake.ui;

    void SetUp() override {
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        ASSERT_EQ(db.Current_Date, day(2021, 10, 10));
    }
    // The target has to be set before the call, since MV_GetSampleData isn't given it. The result
    // is 0 for a written sample and -1 for a failure; the initial 99 shows up if it is never set.
    int16_t collect(int16_t weeks, int16_t target = kSides) {
        s.wizard.WizardTarget = target;
        int16_t result = 99;
        MV_GetSampleData(s, weeks, result);
        return result;
    }
    std::string path() { return wizardScratchFile(s, kSampleFileName); }
    // Returns a copy, so a later collection in the same test leaves it unchanged. The check is an
    // EXPECT because an ASSERT can't be used in a function that returns a value.
    WizardSample readBack() {
        EXPECT_TRUE(Marvane_ReadSampleFile(s));
        return s.marvane.sample;
    }
    // The walk goes back through earlier dates; afterwards the date and the team database must be
    // as if it had never run.
    void expectRestored() {
        EXPECT_EQ(db.Current_Date, day(2021, 10, 10));
        EXPECT_TRUE(sameTeamDatabase(db, fullRebuildOf(db, s.profile, headlessContext(s))));
    }
};

// Drops slot 0, as samples are counted from 1.
std::vector<float> results(const WizardSample& w) {
    return {w.RRY.begin() + 1, w.RRY.end()};
}

}  // namespace

TEST_F(Sampling, WeeksGoBackFromTheWeekBeforeTheCurrentOne) {
    struct Case {
        int16_t weeks;
        int16_t start;
        std::vector<float> results;  // home margins, in the order the games were sampled
    };
    // Weeks come newest first, games within a week in schedule order. Week 10/03 gives 19 - 21 =
    // -2 and 27 - 13 = 14, 09/12/21 gives 20 - 23 = -3, and 09/20/20 gives 21 - 14 = 7 and 20 - 27
    // = -7.
    const std::vector<Case> cases = {
        {1, day(2021, 10, 3), {-2, 14}},
        // The week without games is passed over; the next one's games all
        // have a team without a game yet, but the week counts.
        {2, day(2021, 9, 19), {-2, 14}},
        {3, day(2021, 9, 12), {-2, 14, -3}},
        {4, day(2020, 9, 20), {-2, 14, -3, 7, -7}},
        // At the first date loaded nobody has games; the walk stops there.
        {10, day(2020, 9, 13), {-2, 14, -3, 7, -7}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(collect(c.weeks), 0) << c.weeks;
        EXPECT_EQ(s.wizard.WizardSampleStart, c.start) << c.weeks;
        EXPECT_EQ(results(readBack()), c.results) << c.weeks;
        // The progress text ends at 100 even when ten weeks are asked for and the dates run out
        // first.
        EXPECT_EQ(s.wizard.Text1, "100") << c.weeks;
        // Checked after each case, because the next one counts its weeks from the date left here.
        expectRestored();
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Sampling, SidesAndTotalsTermsOfTheSameGames) {
    ASSERT_EQ(collect(4, kSides), 0);
    const WizardSample sides = readBack();
    ASSERT_EQ(collect(4, kTotals), 0);
    const WizardSample totals = readBack();
    ASSERT_EQ(sides.N, 5);
    ASSERT_EQ(totals.N, 5);
    // Before the week of 10/03 three games were played, of 43, 41 and 23 points.
    EXPECT_NEAR(totals.RRY[1], 40 - 107.0f / 3, 1e-4);
    // Both games had 40 points, 21 + 19 and 13 + 27. A totals result is measured against the
    // average of the season's earlier games, 107 / 3 = 35.67, so each comes to about 4.33.
    EXPECT_NEAR(totals.RRY[2], 40 - 107.0f / 3, 1e-4);

    // Each row against the ranks of the team database of its week.
    const std::vector<std::pair<int16_t, std::pair<int, int>>> rows = {{day(2021, 10, 3), {3, 1}},
                                                                       {day(2021, 10, 3), {4, 2}},
                                                                       {day(2021, 9, 12), {1, 2}},
                                                                       {day(2020, 9, 20), {2, 3}},
                                                                       {day(2020, 9, 20), {4, 1}}};
    for (size_t r = 0; r < rows.size(); ++r) {
        // Ranks depend on the date, so the database is moved to the game's week and its ranks are
        // refreshed before the two teams are looked up.
        goTo(s, rows[r].first);
        makeRanksCurrent(db);
        const TeamData& v = db.FMD_Data[static_cast<size_t>(rows[r].second.first)];
        const TeamData& h = db.FMD_Data[static_cast<size_t>(rows[r].second.second)];
        const int i = static_cast<int>(r) + 1;
        for (int stat = 1; stat <= 32; ++stat) {
            const float side = sides.RRX(i, stat), total = totals.RRX(i, stat);
            // Stat 28 uses only the For ranks of both teams, and its totals term is the sides term
            // with the sign turned.
            if (stat == 28) {
                EXPECT_EQ(side, v.RankFor(28) - h.RankFor(28)) << "row " << i;
                EXPECT_EQ(total, -side) << "row " << i;
            } else {
                // A sides term is the totals term plus the visitor's For rank less the home team's
                // Against rank. With visitor ranks 1 for and 2 against, and home ranks 3 and 4,
                // the total is 2 - 3 = -1, the side is -4 and their difference is 1 - 4 = -3.
                EXPECT_EQ(total, v.RankAgainst(stat) - h.RankFor(stat)) << "row " << i << " stat " << stat;
                EXPECT_EQ(side - total, v.RankFor(stat) - h.RankAgainst(stat)) << "row " << i << " stat " << stat;
            }
        }
    }
}

TEST_F(Sampling, TheFileHoldsTermsTermByTermThenTheResults) {
    ASSERT_EQ(collect(4), 0);
    const auto bytes = readFile(path());
    ASSERT_TRUE(bytes);
    const size_t n = 5;
    // Two 16-bit words, then 32 terms and one result for each game at 4 bytes apiece: 4 + 132 * 5
    // = 664.
    ASSERT_EQ(bytes->size(), 4 + 132 * n);
    EXPECT_EQ((*bytes)[0], 5);
    EXPECT_EQ((*bytes)[2], 32);
    const WizardSample w = readBack();
    // Sample i of term t lies at 4 + 4 ((t - 1) N + (i - 1)).
    auto at = [&](size_t offset) {
        float f;
        // Copied bytewise, since a float can't be read directly through a pointer into a character
        // buffer.
        std::memcpy(&f, bytes->data() + offset, 4);
        return f;
    };
    // First, middle and last term. Sample 2 of term 17 lies at 4 + 4 * (16 * 5 + 1) = 328; a file
    // written game by game would have another value there.
    for (int t : {1, 17, 32})
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(at(4 + 4 * ((t - 1) * n + static_cast<size_t>(i - 1))), w.RRX(i, t));
    // The results start at 4 + 128 * 5 = 644, and 4 bytes on is the second one, the 14 of 4 at 2.
    EXPECT_EQ(at(4 + 128 * n + 4), 14);
}

TEST(SampleFile, AFileThatIsNotWholeNamesTheFirstPartThatFails) {
    WizardSample good;
    good.N = 2;
    good.RRX = FloatMatrix::ones(2, 32);
    // One odd value in the last cell, so that swapped or cut-off terms don't pass as equal.
    good.RRX(2, 32) = 7;
    good.RRY = {0, 1.5f, -3};
    const std::string whole = sampleFileBytes(good);
    // Changes only the header words, low byte first, in a copy of the whole file. The high byte of
    // size is set to 0, so it takes sizes up to 255.
    auto withWords = [&](int16_t n, int16_t size) {
        std::string b = whole;
        b[0] = static_cast<char>(n);
        b[1] = static_cast<char>(n >> 8);
        b[2] = static_cast<char>(size);
        b[3] = 0;
        return b;
    };
    // With N = 2 the terms take 256 bytes, so 255 of them fail as RRX, and a missing last byte
    // fails as RRY. One byte too many is reported as N. An N of 30000 would need 3,840,000 bytes
    // of terms and fails as RRX.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {whole.substr(0, 1), "Unable to read N"},
        {whole.substr(0, 3), "Unable to read SIZE"},
        {withWords(2, 31), "Unable to read SIZE"},
        {withWords(0, 32), "Unable to read N"},
        {withWords(-1, 32), "Unable to read N"},
        {whole.substr(0, 4 + 255), "Unable to read RRX"},
        {whole.substr(0, whole.size() - 1), "Unable to read RRY"},
        {whole + "x", "Unable to read N"},
        {withWords(30000, 32), "Unable to read RRX"},
        {whole, ""},
    };
    for (const auto& [bytes, message] : cases) {
        WizardSample read;
        // A mark to show that a failed parse leaves the caller's sample alone: N stays 9 unless
        // the whole file is accepted.
        read.N = 9;
        EXPECT_EQ(parseSampleFile(bytes, read), message) << bytes.size() << " bytes";
        EXPECT_EQ(read.N, message.empty() ? 2 : 9) << bytes.size() << " bytes";
    }
    WizardSample read;
    parseSampleFile(whole, read);
    EXPECT_EQ(read.RRX, good.RRX);
    EXPECT_EQ(read.RRY, good.RRY);
}

TEST_F(Sampling, AShortFileIsReportedAndTheSampleKept) {
    ASSERT_EQ(collect(1), 0);
    const WizardSample before = readBack();
    // The week gives two games, so the terms need 256 bytes; 100 keep the header readable and
    // break off inside the terms.
    writeFileAtomic(path(), readFile(path())->substr(0, 100));
    EXPECT_FALSE(Marvane_ReadSampleFile(s));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Unable to read RRX");
    EXPECT_EQ(ui.boxes[0].title, "Marvane");
    EXPECT_EQ(ui.boxes[0].flags, platform::mb::Exclamation);
    EXPECT_EQ(s.marvane.sample.RRY, before.RRY);
}

TEST_F(Sampling, AFailedWriteOrNoEligibleGameIsAFailedCollection) {
    ASSERT_EQ(collect(1), 0);
    const int16_t start = s.wizard.WizardSampleStart;
    std::filesystem::remove(path());
    // A directory under the file's name makes the write fail whatever the permissions are.
    std::filesystem::create_directory(path());
    EXPECT_EQ(collect(3), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Unable to write Marvane file: " + path());
    EXPECT_EQ(ui.boxes[0].title, "");
    // Three weeks would have started at 09/12; the start of the last successful collection stays
    // when the write fails.
    EXPECT_EQ(s.wizard.WizardSampleStart, start);
    expectRestored();

    // From 09/26 the one week back holds only games of teams without games.
    std::filesystem::remove(path());
    goTo(s, day(2021, 9, 26));
    EXPECT_EQ(collect(1), -1);
    // Still the one box from before: finding no eligible game fails without a message and writes
    // no file.
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(existsNoCase(path()));
    // expectRestored can't be used here, as it expects 10/10; the date to return to is the one the
    // walk started from.
    EXPECT_EQ(db.Current_Date, day(2021, 9, 26));
}
