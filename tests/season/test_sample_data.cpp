/*
 * Loads whole drive roots, first the committed sample data and then generated histories, and
 * checks that the season code takes them in without a message box and at the expected size. The
 * first test calls the readers itself, in the order they depend on each other: team files, season
 * list, each season, then its three user line sets. The second test goes through LoadedSession and
 * checks the finished database. Both work in a temporary folder that the five editions share,
 * while the database and the fake UI are new for each edition, so a box belongs to the edition
 * named in the trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "fixtures/fake_services.h"
#include "fixtures/fixture_builder.h"
#include "fixtures/load_fixture.h"
#include "fixtures/sample_formulas.h"
#include "fixtures/sample_league.h"
#include "season/file_io.h"
#include "season/season_db.h"
#include "season/season_files.h"
#include "season/team_files.h"
#include "trends/trend_records.h"

using namespace zb;
using namespace zb::test;

// The committed sample drive root must load in every edition without a
// single message, fit the edition's capacities, and leave its files as
// they are (a lines file that needed a merge would be rewritten).
TEST(SampleData, EveryEditionLoadsCleanlyWithinItsCapacities) {
    // Reading a season can rewrite its lines file, so the test works on a copy and leaves the
    // source tree alone.
    TempFolder root;
    std::filesystem::copy(std::string(ZEMBRA_SOURCE_DIR) + "/sample-data", root.path(),
                          std::filesystem::copy_options::recursive);
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        EditionProfile p = FMS_Constants(e);
        SCOPED_TRACE(p.EditionCode);
        SeasonDb db;
        FakeUi ui;
        FixtureBuilder::useFolders(db, root.path());
        ASSERT_TRUE(FMS_ReadTeamFiles(db, p, ui));
        int listed = 0;
        // Teams count from 1 to TeamCount inclusive. A team counts toward the list limit only when
        // its status for 2021 is exactly 1.
        for (int t = 1; t <= db.TeamCount; ++t) listed += db.TeamTable[static_cast<size_t>(t)].Status(2021) == 1;
        EXPECT_LE(listed, p.MaxListTeams);

        FMS_ListSeasons(db, p);
        ASSERT_EQ(db.SeasonCount, 3);
        for (int s = 1; s <= db.SeasonCount; ++s) {
            // Season 1 is 2019 and season 3 is 2021, which is why the count must be exactly 3
            // before this loop.
            const int16_t year = static_cast<int16_t>(2018 + s);
            // Taken before the read, because a merge would happen inside it and only a comparison
            // across the call can show one.
            const std::string before = readFile(db.DataDir + linesFileName(p, year)).value_or("");
            int32_t n = 0;
            ASSERT_TRUE(FMS_ReadSeasonFiles(db, p, ui, year, n));
            EXPECT_EQ(readFile(db.DataDir + linesFileName(p, year)).value_or(""), before);
            EXPECT_LE(n, p.MaxGamesPerSeason);
            const SeasonColumns& c = db.Columns;
            // Slot 0 holds no game, so the range starts one later; the set reduces games on the
            // same day to one date.
            std::set<int16_t> dates(c.SeasonDates.begin() + 1, c.SeasonDates.end());
            EXPECT_LT(static_cast<int>(dates.size()), p.MaxDatesPerSeason);
            EXPECT_TRUE(std::is_sorted(c.SeasonDates.begin() + 1, c.SeasonDates.end()));

            // 2021 ends with unplayed games that already have lines.
            const bool lastPlayed = c.SeasonHomeStats[1][static_cast<size_t>(n)] != kNotPlayed;
            // The dates were just found sorted, so game n is the season's last one.
            EXPECT_EQ(lastPlayed, year < 2021);
            EXPECT_NE(c.SeasonHomeStats[1][1], kNotPlayed);
            EXPECT_NE(c.SeasonLines[static_cast<size_t>(n)], kNoLine);
            EXPECT_GT(c.SeasonTotals[static_cast<size_t>(n)], 0);
            for (int16_t set = 1; set <= 3; ++set) {
                // A user-line read puts its lines into the same columns c refers to, so the checks
                // of the main lines have to come before this loop.
                int32_t m = 0;
                EXPECT_TRUE(FMS_ReadUserLines(db, p, ui, set, year, m));
                EXPECT_EQ(m, n);
            }
        }
        EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
    }
}

// The histories of real size the benchmarks measure on load in every
// edition without a message, with as many seasons as users keep and, in
// college basketball, about 5,000 games a season on most of its days.
TEST(SampleData, RealSizeHistoriesLoadWithTheirSeasons) {
    TempFolder root;
    // Fixed seeds, 7 for the first edition up to 11 for the fifth, make the same leagues on each
    // run.
    uint64_t seed = 7;
    for (Edition e : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH})
        sample::makeRealSizeLeague(e, seed++).write(root.path() + "/");
    ASSERT_TRUE(sample::writeSampleFormulas(root.path() + "/"));
    const struct {
        Edition edition;
        // A mainTeams of 0 means that no exact count is expected; that edition is held to an upper
        // limit further down.
        int16_t seasons, mainTeams;
    } cases[] = {{Edition::PF, 25, 32}, {Edition::CF, 15, 130}, {Edition::CB, 6, 0}, {Edition::PB, 14, 30},
                 {Edition::PH, 10, 30}};
    for (const auto& c : cases) {
        LoadedSession ls(c.edition, root.path(), {2021, 11, 1, 12, 0, 0});
        SCOPED_TRACE(ls.session.profile.EditionCode);
        ASSERT_EQ(ls.result, LoadResult::Loaded);
        const SeasonDb& db = ls.session.season;
        EXPECT_TRUE(ls.fake.ui.boxes.empty()) << (ls.fake.ui.boxes.empty() ? "" : ls.fake.ui.boxes[0].text);
        ASSERT_EQ(db.SeasonCount, c.seasons);
        EXPECT_EQ(db.SeasonTable[static_cast<size_t>(db.SeasonCount)].Year, 2021);
        // The seasons run without a gap up to 2021, so 25 of them start in 1997: 2022 - 25.
        EXPECT_EQ(db.SeasonTable[1].Year, 2022 - c.seasons);
        if (c.mainTeams) {
            EXPECT_EQ(db.FMD_Class1_Count, c.mainTeams);
        }
        if (c.edition == Edition::CB) {
            EXPECT_LE(db.FMD_Class1_Count, MaxTrendTeams(Edition::CB));
            for (int16_t s = 1; s <= db.SeasonCount; ++s) {
                const SeasonEntry& season = db.SeasonTable[static_cast<size_t>(s)];
                EXPECT_GT(season.Games, 4800);
                EXPECT_LT(season.Games, 5600);
                // The date index covers the whole history, so the days of one season are those
                // from its first to its last date, both included.
                int dates = 0;
                for (int16_t d = 1; d <= db.DateCount; ++d)
                    dates += db.DateIndex[static_cast<size_t>(d)].Date >= season.FirstDate &&
                         db.DateIndex[static_cast<size_t>(d)].Date <= season.LastDate;
                EXPECT_GT(dates, 100);
            }
        }
    }
}
