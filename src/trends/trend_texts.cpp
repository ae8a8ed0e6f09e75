/*
 * Words trend definitions and queries for the reader: the teams, the condition they come after,
 * the opponent and the dates. Small lookup helpers check an index before reading a table and raise
 * SubscriptOutOfRange when it is outside, while trendDatesKnown lets a caller test the dates of a
 * trend without an error being raised. TMS_Describe joins all the parts into one question and
 * takes its after phrase from TMS_AfterText; TMS_WhenShortText and TMS_WhenText word the dates
 * alone. The code only reads the database and vocabulary it is handed.
 */
#include "trends/trend_texts.h"

#include <cmath>

#include "season/errors.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/season_db.h"
#include "season/text.h"

namespace zb {

namespace {

// The caller passes the lowest index it accepts: 1 refuses entry 0, 0 allows it. The size is cast
// to a signed type so that a negative index compares as negative and fails.
template <class Table>
bool inTable(const Table& table, long long i, long long first) {
    return i >= first && i < static_cast<long long>(table.size());
}

// Returns a reference into the table itself, so the table must outlive its use.
template <class Table>
const auto& entry(const Table& table, long long i, long long first = 1) {
    if (!inTable(table, i, first)) throw ZbError(err::SubscriptOutOfRange);
    return table[static_cast<size_t>(i)];
}

const TeamRecord& teamOf(const SeasonDb& db, int16_t team) {
    return entry(db.TeamTable, team);
}
// The code is divided by 100 and rounded, not cut off, to get the table index: 312 gives 3 and 280
// also gives 3. Index 0 is accepted here, unlike for teams.
const ConferenceRecord& conferenceOf(const SeasonDb& db, long long code) {
    return entry(db.ConferenceTable, roundEven<int32_t>(code / 100.0), 0);
}
// Tests the position against the date count as well as both tables, so after one check either
// DateIndex or DateTexts can be read. Position 0 and negative positions fail.
bool dateKnown(const SeasonDb& db, int16_t position) {
    return position <= db.DateCount && inTable(db.DateIndex, position, 1) && inTable(db.DateTexts, position, 1);
}
const std::string& dateText(const SeasonDb& db, int16_t position) {
    if (!dateKnown(db, position)) throw ZbError(err::SubscriptOutOfRange);
    return db.DateTexts[static_cast<size_t>(position)];
}
// Follows a position to the date value stored there, which plainDate then splits into month, day
// and year.
int16_t datePosition(const SeasonDb& db, int16_t position) {
    if (!dateKnown(db, position)) throw ZbError(err::SubscriptOutOfRange);
    return static_cast<int16_t>(db.DateIndex[static_cast<size_t>(position)].Date);
}
int lowByte(int16_t v) {
    return v & 0xFF;
}
// The high byte of a date value holds the season's number in SeasonTable: 773 is 0x0305, so season
// 3 with a low byte of 5. The mask drops the sign extension of a negative value, so -256 gives 255
// and not -1.
int seasonOf(int16_t dateValue) {
    return (dateValue & 0xFFFF) >> 8;
}
bool seasonKnown(const SeasonDb& db, int16_t dateValue) {
    return seasonOf(dateValue) <= db.SeasonCount && inTable(db.SeasonTable, seasonOf(dateValue), 1);
}
std::string seasonYear(const SeasonDb& db, int16_t dateValue) {
    if (!seasonKnown(db, dateValue)) throw ZbError(err::SubscriptOutOfRange);
    return std::to_string(db.SeasonTable[static_cast<size_t>(seasonOf(dateValue))].Year);
}

// month/day/year without leading zeros.
std::string plainDate(int16_t d) {
    return std::to_string(FN_Month(d)) + "/" + std::to_string(FN_DayOfMonth(d)) + "/" + std::to_string(FN_Year(d));
}

}  // namespace

// Each line passes when its flag is unset or its lookup would succeed, so a true result means the
// table lookups in TMS_WhenShortText find their entries. Early and Late print a bare number and
// need no check. Months and weekdays must be at least 1 here, though the texts also accept entry
// 0.
bool trendDatesKnown(const SeasonDb& db, const TrendVocabulary& v, const TrendDef& d) {
    const int16_t f = d.DateFlags;
    const int n = lowByte(d.DateValue);
    return (!(f & date_flag::Range) || (dateKnown(db, d.FromIndex) && dateKnown(db, d.ToIndex))) &&
           (!(f & date_flag::Season) || seasonKnown(db, d.DateValue)) &&
           (!(f & date_flag::Month) || inTable(v.MonthNames, n, 1)) &&
           (!(f & date_flag::Weekday) || inTable(v.WeekdayNames, n, 1));
}

std::string TMS_WhenShortText(const SeasonDb& db, const TrendVocabulary& v, const TrendDef& q) {
    std::string t;
    const int16_t f = q.DateFlags;
    // One low byte serves as month, weekday or day limit, depending on the flags set, while the
    // season is read from the high byte of the same value.
    const int n = lowByte(q.DateValue);
    if (f & date_flag::Range)
        t += plainDate(datePosition(db, q.FromIndex)) + " to " + plainDate(datePosition(db, q.ToIndex));
    if (f & date_flag::CurrentDatabase) t += " Current Database";
    if (f & date_flag::Season) t += seasonYear(db, q.DateValue) + " Season";
    if (f & date_flag::Month) t += " Month of " + entry(v.MonthNames, n, 0);
    if (f & date_flag::Weekday) t += " On " + entry(v.WeekdayNames, n, 0);
    if (f & date_flag::Early) t += " Early Season, < " + std::to_string(n);
    if (f & date_flag::Late) t += " Late Season, > " + std::to_string(n);
    return trim(t);
}

namespace {

// One condition of the after phrase, its margin in brackets when set.
std::string condition(const char* token, int16_t margin) {
    // The closing bar marks the end of a condition for TMS_AfterText: a margin of 7 gives "Winning
    // (>7)|", a margin of 0 just "Winning|".
    return std::string(token) + (margin > 0 ? " (>" + std::to_string(margin) + ")|" : "|");
}

}  // namespace

// The texts start with a space because they are appended to a phrase. A type without a case, such
// as 1, gives an empty text and no error.
std::string stadiumTypeText(int16_t type) {
    switch (type) {
        case 0:
            return " Open/Natural";
        case 2:
            return " Open/Artificial";
        case 3:
            return " Dome";
        case 4:
            return " Retractable/Natural";
        case 5:
            return " Retractable/Artifical";
        default:
            return {};
    }
}

// Kinds are single bits, and the bit's position is the index of the name: kind 8 has log2 3 and
// reads entry 3, kind 1 reads entry 0. Zero and negative values are refused first, as they have no
// usable logarithm.
const std::string& opponentKindName(const TrendVocabulary& v, int32_t oppKind) {
    if (oppKind <= 0) throw ZbError(err::InvalidCall);
    return entry(v.OpponentKindNames, std::lround(std::log2(static_cast<double>(oppKind))), 0);
}

std::string TMS_AfterText(const TrendQuery& q) {
    const int32_t b = q.AfterBits;
    if (b == 0) return "Any Game";
    std::string t;
    if (b & after::Winning) t += condition("Winning", q.MarginSU);
    if (b & after::Losing) t += condition("Losing", q.MarginSU);
    if (b & after::WinningATS) t += condition("Winning_ATS", q.MarginATS);
    if (b & after::LosingATS) t += condition("Losing_ATS", q.MarginATS);
    if (b & after::GoingOver) t += condition("Going_Over", q.MarginOU);
    if (b & after::GoingUnder) t += condition("Going_Under", q.MarginOU);
    if (b & after::OnTheRoad) t += "On_The_Road|";
    if (b & after::AtHome) t += "At_Home|";
    if (b & after::AsFav) t += "As_Fav|";
    if (b & after::AsDog) t += "As_Dog|";
    if (b & after::GoodTeam) t += "Good_Team|";
    if (b & after::BadTeam) t += "Bad_Team|";
    t = trim(t);
    // Drops the last bar, which would otherwise become a trailing plus. The text is empty when
    // none of the bits set is one tested above, and pop_back must not run on an empty string.
    if (!t.empty()) t.pop_back();
    // Bars become plus signs and underscores spaces: "Winning (>7)|At_Home" reads "Winning (>7)+At
    // Home".
    return trim(replaceAll(replaceAll(t, "|", "+"), "_", " "));
}

std::string TMS_Describe(const SeasonDb& db, const TrendVocabulary& v, const TrendQuery& q) {
    std::string t;
    switch (q.TeamKind) {
        case team_kind::One:
            // A single team is read from entry 1 of the list, and only when no more than one is in
            // use.
            if (q.TeamsUsed > 1) {
                t = "All Teams";
            } else {
                const TeamRecord& r = teamOf(db, entry(q.Teams, 1));
                t = r.Place + " " + r.Nickname;
            }
            break;
        case team_kind::Conference:
            t = conferenceOf(db, q.ConfCode).Name + " Conf.";
            break;
        case team_kind::Bad:
            t = "Bad Teams";
            break;
        case team_kind::Good:
            t = "Good Teams";
            break;
        default:
            t = "All Teams";
    }
    t += ", After " + TMS_AfterText(q);
    if (q.AfterStreak > 1) t += " " + std::to_string(q.AfterStreak) + " Games";
    if (q.RestMode == rest::LessThan || q.RestMode == rest::MoreThan)
        t += std::string(q.RestMode == rest::LessThan ? " Less Than" : " More Than") + " " +
             formatNumber(q.RestLimit, "##") + " Days Rest";
    t += ", vs. ";
    // The kind decides how OppValue is read: as a team index, a conference code, a line in tenths
    // or a stadium type. The other kinds ignore it and print their name.
    switch (q.OppKind) {
        case opp::HeadToHead:
            t += " " + teamOf(db, q.OppValue).Place;
            break;
        case opp::VsConference:
            t += conferenceOf(db, q.OppValue).Name + " Conf.";
            break;
        case opp::ExactLine:
            // The line is kept in tenths, so -35 stands for -3.5, and 0 is shown as PK.
            t += " Any Opponent When The Line Is " +
                 (q.OppValue == 0 ? std::string("PK") : generalText(q.OppValue / 10.0));
            break;
        case opp::Stadium:
            t += stadiumTypeText(q.OppValue);
            break;
        default:
            t += opponentKindName(v, q.OppKind);
    }
    t += ", \r";
    const int16_t f = q.DateFlags;
    const int n = lowByte(q.DateValue);
    if (f & date_flag::Range) t += " From " + dateText(db, q.FromIndex) + " To " + dateText(db, q.ToIndex);
    if (f & date_flag::CurrentDatabase) t += " Current Database Only (" + db.FMD_Database + ")";
    if (f & date_flag::Season) t += " During the " + seasonYear(db, q.DateValue) + " Season";
    if (f & date_flag::Month) t += " During the Month of " + entry(v.MonthNames, n, 0);
    if (f & date_flag::Weekday) t += " When Playing on " + entry(v.WeekdayNames, n, 0);
    if (f & date_flag::Early) t += " Early Season Games, Less than " + std::to_string(n) + " days(s)";
    if (f & date_flag::Late) t += " Late Season Games, More than " + std::to_string(n) + " day(s)";
    return t;
}

std::string TMS_WhenText(const SeasonDb& db, const TrendVocabulary& v, const TrendQuery& q) {
    std::string t;
    const int16_t f = q.DateFlags;
    const int n = lowByte(q.DateValue);
    // Range, database and season each assign the text, so the last one set replaces those before
    // it; month, weekday, early and late are appended. With none of the flags set the result is
    // empty.
    if (f & date_flag::Range) t = "From " + dateText(db, q.FromIndex) + " To " + dateText(db, q.ToIndex);
    if (f & date_flag::CurrentDatabase) t = "Current Database (" + db.FMD_Database + ")";
    if (f & date_flag::Season) t = "During the " + seasonYear(db, q.DateValue) + " Season";
    if (f & date_flag::Month) t += " During the Month of " + entry(v.MonthNames, n, 0);
    if (f & date_flag::Weekday) t += " When Playing on " + entry(v.WeekdayNames, n, 0);
    if (f & date_flag::Early) t += " Early Season Games, Less than  " + std::to_string(n);
    if (f & date_flag::Late) t += " Late Season Games, More than  " + std::to_string(n);
    return t;
}

}  // namespace zb
