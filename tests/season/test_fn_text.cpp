/*
 * Pins down the exact results of the date, number, link and rounding helpers. Text is compared
 * character by character, so padding blanks are part of what callers can rely on. The larger
 * groups run from tables of inputs and expected strings, and a failing row prints its input. The
 * tests share no mutable state, just one constant day number, and the link test fills its own
 * in-memory SeasonDb. Values that cannot be represented or parsed are expected to raise ZbError.
 */
#include <gtest/gtest.h>

#include "season/errors.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/season_db.h"

using namespace zb;

namespace {
// Day 1 is 1 January 1970, so this is one more than the usual count of days since that date, which
// is 18266.
const int16_t kJan5_2020 = 18267;  // a Sunday
}

TEST(DayNumbers, ConvertBothWays) {
    EXPECT_EQ(FN_DayOfYMD(1970, 1, 1), 1);
    // Day numbers and date serials differ by a constant 25568, so day 1 gives 25569 and the
    // reverse call subtracts the same amount.
    EXPECT_EQ(FN_DateOfDay(0), 25568);  // 31 December 1969
    EXPECT_EQ(FN_DateOfDay(1), 25569);
    EXPECT_EQ(FN_DayOfDate(25569), 1);
    EXPECT_EQ(FN_DayOfYMD(2020, 1, 5), kJan5_2020);
    // Out-of-range months and days roll over instead of failing: month 13 is next January, day 0
    // the last day of the month before, month 0 the previous December.
    EXPECT_EQ(FN_DayOfYMD(2021, 13, 1), FN_DayOfYMD(2022, 1, 1));
    EXPECT_EQ(FN_DayOfYMD(2021, 3, 0), FN_DayOfYMD(2021, 2, 28));
    EXPECT_EQ(FN_DayOfYMD(2021, 0, 1), FN_DayOfYMD(2020, 12, 1));
    // 17 September 2059 is the last day a signed 16-bit number can hold; the next day would be
    // 32768 and must throw, not wrap to a negative day.
    EXPECT_EQ(FN_DayOfYMD(2059, 9, 17), 32767);
    EXPECT_THROW(FN_DayOfYMD(2059, 9, 18), ZbError);
    EXPECT_THROW(FN_DayOfDate(25568 + 40000), ZbError);

    EXPECT_EQ(FN_Year(kJan5_2020), 2020);
    EXPECT_EQ(FN_Month(kJan5_2020), 1);
    EXPECT_EQ(FN_DayOfMonth(kJan5_2020), 5);
    EXPECT_EQ(FN_Weekday(kJan5_2020), 1);
    // Six days after the Sunday is a Saturday, which is 6 here, while FN_Weekday counts Sunday as
    // 1.
    EXPECT_EQ(FN_WeekdayIndex(kJan5_2020 + 6), 6);
    EXPECT_EQ(FN_WeekdayAbbr(kJan5_2020 + 1), "Mon");
    EXPECT_EQ(FN_Year(0), 1969);
    EXPECT_EQ(FN_DayOfMonth(0), 31);
    // Every day of a leap year round-trips.
    for (int16_t d = FN_DayOfYMD(2020, 1, 1); d <= FN_DayOfYMD(2020, 12, 31); ++d)
        ASSERT_EQ(FN_DayOfYMD(FN_Year(d), FN_Month(d), FN_DayOfMonth(d)), d);
}

// The month comes first, slashes and dots both separate, and leading zeros are optional. The 2060
// date is well formed but lies beyond the last 16-bit day.
TEST(DayNumbers, ParseDates) {
    EXPECT_EQ(FN_ParseDate("01/05/2020"), kJan5_2020);
    EXPECT_EQ(FN_ParseDate("1.5.2020"), kJan5_2020);
    EXPECT_EQ(FN_ParseDateText("12/31/2021"), FN_DayOfYMD(2021, 12, 31));
    EXPECT_THROW(FN_ParseDate("2020-01-05"), ZbError);
    EXPECT_THROW(FN_ParseDate("a/b/c"), ZbError);
    EXPECT_THROW(FN_ParseDate("1/1/2060"), ZbError);
}

