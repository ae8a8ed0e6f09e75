#pragma once
// The Trend Seeker's settings as its window holds them, and what follows
// from them before a run: the masks of after conditions and opponent
// kinds, the estimate of the combinations to scan, the date filter with
// its text, and the title of the list a run saves.

#include <cstdint>
#include <string>

#include "season/edition_profile.h"

namespace zb {

struct SeasonDb;
struct SignificanceSettings;
struct TrendVocabulary;

// The date options of the window, by their index.
namespace seeker_date {
inline constexpr int Range = 0;            // "From:" .. "To:"
inline constexpr int CurrentDatabase = 1;  // "Current Database Only (Season To Date)"
inline constexpr int Month = 2;
inline constexpr int Season = 3;
inline constexpr int Weekday = 4;
inline constexpr int Early = 5;
inline constexpr int Late = 6;
inline constexpr int None = -1;  // no "Filter Games" option chosen
}  // namespace seeker_date

struct SeekerSettings {
    bool IncludeAfter = false;          // after conditions one at a time
    bool IncludeAfterMultiple = false;  // every after combination
    int16_t GameLimitEntry = 0;         // position 0..9 of the game-limit list
    bool MustWinBy = false;             // "Must win or cover by:" chosen
    int16_t Margin = 0;                 // position 0..99 of the margin list
    bool IncludeOpponent = false;
    bool DoAllCombinations = false;  // counts only while it is enabled
    bool IncludeGoodBad = false;
    int RangeOption = seeker_date::Range;  // Range, CurrentDatabase or Season
    int FilterOption = seeker_date::None;  // None, Month, Weekday, Early or Late
    int16_t FromEntry = 0;                 // positions of the "From:" and "To:" lists
    int16_t ToEntry = 0;
    int16_t SeasonIndex = 1;  // in SeasonTable
    int16_t Month = 1;        // 1..12
    int16_t Weekday = 1;      // 1 Sunday..7 Saturday
    int16_t DayLimit = 1;     // days into each season
    bool TestAllSituations = false;
    bool TestPointRanges = false;
    int16_t SampleLimit = 1;  // 1..100
    int16_t UnitsLimit = 1;   // 1..100
    double PctLimit = 50;     // 50..99
};

// The settings the window comes back to each time it is shown: both
// after modes' first choice, opponents, combined, situations and point
// ranges on, "From:" chosen, game limit 1, margin 0, the lowest limits.
// The dates, the "Filter Games" choice and "Test Good/Bad Teams" stay.
void resetSeekerSettings(SeekerSettings& s);

// Combining counts when an after mode and the opponent box are both on.
bool combineEnabled(const SeekerSettings& s);
bool seekerCombined(const SeekerSettings& s);

int16_t seekerGameLimit(const SeekerSettings& s);  // 1..10
// 0, 1023 (4095 with good/bad teams) or 9999 for every after combination.
int32_t seekerAfterMask(const SeekerSettings& s);
// Opponent-kind bits: Any alone, or the kinds tried one at a time.
int32_t seekerOppMask(const SeekerSettings& s, Edition edition);
// The margin every after condition must be won or covered by.
int16_t seekerMargin(const SeekerSettings& s);
// 9 situations or "All Games" alone.
int seekerSituations(const SeekerSettings& s);

// The quick estimate shown before a run, from the number of main-list
// teams.
double seekerEstimate(const SeekerSettings& s, int16_t class1Count, Edition edition);
// "<count> Combinations To Scan", no digits for 0.
std::string potentialText(double count);
// "<count> Trends Found".
std::string foundText(double count);

struct SeekerDateFilter {
    int16_t DateFlags = 0;
    int16_t DateValue = 0;
    int16_t FromIndex = 0;
    int16_t ToIndex = 0;
    std::string DateText;
};
SeekerDateFilter seekerDateFilter(const SeekerSettings& s, const SeasonDb& db, const TrendVocabulary& v);

// "1 day", "2 days", ...
std::string dayLimitText(int16_t days);
// The last entry of the day-limit list: the first season's length in
// days and a tenth more, at most 255.
int16_t seekerDayCount(const SeasonDb& db);

// The title of the list a run saves, up to the date text; Finish adds
// the count and the warning of a cancelled run.
std::string seekerTitle(const SeekerSettings& s, const SignificanceSettings& sig, const std::string& dateText);
std::string finishedTitle(const std::string& title, int32_t found, bool cancelled);

}  // namespace zb
