#pragma once
// The season database of one running program: every loaded season's games
// in date order, the date index, the teams and the team lists. Tables are
// 1-based as the files and the procedures number them; slot 0 of every
// vector is unused. Lines and totals are in tenths of a point (990 no line,
// 0 a pick); a score of 255 means not played.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "season/database_method.h"
#include "season/line_shift.h"
#include "season/season_columns.h"
#include "season/team_data.h"

namespace zb {

inline constexpr int16_t kNoLine = 990;
inline constexpr int16_t kNotPlayed = 255;
inline constexpr int kBaseSeason = 1983;
inline constexpr int kLastSeason = 2021;
inline constexpr int kMaxStatsPerSide = 32;  // pro football; the others keep stat 1 only
inline constexpr int kLineSets = 6;          // slots 0..5; the user sees sets 1..5

// One game. Pro football keeps 32 stats per side, the other editions stat 1
// (points) only; the record has room for 32 in every edition.
struct GameRecord {
    int16_t Date = 0;
    int16_t Visitor = 0;
    std::array<int16_t, kMaxStatsPerSide + 1> VisitorStats{};
    int16_t Home = 0;
    std::array<int16_t, kMaxStatsPerSide + 1> HomeStats{};
    std::array<int16_t, kLineSets> Line{};
    std::array<int16_t, kLineSets> Total{};
    std::array<int16_t, kLineSets> Rotation{};
    int16_t GameCode = 0;
    int16_t NeutralFlag = 0;
    int16_t HomeStand = 0;
    int16_t RoadTrip = 0;
    int16_t SeasonYear = 0;

    bool played() const { return VisitorStats[1] != kNotPlayed && HomeStats[1] != kNotPlayed; }
};

// A game's line, total and rotation number in one line set.
struct LineSetValues {
    int16_t Line = kNoLine;
    int16_t Total = 0;
    int16_t Rotation = 0;
};

// Line set 5, "Downloaded + My Lines 1", field by field: My Lines 1's
// (set 2) value where it has one, else the downloaded (set 1) one.
inline LineSetValues combinedLineSet(const GameRecord& g) {
    return {g.Line[2] != kNoLine ? g.Line[2] : g.Line[1], g.Total[2] != 0 ? g.Total[2] : g.Total[1],
            g.Rotation[2] != 0 ? g.Rotation[2] : g.Rotation[1]};
}
inline void storeCombinedLineSet(GameRecord& g) {
    const LineSetValues v = combinedLineSet(g);
    g.Line[5] = v.Line;
    g.Total[5] = v.Total;
    g.Rotation[5] = v.Rotation;
}

struct DateIndexEntry {
    int32_t Date = 0;
    int32_t FirstGame = 0;
    int32_t Games = 0;
};

struct SeasonEntry {
    int16_t FirstDate = 0;
    int16_t Year = 0;
    int16_t Games = 0;
    int16_t LastDate = 0;
};

// A per-season value of a team, indexed by the calendar year itself. Years
// outside BaseSeason..LastSeason read as 0.
struct YearValues {
    std::array<int16_t, kLastSeason - kBaseSeason + 1> v{};
    int16_t operator()(int year) const {
        return (year >= kBaseSeason && year <= kLastSeason) ? v[static_cast<size_t>(year - kBaseSeason)] : 0;
    }
    void set(int year, int16_t value) {
        if (year >= kBaseSeason && year <= kLastSeason) v[static_cast<size_t>(year - kBaseSeason)] = value;
    }
};

struct TeamRecord {
    std::string Place, Nickname, ShortName, City, State, Stadium;
    int32_t Capacity = 0;
    YearValues Status;      // 1 main list, 2 second list, else not listed
    YearValues Conference;  // index into ConferenceTable, 0 "Inactive"
    YearValues Division;
    YearValues ConfDivCode;
    YearValues StadiumType;
};

struct ConferenceRecord {
    std::string Name, Abbrev;
    int16_t DivisionCount = 0;
    std::array<std::string, 6> DivisionNames;    // 1..DivisionCount
    std::array<std::string, 6> DivisionAbbrevs;
};

struct GameCodeRecord {
    std::string Name;
    int16_t Code = 0;
};

// A team's games in table order (GameList 1..Count), with the recent-form
// values the trend engine caches per slot: RecentPct is the team's win
// fraction over its last N played games before the game (-1 fewer),
// RecentPctSet the N it was computed for (0 not computed), and
// OpponentRecentPct the opponent's RecentPct of the same game, filled with
// it.
struct TeamGamesRecord {
    int32_t Count = 0;
    std::vector<int32_t> GameList;
    std::vector<float> RecentPct;
    std::vector<int16_t> RecentPctSet;
    std::vector<float> OpponentRecentPct;
};

struct SeasonDb {
    // Folders, each ending with "/". DriveRoot stands for the root of the
    // program's drive: ZEMBRA_DRIVE, or the home folder when unset.
    std::string DriveRoot;
    std::string AppDir, SettingsDir, DataDir, HtmlDir, HelpDir;
    float WindowsMajorVersion = 0;

