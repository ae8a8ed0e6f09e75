/*
 * Checks the logic behind two small windows, the date picker and the choice of a rolling average's
 * length, without opening either. The date functions work on a season with three game dates and
 * turn a calendar day into a date with games, a list position or a look. The rolling average part
 * needs just a database definition, from which it derives the length to start with.
 */
#include <gtest/gtest.h>

#include "fixtures/fixture_builder.h"
#include "season/database_method.h"
#include "season/fn_text.h"
#include "season/season_db.h"
#include "tools/date_picker.h"
#include "tools/rolling_average.h"

using namespace zb;
using zb::test::day;

namespace {

// Game dates on 5 and 19 October and 2 November 2021.
SeasonDb threeDates() {
    SeasonDb db;
    // Entry 0 is a blank filler, so the dates are entries 1 to 3 and DateCount leaves the filler
    // out. Each entry holds the day, its first game and its number of games: games 1 and 2, then 3
    // and 4, then 5 and 6.
    db.DateIndex = {{}, {day(2021, 10, 5), 1, 2}, {day(2021, 10, 19), 3, 2}, {day(2021, 11, 2), 5, 2}};
    db.DateCount = 3;
    return db;
}

}  // namespace

TEST(DatePicker, TheCalendarSettlesOnTheNearestDateWithGamesInTheDirectionOfTheMove) {
    SeasonDb db = threeDates();
    struct Case {
        int16_t from;
        bool forward;
        int16_t expected;
    };
    // 12 October lies seven days from both neighbours, so the direction alone decides between
    // them. Outside the season the nearest end wins, whatever the direction.
    const Case cases[] = {
        {day(2021, 10, 12), false, day(2021, 10, 5)},   // same month: back
        {day(2021, 10, 12), true, day(2021, 10, 19)},   // a later month: forward
        {day(2021, 10, 19), false, day(2021, 10, 19)},  // a date with games stays
        {day(2021, 10, 1), false, day(2021, 10, 5)},    // never before the first date
        {day(2021, 11, 20), true, day(2021, 11, 2)},    // nor after the last
        {day(2022, 3, 1), false, day(2021, 11, 2)},     // today after the season: the nearer end
        {day(2021, 1, 1), true, day(2021, 10, 5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settleOnGameDate(db, c.from, c.forward), c.expected) << FN_DateText(c.from) << " " << c.forward;
    EXPECT_GT(monthKey(day(2021, 11, 1)), monthKey(day(2021, 10, 31)));
    // The key has to include the year: by month number alone, January would sort before the
    // December it follows.
    EXPECT_GT(monthKey(day(2022, 1, 1)), monthKey(day(2021, 12, 31)));
}

TEST(DatePicker, ListAndDayLooks) {
    SeasonDb db = threeDates();
    EXPECT_EQ(setDateListTexts(db),
              (std::vector<std::string>{FN_DateCaption(day(2021, 10, 5)), FN_DateCaption(day(2021, 10, 19)),
                                        FN_DateCaption(day(2021, 11, 2))}));
    // List positions start at 0, while the date index starts at 1: 19 October is entry 2 there and
    // position 1 here. A day without games has position -1.
    EXPECT_EQ(dateListPosition(db, day(2021, 10, 19)), 1);
    EXPECT_EQ(dateListPosition(db, day(2021, 10, 20)), -1);
    const int16_t today = day(2021, 10, 19);
    // The look combines two questions: 1 is a plain day, 2 a day with games, 3 today without games
    // and 4 today with games.
    EXPECT_EQ(dayStyle(db, day(2021, 10, 6), today), 1);
    EXPECT_EQ(dayStyle(db, day(2021, 10, 5), today), 2);
    EXPECT_EQ(dayStyle(db, today, today), 4);
    EXPECT_EQ(dayStyle(db, day(2021, 10, 6), day(2021, 10, 6)), 3);
    EXPECT_EQ(setDateCaption(kPickCurrentDate), "Set Current Date");
    EXPECT_EQ(setDateCaption(kPickFirstDate), "Set Fixed At Date");
    EXPECT_EQ(setDateHelpContext(kPickFirstDate), 1950);
    EXPECT_EQ(setDateHelpContext(kPickCurrentDate), 2570);
}

TEST(RollingAverageWindow, OpensOnTheLengthOfTheAverageBuiltLastElseSix) {
    std::vector<std::string> texts = rollingAverageListTexts();
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[0], "  01 Games");
    EXPECT_EQ(texts[29], "  30 Games");
    struct Case {
        int32_t built, games;
        int16_t expected;
    };
    // The stored length counts for methods 3 and 4 alone and is held between 1 and 30, so 40 opens
    // on 30 and 0 on 1. Methods 1 and 2 open on 6 even though 12 is stored.
    const Case cases[] = {{2, 12, 6}, {1, 12, 6}, {3, 12, 12}, {4, 1, 1}, {3, 40, 30}, {4, 0, 1}};
    for (const Case& c : cases) {
        DatabaseMethod def;
        def.Current_Method = c.built;
        def.Number_Of_Games = c.games;
        EXPECT_EQ(rollingAverageOpeningGames(def), c.expected) << c.built << " " << c.games;
    }
}
