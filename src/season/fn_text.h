#pragma once
// Day numbers and the fixed text formats in which dates, lines, totals,
// scores, records and percentages appear in pages, grids and settings.
//
// A day number is a signed 16-bit count: day 1 is 1 January 1970. A "date
// value" is a count of days from 30 December 1899 (25569 is 1 January 1970).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct SeasonDb;

// ---- standard number text and format patterns
// The shortest decimal text with up to `digits` significant digits, no
// leading zero before the point, a blank in front of zero and positive
// values and a minus sign in front of negative ones: " 12.5", " .5", "-3.2".
std::string standardText(double v, int digits);
inline std::string standardText(float v) { return standardText(static_cast<double>(v), 7); }
inline std::string standardText(int v) { return standardText(static_cast<double>(v), 15); }
inline std::string standardText(long v) { return standardText(static_cast<double>(v), 15); }
inline std::string standardText(long long v) { return standardText(static_cast<double>(v), 15); }
inline std::string standardText(short v) { return standardText(static_cast<double>(v), 15); }
// A double is written with up to 15 significant digits.
inline std::string standardTextDouble(double v) { return standardText(v, 15); }
// The general number-to-text form: as standardText, but without the sign
// blank and with a zero before a leading point: "12.5", "0.5", "-0.5", "0".
std::string generalText(double v, int digits = 15);

// Writes v by a pattern of digit places: "0" always written, "#" only when
// significant, ".0" one decimal rounded half away from zero. "00" writes 5
// as 05, "##0.0" writes 10 as 10.0, "##0.0##" writes 1.23456 as 1.235 and
// 12.5 as 12.5; more whole digits than places are all kept.
std::string formatNumber(double v, std::string_view pattern);

// ---- day numbers
int32_t FN_DateOfDay(int16_t d);
int16_t FN_DayOfDate(int32_t dateValue);
int16_t FN_DayOfYMD(int year, int month, int day);
int16_t FN_ParseDate(const std::string& text);
int16_t FN_ParseDateText(const std::string& text);
int FN_Year(int16_t d);
int FN_Month(int16_t d);
int FN_DayOfMonth(int16_t d);
int FN_Weekday(int16_t d);       // 1 Sunday .. 7 Saturday
int FN_WeekdayIndex(int16_t d);  // 0 Sunday .. 6 Saturday
std::string FN_WeekdayAbbr(int16_t d);

// The calendar parts of a day number without the 16-bit limit.
void civilOfDay(long long d, int& year, int& month, int& day);
long long dayOfCivil(int year, int month, int day);

// ---- date texts
std::string FN_DateText(int16_t d);         // 01/05/2020
std::string FN_DateText2(int16_t d);
std::string FN_DateLong(int16_t d);         // "Jan  5, 2020"
std::string FN_DateCaption(int16_t d);
std::string FN_DayTitle(int16_t d);         // "Sun. Jan  5, 2020"
std::string FN_DateSlashed(int16_t d);      // " 1/ 5/2020"
std::string FN_DateAndWeekday(int16_t d);   // "2020/01/05 (Sun.)"
std::string FN_DateTextL(int32_t d);
std::string FN_DateLongL(int32_t d);
std::string FN_DateCaptionL(int32_t d);
std::string FN_DayTitleL(int32_t d);
std::string FN_DateSlashedL(int32_t d);
int FN_YearL(int32_t d);
int FN_MonthL(int32_t d);
int FN_DayOfMonthL(int32_t d);

// ---- number texts
std::string FN_SpreadText(float x);
std::string FN_TotalText(float x);
std::string FN_ScoreText(int16_t s);
std::string FN_ScorePairText(int16_t a, int16_t b);
std::string FN_RotationText(int16_t r);
std::string FN_Number5(double v);
std::string FN_NumberText(double x);
std::string FN_ThousandsText(int32_t n);
// Won, lost, tied as "10-6-0"; the Pct form adds " (" percent ")".
std::string FN_RecordText(int16_t won, int16_t lost, int16_t tied);
std::string FN_RecordPctText(int32_t won, int32_t lost, int32_t tied);
std::string FN_SignedTenths(float& x);
std::string FN_PercentText(float& x);
std::string FN_PercentText2(float& x);
std::string FN_SignedThousandths(float x);
std::string FN_SignedThousandthsTrim(float x);

// ---- links and transforms
// The team's place name, linked to its team page when the team is in the
// main list of the current season.
std::string FN_TeamLink(const SeasonDb& db, int16_t team, const std::string& prefix);
std::string FN_URLDecode(const std::string& text);
std::string FN_Scramble(const std::string& text, const std::string& key);
std::string FN_Unscramble(const std::string& text, const std::string& key);

}  // namespace zb
