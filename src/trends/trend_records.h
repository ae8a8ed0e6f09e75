#pragma once
// A trend is a question about past games: which teams, after what kind of
// previous game, against which opponents, with how much rest, in which part
// of the calendar. TrendQuery holds it as the engine runs it (with the whole
// team list), TrendDef packed for storage (one team or a team rule), and
// TrendRecord is a stored trend: its question, the result-table cell that
// made it worth keeping, the record shown then, the side to play and the
// units won. Trend lists are arrays of TrendRecord with a header.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "season/edition_profile.h"

namespace zb {

struct SeasonDb;

// Which teams a query covers (TeamKind). Any other value counts as One.
namespace team_kind {
inline constexpr int16_t One = 1;
inline constexpr int16_t Conference = 2;  // ConfCode: conference x 100 (+ division)
inline constexpr int16_t All = 3;
inline constexpr int16_t Bad = 4;
inline constexpr int16_t Good = 5;
}  // namespace team_kind

// After-condition bits (AfterBits, and the flags of a previous game).
namespace after {
inline constexpr int32_t Winning = 1;
inline constexpr int32_t WinningATS = 2;
inline constexpr int32_t GoingOver = 4;
inline constexpr int32_t AtHome = 8;
inline constexpr int32_t Losing = 16;
inline constexpr int32_t LosingATS = 32;
inline constexpr int32_t GoingUnder = 64;
inline constexpr int32_t OnTheRoad = 128;
inline constexpr int32_t AsFav = 256;
inline constexpr int32_t AsDog = 512;
inline constexpr int32_t GoodTeam = 1024;  // the previous opponent was a good team
inline constexpr int32_t BadTeam = 2048;
}  // namespace after

// Opponent kinds (OppKind): bit k is OpponentKindNames(k).
namespace opp {
inline constexpr int32_t Any = 1;
inline constexpr int32_t RegularSeason = 2;
inline constexpr int32_t PostSeason = 4;
inline constexpr int32_t Division = 8;
inline constexpr int32_t Conference = 16;
inline constexpr int32_t NonConference = 32;
inline constexpr int32_t Home = 64;
inline constexpr int32_t Away = 128;
inline constexpr int32_t HeadToHead = 256;    // OppValue: the opponent
inline constexpr int32_t VsConference = 512;  // OppValue: a conference code as ConfCode
inline constexpr int32_t ExactLine = 1024;    // OppValue: |line| in tenths, 0 a pick
inline constexpr int32_t GoodTeams = 2048;
inline constexpr int32_t BadTeams = 4096;
inline constexpr int32_t Stadium = 8192;  // OppValue: the home team's stadium type
}  // namespace opp

// Days of rest (RestMode).
namespace rest {
inline constexpr int16_t Any = 1;
inline constexpr int16_t LessThan = 2;
inline constexpr int16_t MoreThan = 4;
}  // namespace rest

// Date filters (DateFlags). A query holds exactly one of Range,
// CurrentDatabase and Season, and at most one of the per-game filters
// Month, Weekday, Early and Late (their argument is DateValue's low byte;
// the season index is its high byte).
namespace date_flag {
inline constexpr int16_t CurrentDatabase = 0x02;
inline constexpr int16_t Month = 0x04;
inline constexpr int16_t Season = 0x08;
inline constexpr int16_t Weekday = 0x10;
inline constexpr int16_t Range = 0x20;  // FromIndex..ToIndex of DateIndex
inline constexpr int16_t Early = 0x40;
inline constexpr int16_t Late = 0x80;
}  // namespace date_flag

// The room the old program gave a query's team list; lists here are not
// bounded by it.
int16_t MaxTrendTeams(Edition edition);

// A trend's description: empty, or a text (which may be ""). Both forms
// survive a trend file as stored; compared, empty equals "".
using TrendDescription = std::optional<std::string>;
bool sameDescription(const TrendDescription& a, const TrendDescription& b);

struct TrendQuery {
    int16_t TeamKind = 0;
    int16_t TeamsUsed = 0;
    std::vector<int16_t> Teams{0};  // 1..TeamsUsed; 0 unused
    int16_t ConfCode = 0;
    int32_t OppKind = 0;  // exactly one opponent-kind bit
    int16_t OppValue = 0;
    int32_t AfterBits = 0;    // 0 any previous game
    int16_t AfterStreak = 0;  // each condition held in at least the last N games
    int16_t MarginSU = 0;     // "by more than" margins of the previous game; 0 none
    int16_t MarginATS = 0;
    int16_t MarginOU = 0;
    int16_t RestMode = 0;
    int16_t RestLimit = 0;
    TrendDescription Description;
    int16_t DateFlags = 0;
    int16_t DateValue = 0;
    int16_t FromIndex = 0;  // DateIndex positions of a range of dates
    int16_t ToIndex = 0;

    // Team i of the list (1..TeamsUsed); a position outside the list
    // raises the subscript error.
    int16_t team(int i) const;
    // Replaces the team list.
    void setTeams(const std::vector<int16_t>& teams);
};

struct TrendDef {
    int16_t TeamKind = 0;
    int16_t Reserved = 0;
    int16_t Team = 0;
    int16_t ConfCode = 0;
    int32_t OppKind = 0;
    int16_t OppValue = 0;
    int32_t AfterBits = 0;
    int16_t AfterStreak = 0;
    int16_t MarginSU = 0;
    int16_t MarginATS = 0;
    int16_t MarginOU = 0;
    int16_t RestMode = 0;
    int16_t RestLimit = 0;
    TrendDescription Description;
    int16_t DateFlags = 0;
    int16_t DateValue = 0;
    int16_t FromIndex = 0;
    int16_t ToIndex = 0;
};

inline constexpr size_t kTrendRecordTextLength = 20;

struct TrendRecord {
    TrendDef Def;
    int16_t Column = 0;      // 1 straight up, 4 against the spread, 7 over/under
    int16_t PointRange = 0;  // 0..AllLinesIndex
    int16_t Situation = 0;   // 1..9
    std::string RecordText = std::string(kTrendRecordTextLength, ' ');
    int16_t Direction = 0;  // 1 play with the trend, 0 against it
    float Units = 0;
};

// A list of stored trends with its header. Trends[0] is never a trend but
// is stored with the others; 1..n are the trends.
struct TrendListData {
    double Date = 0;  // a date value with the time of day as its fraction
    std::string Title;
    std::vector<TrendRecord> Trends{TrendRecord{}};

    int32_t upperBound() const { return static_cast<int32_t>(Trends.size()) - 1; }
};

TrendDef TMS_PackQuery(const TrendQuery& query);
// The stored question with its team list rebuilt from the current season's
// tables: every main-list team for all, good and bad teams, the members of
// the conference or division for a conference trend, else the one team.
TrendQuery TMS_UnpackTrend(const SeasonDb& db, const TrendRecord& trend);
// The same question and cell; the record text, direction and units do not
// count.
bool TRND_ConditionsEqual(const TrendRecord& a, const TrendRecord& b);

// A stored trend that names no team (team 0 alone after unpacking), as the
// My Trends list drops it.
bool isEmptyTrend(const SeasonDb& db, const TrendRecord& trend);

// Net units of playing a record's wins W against its losses L in the
// better direction: the larger count minus the juice times the smaller,
// in double precision from the single-precision juice.
double TMS_CellUnits(int32_t wins, int32_t losses, float juiceFactor);
// The same rounded to a whole number of units, halves to even.
int32_t TMS_WholeUnits(int32_t wins, int32_t losses, float juiceFactor);

}  // namespace zb