    // Teams, conferences and game codes.
    int16_t TeamCount = 0;
    int16_t TeamFileSeasons = 0;
    std::vector<TeamRecord> TeamTable;            // 1..TeamCount
    int16_t ConferenceCount = 0;
    std::vector<ConferenceRecord> ConferenceTable;  // 0..ConferenceCount
    int16_t GameCodeCount = 0;
    std::vector<GameCodeRecord> GameCodes;        // 1..GameCodeCount
    std::vector<TeamGamesRecord> TeamGames;       // 1..TeamCount

    // The season the season-file readers and writers work on.
    SeasonColumns Columns;

    // Games, dates and seasons.
    std::vector<GameRecord> GameTable;  // 1..GameTableCount
    int32_t GameTableCount = 0;
    std::vector<DateIndexEntry> DateIndex;  // 1..DateCount
    std::vector<std::string> DateTexts;     // parallel to DateIndex
    int16_t DateCount = 0;
    std::vector<SeasonEntry> SeasonTable;   // 1..SeasonCount
    std::vector<std::string> SeasonFiles;   // stats file names, ascending year
    int16_t SeasonCount = 0;

    // The date every view is computed for.
    int16_t Current_Date = 0;
    int16_t Current_Year = 0;
    int16_t CurrentWeek = 0;
    int16_t TodayDate = 0;

    // Games of the week that holds a date (FMS_GamesForDate), 1..count.
    std::vector<int32_t> WeekGames;

    // The shift of the current date's lines and totals by the line shifter.
    LineShiftState LineShifter;

    // Team lists of the current season.
    std::vector<int16_t> Class1Teams;     // 1..FMD_Class1_Count
    std::vector<int16_t> Class2Teams;     // 1..max(1, FMD_Class2_Count)
    int16_t FMD_Class1_Count = 0;
    int16_t FMD_Class2_Count = 0;
    std::vector<int16_t> Class1Position;  // 1..TeamCount, 0 when not listed
    int16_t TeamListsYear = 0;

    // The database method and its caption ("All Games Season To Date", ...).
    DatabaseMethod FMD_Data_Def;
    std::string FMD_Database;
    // First date of the selection of the season and from-a-date methods.
    int16_t RangeStartDate = 0;

    // The team database for Current_Date and FMD_Data_Def.
    std::vector<TeamData> FMD_Data;     // 1..TeamCount
    std::vector<PowerRecord> FMD_Power;  // 1..TeamCount
    float LeagueAvgTotal = 0;
    int16_t ForceRebuild = 0;       // -1: the next build is a full one (unless AllowIncremental)
    int16_t AllowIncremental = 0;   // -1: the season methods may step although ForceRebuild is set
    int16_t TeamsWithoutGames = 0;  // -1: the last season or from-a-date build left a main-list team without games
    int32_t FullBuilds = 0;         // team-database builds from nothing since the load: what a walk saved
    // The line set the spread and over/under counters of FMD_Data were
    // counted against; 0 before the first build.
    int16_t BuildLineSet = 0;
    // The blowout limit the margin sums were clipped with (0 in pro football).
    double BuildMarginLimit = 0;
    RankWork rankWork;

    bool validTeam(long long team) const { return team >= 1 && team <= TeamCount; }
    // Class1Teams(1..FMD_Class1_Count): empty while the list is, when the
    // vector may not even hold its unused slot 0.
    std::span<const int16_t> mainListTeams() const {
        if (FMD_Class1_Count <= 0 || Class1Teams.size() < 2) return {};
        return {Class1Teams.data() + 1, std::min(static_cast<size_t>(FMD_Class1_Count), Class1Teams.size() - 1)};
    }
};

// The cached recent-form values of every team no longer hold: after a
// load, a change of scores or schedules, or another number of games.
inline void FMS_MarkRecentFormStale(SeasonDb& db) {
    for (TeamGamesRecord& t : db.TeamGames) std::fill(t.RecentPctSet.begin(), t.RecentPctSet.end(), int16_t{0});
}

}  // namespace zb
