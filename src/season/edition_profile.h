#pragma once
// The constants that differ between the five programs. One profile is
// chosen when the program starts (app/main.cpp is compiled once per
// edition) and is read-only afterwards, except that the college editions
// name their conference adjustment parameters at every load.

#include <cstdint>
#include <string>
#include <vector>

namespace zb {

enum class Edition { PF, CF, CB, PB, PH };

struct EditionProfile;
struct SeasonDb;
struct TeamDbContext;
struct PredictionContext;
struct GamePrediction;

// A team-rating model: fills FMD_Power from FMD_Data after each build of
// the team database.
using TeamRatingModel = void (*)(SeasonDb& db, const EditionProfile& profile, const TeamDbContext& context);
// A game model: predicts and grades one game (GameTable index) from the
// edition's team ratings, writing the stages PredictedMargin and
// PredictedTotal as the pro football evaluation does.
using GameModel = GamePrediction (*)(const PredictionContext& context, int32_t game);
// The games Pool Picks lists for a date, into WeekGames; returns the count.
using DateGames = int16_t (*)(SeasonDb& db, int16_t date);

struct EditionProfile {
    Edition edition = Edition::PF;

    // Identity and names.
    std::string EditionCode;        // "PFV": settings section, file prefix
    int16_t SportCode = 0;          // 1 PB, 2 CF, 3 PF, 4 CB, 5 PH
    std::string TunerFilePattern;   // "*.pft"
    std::string LeaguePhrase;       // " The Pro Football Velmora"
    std::string FileManagerTitle;   // title of the season database's message boxes
    std::string TeamsFileName;      // "ZB_PF.TMS"
    std::string ConferenceFileName; // "ZB_PF.CNF"
    std::string GameCodesFileName;  // "ZB_PF.GAM"
    std::string DefaultStatsFolder; // "STATS"
    std::string StatsStem;          // "PFSTATS"
    std::string LinesStem;          // "PFLINES"
    std::string FormulaExt;         // "PFF"

    // Seasons and capacities.
    int16_t FirstSeason = 0;
    int16_t BaseSeason = 1983;
    int16_t LastSeason = 2021;
    int16_t MaxGamesPerSeason = 0;
    int16_t MaxDatesPerSeason = 0;
    int16_t MaxListTeams = 0;
    int16_t ScheduleDays = 0;
    int16_t MaxGamesPerTeam = 0;
    int16_t FileStatCount = 0;   // stat arrays per side in a season stats file
    int16_t TotalStatCount = 0;  // stats per side summed into the team totals
    int16_t StatsPerSide = 0;    // stats kept per side of a game record after stat 0

    // Formula parameter indexes into a formula's weights 0..45; 0 where the
    // edition has no such parameter.
    int16_t FormulaParamCount = 0;
    int16_t HomeAdvantageParam = 0;
    int16_t BlowoutParam = 0;
    int16_t SpreadMultiplierParam = 0;
    int16_t LowerWindowParam = 0;
    int16_t UpperWindowParam = 0;
    int16_t UseWinPctParam = 0;
    int16_t NonDivisionParam = 0;
    int16_t RoadGameParam = 0;
    int16_t HomeGameParam = 0;
    int16_t PlatinumExcludeParam = 45;

    // The parameter table, 1..FormulaParamCount (slot 0 unused).
    std::vector<std::string> FormulaParamNames;
    std::vector<float> FormulaParamMin;
    std::vector<float> FormulaParamMax;
    std::vector<float> FormulaParamSigma;

    // Statistic names (pro football only; empty elsewhere), 1-based.
    std::vector<std::string> StatNames;         // 1..36
    std::vector<std::string> StatNamesAgainst;  // 1..36
    std::vector<std::string> StatLabels;        // 1..32
    std::vector<std::string> StatNamesSorted;   // 1..32

    // Pro football ranks every statistic after each team database build;
    // the other editions run their team-rating model there instead.
    TeamRatingModel rateTeams = nullptr;
    bool ranksStats() const { return edition == Edition::PF; }
    // Likewise pro football predicts a game from the stat ranks; the other
    // editions from their team ratings. Without a model no game is
    // predicted.
    GameModel predictGame = nullptr;
    // The week that holds the date in pro football, the date alone in the
    // other editions.
    DateGames gamesForDate = nullptr;

    std::string windowTitle() const { return EditionCode + ", " + LeaguePhrase; }
    bool isCollege() const { return edition == Edition::CF || edition == Edition::CB; }
    bool isProBasketballModel() const { return edition == Edition::PB || edition == Edition::PH; }
};

// Builds the profile of an edition. Called once per process at start.
EditionProfile FMS_Constants(Edition edition);

// The edition named by its two-letter code ("PF", ...), or by its edition
// code ("PFV", ...); false when the text names none.
bool editionFromCode(const std::string& code, Edition& out);

}  // namespace zb
