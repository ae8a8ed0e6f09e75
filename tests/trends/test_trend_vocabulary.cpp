// The trend vocabulary of each edition: point ranges, their names, the
// situation, opponent, month and weekday names, the after combinations.
#include <gtest/gtest.h>

#include <algorithm>

#include "trends/trend_vocabulary.h"

using namespace zb;

// Pins the fixed tables that trend code indexes by number, so that a changed name or a shifted
// position shows up at once. The first test goes from a line to its range and on to the range's
// name; the second compares whole tables and their sizes for each edition. The third rebuilds the
// after combinations, checks the rule they obey and then compares them with the list TMS_Elaborate
// hands out. Positions matter as much as contents, because the range, situation and combination
// are looked up by index.
TEST(TrendVocabulary, LinesFallIntoTheEditionsPointRanges) {
    struct Case {
        std::vector<Edition> editions;
        int16_t lineTenths;  // 990: no line
        int16_t range;
        const char* name;
    };
    // The rows sit at the edges of ranges. In PF 24 points still falls into range 6, the last one
    // with a line, while CF and CB go on to range 10 for 30 and above.
    const Case cases[] = {
        {{Edition::PF}, 200, 6, "20 +      "},
        {{Edition::CF, Edition::CB}, 200, 6, "20 -> 20.5"},
        {{Edition::PF, Edition::CF, Edition::CB}, 0, 0, "PK -> 2.5"},
        {{Edition::PF, Edition::CF, Edition::CB}, 25, 0, "PK -> 2.5"},
        {{Edition::PF, Edition::CF, Edition::CB}, 30, 1, " 3 -> 6.5"},
        {{Edition::PF}, 240, 6, "20 +      "},
        {{Edition::CF, Edition::CB}, 305, 10, "30 +"},
        {{Edition::CF, Edition::CB}, 315, 10, "30 +"},
        {{Edition::PF}, 990, 7, "No Lines "},
        {{Edition::CF, Edition::CB}, 990, 11, "No Lines "},
        {{Edition::PB, Edition::PH}, 15, 0, "PK -> 1.5"},
        {{Edition::PB, Edition::PH}, 20, 1, " 2 -> 3.5"},
        {{Edition::PB, Edition::PH}, 35, 1, " 2 -> 3.5"},
        {{Edition::PB, Edition::PH}, 175, 8, "16 -> 17.5"},
        {{Edition::PB, Edition::PH}, 195, 9, "18 + "},
        {{Edition::PB, Edition::PH}, 200, 9, "18 + "},
        {{Edition::PB, Edition::PH}, 250, 9, "18 + "},
        {{Edition::PB, Edition::PH}, 990, 10, "No Lines "},
    };
    for (const Case& c : cases)
        for (Edition e : c.editions) {
            const TrendVocabulary& v = TMS_Elaborate(e);
            // The division drops the half point before the lookup: 25 becomes 2 and stays in "PK
            // -> 2.5", 35 becomes 3. For 990 the second argument is false, which selects the "No
            // Lines" range.
            const int16_t r = v.rangeOfLine(c.lineTenths / 10, c.lineTenths != 990);
            EXPECT_EQ(r, c.range) << c.lineTenths << " in edition " << static_cast<int>(e);
            // at() throws for a range without a name instead of reading past the table.
            EXPECT_EQ(v.PointRangeNames.at(static_cast<size_t>(r)), c.name);
        }
}

