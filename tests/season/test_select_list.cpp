/*
 * Checks how a list of text entries is prepared for display: cut or padded to 40 characters,
 * trimmed, and refused beyond 101 entries.
 */
#include <gtest/gtest.h>

#include "season/errors.h"
#include "season/select_list.h"

using namespace zb;

TEST(SelectList, EntriesAreCutAtFortyAndShownTrimmed) {
    std::string long45 = "Consensus Group 12:  Home Dogs After a Loss";  // 43
    long45 += "XY";                                                      // 45
    const std::vector<std::string> entries = {long45, "   Consensus Group 2:  Bigs  ", "", "    ",
                                              std::string(39, ' ') + "Z" + "tail"};
    EXPECT_EQ(fixedSelectListItem(long45), long45.substr(0, 40));
    EXPECT_EQ(fixedSelectListItem("abc"), "abc" + std::string(37, ' '));

    // The cut comes before the trim: the last entry has 39 blanks and Z at position 40, so
    // trimming first would show Ztail. Blank entries stay as empty texts, which keeps positions
    // aligned with the input.
    auto shown = selectListShownEntries(entries);
    ASSERT_EQ(shown.size(), entries.size());
    EXPECT_EQ(shown[0], long45.substr(0, 40));
    EXPECT_EQ(shown[1], "Consensus Group 2:  Bigs");
    EXPECT_EQ(shown[2], "");
    EXPECT_EQ(shown[3], "");
    EXPECT_EQ(shown[4], "Z");  // the 41st character onwards never reaches the list
}

TEST(SelectList, TableHoldsAHundredAndOneEntries) {
    EXPECT_EQ(selectListShownEntries(std::vector<std::string>(101, "x")).size(), 101u);
    try {
        selectListShownEntries(std::vector<std::string>(102, "x"));
        FAIL() << "no error for 102 entries";
    } catch (const ZbError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
}
