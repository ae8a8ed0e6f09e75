// The headers of the saved Seeker lists, as the list picker shows them:
// rows keep their places over missing and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "season/file_io.h"
#include "trend_fixtures.h"
#include "trends/seeker_lists.h"
#include "trends/trend_files.h"

using namespace zb;
using namespace zb::test;

namespace {

std::string seekerPath(const Session& s, int version) {
    return trendListPath(s.season, s.profile.EditionCode, "_seeker", version);
}

void saveList(Session& s, double date, const std::string& title) {
    TrendListData list;
    list.Date = date;
    list.Title = title;
    list.Trends.assign(2, TrendRecord{});
    TMS_SaveWatchList(s, list, "seeker");
}

// A header whose date is the given bytes' number, with a short title.
std::string headerWithDate(double date) {
    std::string b(sizeof date, '\0');
    std::memcpy(b.data(), &date, sizeof date);
    return b + std::string(kTrendListTitleBytes, ' ') + std::string(4, '\0');
}

}  // namespace

TEST(SeekerLists, RowsKeepTheirPlacesOverMissingAndDamagedFiles) {
    TrendSession ts{goldenLeague()};
    Session& s = ts.s;
    // Four saves: the newest is "fourth", version 3 is "first".
    saveList(s, 44470.5, "first");
    saveList(s, 44471.25, "second");
    saveList(s, 44472.0, "   third\r\nline two   ");
    saveList(s, 44473.75, "fourth");
    ASSERT_TRUE(removeFile(seekerPath(s, 2)));  // a gap in the middle
    ASSERT_TRUE(writeFileAtomic(seekerPath(s, 5), std::string(100, 'x')));  // cut in its header
    ASSERT_TRUE(writeFileAtomic(seekerPath(s, 6), headerWithDate(std::numeric_limits<double>::quiet_NaN())));
    ASSERT_TRUE(writeFileAtomic(seekerPath(s, 7), headerWithDate(1e300)));
    ASSERT_TRUE(writeFileAtomic(seekerPath(s, 8), headerWithDate(44000)));  // a header alone reads

    const auto rows = readSeekerListHeaders(s.season, s.profile.EditionCode);
    struct Row {
        bool present;
        double date;
        const char* title;
    };
    const Row expected[kSeekerListCount] = {{true, 44473.75, "fourth"},
                                            {true, 44472.0, "third\r\nline two"},
                                            {false, 0, ""},
                                            {true, 44470.5, "first"},
                                            {false, 0, ""},
                                            {false, 0, ""},
                                            {false, 0, ""},
                                            {false, 0, ""},
                                            {true, 44000, ""},
                                            {false, 0, ""}};
    for (int r = 0; r < kSeekerListCount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rows[static_cast<size_t>(r)].present, expected[r].present);
        EXPECT_EQ(rows[static_cast<size_t>(r)].Date, expected[r].date);
        EXPECT_EQ(rows[static_cast<size_t>(r)].Title, expected[r].title);
    }

    // Without the newest list its row is empty and the older ones stay.
    ASSERT_TRUE(removeFile(seekerPath(s, 0)));
    const auto later = readSeekerListHeaders(s.season, s.profile.EditionCode);
    EXPECT_FALSE(later[0].present);
    EXPECT_EQ(later[1].Title, "third\r\nline two");
    EXPECT_EQ(later[3].Title, "first");
}
