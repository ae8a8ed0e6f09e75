/*
 * Pins the constants that FMS_Constants returns for each of the five editions, and the lookup of
 * an edition from a typed code. One table holds the expected scalar values, and a single loop
 * compares a fresh profile with each row. Two further tests then spot-check the name, limit and
 * deviation tables, whose slots are the parameter numbers checked in that loop. Moving a parameter
 * therefore means changing its row and the literal indexes further down together. The tests share
 * only the constant rows, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "season/edition_profile.h"

using namespace zb;

namespace {

// One edition's expected values. Rows are filled by position, so a new field must go into every
// row at the same place; two swapped integers would still compile.
struct ProfileRow {
    Edition edition;
    const char* code;
    int sport;
    const char* phrase;
    const char* teams;
    const char* stats;
    const char* ext;
    const char* tuner;
    int firstSeason, maxGames, maxDates, maxListTeams, scheduleDays, maxGamesPerTeam, fileStats, totalStats;
    // paramCount is the highest parameter number, and the others are numbers from 1 up to it. A 0
    // marks a parameter the edition lacks, as blowout does for PF.
    int paramCount, home, blowout, spread, lower, upper, winPct, nonDiv, road, homeGame;
};

const ProfileRow kRows[] = {
    {Edition::PF, "PFV", 3, " The Pro Football Velmora", "ZB_PF.TMS", "PFSTATS", "PFF", "*.pft", 1983, 400, 60, 32, 200,
     1000, 25, 20, 36, 33, 0, 34, 35, 36, 0, 0, 0, 0},
    {Edition::CF, "CFV", 2, " The College Football Velmora", "ZB_CF.TMS", "CFSTATS", "CFF", "*.cft", 1983, 1500, 100,
     400, 200, 950, 1, 1, 22, 1, 2, 3, 4, 5, 6, 7, 0, 0},
    {Edition::CB, "CBV", 4, " The College Basketball Velmora", "ZB_CB.TMS", "CBSTATS", "CBF", "*.cbt", 1999, 9000, 500,
     900, 500, 3500, 1, 1, 41, 1, 2, 3, 4, 5, 6, 7, 0, 0},
    {Edition::PB, "PBV", 1, " The Pro Basketball Velmora", "ZB_PB.TMS", "PBSTATS", "PBF", "*.pbt", 1990, 1400, 250,
     400, 300, 4600, 1, 1, 17, 1, 2, 3, 4, 5, 0, 0, 6, 12},
    {Edition::PH, "PHV", 5, " The Pro Hockey Velmora", "ZB_PH.TMS", "PHSTATS", "PHF", "*.pht", 1990, 1400, 250, 400,
     300, 400, 1, 1, 17, 1, 2, 3, 4, 5, 0, 0, 6, 12},
};

}  // namespace

TEST(EditionProfile, FieldsOfEveryEdition) {
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.code);
        EditionProfile p = FMS_Constants(r.edition);
        EXPECT_EQ(p.EditionCode, r.code);
        EXPECT_EQ(p.SportCode, r.sport);
        EXPECT_EQ(p.LeaguePhrase, r.phrase);
        // The phrase begins with a space of its own, so the title has two after the comma: "PFV,
        // The Pro Football Velmora".
        EXPECT_EQ(p.windowTitle(), std::string(r.code) + ", " + r.phrase);
        EXPECT_EQ(p.TeamsFileName, r.teams);
        // The first two letters build the file names: "PFV" gives "PF", then ZB_PF.CNF, ZB_PF.GAM
        // and PFLINES.
        std::string two = std::string(r.code).substr(0, 2);
        EXPECT_EQ(p.ConferenceFileName, "ZB_" + two + ".CNF");
        EXPECT_EQ(p.GameCodesFileName, "ZB_" + two + ".GAM");
        EXPECT_EQ(p.StatsStem, r.stats);
        EXPECT_EQ(p.LinesStem, two + "LINES");
        EXPECT_EQ(p.FormulaExt, r.ext);
        EXPECT_EQ(p.TunerFilePattern, r.tuner);
        EXPECT_EQ(p.FileManagerTitle, "Zembra File Manager");
        EXPECT_EQ(p.DefaultStatsFolder, "STATS");
        EXPECT_EQ(p.FirstSeason, r.firstSeason);
        // The base season is the same for every edition, even where the first season is later, as
        // 1999 is for CB.
        EXPECT_EQ(p.BaseSeason, 1983);
        EXPECT_EQ(p.LastSeason, 2021);
        EXPECT_EQ(p.MaxGamesPerSeason, r.maxGames);
        EXPECT_EQ(p.MaxDatesPerSeason, r.maxDates);
        EXPECT_EQ(p.MaxListTeams, r.maxListTeams);
        EXPECT_EQ(p.ScheduleDays, r.scheduleDays);
        EXPECT_EQ(p.MaxGamesPerTeam, r.maxGamesPerTeam);
        EXPECT_EQ(p.FileStatCount, r.fileStats);
        EXPECT_EQ(p.TotalStatCount, r.totalStats);
        EXPECT_EQ(p.FormulaParamCount, r.paramCount);
        EXPECT_EQ(p.HomeAdvantageParam, r.home);
        EXPECT_EQ(p.BlowoutParam, r.blowout);
        EXPECT_EQ(p.SpreadMultiplierParam, r.spread);
        EXPECT_EQ(p.LowerWindowParam, r.lower);
        EXPECT_EQ(p.UpperWindowParam, r.upper);
        EXPECT_EQ(p.UseWinPctParam, r.winPct);
        EXPECT_EQ(p.NonDivisionParam, r.nonDiv);
        EXPECT_EQ(p.RoadGameParam, r.road);
        EXPECT_EQ(p.HomeGameParam, r.homeGame);
        EXPECT_EQ(p.PlatinumExcludeParam, 45);
        // 45 lies past the largest count, 41, so this number is no index into the parameter
        // tables.
        EXPECT_GT(p.PlatinumExcludeParam, p.FormulaParamCount);
        // Slot 0 is extra because parameters count from 1: PF has 36 parameters and 37 slots. A
        // wrong size ends the whole test here, before the lookups below could index past the end.
        ASSERT_EQ(p.FormulaParamNames.size(), static_cast<size_t>(r.paramCount + 1));
        ASSERT_EQ(p.FormulaParamSigma.size(), static_cast<size_t>(r.paramCount + 1));
        // The spread multiplier's deviation is the single nearest 0.1.
        EXPECT_EQ(p.FormulaParamSigma[p.SpreadMultiplierParam], 0.1f);
        EXPECT_EQ(p.FormulaParamNames[p.SpreadMultiplierParam], "Point Spread Multiplier");
        EXPECT_EQ(p.FormulaParamNames[p.LowerWindowParam], "Lower Betting Window Limit");
        EXPECT_EQ(p.FormulaParamNames[p.UpperWindowParam], "Upper Betting Window Limit");
    }
}

TEST(EditionProfile, ProFootballParameterAndStatTables) {
    EditionProfile p = FMS_Constants(Edition::PF);
    EXPECT_EQ(p.FormulaParamNames[1], "Points Scored");
    EXPECT_EQ(p.FormulaParamNames[32], "Pts per Play");
    EXPECT_EQ(p.FormulaParamNames[33], "Home Field Advantage (points)");
    // This table has its own order, so an index into it does not fit FormulaParamNames, where 1 is
    // "Points Scored".
    EXPECT_EQ(p.StatNamesSorted[1], "Average TOP");
    EXPECT_EQ(p.StatNamesSorted[32], "Yards per Rush");
    EXPECT_EQ(p.StatNamesAgainst[10], "Sacks");
    EXPECT_EQ(p.StatNamesAgainst[33], "Home Field Advantage (points)");
    EXPECT_EQ(p.StatLabels[1], "Pts   ");
    EXPECT_EQ(p.StatLabels[32], "Pts/Pl");
    for (int i = 1; i <= 32; ++i) {
        // Short labels are padded with trailing spaces to one width: "Pts" takes three.
        EXPECT_EQ(p.StatLabels[i].size(), 6u) << i;
        EXPECT_EQ(p.FormulaParamMin[i], 0.0f);
        EXPECT_EQ(p.FormulaParamMax[i], 100.0f);
        EXPECT_EQ(p.FormulaParamSigma[i], 1.0f);
    }
    EXPECT_EQ(p.FormulaParamMin[33], -99.0f);
    EXPECT_EQ(p.FormulaParamMax[34], 99.0f);
}

TEST(EditionProfile, CollegeAndProRatingTables) {
    EditionProfile cf = FMS_Constants(Edition::CF);
    EXPECT_EQ(cf.FormulaParamNames[1], "Home Field Advantage (points)");
    EXPECT_EQ(cf.FormulaParamNames[2], "Blowout Limiter (points)");
    EXPECT_EQ(cf.FormulaParamNames[8], "");  // named by the conference file at load
    // Parameter 6 is UseWinPctParam in this edition; its range ends at 1 and its deviation is 0.
    EXPECT_EQ(cf.FormulaParamMax[6], 1.0f);
    EXPECT_EQ(cf.FormulaParamSigma[6], 0.0f);
    EXPECT_EQ(cf.FormulaParamSigma[1], 2.0f);
    EXPECT_EQ(cf.FormulaParamSigma[2], 3.0f);
    EXPECT_EQ(cf.FormulaParamMin[22], -99.0f);
    EXPECT_TRUE(cf.StatNames.empty());

    EditionProfile cb = FMS_Constants(Edition::CB);
    EXPECT_EQ(cb.FormulaParamNames[1], "Home Court Advantage (points)");
    EXPECT_EQ(cb.FormulaParamNames[7], "Non-Division-1");

    EditionProfile ph = FMS_Constants(Edition::PH);
    EXPECT_EQ(ph.FormulaParamNames[1], "Home Court Advantage (points)");
    EXPECT_EQ(ph.FormulaParamNames[6], "1st Game on Road (points)");
    // Road games fill six slots from RoadGameParam, 6 to 11, and home games six from
    // HomeGameParam, 12 to 17, which is also the parameter count.
    EXPECT_EQ(ph.FormulaParamNames[11], "More than 5 on the Road (points)");
    EXPECT_EQ(ph.FormulaParamNames[12], "1st Game at Home (points)");
    EXPECT_EQ(ph.FormulaParamNames[17], "More than 5 at Home (points)");
    EXPECT_EQ(ph.FormulaParamMin[9], -99.0f);
}

TEST(EditionProfile, CodesNameEditions) {
    Edition e;
    // Two letters in lower case and the full three-letter code both work. ASSERT is needed because
    // e has no value until a lookup succeeds.
    ASSERT_TRUE(editionFromCode("cb", e));
    EXPECT_EQ(e, Edition::CB);
    ASSERT_TRUE(editionFromCode("PHV", e));
    EXPECT_EQ(e, Edition::PH);
    EXPECT_FALSE(editionFromCode("XX", e));
}