TEST(TrendVocabulary, EachEditionsTablesAsShown) {
    struct Case {
        Edition edition;
        int16_t all, none, maxLine;
        std::vector<std::string> names;
    };
    // "No Lines" and "All Lines" take the last two positions, so PF with seven real ranges has
    // them at 7 and 8.
    const Case cases[] = {
        {Edition::PF,
         8,
         7,
         20,
         {"PK -> 2.5", " 3 -> 6.5", " 7 -> 9.5", "10 -> 13.5", "14 -> 16.5", "17 -> 19.5", "20 +      ", "No Lines ",
          "All Lines"}},
        {Edition::CB,
         12,
         11,
         30,
         {"PK -> 2.5", " 3 -> 6.5", " 7 -> 9.5", "10 -> 13.5", "14 -> 16.5", "17 -> 19.5", "20 -> 20.5", "21 -> 23.5",
          "24 -> 26.5", "27 -> 29.5", "30 +", "No Lines ", "All Lines"}},
        {Edition::PH,
         11,
         10,
         19,
         {"PK -> 1.5", " 2 -> 3.5", " 4 -> 5.5", " 6 -> 7.5", " 8 -> 9.5", "10 -> 11.5", "12 -> 13.5", "14 -> 15.5",
          "16 -> 17.5", "18 + ", "No Lines ", "All Lines"}},
    };
    for (const Case& c : cases) {
        const TrendVocabulary& v = TMS_Elaborate(c.edition);
        EXPECT_EQ(std::make_tuple(v.AllLinesIndex, v.NoLinesIndex, v.MaxRangeLine),
                  std::make_tuple(c.all, c.none, c.maxLine));
        EXPECT_EQ(v.PointRangeNames, c.names);
        // One entry per whole point from 0 to the largest line: 21 entries for PF, whose largest
        // is 20.
        EXPECT_EQ(v.LineToRange.size(), static_cast<size_t>(c.maxLine) + 1);
        // The captions count from 0 but the names from 1, so the same "All Games" stands at
        // different positions.
        EXPECT_EQ(v.SituationCaptions[0], "All Games");
        EXPECT_EQ(v.SituationNames[1], "All Games");
        EXPECT_EQ(v.SituationNames[9], "As Away Dog");
        EXPECT_EQ(v.OpponentKindNames[10], "Exact Line Value");
        EXPECT_EQ(v.MonthNames[12], "December");
        EXPECT_EQ(v.WeekdayNames[1], "Sunday");
        EXPECT_EQ(v.AfterCombos.size(), 727u);
    }
    // The college editions share one set of ranges and the two basketball-style tables another, so
    // checking one of each above covers both.
    EXPECT_EQ(TMS_Elaborate(Edition::CF).PointRangeNames, TMS_Elaborate(Edition::CB).PointRangeNames);
    EXPECT_EQ(TMS_Elaborate(Edition::PB).PointRangeNames, TMS_Elaborate(Edition::PH).PointRangeNames);
}

TEST(TrendVocabulary, AfterCombinationsTakeOneSideOfEachPairOrNeither) {
    const std::vector<int32_t> plain = TMS_BuildAfterCombos(false);
    ASSERT_EQ(plain.size(), 243u);  // 1..242
    // 17 and 19 are left out because both contain bits 1 and 16, the two sides of one pair; 18 and
    // 20 mix different pairs and stay.
    EXPECT_EQ(std::vector<int32_t>(plain.begin() + 1, plain.begin() + 19),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20}));
    EXPECT_EQ(std::count(plain.begin(), plain.end(), 17), 0);
    for (size_t i = 1; i < plain.size(); ++i) {
        const int32_t b = plain[i];
        // 0xC00 is 1024 and 2048 together, the two bits that only the longer list may use.
        EXPECT_EQ(b & 0xC00, 0);
        // Bit k and bit k + 4 exclude each other, which makes the pairs 1/16, 2/32, 4/64 and
        // 8/128; 256/512 is the fifth. Three choices for each of five pairs give 243, or 242
        // without the empty one.
        for (int k = 0; k < 4; ++k) EXPECT_FALSE((b >> k & 1) && (b >> (k + 4) & 1)) << b;
        EXPECT_FALSE((b & 256) && (b & 512)) << b;
    }
    const std::vector<int32_t> withGoodBad = TMS_BuildAfterCombos(true);
    ASSERT_EQ(withGoodBad.size(), 727u);
    EXPECT_EQ(withGoodBad[243], 1025);
    EXPECT_EQ(withGoodBad[485], 2049);
    EXPECT_EQ(std::vector<int32_t>(withGoodBad.begin(), withGoodBad.begin() + 243), plain);
    // The longer list is the plain one followed by two copies of entries 1 to 242, one with 1024
    // added and one with 2048: 1 + 3 * 242 = 727.
    for (size_t i = 1; i <= 242; ++i) {
        EXPECT_EQ(withGoodBad[i + 242], plain[i] | 1024);
        EXPECT_EQ(withGoodBad[i + 484], plain[i] | 2048);
    }
    // Each call builds its own list; the shared one stays as it was.
    EXPECT_EQ(TMS_BuildAfterCombos(false), plain);
    EXPECT_EQ(TMS_Elaborate(Edition::PF).AfterCombos, withGoodBad);
}
