/*
 * Pins the exact text of records and clock times, and the order a one-based index sort gives, each
 * from a small table of inputs.
 */
#include <gtest/gtest.h>

#include "season/sorting.h"
#include "shell/shell_text.h"

using namespace zb;

TEST(ShellText, RecordText) {
    // Ties stay out of the percentage: 103 wins and 100 losses give 103/203 = 50.7% whatever the
    // 250 ties. With no decided game the text is a bare 0%.
    const std::tuple<int32_t, int32_t, int32_t, const char*> cases[] = {
        {12, 3, 1, "12-03-01     (80.0%)"},
        {0, 0, 2, "00-00-02     (0%)"},
        {0, 5, 0, "00-05-00     (0.0%)"},
        {7, 0, 0, "07-00-00     (100.0%)"},
        {5, 4, 0, "05-04-00     (55.6%)"},
        {103, 100, 250, "103-100-250  (50.7%)"},
        {100, 200, 300, "100-200-300  (33.3%)"},
        {1, 2, -3, "01-02-03     (33.3%)"},  // a count's sign is not written
    };
    for (const auto& [w, l, t, text] : cases) EXPECT_EQ(main_record_text(w, l, t), text) << text;
}

TEST(ShellText, TimeText) {
    // Halves go to the even second before minutes are split off: 60.5 becomes 60, but 61.5 becomes
    // 62.
    const std::pair<float, const char*> cases[] = {
        {125.4f, "02:05"}, {179.6f, "03:00"}, {59.5f, "01:00"}, {0.0f, "00:00"},
        {6000.0f, "100:00"}, {60.5f, "01:00"}, {61.5f, "01:02"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(main_time_text(seconds), text) << seconds;
}

TEST(ShellText, IndexSort) {
    std::vector<int32_t> keys = {0, 5, 3, 5, 1};
    std::vector<int32_t> index;
    // Slot 0 is not sorted. The index receives each key's old slot, and equal keys keep their
    // order: the 5 from slot 1 precedes the one from slot 3.
    main_index_sort(keys, index, 4);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 3, 5, 5}));
    EXPECT_EQ(index, (std::vector<int32_t>{0, 4, 2, 1, 3}));

    for (int32_t count : {0, 1}) {
        std::vector<int32_t> one = {0, 9};
        std::vector<int32_t> order = {0, 7};
        main_index_sort(one, order, count);
        EXPECT_EQ(one, (std::vector<int32_t>{0, 9}));
        EXPECT_EQ(order[1], count == 1 ? 1 : 7);
    }
}
