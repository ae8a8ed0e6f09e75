/*
 * Turns day numbers, scores, lines and percentages into the fixed texts the program shows, and
 * reads dates and encoded strings back. Number texts rest on one step: the value is printed in
 * scientific form, and its decimal digits are then cut, rounded or padded as text by standardText
 * or formatNumber. Date texts go from a day number through civilOfDay to calendar parts and then
 * through those two formatters; dayOfCivil is the way back. Nothing is kept between calls, but the
 * tenths and percent functions round the caller's own variable, and malformed dates, percent codes
 * or hex digits throw ZbError.
 */
#include "season/fn_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "season/errors.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/text.h"

namespace zb {

// ---------------------------------------------------------------- numbers

namespace {

// The decimal digits of a >= 0 with `sig` significant digits: digits and
// the power of ten of the first digit.
void significantDigits(double a, int sig, std::string& digits, int& exp10) {
    char buf[64];
    // The print has one digit before the point and sig - 1 after it, so 12.5 with sig 15 gives
    // digits 125000000000000 and exp10 1. Rounding that carries, as from 9.99 to 10, is already in
    // the exponent.
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, a);
    std::string s = buf;
    size_t e = s.find('e');
    exp10 = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') digits += s[i];
}

// a >= 0 rounded half away from zero to `decimals` places, reading the
// value as its 15-digit decimal text first (as the platform's Format did).
void fixedHalfUp(double a, int decimals, std::string& whole, std::string& frac) {
    // A zero value, or one too small to reach the last place, returns early with these zeros.
    whole = "0";
    frac.assign(static_cast<size_t>(decimals), '0');
    if (a == 0) return;
    std::string d;
    int e;
    // Rounding works on the 15-digit text, not the binary value: 2.675 is stored slightly below
    // that, yet its digits read 2675, so two decimals give 2.68.
    significantDigits(a, 15, d, e);
    // Digit k of d has the power of ten e - k.
    int places = e + 1 + decimals;  // digits kept
    std::string kept;
    bool roundUp = false;
    // A negative count means the first digit lies beyond the place that decides the rounding, as
    // for 0.001 with one decimal. A count of 0 still goes on: 0.05 with one decimal keeps no
    // digits, rounds up and becomes 0.1.
    if (places < 0) {
        return;
    } else if (places < static_cast<int>(d.size())) {
        kept = d.substr(0, static_cast<size_t>(places));
        roundUp = d[static_cast<size_t>(places)] >= '5';
    } else {
        // Places past the fifteenth digit are filled with zeros, since the text holds nothing more
        // for them.
        kept = d + std::string(static_cast<size_t>(places) - d.size(), '0');
    }
    // Propagate the round-up through the kept digits.
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        // When every kept digit was 9, or none was kept, the carry needs a new first digit: 9.96
        // with one decimal goes from 99 to 00 to 100, which splits into 10 and 0.
        if (i >= 0)
            kept[static_cast<size_t>(i)]++;
        else
            kept.insert(kept.begin(), '1');
    }
    // Values below 1 may have too few digits to split; leading zeros leave at least one digit for
    // the whole part, so 1 becomes 01 for 0.1.
    if (kept.size() < static_cast<size_t>(decimals) + 1)
        kept.insert(0, static_cast<size_t>(decimals) + 1 - kept.size(), '0');
    whole = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    frac = kept.substr(kept.size() - static_cast<size_t>(decimals));
    size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
}

}  // namespace

std::string standardText(double v, int sig) {
    // NaN shares the text of zero and must be caught here, because its printed form has no
    // exponent for significantDigits to find.
    if (v == 0 || std::isnan(v)) return " 0";
    std::string sign = v < 0 ? "-" : " ";
    std::string d;
    int e;
    significantDigits(std::fabs(v), sig, d, e);
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    // With 7 digits, 12345678 has exponent 7 and becomes 1.234568E+07, since plain digits would
    // claim more precision than was kept. On the small side 0.00001 is still written plainly, and
    // 0.000001 becomes 1E-06.
    if (e >= sig || e < -5) {
        // Scientific form, as in 1.234568E+07.
        std::string m = d.substr(0, 1);
        if (d.size() > 1) m += "." + d.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return sign + m + ex;
    }
    std::string out;
    // The three plain forms, by where the point falls: 0.05 has digit 5 and exponent -2 and gives
    // .05; 1200 has digits 12 and exponent 3 and gets two zeros back; 12.5 is split after its
    // second digit.
    if (e < 0) {
        out = "." + std::string(static_cast<size_t>(-e - 1), '0') + d;
    } else if (static_cast<int>(d.size()) <= e + 1) {
        out = d + std::string(static_cast<size_t>(e + 1) - d.size(), '0');
    } else {
        out = d.substr(0, static_cast<size_t>(e + 1)) + "." + d.substr(static_cast<size_t>(e + 1));
    }
    return sign + out;
}