TEST(DateTexts, Formats) {
    int16_t mar15 = FN_DayOfYMD(2021, 3, 15);
    EXPECT_EQ(FN_DateText(kJan5_2020), "01/05/2020");
    EXPECT_EQ(FN_DateText2(kJan5_2020), "01/05/2020");
    // A one-digit day is padded with a blank to two places, hence the two blanks after the month.
    EXPECT_EQ(FN_DateLong(kJan5_2020), "Jan  5, 2020");
    EXPECT_EQ(FN_DateLong(mar15), "Mar 15, 2021");
    EXPECT_EQ(FN_DateCaption(mar15), "Mar 15, 2021");
    EXPECT_EQ(FN_DayTitle(kJan5_2020), "Sun. Jan  5, 2020");
    EXPECT_EQ(FN_DateSlashed(kJan5_2020), " 1/ 5/2020");
    EXPECT_EQ(FN_DateSlashed(mar15), " 3/15/2021");
    EXPECT_EQ(FN_DateAndWeekday(kJan5_2020), "2020/01/05 (Sun.)");
    EXPECT_EQ(FN_DateTextL(kJan5_2020), "01/05/2020");
    EXPECT_THROW(FN_DateTextL(40000), ZbError);
}

TEST(NumberTexts, StandardTextAndPatterns) {
    struct Case {
        double v;
        int digits;
        const char* text;
    };
    // Non-negative numbers get a blank where the minus would stand, and no zero precedes a leading
    // point. The second field limits significant digits: 1234567 fits in 7, while 12345678 needs 8
    // and switches to exponent form.
    const Case standard[] = {
        {12.5, 7, " 12.5"}, {50, 7, " 50"},     {0.5, 7, " .5"},         {-3.2, 7, "-3.2"},
        {0, 7, " 0"},       {-0.25, 7, "-.25"}, {0.1f, 7, " .1"},        {1234567, 7, " 1234567"},
        {12345678, 7, " 1.234568E+07"},         {2.0 / 3.0, 15, " .666666666666667"}, {0.0001, 7, " .0001"},
        {100, 7, " 100"},
    };
    for (const auto& c : standard) EXPECT_EQ(standardText(c.v, c.digits), c.text) << c.v;

    // The general form: no sign blank, a zero before a leading point.
    const Case general[] = {
        {12.5, 15, "12.5"}, {0.5, 15, "0.5"}, {-0.25, 15, "-0.25"}, {0, 15, "0"}, {-3, 15, "-3"},
        {0.33333f, 7, "0.33333"}, {1e15, 15, "1E+15"}, {2.0 / 3.0, 15, "0.666666666666667"},
    };
    // Seven digits hide the noise of a float widened to double, as with 0.33333f. 1e15 has 16
    // digits before the point, so a limit of 15 forces the exponent.
    for (const auto& c : general) EXPECT_EQ(generalText(c.v, c.digits), c.text) << c.v;

    struct Pattern {
        double v;
        const char* pattern;
        const char* text;
    };
    // A 0 forces a digit and # shows one only if needed, so "##0.0##" turns 12 into 12.0. The
    // whole part is never cut: 12345 under "00" stays whole. Ties round away from zero in decimal:
    // 1.15 gives 1.2 although its binary value is slightly lower.
    const Pattern patterns[] = {
        {5, "00", "05"},          {5, "##0", "5"},         {0, "##0", "0"},        {101, "0000", "0101"},
        {10, "##0.0", "10.0"},    {12345, "00", "12345"},  {0, "#0", "0"},         {7, "#00", "07"},
        {3.25, "##0.0", "3.3"},   {1.15, "##0.0", "1.2"},  {0.04, "##0.0", "0.0"}, {-5, "00", "-05"},
        {99999, "####0", "99999"}, {2.5, "##0", "3"},
        {33.33333, "##0.0##", "33.333"}, {12, "##0.0##", "12.0"}, {0.0005, "##0.0##", "0.001"},
        {-3.25, "##0.0##", "-3.25"}, {12.345, "##0.00", "12.35"}, {-3, "##0.00", "-3.00"},
    };
    for (const auto& c : patterns) EXPECT_EQ(formatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(NumberTexts, LinesTotalsScoresAndCounts) {
    EXPECT_EQ(FN_SpreadText(0), "PK");
    EXPECT_EQ(FN_SpreadText(99), "NL");
    EXPECT_EQ(FN_SpreadText(-99), "99.0");  // only +99 marks a missing line
    // The sign is dropped, so -3.5 and 3.5 read alike.
    EXPECT_EQ(FN_SpreadText(-3.5f), "3.5");
    EXPECT_EQ(FN_TotalText(0), "NL");
    EXPECT_EQ(FN_TotalText(41.5f), "41.5");
    // 255 marks a score that is absent; in a pair, one such value replaces both numbers with
    // dashes.
    EXPECT_EQ(FN_ScoreText(255), "");
    EXPECT_EQ(FN_ScoreText(7), "7");
    EXPECT_EQ(FN_ScorePairText(7, 24), "07-24");
    EXPECT_EQ(FN_ScorePairText(105, 99), "105-99");
    EXPECT_EQ(FN_ScorePairText(24, 255), "-------");
    EXPECT_EQ(FN_RotationText(0), "");
    EXPECT_EQ(FN_RotationText(101), "0101");
    EXPECT_EQ(FN_Number5(42), "42");
    EXPECT_EQ(FN_NumberText(42), "42");
    EXPECT_EQ(FN_NumberText(12.5), "12.5");
    EXPECT_EQ(FN_ThousandsText(65000), "65,000");
    EXPECT_EQ(FN_ThousandsText(999), "999");
    EXPECT_EQ(FN_RecordText(10, 6, 0), "10-6-0");
    // Ties are left out of the percentage: 10 / (10 + 5) is 66.7. With no wins or losses the
    // result is 0.0 instead of a division by zero.
    EXPECT_EQ(FN_RecordPctText(10, 5, 1), "10-5-1 (  66.7%)");
    EXPECT_EQ(FN_RecordPctText(0, 0, 2), "0-0-2 (  0.0%)");
}

TEST(NumberTexts, SignedAndPercentForms) {
    struct Case {
        float in;
        const char* text;
        float after;
    };
    // The sign comes first and a one-digit whole part is padded after it. The third field is the
    // value left in the argument, which the call rounds in place: 3.46 becomes 3.5.
    const Case tenths[] = {{3.46f, "+ 3.5", 3.5f}, {-12, "-12.0", -12}, {0, "+ 0.0", 0}, {0.46f, "+ 0.5", 0.5f},
                           {15, "+15.0", 15}};
    for (const auto& c : tenths) {
        float x = c.in;
        EXPECT_EQ(FN_SignedTenths(x), c.text) << c.in;
        EXPECT_FLOAT_EQ(x, c.after);
    }
    // 55.55f is stored slightly below 55.55, yet must still round up to 55.6.
    const Case percents[] = {{12.34f, "  12.3%", 12.3f}, {100, " 100.0%", 100}, {0, "  0.0%", 0},
                             {0.46f, "   .5%", 0.5f},    {-3, "  -3.0%", -3},   {55.55f, "  55.6%", 55.6f}};
    for (const auto& c : percents) {
        float x = c.in;
        EXPECT_EQ(FN_PercentText(x), c.text) << c.in;
        EXPECT_FLOAT_EQ(x, c.after);  // the caller's variable is rounded too
    }
    float hundred = 100;
    EXPECT_EQ(FN_PercentText2(hundred), "100.0%");

    EXPECT_EQ(FN_SignedThousandths(2.5f), "+  2.500");
    EXPECT_EQ(FN_SignedThousandths(-12.3456f), "- 12.346");
    // Rounding carries into the whole part, so 2.9996 becomes 3.000. The next case keeps its minus
    // although the digits round to zero.
    EXPECT_EQ(FN_SignedThousandths(2.9996f), "+  3.000");
    EXPECT_EQ(FN_SignedThousandths(-0.0001f), "-  0.000");
    EXPECT_EQ(FN_SignedThousandths(1234.5f), "+1234.500");
    EXPECT_EQ(FN_SignedThousandthsTrim(2.5f), "+2.500");
    EXPECT_EQ(FN_SignedThousandthsTrim(-12.3456f), "-12.346");
}

TEST(LinksAndTransforms, TeamLinkUrlDecodeScramble) {
    SeasonDb db;
    db.TeamCount = 2;
    // Teams are numbered from 1, so two teams need three slots and slot 0 stays unused.
    db.TeamTable.resize(3);
    db.TeamTable[1].Place = "Arden";
    db.TeamTable[2].Place = "Bexley";
    db.Current_Year = 2021;
    db.TeamTable[1].Status.set(2021, 1);
    db.TeamTable[2].Status.set(2021, 2);
    db.Class1Position = {0, 1, 0};
    EXPECT_EQ(FN_TeamLink(db, 1, "@ "), "@ <A HREF=\"VUVEDA-MODE_VIEW_TEAM-1\">Arden</A>");
    EXPECT_EQ(FN_TeamLink(db, 2, "@ "), "@ Bexley");
    // A place name from the teams file is text, never markup.
    db.TeamTable[1].Place = "A&M <b>";
    db.TeamTable[2].Place = "O'Neil \"Q\"";
    // Ampersands have to be escaped before the other characters, or the & of a fresh &lt; would be
    // escaped again.
    EXPECT_EQ(FN_TeamLink(db, 1, ""), "<A HREF=\"VUVEDA-MODE_VIEW_TEAM-1\">A&amp;M &lt;b&gt;</A>");
    EXPECT_EQ(FN_TeamLink(db, 2, ""), "O&#39;Neil &quot;Q&quot;");

    EXPECT_EQ(FN_URLDecode("a%41b+c"), "aAb c");
    EXPECT_EQ(FN_URLDecode("100%25"), "100%");
    EXPECT_EQ(FN_URLDecode("plain"), "plain");
    EXPECT_THROW(FN_URLDecode("bad%zz"), ZbError);

    EXPECT_EQ(FN_Scramble("abc", ""), "616263");
    EXPECT_EQ(FN_Unscramble("616263", ""), "abc");
    EXPECT_EQ(FN_Scramble("", ""), "");
    EXPECT_EQ(FN_Unscramble("", ""), "");
    // The byte E9 is above 127, so it would show up sign extension in the round trip. The escape
    // ends there because s is not a hex digit.
    std::string secret = "p\xE9ss w0rd";
    EXPECT_EQ(FN_Unscramble(FN_Scramble(secret, "key"), "key"), secret);
}

TEST(Numeric, RoundingAndOverflow) {
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
    EXPECT_EQ(roundEven(-2.5), -2);
    // Unlike roundEven, ties move away from zero, so -2.5 gives -3 and not -2.
    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(-2.5), -3);
    // The range applies after rounding: 32767.6 becomes 32768, one more than int16_t holds.
    EXPECT_THROW(roundEven<int16_t>(32767.6), ZbError);
    EXPECT_THROW(to16(32768), ZbError);
    int16_t counter = 32767;
    EXPECT_THROW(addTo(counter, 1), ZbError);
    try {
        to16(-40000);
    } catch (const ZbError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
        EXPECT_EQ(e.description(), "Overflow");
    }
}
