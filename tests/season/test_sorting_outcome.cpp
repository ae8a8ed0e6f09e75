/*
 * Pins down season helpers that turn scores into outcome codes, order values and games, and report
 * to the user. The sort tests share one layout: data sit at 1 to n and element 0 is a placeholder.
 * Sorters that carry an index return each original position beside its value, and the rotation
 * test reads table positions from such an index. The status and meter tests pass a FakeUi, which
 * records what was shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixtures/fake_services.h"
#include "season/outcome.h"
#include "season/season_db.h"
#include "season/sorting.h"

using namespace zb;

TEST(GameOutcome, SpreadAndTotalCases) {
    struct Case {
        float total, line;
        int16_t visitor, home;
        int16_t spread, totalOutcome;
    };
    const Case cases[] = {
        {41, 3, 24, 17, 1, 3},   {40.5f, 7, 24, 17, 3, 1}, {41, 10, 24, 17, 2, 3}, {41, -2, 24, 17, 1, 3},
        {50, -7, 17, 24, 3, 2},  {50, -7, 20, 24, 1, 2},   {30, -7, 10, 24, 2, 1}, {41, 99, 24, 17, 0, 3},
        {41, -99, 24, 17, 0, 3}, {41, 3, 255, 255, 0, 0},  {41, 3, 255, 17, 0, 0}, {41, 3, 24, 255, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1, which no case expects, exposes an output the call leaves unset; a start
        // of 0 would hide it in the cases that expect 0.
        int16_t s = -1, t = -1;
        UT_GameOutcome(c.total, c.line, c.visitor, c.home, s, t);
        EXPECT_EQ(s, c.spread) << c.visitor << "-" << c.home << " line " << c.line;
        EXPECT_EQ(t, c.totalOutcome) << c.visitor << "-" << c.home << " total " << c.total;
    }
}

TEST(Sorts, ValuesWithIndexMovesIndexAlong) {
    SortBuffers b;
    b.resize(3);
    b.SortValues = {0, 3.5f, 1.2f, 2.7f};
    b.SortIndex = {0, 1, 2, 3};
    UT_SortValuesWithIndex(b, 3);
    EXPECT_EQ(b.SortValues, (std::vector<float>{0, 1.2f, 2.7f, 3.5f}));
    EXPECT_EQ(b.SortIndex, (std::vector<int32_t>{0, 2, 3, 1}));
}

TEST(Sorts, QuicksortOrderOfEqualKeys) {
    // The order of equal keys is what the algorithm leaves; views rely on it.
    struct Case {
        std::vector<float> values;
        std::vector<int32_t> order;
    };
    // Equal keys are not kept in input order: three 1s come out as 3, 2, 1. In the last row 0.01
    // and 0.02 must rank above both zeros, so keys cannot be rounded to whole numbers.
    const Case cases[] = {
        {{1, 1, 1}, {3, 2, 1}},
        {{2, 1, 2, 1}, {4, 2, 1, 3}},
        {{5, 5, 1, 5, 5}, {3, 4, 5, 2, 1}},
        {{0, 0.01f, 0, 0.02f}, {3, 1, 2, 4}},
    };
    for (const auto& c : cases) {
        SortBuffers b;
        int n = static_cast<int>(c.values.size());
        b.resize(static_cast<size_t>(n));
        for (int i = 1; i <= n; ++i) {
            b.SortValues[i] = c.values[static_cast<size_t>(i - 1)];
            b.SortIndexLong[i] = i;
        }
        UT_SortValuesWithIndexLong(b, n);
        std::vector<int32_t> got(b.SortIndexLong.begin() + 1, b.SortIndexLong.end());
        EXPECT_EQ(got, c.order);
    }
}

TEST(Sorts, LargeInputsSortCompletely) {
    // Adversarial and random inputs that need far more than 100 pending ranges.
    std::mt19937 rng(7);
    // Three shapes: random with many repeats, strictly falling from 19999 to 0, and a repeating 1,
    // 2, 0. The fixed seed keeps the random one the same on each run.
    for (int kind = 0; kind < 3; ++kind) {
        int n = 20000;
        SortBuffers b;
        b.resize(static_cast<size_t>(n));
        for (int i = 1; i <= n; ++i) {
            b.SortValues[i] = kind == 0 ? static_cast<float>(rng() % 1000) : kind == 1 ? static_cast<float>(n - i)
                                                                                       : static_cast<float>(i % 3);
            b.SortIndex[i] = i;
        }
        std::vector<float> original = b.SortValues;
        UT_SortValuesWithIndex(b, n);
        for (int i = 2; i <= n; ++i) ASSERT_LE(b.SortValues[i - 1], b.SortValues[i]);
        for (int i = 1; i <= n; ++i) ASSERT_EQ(original[b.SortIndex[i]], b.SortValues[i]);
    }
}

TEST(Sorts, StringsByCharacterCode) {
    std::vector<std::string> list = {"", "beta", "Alpha", "alpha", "Zulu", "Beta"};
    UT_SortStrings(list, 5);
    EXPECT_EQ(list, (std::vector<std::string>{"", "Alpha", "Beta", "Zulu", "alpha", "beta"}));

    std::vector<std::string> keyed = {"", "xx3", "xx1", "xx2"};
    UT_SortStringsByKey(keyed, 3, 3, 1, 1, 0);
    EXPECT_EQ(keyed, (std::vector<std::string>{"", "xx1", "xx2", "xx3"}));
    UT_SortStringsByKey(keyed, 3, 3, 1, -1, 0);
    EXPECT_EQ(keyed, (std::vector<std::string>{"", "xx3", "xx2", "xx1"}));
    // Date key: position 8 for 9 characters, then position 5 for 6.
    std::vector<std::string> dated = {"", "abcdAAABBBBBBBBB", "abcdZZZAAAAAAAAA"};
    // The first record's key is BBBBBBBBB followed by AAABBB, the second's AAAAAAAAA followed by
    // ZZZAAA, so the second comes first although its position 5 is higher.
    UT_SortStringsByKey(dated, 2, 1, 1, 1, 1);
    EXPECT_EQ(dated[1], "abcdZZZAAAAAAAAA");

    struct Rec {
        std::string Name;
        int id;
    };
    std::vector<Rec> recs = {{"", 0}, {"West", 1}, {"East", 2}, {"North", 3}};
    UT_SortRecordsByName(recs, 3);
    EXPECT_EQ(recs[1].id, 2);
    EXPECT_EQ(recs[3].id, 1);
}

TEST(Sorts, IndexSortKeepsEqualKeysInPlace) {
    std::vector<int32_t> keys = {0, 30, 10, 20, 10, 30};
    std::vector<int32_t> order;
    // Unlike the quicksort above, ties keep input order: the 10s from positions 2 and 4 stay 2, 4.
    main_index_sort(keys, order, 5);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 10, 10, 20, 30, 30}));
    EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 4, 3, 1, 5}));
}

TEST(Sorts, GamesInRotationOrder) {
    SeasonDb db;
    db.GameTableCount = 4;
    db.GameTable.resize(5);
    const int16_t rot[5] = {0, 305, 301, 0, 303};
    for (int i = 1; i <= 4; ++i) {
        db.GameTable[i].Date = 100;
        db.GameTable[i].Rotation[1] = rot[i];
    }
    db.DateCount = 1;
    db.DateIndex = {{}, {100, 1, 4}};
    db.Current_Date = 100;
    SortBuffers b;
    int16_t count = 0;
    int32_t first = 0;
    UT_GamesInRotationOrder(db, b, 1, count, first);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(first, 1);
    std::vector<int32_t> order(b.SortIndex.begin() + 1, b.SortIndex.end());
    EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 4, 1}));  // unnumbered first, then 301, 303, 305

    // No rotation numbers at all: table order.
    for (int i = 1; i <= 4; ++i) db.GameTable[i].Rotation[1] = 0;
    // Ties must come out in table order here, which the quicksort does not give by itself: three
    // equal keys left it as 3, 2, 1.
    UT_GamesInRotationOrder(db, b, 1, count, first);
    order.assign(b.SortIndex.begin() + 1, b.SortIndex.end());
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4}));

    UT_GamesInRotationOrderOf(db, b, 1, count, first, 101);  // a date without games
    EXPECT_EQ(count, 0);
}

TEST(StatusLine, TextAddressAndDatabase) {
    test::FakeUi ui;
    UT_ShowStatus(ui, "Loading", 2, "Season To Date");
    ui.address = "https://example.test/warehouse.asp?Ext=PFF&Username=me&PassWord=secret";
    UT_ShowStatus(ui, "", kWebPageView, "Season To Date");
    // The address is still set; the view number, not the address, decides which text an empty
    // message gets.
    UT_ShowStatus(ui, "", 2, "Season To Date");
    ASSERT_EQ(ui.statuses.size(), 3u);
    EXPECT_EQ(ui.statuses[0], " Loading");
    EXPECT_EQ(ui.statuses[1], " https://example.test/warehouse.asp?Ext=PFF&Username=me");
    EXPECT_EQ(ui.statuses[2], " Zembra database:  Season To Date");
}

#include "season/progress.h"

TEST(MeterLoop, CancelStopsTheLoopAndTheMeterHides) {
    test::FakeUi ui;
    ui.dialog.DialogMode = 7;  // left over from an earlier dialog
    int steps = 0;
    {
        // The inner scope matters because its end is what hides the meter. The leftover mode 7
        // must not count as a cancel. step() has to look for a cancel after handling events: the
        // click arrives during step 3, and an earlier check would let steps reach 4.
        MeterLoop meter(ui, "Analyzing Formula X using Downloaded Lines...");
        ui.onDoEvents = [&] {
            if (steps == 3) ui.dialog.DialogMode = 1;  // the user clicks Cancel
        };
        for (int i = 1; i <= 10; ++i) {
            ++steps;
            if (!meter.step(i, 10)) break;
        }
        EXPECT_TRUE(ui.meterVisible);
    }
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(ui.meterVisible);
    EXPECT_EQ(ui.meterLog.front(), "show:Analyzing Formula X using Downloaded Lines...");
    EXPECT_EQ(ui.meterLog.back(), "hide");
}