std::string generalText(double v, int digits) {
    std::string s = standardText(v, digits);
    if (s[0] == ' ') s.erase(0, 1);
    // The zero goes after a minus sign, so -.5 becomes -0.5.
    size_t p = s[0] == '-' ? 1 : 0;
    if (s[p] == '.') s.insert(p, "0");
    return s;
}

std::string formatNumber(double v, std::string_view pattern) {
    size_t dot = pattern.find('.');
    std::string_view intPart = pattern.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // Only the number of decimal places and the count of zeros on each side matter; a # before the
    // point has no effect. For ##0.0## the value is rounded to three decimals, and trailing zeros
    // are then dropped down to one.
    int decimals = static_cast<int>(fracPart.size());
    int minDigits = 0;
    for (char c : intPart)
        if (c == '0') ++minDigits;
    int minDecimals = 0;
    for (char c : fracPart)
        if (c == '0') ++minDecimals;
    std::string whole, frac;
    fixedHalfUp(std::fabs(v), decimals, whole, frac);
    while (static_cast<int>(frac.size()) > minDecimals && frac.back() == '0') frac.pop_back();
    // Without a 0 place before the point, a zero whole part disappears, so 0.5 by #.0 is written
    // .5.
    if (whole == "0" && minDigits == 0) whole.clear();
    if (static_cast<int>(whole.size()) < minDigits) whole.insert(0, static_cast<size_t>(minDigits) - whole.size(), '0');
    std::string out = whole;
    if (!frac.empty()) out += "." + frac;
    // The sign is decided after rounding: -0.04 by ##0.0 is written 0.0, without a minus.
    bool zero = (whole.find_first_not_of('0') == std::string::npos) && (frac.find_first_not_of('0') == std::string::npos);
    if (v < 0 && !zero) out = "-" + out;
    return out;
}

// ---------------------------------------------------------------- days

long long dayOfCivil(int year, int month, int day) {
    // Roll months over as date building does: month 13 is next January.
    long long y = year + (month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12));
    // The double remainder keeps months of zero and below in 1 to 12: month 0 is December of the
    // year before, matching the year step above.
    int m = ((month - 1) % 12 + 12) % 12 + 1;
    // Days from 1970-01-01 of y/m/1 (proleptic Gregorian).
    y -= m <= 2;
    // January and February now count to the previous year, so a leap day is the last day of its
    // year. The calendar repeats every 400 years, or 146097 days; the y - 399 makes the division
    // round down for negative years.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    // Days before the month, counted from March: April gives (153 + 2) / 5 = 31 and May (306 + 2)
    // / 5 = 61.
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = era * 146097 + doe - 719468;
    // The day is added without a range check, so 31 April becomes 1 May and day 0 is the last day
    // of the month before.
    return days + 1 + (day - 1);  // day 1 is 1 January 1970
}

void civilOfDay(long long d, int& year, int& month, int& day) {
    // Undoes dayOfCivil step by step: the day is counted from 1 March of year 0, then split into a
    // 400-year era, a year, a month and a day. The shifts must stay equal in both functions.
    long long z = d - 1 + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // The leap days passed so far are taken out before dividing by 365; the last term keeps the
    // final day of the era in year 399 instead of 400.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted to the year that began in March, so they get their
    // calendar year back.
    year = static_cast<int>(y + (month <= 2));
}

int32_t FN_DateOfDay(int16_t d) { return 25568 + d; }
int16_t FN_DayOfDate(int32_t dateValue) { return to16(static_cast<long long>(dateValue) - 25568); }
int16_t FN_DayOfYMD(int year, int month, int day) { return to16(dayOfCivil(year, month, day)); }

