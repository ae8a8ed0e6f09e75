/*
 * Derives from one settings record what a trend search works with: the masks of after and opponent
 * conditions, the limits, the date filter, an estimate of the number of tests, and the titles.
 * Apart from the reset, the functions only read the settings. Switches that overrule one another
 * are settled in the small functions at the top, which the estimate and the title call as well.
 * The date filter also builds the wording that the title ends with, and the finished title adds
 * the count of trends found.
 */
#include "trends/seeker_settings.h"

#include <algorithm>
#include <cmath>

#include "season/fn_text.h"
#include "season/season_db.h"
#include "season/text.h"
#include "trends/trend_engine.h"
#include "trends/trend_records.h"
#include "trends/trend_vocabulary.h"

namespace zb {

namespace {

constexpr int32_t kOneAtATime = 1023;         // after bits 0..9
constexpr int32_t kGoodBadAfter = 0xC00;      // bits 10 and 11
// Unlike the masks above, this is a marker for the whole list and not a set of bits to test.
constexpr int32_t kEveryCombination = 9999;   // every entry of the after combinations
constexpr int32_t kOpponentKinds = 317;       // Any, Post Season, Division, Conference, Non-Conference, Head To Head
constexpr int32_t kGoodBadOpponents = 0x1800; // Good Teams, Bad Teams
constexpr int16_t kLongestDayList = 255;
constexpr int kStadiumTypes = 5;

// Positions count from 1; one outside the table gives an empty text.
std::string dateTextAt(const SeasonDb& db, int16_t position) {
    if (position < 1 || position >= static_cast<int16_t>(db.DateTexts.size())) return {};
    return db.DateTexts[static_cast<size_t>(position)];
}

// "55", "1.5": the shortest decimal form, no sign blank.
std::string plainNumber(double v) { return ltrim(standardTextDouble(v)); }

// The high byte, where the season index goes, is left alone. The low value has to stay within
// 0..255, as 300 would be stored as 44.
void setLowByte(int16_t& value, int16_t low) { value = static_cast<int16_t>((value & 0xFF00) | (low & 0xFF)); }

}  // namespace

// Fields not set here keep their values, among them IncludeGoodBad, FilterOption and the from and
// to entries.
void resetSeekerSettings(SeekerSettings& s) {
    s.DayLimit = 1;
    s.SampleLimit = 1;
    s.UnitsLimit = 1;
    s.PctLimit = 50;
    s.Margin = 0;
    s.MustWinBy = false;
    s.GameLimitEntry = 0;
    s.RangeOption = seeker_date::Range;
    s.TestPointRanges = true;
    s.TestAllSituations = true;
    s.IncludeAfter = true;
    s.IncludeAfterMultiple = false;
    s.IncludeOpponent = true;
    s.DoAllCombinations = true;
}

bool combineEnabled(const SeekerSettings& s) { return (s.IncludeAfter || s.IncludeAfterMultiple) && s.IncludeOpponent; }
bool seekerCombined(const SeekerSettings& s) { return combineEnabled(s) && s.DoAllCombinations; }

// The entry counts from 0, so entry 0 means a limit of one game.
int16_t seekerGameLimit(const SeekerSettings& s) { return static_cast<int16_t>(s.GameLimitEntry + 1); }

int32_t seekerAfterMask(const SeekerSettings& s) {
    // One at a time takes precedence when both after options are set. With the good/bad conditions
    // the mask is 1023 + 3072 = 4095.
    if (s.IncludeAfter) return s.IncludeGoodBad ? kOneAtATime | kGoodBadAfter : kOneAtATime;
    return s.IncludeAfterMultiple ? kEveryCombination : 0;
}

int32_t seekerOppMask(const SeekerSettings& s, Edition edition) {
    if (!s.IncludeOpponent) return opp::Any;
    int32_t mask = kOpponentKinds;
    if (s.IncludeGoodBad) mask |= kGoodBadOpponents;
    if (edition == Edition::PF) mask |= opp::Stadium;
    return mask;
}

// A margin left in the settings has no effect while its switch is off.
int16_t seekerMargin(const SeekerSettings& s) { return s.MustWinBy ? s.Margin : 0; }
int seekerSituations(const SeekerSettings& s) { return s.TestAllSituations ? 9 : 1; }

double seekerEstimate(const SeekerSettings& s, int16_t class1Count, Edition edition) {
    const double T = class1Count + 1.0, G = seekerGameLimit(s);
    const bool stadium = (seekerOppMask(s, edition) & opp::Stadium) != 0;
    const double stadiums = stadium ? kStadiumTypes : 0;
    const double b = !s.IncludeOpponent ? 1 : (s.IncludeGoodBad ? 7 : 5);
    // Tests per streak length of one team query's after steps.
    double steps = 0;
    // The good/bad conditions add two steps, matching the two extra bits in the after mask.
    if (s.IncludeAfter) steps = s.IncludeGoodBad ? 12 : 10;
    else if (s.IncludeAfterMultiple) steps = static_cast<double>(TMS_BuildAfterCombos(s.IncludeGoodBad).size() - 1);
    const bool after = s.IncludeAfter || s.IncludeAfterMultiple;
    double count = 0;
    if (!s.IncludeOpponent) {
        // One at a time is estimated without the good/bad conditions here.
        if (s.IncludeAfter) steps = 10;
        // With neither opponents nor after conditions the estimate is 0.
        count = after ? (steps * G + 1) * T : 0;
    } else if (after && s.DoAllCombinations) {
        // Combined, every after test is repeated for every opponent test. With 30 teams in
        // class1Count, one game, 10 steps and no good/bad or stadium tests, k is 11 and T is 31:
        // 11 * 31 * 5 + 11 * 29 * 31 = 11594, times 9 when all situations are tested.
        const double k = steps * G + 1;
        count = k * T * b + k * (T - 2) * T + (stadiums * steps * G + (stadium ? 1 : 0)) * T;
    } else {
        // Run separately, the two groups add instead of multiplying: the same settings give 11 *
        // 31 + 31 * 5 + 31 * 29 = 1395.
        const double opponents = T * b + T * (T - 2) + stadiums * T;
        count = (after ? (steps * G + 1) * T : 0) + opponents;
    }
    return count * seekerSituations(s);
}

std::string potentialText(double count) { return formatNumber(count, "##############") + " Combinations To Scan"; }
std::string foundText(double count) { return formatNumber(count, "#############0") + " Trends Found"; }

SeekerDateFilter seekerDateFilter(const SeekerSettings& s, const SeasonDb& db, const TrendVocabulary& v) {
    SeekerDateFilter f;
    // Two settings can each pick a date condition, and both then apply; the same pick in both is
    // applied once.
    auto chosen = [&](int option) { return s.RangeOption == option || s.FilterOption == option; };
    if (chosen(seeker_date::Range)) {
        f.DateFlags |= date_flag::Range;
        // The entries count from 0 and the date positions from 1.
        f.FromIndex = static_cast<int16_t>(s.FromEntry + 1);
        f.ToIndex = static_cast<int16_t>(s.ToEntry + 1);
        f.DateValue &= 0xFF;
        f.DateText += dateTextAt(db, f.FromIndex) + " To " + dateTextAt(db, f.ToIndex);
    }
    if (chosen(seeker_date::CurrentDatabase)) {
        f.DateFlags |= date_flag::CurrentDatabase;
        f.DateValue &= 0xFF;
        f.DateText += "Current Database Only (Season To Date)";
    }
    if (chosen(seeker_date::Month)) {
        f.DateFlags |= date_flag::Month;
        setLowByte(f.DateValue, s.Month);
        f.DateText += " During the Month of " + v.MonthNames.at(static_cast<size_t>(s.Month));
    }
    if (chosen(seeker_date::Season)) {
        f.DateFlags |= date_flag::Season;
        // The season index takes the high byte and leaves the low one for a month, weekday or day
        // limit: season 3 with month 10 gives 3 * 256 + 10 = 778.
        f.DateValue = static_cast<int16_t>((f.DateValue & 0xFF) | (s.SeasonIndex << 8));
        const int16_t year = db.SeasonTable.at(static_cast<size_t>(s.SeasonIndex)).Year;
        f.DateText += "During the " + std::to_string(year) + " Season";
    }
    if (chosen(seeker_date::Weekday)) {
        f.DateFlags |= date_flag::Weekday;
        setLowByte(f.DateValue, s.Weekday);
        f.DateText += " When Playing on " + v.WeekdayNames.at(static_cast<size_t>(s.Weekday));
    }
    if (chosen(seeker_date::Early)) {
        f.DateFlags |= date_flag::Early;
        setLowByte(f.DateValue, s.DayLimit);
        f.DateText += " Early Season Games, Less than " + dayLimitText(s.DayLimit);
    }
    if (chosen(seeker_date::Late)) {
        f.DateFlags |= date_flag::Late;
        setLowByte(f.DateValue, s.DayLimit);
        f.DateText += " Late Season Games, More than " + dayLimitText(s.DayLimit);
    }
    return f;
}

std::string dayLimitText(int16_t days) { return days == 1 ? "1 day" : std::to_string(days) + " days"; }

int16_t seekerDayCount(const SeasonDb& db) {
    if (db.SeasonTable.size() < 2) return 1;
    const SeasonEntry& first = db.SeasonTable[1];
    // The first listed season's length plus a tenth: 150 days give 165, while 240 give 264 and are
    // cut to 255, the most the low byte of the date value can hold.
    const double days = std::nearbyint((first.LastDate - first.FirstDate) * 1.1);
    return static_cast<int16_t>(std::clamp(days, 1.0, static_cast<double>(kLongestDayList)));
}

// Builds two lines ended by "\r\n", then the significance and date wording closed by a single
// "\r".
std::string seekerTitle(const SeekerSettings& s, const SignificanceSettings& sig, const std::string& dateText) {
    const std::string limit = std::to_string(seekerGameLimit(s));
    std::string t;
    if (s.IncludeAfter) t += "Test After One At A Time (up to " + limit + " games), ";
    if (s.IncludeAfterMultiple) t += "Test After Combinations (up to " + limit + " games), ";
    if (s.MustWinBy) t += "Must win or cover by " + std::to_string(s.Margin) + " pts, ";
    if (s.IncludeOpponent) t += "Test Opponents One at a Time, ";
    if (seekerCombined(s)) t += "Combine After and Opponents, ";
    if (s.IncludeGoodBad) t += "Test Good/Bad Teams, ";
    t += "\r\n";
    t += s.TestPointRanges ? "Include Point Ranges, " : "Ignore Point Ranges, ";
    t += s.TestAllSituations ? "Include Game Situations, " : "Ignore Game Situations, ";
    t += " Sample Limit = " + std::to_string(s.SampleLimit) + ", ";
    t += " Units Limit = " + std::to_string(s.UnitsLimit) + ", ";
    t += " Pct Limit = " + plainNumber(s.PctLimit) + ", ";
    t += "\r\n";
    t += sig.method != 1 ? plainNumber(sig.std) + " sigma significance, " : "default significance, ";
    return t + dateText + "\r";
}

std::string finishedTitle(const std::string& title, int32_t found, bool cancelled) {
    // The count follows directly, so the separation comes from the "\r" that ends the title.
    std::string t = title + std::to_string(found) + " Trends Found";
    if (cancelled) t += ", WARNING!  Seeker was cancelled before it completed!";
    return t;
}

}  // namespace zb