// Reads month, day and year in that order, parted by slashes or, when there is no slash at all, by
// dots. A text with a single separator is refused.
int16_t FN_ParseDate(const std::string& text) {
    long long p = instr(text, "/");
    long long q = 0;
    if (p > 0) {
        q = instr(text, "/", p + 1);
    } else {
        p = instr(text, ".");
        if (p > 0) q = instr(text, ".", p + 1);
    }
    if (p == 0 || q == 0) throw ZbError(err::TypeMismatch);
    long long month, day, year;
    if (!parseLong(left(text, p - 1), month) || !parseLong(mid(text, p + 1, q - p - 1), day) ||
        !parseLong(mid(text, q + 1), year))
        throw ZbError(err::TypeMismatch);
    // These bounds keep the casts to int and the day sum from overflowing. They are not calendar
    // limits: 13/1/2019 is accepted and means 1 January 2020.
    if (year < -100000 || year > 100000 || month < -100000 || month > 100000 || day < -10000000 || day > 10000000)
        throw ZbError(err::Overflow);
    return to16(dayOfCivil(static_cast<int>(year), static_cast<int>(month), 1) + day - 1);
}

int16_t FN_ParseDateText(const std::string& text) { return FN_ParseDate(text); }

int FN_Year(int16_t d) {
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    return y;
}
int FN_Month(int16_t d) {
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    return m;
}
int FN_DayOfMonth(int16_t d) {
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    return dd;
}
// Day 1 was a Thursday: (1 + 3) % 7 + 1 = 5. The added 7 keeps days before 1970 in range, so day
// -3 gives 1, a Sunday.
int FN_Weekday(int16_t d) { return static_cast<int>(((static_cast<long long>(d) + 3) % 7 + 7) % 7) + 1; }
int FN_WeekdayIndex(int16_t d) { return FN_Weekday(d) - 1; }
std::string FN_WeekdayAbbr(int16_t d) {
    static const char* kDays = "SunMonTueWedThuFriSat";
    return std::string(kDays + 3 * (FN_Weekday(d) - 1), 3);
}

// ---------------------------------------------------------------- date texts

namespace {
std::string yearText(int year) { return right(standardText(year), 4); }
}  // namespace

std::string FN_DateText(int16_t d) {
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    return formatNumber(m, "00") + "/" + formatNumber(dd, "00") + "/" + yearText(y);
}

std::string FN_DateText2(int16_t d) { return FN_DateText(d); }

std::string FN_DateLong(int16_t d) {
    static const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    // The sign blank of standardText serves as padding: the last two characters of " 5" keep the
    // blank, while those of " 15" drop it.
    return std::string(kMonths + 3 * (m - 1), 3) + " " + right(standardText(dd), 2) + ", " + yearText(y);
}

std::string FN_DateCaption(int16_t d) { return FN_DateLong(d); }
std::string FN_DayTitle(int16_t d) { return FN_WeekdayAbbr(d) + ". " + FN_DateCaption(d); }

std::string FN_DateSlashed(int16_t d) {
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    return right(standardText(m), 2) + "/" + right(standardText(dd), 2) + "/" + yearText(y);
}

std::string FN_DateAndWeekday(int16_t d) {
    int y, m, dd;
    civilOfDay(d, y, m, dd);
    return formatNumber(y, "0000") + "/" + formatNumber(m, "00") + "/" + formatNumber(dd, "00") + " (" +
           FN_WeekdayAbbr(d) + ".)";
}

std::string FN_DateTextL(int32_t d) { return FN_DateText(to16(d)); }
std::string FN_DateLongL(int32_t d) { return FN_DateLong(to16(d)); }
std::string FN_DateCaptionL(int32_t d) { return FN_DateCaption(to16(d)); }
std::string FN_DayTitleL(int32_t d) { return FN_DayTitle(to16(d)); }
std::string FN_DateSlashedL(int32_t d) { return FN_DateSlashed(to16(d)); }
int FN_YearL(int32_t d) { return FN_Year(to16(d)); }
int FN_MonthL(int32_t d) { return FN_Month(to16(d)); }
int FN_DayOfMonthL(int32_t d) { return FN_DayOfMonth(to16(d)); }

// ---------------------------------------------------------------- number texts

std::string FN_SpreadText(float x) {
    // The two special values are tested exactly, before rounding. Other values lose their sign, so
    // -3.5 and 3.5 both give 3.5.
    if (x == 0) return "PK";
    if (x == 99) return "NL";
    return formatNumber(std::fabs(x), "##0.0");
}

std::string FN_TotalText(float x) {
    if (x == 0) return "NL";
    return formatNumber(std::fabs(x), "##0.0");
}

std::string FN_ScoreText(int16_t s) { return s == kNotPlayed ? std::string() : formatNumber(s, "##0"); }

std::string FN_ScorePairText(int16_t a, int16_t b) {
    // One missing score is enough to blank the pair; otherwise each side has at least two digits,
    // as in 07-10.
    if (a == kNotPlayed || b == kNotPlayed) return "-------";
    return formatNumber(a, "#00") + "-" + formatNumber(b, "#00");
}

std::string FN_RotationText(int16_t r) { return r == 0 ? std::string() : formatNumber(r, "0000"); }
std::string FN_Number5(double v) { return formatNumber(v, "####0"); }
std::string FN_NumberText(double x) { return standardText(x, 15).substr(1); }

std::string FN_ThousandsText(int32_t n) {
    std::string t = standardText(static_cast<long long>(n)).substr(1);
    if (t.size() > 3) t.insert(t.size() - 3, ",");
    return t;
}

std::string FN_RecordText(int16_t won, int16_t lost, int16_t tied) {
    return formatNumber(won, "##0") + "-" + formatNumber(lost, "##0") + "-" + formatNumber(tied, "#0");
}

std::string FN_RecordPctText(int32_t won, int32_t lost, int32_t tied) {
    // Ties are left out of the percentage: 10-6-1 gives 10 / 16, or 62.5. With no win or loss it
    // is 0, which avoids a division by zero.
    float p = (won + lost) == 0 ? 0.0f : static_cast<float>(won) / static_cast<float>(won + lost) * 100.0f;
    return formatNumber(won, "##0") + "-" + formatNumber(lost, "##0") + "-" + formatNumber(tied, "#0") + " (" +
           FN_PercentText2(p) + ")";
}

namespace {
// x rounded to a tenth, halves up: Int(x * 10 + 0.5) / 10.
float roundTenth(float x) { return static_cast<float>(std::floor(static_cast<double>(x * 10.0f) + 0.5) / 10.0); }

std::string percentText(float& x, const char* hundred) {
    // Rounding first lets the tests below judge the value that is printed: 99.96 becomes 100 and
    // takes the `hundred` text, and 9.97 becomes 10 and gets no extra blank. The caller's variable
    // keeps the rounded value.
    x = roundTenth(x);
    std::string s = standardText(x);
    std::string t;
    if (s.find('.') != std::string::npos)
        t = " " + s + "%";
    else if (x == 100)
        t = hundred;
    else if (x != 0)
        t = " " + s + ".0%";
    else
        t = " 0.0%";
    if (x < 10) t = " " + t;
    return t;
}

std::string signedThousandths(float x, bool pad) {
    std::string sign = x >= 0 ? "+" : "-";
    // Rounding to whole thousandths before the split lets the carry reach the whole part: 1.9996
    // becomes 2000, then 2 and 000, not 1 and 1000.
    double r = std::floor(std::fabs(static_cast<double>(x)) * 1000.0 + 0.5);
    long long w = static_cast<long long>(r / 1000.0);
    long long f = static_cast<long long>(r) - w * 1000;
    std::string whole = formatNumber(static_cast<double>(w), "##0");
    if (pad && whole.size() < 3) whole.insert(0, 3 - whole.size(), ' ');
    return sign + whole + "." + formatNumber(static_cast<double>(f), "000");
}
}  // namespace

std::string FN_SignedTenths(float& x) {
    // The sign and the padding follow the rounded value, which the caller also gets back: -0.04
    // gives "+ 0.0", -0.5 gives "- 0.5" and 12.5 gives "+12.5".
    x = roundTenth(x);
    std::string t = standardText(x).substr(1);
    if (t.find('.') == std::string::npos)
        t = x == 0 ? "0.0" : t + ".0";
    else if (std::fabs(x) < 1)
        t = "0" + t;
    if (std::fabs(x) < 10) t = " " + t;
    return (x >= 0 ? "+" : "-") + t;
}

std::string FN_PercentText(float& x) { return percentText(x, " 100.0%"); }
std::string FN_PercentText2(float& x) { return percentText(x, "100.0%"); }
std::string FN_SignedThousandths(float x) { return signedThousandths(x, true); }
std::string FN_SignedThousandthsTrim(float x) { return signedThousandths(x, false); }

// ---------------------------------------------------------------- links

std::string FN_TeamLink(const SeasonDb& db, int16_t team, const std::string& prefix) {
    // An unknown team yields the prefix alone. The prefix is put out unescaped, so callers must
    // pass finished HTML.
    if (!db.validTeam(team)) return prefix;
    const TeamRecord& t = db.TeamTable[team];
    // The link carries the team's entry in Class1Position, not its team number, and the size test
    // guards that lookup. Any other team gets its escaped name without a link.
    if (t.Status(db.Current_Year) == 1 && static_cast<size_t>(team) < db.Class1Position.size())
        return prefix + "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-" + std::to_string(db.Class1Position[team]) + "\">" +
               htmlEscape(t.Place) + "</A>";
    return prefix + htmlEscape(t.Place);
}

std::string FN_URLDecode(const std::string& text) {
    // Plus signs are replaced before the percent codes are decoded, so a real plus sent as %2B
    // survives.
    std::string s = replaceAll(text, "+", " ");
    std::string out;
    size_t p = s.find('%');
    out = s.substr(0, p);
    while (p != std::string::npos) {
        size_t next = s.find('%', p + 1);
        std::string piece = s.substr(p + 1, next == std::string::npos ? std::string::npos : next - p - 1);
        int hi = piece.size() >= 1 ? hexDigitValue(piece[0]) : -1;
        int lo = piece.size() >= 2 ? hexDigitValue(piece[1]) : -1;
        // A percent sign needs at least one hex digit after it. With just one, that digit alone is
        // the byte and the rest stays as text: %4G gives byte 4 and then G.
        if (hi < 0) throw ZbError(err::TypeMismatch);
        if (lo < 0) {
            out += static_cast<char>(hi);
            out += piece.substr(1);
        } else {
            out += static_cast<char>(hi * 16 + lo);
            out += piece.substr(2);
        }
        p = next;
    }
    return out;
}

std::string FN_Scramble(const std::string& text, const std::string& key) {
    std::string u = text;
    if (!key.empty()) {
        u.clear();
        for (size_t i = 1; i <= text.size(); ++i) {
            int c = static_cast<unsigned char>(text[i - 1]);
            // The index starts at 1, so the first byte takes the second key character and the
            // first key character comes in when i reaches the key length. FN_Unscramble must use
            // the same index. With key XYZ, A (65) plus Y (89) gives 154, hex 9A.
            int k = static_cast<unsigned char>(key[i % key.size()]);
            u += static_cast<char>((c + k) % 256);
        }
    }
    std::string out;
    for (unsigned char c : u) appendHex(out, c);
    return out;
}

std::string FN_Unscramble(const std::string& text, const std::string& key) {
    std::string v;
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        // An odd number of digits leaves the last one to form a byte by itself.
        for (size_t j = i; j < i + 2 && j < text.size(); ++j) {
            int h = hexDigitValue(text[j]);
            if (h < 0) throw ZbError(err::TypeMismatch);
            value = value * 16 + h;
        }
        v += static_cast<char>(value);
    }
    if (key.empty()) return v;
    std::string out;
    for (size_t i = 1; i <= v.size(); ++i) {
        int c = static_cast<unsigned char>(v[i - 1]);
        int k = static_cast<unsigned char>(key[i % key.size()]);
        // Adding 256 brings a negative difference back into the byte range: 44 - 100 = -56 becomes
        // 200, the byte that 200 + 100 had wrapped from.
        out += static_cast<char>(((c - k) % 256 + 256) % 256);
    }
    return out;
}

}  // namespace zb
